#pragma once

#include "platform/data/pagedrows.h"
#include "platform/text/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

/// Settling credit: the insurer's payment of pending receivables and the instalments of credit
/// invoices. Each write runs in one transaction and checks the state of that moment.
namespace pagos {

using tav::text::Money;

/// The text shown when a chosen receivable was settled at another desk meanwhile.
QString yapagadaText();

struct Seguro {
    qint64 codigo = 0;
    QString empresa;
};
/// Every insurer, by code.
QList<Seguro> seguros();

/// The pending receivables (`cxc.estado` 0) of the patients whose current insurer is `seguro`, by
/// invoice number, read a page at a time, its fields those of CampoPendiente. Voided invoices are
/// listed.
tav::data::PagedRows::Query pendientes(qint64 seguro);
/// The fields of pendientes(), in order: invoice number, patient name, invoice total, invoice date.
enum CampoPendiente : int { kPendienteFactura, kPendienteNombre, kPendienteTotal, kPendienteFecha };

/// Marks the receivables of `facturas` paid on `fecha` with `referencia` and their invoices paid, in
/// one transaction. False, with nothing written, when one of them is no longer pending (or is gone).
bool pagar(const QList<qint64>& facturas, const QDate& fecha, const QString& referencia);

/// The unpaid credit invoices (`pagada` 0, `credito` 1) by the patient's first name, read a page at a
/// time, its fields those of CampoCredito.
tav::data::PagedRows::Query creditospendientes();
/// The fields of creditospendientes(), in order: invoice number, patient name, invoice date, total.
enum CampoCredito : int { kCreditoFactura, kCreditoNombre, kCreditoFecha, kCreditoTotal };

/// What an invoice owes as it stands now.
struct Estado {
    bool existe = false;
    bool pendiente = false; ///< unpaid and on credit
    bool anulada = false;
    Money total;
    Money abonado; ///< the sum of its instalments
    qint64 cuotas = 0;
    Money saldo() const { return total - abonado; }
};
Estado estado(qint64 factura);

struct Cuota {
    QDate fecha;
    Money abono;
    qint64 numero = 0;
};
/// The instalments of `factura`, by number.
QList<Cuota> cuotas(qint64 factura);

struct Abono {
    enum class Resultado {
        Abonado,
        Saldada,       ///< the instalment settled the invoice: it is now paid
        MayorQueSaldo, ///< refused: the amount is above the balance of the moment
        NoPendiente,   ///< refused: the invoice is no longer unpaid on credit
        Anulada,       ///< refused: the invoice is voided
    };
    Resultado resultado = Resultado::NoPendiente;
    Estado estado; ///< after the instalment, or as it was found when refused
    qint64 numero = 0;
};
/// Records an instalment of `monto` (above 0) paid on `fecha`, in one transaction against the state of
/// that moment: a `creditos` row numbered the invoice's highest plus one, `Factura.abono` the sum of
/// its instalments and `pagada` once the balance is 0 cents. A voided invoice takes none, also when
/// it was voided at another desk after it was read.
Abono abonar(qint64 factura, const QDate& fecha, Money monto);

/// The text shown when an instalment is refused on a voided invoice.
QString anuladaText();

} // namespace pagos
