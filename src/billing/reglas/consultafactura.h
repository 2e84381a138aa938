#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/// What the reprint and voiding windows read of one invoice, and how they read its typed number.
namespace consultafactura {

/// The invoice number a box holds: its whole text one whole number written plainly ("15", "15.0");
/// none for anything more ("12/5", "1.2.3", "15.5"), which must never be read up to its first odd
/// character.
std::optional<qint64> numeroescrito(const QString& texto);

/// The message that refuses a text numeroescrito() does not read.
QString mensajenumero();

struct Estado {
    QString adicional; ///< the kind of the invoice's extra amount; empty for none
    bool anulada = false;
};

/// The invoice `factura`, or none when no invoice has that number.
std::optional<Estado> estado(qint64 factura);

/// The kind printed beside the extra amount: the invoice's own, "Otros" when it has none.
QString tipoadicional(const Estado& estado);

} // namespace consultafactura
