/*
 * A voided invoice: the same shared preview over `rfact1` as the void window's preview, with the
 * mark turned on.
 */
#include "shared/reportes/datareport15.h"

#include "shared/reglas/amb1.h"
#include "shared/reportes/reportesfactura.h"

DataReport15::DataReport15() : Layout(QStringLiteral("DataReport15")) {
    title = QStringLiteral("Factura Anulada");
    width = 8655;
    margins.setTop(50);
    setDataSource(&amb1().rsrfact1);
    reportesfactura::vistaPrevia(*this, true);
}
