/*
 * Card-use charge rate window: VentanaTasa run on table IST with its three captions.
 */
#include "billing/finpuestotarjeta.h"

FInpuestoTarjeta::FInpuestoTarjeta()
    : VentanaTasa(tasas::Tabla::IST,
                  {QStringLiteral("Impuesto Uso de Tarjeta"), QStringLiteral("% uso de Tarjeta"),
                   QStringLiteral("Impuesto uso de tarjeta:")}) {}
