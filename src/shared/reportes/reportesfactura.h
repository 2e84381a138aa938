#pragma once

#include "platform/report/layout.h"

#include <QString>

/// What the half-letter invoice and its two previews share.
namespace reportesfactura {

/// The invoice as the void window previews it (`DataReport13`, and `DataReport15` with the
/// "FACTURA ANULADA" mark): the invoice head and lines with amounts in "0.00", and a foot with the
/// conditions, the billing user, the subtotal, a fixed tax of "0.00", the adjustment's name beside
/// its amount, and the total; no payment and no balance.
void vistaPrevia(tav::report::Layout& layout, bool anulada);

/// The conditions every invoice prints in a box at its foot.
inline const QString kCondiciones = QStringLiteral(
    "ACEPTADAS TODAS LAS CONDICIONES Y PRECIOS DE ESTA FACTURA, NO SE ACEPTAN CAMBIOS NI DEVOLUCIONES");

/// Fills the invoice's group header (date, number in red, patient code, name over surname, the
/// "FACTURA ANULADA" mark when `anulada`, address, invoice kind, then the line headings on a grey
/// band with column rules) and its detail (code, quantity, exam, amount in `amountFormat`).
void cabeceraFactura(tav::report::Layout& layout, const QString& amountFormat, bool anulada = false);

/// Keeps every line of the invoice form where it stands: a text too long for its box prints in a
/// smaller size instead of pushing the form's lines down.
void lineasFijas(tav::report::Layout& layout);

/// The conditions text in a box at `rect` of `section`.
void condiciones(tav::report::Section& section, const QRect& rect);

/// A caption at `x` followed by a boxed value (a field, or `fixedText` when `dataField` is empty)
/// ending at `right`, on the line at `y`. Returns the caption label.
tav::report::Control& importeEnCaja(tav::report::Section& section, const QString& labelName, int x, int y,
                                    const QString& caption, const QString& dataField, int right,
                                    const QString& format, const QString& fixedText = {});

} // namespace reportesfactura
