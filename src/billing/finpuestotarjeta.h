#pragma once

#include "billing/ventanatasa.h"

/// "Impuesto Uso de Tarjeta": the charge on card sales (`IST`), kept as a fraction.
class FInpuestoTarjeta : public VentanaTasa {
    Q_OBJECT
public:
    FInpuestoTarjeta();
};
