/*
 * Builds the invoice layout over rsrfact1 and registers it under its name while this file's
 * statics are initialised.
 */
#include "shared/datareport13.h"

#include "shared/amb1.h"
#include "shared/reportesfactura.h"

DataReport13::DataReport13() : Layout(QStringLiteral("DataReport13")) {
    title = QStringLiteral("Factura");
    width = 8775;
    margins.setTop(50);
    setDataSource(&amb1().rsrfact1);
    // The invoice's sections come from the shared builder; false here, where the annulled-invoice
    // layout DataReport15 passes true.
    reportesfactura::vistaPrevia(*this, false);
}

namespace {
const bool registrado = (tav::report::registerLayout<DataReport13>(QStringLiteral("DataReport13")), true);
}
