#pragma once

#include "billing/ventanacorte.h"

/// "Corte por intervalo de fechas": "Buscar" previews the sales cut `DataReport2` over the valid
/// invoices dated in the range, then closes the window.
class Form8 : public VentanaCorte {
    Q_OBJECT
public:
    Form8();

    void Command1_Click() override;
};
