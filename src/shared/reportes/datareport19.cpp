/*
 * Builds a layout over `amb1().rstipoexamen`: the `SinRtn` variant of the shared header, a 900 top
 * margin, and an empty detail band 1440 high for each row.
 */
#include "shared/reportes/datareport19.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport19::DataReport19() : Layout(QStringLiteral("DataReport19")) {
    width = 8745;
    margins.setTop(900);
    setDataMember(QStringLiteral("tipoexamen"));
    setDataSource(&amb1().rstipoexamen);
    encabezado(*this, Variante::SinRtn);
    detail().setHeight(1440);
}
