#pragma once

#include "platform/text/money.h"

#include <QString>
#include <QtGlobal>

#include <optional>

/// The rules of the payment dialog, the card-data dialog and the save routing.
namespace cobro {

using tav::text::Money;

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
