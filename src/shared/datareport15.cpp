/*
 * Builds the annulled-invoice layout over rsrfact1, passing true where DataReport13 passes false,
 * and registers it by name while this file's statics are initialised.
 */
#include "shared/datareport15.h"

#include "shared/amb1.h"
#include "shared/reportesfactura.h"

DataReport15::DataReport15() : Layout(QStringLiteral("DataReport15")) {
    title = QStringLiteral("Factura Anulada");
    width = 8655;
    margins.setTop(50);
    setDataSource(&amb1().rsrfact1);
    reportesfactura::vistaPrevia(*this, true);
}

namespace {
const bool registrado = (tav::report::registerLayout<DataReport15>(QStringLiteral("DataReport15")), true);
}
