/*
 * Runs the date-range sales cut. The layout and date boxes come from VentanaCorte. Buscar narrows
 * the grouped cut rows to invoices inside the range and then previews DataReport2.
 */
#include "billing/form8.h"

#include "billing/reglas/reportesventas.h"
#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport2.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"

using tav::data::Filter;

Form8::Form8()
    : VentanaCorte(QStringLiteral("Corte por intervalo de fechas"),
                   QStringLiteral("Corte por Intervalo de Fecha")) {}

void Form8::Command1_Click() {
    tav::data::Recordset& corte = amb1().rsrcorte_Grouping;
    // Closed first, so that the report reads the invoices saved since an earlier preview.
    corte.close();
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2, reportesventas::kRangoJunto);
    // An unreadable range leaves the window open with nothing filtered.
    if (!rango)
        return;
    // Only rows whose anulada is 0 pass, and of those only the ones inside the range.
    corte.setFilter(Filter::equals(QStringLiteral("anulada"), qlonglong(0)) &&
                    reportesventas::rango(rango->desde, rango->hasta));
    funciones::encabezadoreporte(2);
    tav::report::preview(tav::report::instance<DataReport2>());
    unload();
}
