/*
 * Reads an order with its patient, insurer, doctor and lines for the invoice window, and closes an
 * order once an invoice takes it over. leer fills Orden from two queries; pendiente only checks
 * the `anulada` flag; quitarorden flips that flag with one guarded update whose row count tells
 * the caller whether it won. mensajecerrada gives the text for the losing case.
 */
#include "billing/reglas/importacion.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"

#include <QSqlQuery>
#include <QVariant>

namespace importacion {

namespace {

// Stored amounts come back as doubles and become Money here; they are never recomputed from price
// and quantity.
Money dinero(const QVariant& v) {
    return Money::fromDouble(v.toDouble());
}

} // namespace

std::optional<Orden> leer(qint64 numero) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT orden.orden, orden.anulada, orden.sub_total, orden.total, orden.valadicional, "
                       "orden.adicional, orden.cod_doctor, doctores.nombre_doctor, doctores.apellido_doctor, "
                       "doctores.cod_doctor, Pacientes.cod_paciente, Pacientes.nombre_paciente, "
                       "Pacientes.apellido_paciente, Pacientes.direccion_paciente, "
                       "Pacientes.fecha_nacimiento, seguros.cod_seguro, seguros.Empresa "
                       "FROM orden "
                       "JOIN Pacientes ON Pacientes.cod_paciente = orden.cod_paciente "
                       "JOIN seguros ON seguros.cod_seguro = Pacientes.cod_seguro "
                       "LEFT JOIN doctores ON doctores.cod_doctor = orden.cod_doctor "
                       "WHERE orden.orden = ?"),
        {numero});
    // The inner joins drop the order when its patient or the patient's insurer row is gone, so no
    // row means none. The doctor is a left join and may be empty.
    if (!q.next())
        return std::nullopt;
    Orden o;
    o.numero = q.value(0).toLongLong();
    o.pendiente = q.value(1).toInt() == 0;
    o.subtotal = dinero(q.value(2));
    o.total = dinero(q.value(3));
    if (!q.value(4).isNull())
        o.adicional = dinero(q.value(4));
    o.tipoadicion = q.value(5).toString();
    if (!q.value(6).isNull())
        o.doctor = q.value(6).toLongLong();
    // The text uses the doctor table's own code (column 9), not `orden.cod_doctor`. An order whose
    // doctor row was deleted keeps `doctor` but gets an empty text.
    if (!q.value(9).isNull())
        o.doctortexto = QStringLiteral("%1 - %2 %3")
                            .arg(q.value(9).toLongLong())
                            .arg(q.value(7).toString(), q.value(8).toString());
    o.paciente = q.value(10).toLongLong();
    o.nombre = q.value(11).toString() + QLatin1Char(' ') + q.value(12).toString();
    o.direccion = q.value(13).toString();
    o.nacimiento = tav::text::dateFromIso(q.value(14).toString());
    o.seguro = q.value(15).toLongLong();
    o.empresa = q.value(16).toString();

    // Lines come in `id` order. The inner join with Examenes skips any line whose exam has left
    // the catalogue.
    QSqlQuery l = tav::data::exec(
        QStringLiteral("SELECT ordenDetalle.cantidad, ordenDetalle.cod_descripcionexamen, Examenes.examen, "
                       "ordenDetalle.precio, ordenDetalle.subtotal "
                       "FROM ordenDetalle JOIN Examenes "
                       "ON Examenes.cod_descripcionexamen = ordenDetalle.cod_descripcionexamen "
                       "WHERE ordenDetalle.orden = ? ORDER BY ordenDetalle.id"),
        {numero});
    while (l.next())
        o.lineas.push_back({l.value(0).toLongLong(), l.value(1).toLongLong(), l.value(2).toString(),
                            dinero(l.value(3)), dinero(l.value(4))});
    return o;
}

bool pendiente(qint64 numero) {
    return tav::data::scalar(QStringLiteral("SELECT 1 FROM orden WHERE orden = ? AND anulada = 0"), {numero})
        .isValid();
}

bool quitarorden(qint64 numero, const QDate& hoy, const QString& usuario) {
    // The `anulada = 0` condition makes the check and the mark one statement. If two desks race,
    // only one update changes a row and sees 1.
    const QSqlQuery q =
        tav::data::exec(QStringLiteral("UPDATE orden SET anulada = 1, anulacion = ?, quien_anulo = ? "
                                       "WHERE orden = ? AND anulada = 0"),
                        {tav::text::isoDate(hoy), usuario, numero});
    return q.numRowsAffected() == 1;
}

QString mensajecerrada() {
    return QStringLiteral("La orden ya fue facturada o cancelada");
}

} // namespace importacion
