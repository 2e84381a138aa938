#include "orders/imprimirorden.h"

#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/reporden.h"

void imprimirorden(qint64 numero) {
    tav::data::Recordset& ordenes = amb1().rsrorden;
    // Closing drops an earlier filter and the rows read then: the form shows the order as stored now.
    ordenes.close();
    ordenes.setFilter(tav::data::Filter::equals(QStringLiteral("orden"), numero));
    funciones::encabezadoreporte(25);
    tav::report::preview(tav::report::instance<reporOrden>(),
                         {QString(), tav::report::Modal{}, std::nullopt});
}
