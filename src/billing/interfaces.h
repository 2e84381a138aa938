#pragma once

#include <QtGlobal>

#include <optional>

/// What the discount or surcharge dialog `Form10` hands its caller on "Aplicar".
struct DescuentoElegido {
    enum class Tipo {
        Descuento, ///< "Descuento": the amount is taken off the subtotal
        Recargo,   ///< "Cargo Adicional": the amount is added to the subtotal
    };
    Tipo tipo = Tipo::Descuento;
    double porcentaje = 0; ///< the typed percentage, 99 at most
};

/// A window that `Form10` applies its discount or surcharge to, by the caller code the window opened
/// the dialog with (1 the invoice window, 2 the order window): the window computes the amount from
/// its own subtotal and fills its own boxes. The program registers each caller in
/// tav::forms::Registry<LlamadorDescuento> under its caller code.
class LlamadorDescuento {
public:
    virtual ~LlamadorDescuento() = default;
    virtual void aplicardescuento(const DescuentoElegido& descuento) = 0;
};

/// The pending order picked in the order search, with its patient.
struct OrdenElegida {
    qint64 orden = 0;
    qint64 paciente = 0;
};

/// The order search as the invoice window's "Importar Orden" opens it. The orders' window implements
/// it; the program registers it in tav::forms::Registry<BuscadorOrden>.
class BuscadorOrden {
public:
    virtual ~BuscadorOrden() = default;
    /// Shows the search modally; the order the user picked, or nothing when the search was closed
    /// without a pick.
    virtual std::optional<OrdenElegida> buscarorden() = 0;
};
