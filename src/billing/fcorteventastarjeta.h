#pragma once

#include "billing/ventanacorte.h"

/// "Ventas con tarjeta": "Buscar" closes the window and previews `ReporVentasTarjeta` with the card
/// payments of the invoices dated in the range, voided invoices included.
class Fcorteventastarjeta : public VentanaCorte {
    Q_OBJECT
public:
    Fcorteventastarjeta();

    void Command1_Click() override;
};
