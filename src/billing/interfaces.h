#pragma once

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
