/*
 * The void window's invoice preview: the shared preview layout over `rfact1`, here without the
 * void mark.
 */
#include "shared/reportes/datareport13.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesfactura.h"

DataReport13::DataReport13() : Layout(QStringLiteral("DataReport13")) {
    title = QStringLiteral("Factura");
    width = 8775;
    margins.setTop(50);
    setDataSource(&amb1().rsrfact1);
    reportesfactura::vistaPrevia(*this, false);
}
