#pragma once

#include "billing/reglas/cobro.h"
#include "billing/reglas/facturacion.h"
#include "platform/data/db.h"
#include "platform/text/money.h"

#include <QString>
#include <QtGlobal>

#include <optional>

/// Storing an invoice: the invoice row, its lines, the receivable, the first instalment, the card
/// data and the work queue, all in one transaction.
namespace guardadofactura {

using tav::text::Money;

/// How the invoice is paid.
enum class Via {
    Pagada, ///< in full at the counter
    Cuotas, ///< a first instalment now, the rest on credit
    Seguro, ///< charged to the patient's insurer, nothing paid now
};

using cobro::Pago;
using cobro::Tarjeta;

/// One save: what the invoice window holds, how it is paid, and who bills it.
struct Datos {
    facturacion::Factura factura;
    Via via = Via::Pagada;
    /// Ignored when the insurer is charged: nothing is paid then. Its `cuotas` is not read: `via`
    /// decides.
    Pago pago;
    /// Stored with a paid or instalment invoice; ignored when the insurer is charged.
    std::optional<Tarjeta> tarjeta;
    QString usuario;
    /// The insured patient pays the invoice himself: no receivable is written.
    bool pagodirecto = false;
    /// The order the invoice was imported from: the save marks it billed, by `usuario` today.
    std::optional<qint64> orden;
};

/// The save of an invoice imported from an order that was billed or cancelled meanwhile: nothing
/// was written.
class OrdenCerrada : public tav::data::DbError {
public:
    OrdenCerrada();
};

/// Stores the invoice of `d` in one transaction and returns its number, the highest stored plus one
/// (the window's number is only a proposal: another desk may have taken it). Writes the `Factura`
/// row (paid: `pagada`, `abono` the total; instalments: `credito`, `abono` the first instalment;
/// insurer: `credito`, no amounts), one `FacturaDetalle` row per line in order, a `cxc` row when the
/// patient is insured and does not pay directly, the `creditos` row 1 of a credit invoice, the
/// `Datostarjeta` row of the card data, and the invoice's work-queue rows; an imported order is
/// marked billed (importacion::quitarorden). Amounts are stored to the cent; an invoice of a patient
/// without a birth date stores the empty age text. Inside the transaction the patient and every
/// line's exam must still exist and every quantity be one a line takes (facturacion::cantidadvalida):
/// otherwise, and on database failures, it throws tav::data::DbError and leaves nothing written. An
/// imported order no longer pending throws OrdenCerrada, leaving nothing written.
qint64 guardar(const Datos& d);

} // namespace guardadofactura
