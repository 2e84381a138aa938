/*
 * Runs the card-sales cut: VentanaCorte supplies the window and its two date boxes, and
 * Command1_Click turns their range into a filter on the grouped card-sales recordset before
 * previewing the report.
 */
#include "billing/fcorteventastarjeta.h"

#include "billing/reglas/reportesventas.h"
#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/reporventastarjeta.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"

Fcorteventastarjeta::Fcorteventastarjeta()
    : VentanaCorte(QStringLiteral("Ventas con tarjeta"), QStringLiteral("Ventas con Tarjeta")) {}

void Fcorteventastarjeta::Command1_Click() {
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2);
    // An unreadable range returns here, leaving the window open and the recordset filter
    // unchanged.
    if (!rango)
        return;
    tav::data::Recordset& ventas = amb1().rsrepventastarjeta_Grouping;
    ventas.close();
    ventas.setFilter(reportesventas::rango(rango->desde, rango->hasta));
    unload();
    // Header 23 is set after the window closes and before the preview is built.
    funciones::encabezadoreporte(23);
    tav::report::preview(tav::report::instance<ReporVentasTarjeta>());
}
