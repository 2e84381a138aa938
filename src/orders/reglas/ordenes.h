#pragma once

#include "billing/reglas/facturacion.h"
#include "platform/text/money.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

/// Orders and quotations: storing one with its lines, and reading an order number typed by the
/// user. Pricing, merging lines and totalling are the invoice's rules (facturacion).
namespace ordenes {

using tav::text::Money;

namespace consultas {
/// The highest order number.
QString ultimaorden();
} // namespace consultas

/// What the order window holds once its totals are generated, as the save stores it.
struct Orden {
    QDate fecha;
    qint64 paciente = 0;
    std::optional<qint64> doctor;
    struct Renglon {
        qint64 examen = 0;
        qint64 cantidad = 0;
        Money precio; ///< the unit price the line was priced with
        Money importe;
    };
    std::vector<Renglon> lineas;
    Money subtotal;
    Money total;
    /// The discount or surcharge, with its kind, when the order has one.
    std::optional<facturacion::TipoAdicion> tipoadicion;
    std::optional<Money> adicional;
};

/// The number the next order takes: the highest stored plus one, or 1 when there is none.
qint64 siguiente();

/// Stores `orden`, made by `usuario`, in one transaction and returns its number, taken there as the
/// highest stored plus one. Writes the `orden` row (`cod_doctor` only with a doctor, `adicional` and
/// `valadicional` only with an extra amount) and one `ordenDetalle` row per line in order. Inside the
/// transaction the patient and every line's exam must still exist and every quantity be one a line
/// takes: otherwise, and on database failures, it throws tav::data::DbError and writes nothing.
qint64 guardar(const Orden& orden, const QString& usuario);

/// The order number typed in `texto`: digits only, blanks around them allowed. Nothing for an empty
/// text or one holding anything more ("15abc", "1.5", "-3").
std::optional<qint64> numeroescrito(const QString& texto);

/// The message that refuses a text numeroescrito() does not read.
QString mensajenumero();

} // namespace ordenes
