#pragma once

#include "platform/text/money.h"

#include <QString>
#include <QtGlobal>

#include <optional>

/// The rules of the payment dialog, the card-data dialog and the save routing.
namespace cobro {

using tav::text::Money;

/// What the payment dialog took: the three amounts and, on instalments, the first instalment.
struct Pago {
    Money efectivo;
    Money tarjeta;
    Money cheque;
    Money abono;         ///< the first instalment; 0 when paid in full
    bool cuotas = false; ///< a first instalment now, the rest on credit
};

/// The card data of a payment, as the card-data dialog took them.
struct Tarjeta {
    qint64 autorizacion = 0; ///< the charge number
    QString titular;
    QString identidad;
};

/// The payment dialog's amounts checked against the invoice total.
struct Revision {
    Pago pago;       ///< the amounts, with the first instalment on instalments
    Money suma;      ///< cash, card and cheque together
    QString rechazo; ///< the message that refuses the amounts; empty when they stand
};

/// Checks the amounts of a payment of `total`: paid in full they must add up to it to the cent ("no
/// coinciden los datos"); a first instalment must stay below it ("el total no puede ser mayor") and
/// is then the sum of the three.
Revision revisar(Money total, Money efectivo, Money tarjeta, Money cheque, bool cuotas);

/// The key rule of the amount boxes and the charge number: backspace, Enter and the characters with
/// codes 46 to 57 (full stop, slash, digits) pass.
bool teclamonto(int keyAscii);

/// An amount box read once: empty is 0; nothing when its text is not one whole amount (a slash, two
/// points, beyond the ceiling).
std::optional<Money> monto(const QString& texto);

/// The text an amount box shows once it loses the focus: the amount in "#.00"; an empty box stays
/// empty and a text that is no amount stays as typed, for "Guardar" to refuse.
QString textomonto(const QString& texto);

/// The charge number typed in the card-data dialog: digits only; nothing otherwise.
std::optional<qint64> numerocargo(const QString& texto);

/// `Pacientes.asegurado` of patient `paciente`; nothing when the patient has no row.
std::optional<bool> asegurado(qint64 paciente);

} // namespace cobro
