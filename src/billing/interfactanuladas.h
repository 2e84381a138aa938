#pragma once

#include "billing/ventanacorte.h"

/// "Facturas anuladas": "Buscar" previews `DataReport23` with the voided invoices dated in the
/// range (by invoice date, not by void date), then closes the window.
class interfactanuladas : public VentanaCorte {
    Q_OBJECT
public:
    interfactanuladas();

    void Command1_Click() override;
};
