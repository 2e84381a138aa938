/*
 * Builds a list over `amb1().rsrepcambios` with the shared header and a header title. Column
 * captions sit in the page header, and detail rows are 500 high. The description column is
 * stretched to the full band height and wraps.
 */
#include "shared/reportes/datareport22.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesbase.h"

using namespace reportesbase;

DataReport22::DataReport22() : Layout(QStringLiteral("DataReport22")) {
    title = QStringLiteral("Formatos de Resultados con Cambios Posteriores");
    width = 8655;
    setDataMember(QStringLiteral("repcambios"));
    setDataSource(&amb1().rsrepcambios);
    encabezado(*this);
    tituloEncabezado(*this, QStringLiteral("titulo"), QStringLiteral("Formatos de Resultados Modificados"));

    // The widths 1300+1100+1800+1300+3155 add up to 8655, the layout width.
    columnas(pageHeader().setHeight(300), 0, detail().setHeight(500), 0,
             {{QStringLiteral("FECHA:"), QStringLiteral("FECHA"), 1300},
              {QStringLiteral("FACTURA:"), QStringLiteral("FACTURA"), 1100},
              {QStringLiteral("PLANTILLA:"), QStringLiteral("PLANTILLA"), 1800},
              {QStringLiteral("USUARIO:"), QStringLiteral("USUARIO"), 1300},
              {QStringLiteral("DESCRIPCION:"), QStringLiteral("DESCRIPCION"), 3155}});
    // A reason may run over one line.
    tav::report::Control* descripcion = detail().control(QStringLiteral("txt_DESCRIPCION"));
    // 500 matches the height of the detail band, so a wrapped description has room for a second
    // line.
    descripcion->rect.setHeight(500);
    descripcion->setWordWrap();
}
