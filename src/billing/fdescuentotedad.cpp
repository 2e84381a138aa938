/*
 * Senior discount rate window: VentanaTasa run on table DTE with its three captions.
 */
#include "billing/fdescuentotedad.h"

FdescuentoTedad::FdescuentoTedad()
    : VentanaTasa(tasas::Tabla::DTE,
                  {QStringLiteral("% descuento 3ra Edad"), QStringLiteral("% descuento 3ra Edad"),
                   QStringLiteral("% Descuento:")}) {}
