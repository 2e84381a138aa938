#pragma once

#include "billing/ventanatasa.h"

/// "% descuento 3ra Edad": the automatic senior discount (`DTE`), kept as a fraction.
class FdescuentoTedad : public VentanaTasa {
    Q_OBJECT
public:
    FdescuentoTedad();
};
