#include "billing/reglas/guardadofactura.h"

#include "billing/reglas/cobro.h"
#include "billing/reglas/colatrabajo.h"
#include "billing/reglas/importacion.h"
#include "platform/data/db.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"

#include <QVariant>

using tav::data::exec;

namespace guardadofactura {

namespace {

QVariant monto(const std::optional<Money>& m) {
    return m ? QVariant(m->toDouble()) : QVariant();
}

QVariant tipo(const std::optional<facturacion::TipoAdicion>& t) {
    if (!t)
        return {};
    return *t == facturacion::TipoAdicion::Descuento ? QStringLiteral("Descuento")
                                                     : QStringLiteral("Recargo");
}

// What the save names must still be there when it writes: another desk may have deleted the patient
// or an exam since "Generar", and a line must never put more units in the queue than a line takes.
void comprobar(const facturacion::Factura& f) {
    using tav::data::DbError;
    using tav::data::scalar;
    if (!scalar(QStringLiteral("SELECT 1 FROM Pacientes WHERE cod_paciente = ?"), {f.paciente}).isValid())
        throw DbError(QStringLiteral("The invoice's patient no longer exists"));
    for (const facturacion::Factura::Renglon& r : f.lineas) {
        if (!facturacion::cantidadvalida(r.cantidad))
            throw DbError(QStringLiteral("An invoice line's quantity is out of range"));
        if (!scalar(QStringLiteral("SELECT 1 FROM Examenes WHERE cod_descripcionexamen = ?"), {r.examen})
                 .isValid())
            throw DbError(QStringLiteral("An invoice line's exam no longer exists"));
    }
}

// The age text as stored: a patient without a birth date has the empty text, never NULL.
QString edadguardada(const QString& edad) {
    return edad.isNull() ? QStringLiteral("") : edad;
}

} // namespace

OrdenCerrada::OrdenCerrada() : DbError(importacion::mensajecerrada()) {}

qint64 guardar(const Datos& d) {
    const facturacion::Factura& f = d.factura;
    const bool credito = d.via != Via::Pagada;
    const Pago pago = d.via == Via::Seguro ? Pago{} : d.pago;
    const Money abono = d.via == Via::Pagada ? f.total : pago.abono;
    const QString fecha = tav::text::isoDate(f.fecha);

    tav::data::Transaction transaction;
    comprobar(f);
    // Another desk may have billed or cancelled the order since it was imported.
    if (d.orden && !importacion::quitarorden(*d.orden, tav::text::today(), d.usuario))
        throw OrdenCerrada();
    const qint64 numero = facturacion::numeropropuesto();
    exec(QStringLiteral(
             "INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, total, efectivo, "
             "tarjeta, cheque, pagada, credito, abono, edad_paciente, cod_doctor, valadicional, "
             "adicional) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {numero, fecha, d.usuario, f.paciente, f.subtotal.toDouble(), f.total.toDouble(),
          pago.efectivo.toDouble(), pago.tarjeta.toDouble(), pago.cheque.toDouble(), credito ? 0 : 1,
          credito ? 1 : 0, abono.toDouble(), edadguardada(f.edad),
          f.doctor ? QVariant(*f.doctor) : QVariant(), monto(f.adicional),
          f.adicional ? tipo(f.tipoadicion) : QVariant()});
    for (const facturacion::Factura::Renglon& r : f.lineas)
        exec(QStringLiteral("INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal) "
                            "VALUES (?, ?, ?, ?)"),
             {numero, r.cantidad, r.examen, r.importe.toDouble()});

    // Read again inside the transaction: the flag may have changed since "Guardar" asked.
    if (cobro::asegurado(f.paciente).value_or(false) && !d.pagodirecto)
        exec(QStringLiteral("INSERT INTO cxc (factura, cod_paciente) VALUES (?, ?)"), {numero, f.paciente});
    if (credito)
        exec(QStringLiteral("INSERT INTO creditos (factura, fecha, abono, numero) VALUES (?, ?, ?, 1)"),
             {numero, fecha, abono.toDouble()});
    if (d.tarjeta && d.via != Via::Seguro)
        exec(
            QStringLiteral("INSERT INTO Datostarjeta (factura, num_autorizacion, Num_Tarjeta, num_identidad) "
                           "VALUES (?, ?, ?, ?)"),
            {numero, d.tarjeta->autorizacion, d.tarjeta->titular, d.tarjeta->identidad});
    colatrabajo::encolarfactura(numero);
    transaction.commit();
    return numero;
}

} // namespace guardadofactura
