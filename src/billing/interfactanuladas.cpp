/*
 * Previews the report of voided invoices dated within the range of two date boxes, then closes the
 * window.
 */
#include "billing/interfactanuladas.h"

#include "billing/reglas/reportesventas.h"
#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport23.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"

using tav::data::Filter;

interfactanuladas::interfactanuladas()
    : VentanaCorte(QStringLiteral("Facturas anuladas"), QStringLiteral("Selecciones las Fechas")) {}

void interfactanuladas::Command1_Click() {
    tav::data::Recordset& anuladas = amb1().rsfactanuladas;
    // Closed first, so that the report reads the invoices voided since an earlier preview.
    anuladas.close();
    // An unreadable range returns here, leaving the recordset closed and the window open.
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2, reportesventas::kRangoJunto);
    if (!rango)
        return;
    // Only rows marked anulada = 1 whose dates fall in the range are read.
    anuladas.setFilter(Filter::equals(QStringLiteral("anulada"), qlonglong(1)) &&
                       reportesventas::rango(rango->desde, rango->hasta));
    funciones::encabezadoreporte(24);
    tav::report::preview(tav::report::instance<DataReport23>());
    unload();
}
