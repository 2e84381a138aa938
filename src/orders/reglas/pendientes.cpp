#include "orders/reglas/pendientes.h"

#include "billing/reglas/importacion.h"
#include "platform/data/db.h"

#include <QStringList>

#include <limits>

namespace pendientes {

namespace {

// The pending test as the listings in date order read it: through the index orden_abiertas
// (anulada, fecha).
const QLatin1String kPendiente("orden.anulada = 0");

tav::data::PagedRows::Query listado(const QString& donde, const QVariantList& valores, const QString& orden,
                                    QLatin1String pendiente = kPendiente) {
    return {
        QStringLiteral("orden LEFT JOIN Pacientes ON Pacientes.cod_paciente = orden.cod_paciente"),
        QStringLiteral("orden.orden"),
        tav::data::PagedRows::columnsAt(
            {{kNumero, QStringLiteral("orden.orden")},
             {kFecha, QStringLiteral("substr(orden.fecha, 9, 2) || '/' || substr(orden.fecha, 6, 2) || "
                                     "'/' || substr(orden.fecha, 1, 4)")},
             {kCliente, QStringLiteral("Pacientes.nombre_paciente || ' ' || Pacientes.apellido_paciente")},
             {kPaciente, QStringLiteral("orden.cod_paciente")}}),
        pendiente + (donde.isEmpty() ? QString() : QStringLiteral(" AND ") + donde),
        valores,
        orden};
}

} // namespace

tav::data::PagedRows::Query todas() {
    return listado({}, {}, QStringLiteral("orden.fecha, orden.orden"));
}

tav::data::PagedRows::KeysOnDemand pornecesidad() {
    return {QStringLiteral("orden")};
}

tav::data::PagedRows::Query pornumero(qint64 prefijo) {
    // The ranges of the key find the few orders a prefix names. The unary '+' keeps the pending test
    // off the index orden_abiertas, which would walk every pending order and test the ranges on each,
    // and the order off the key, which would walk the whole table in its order: the ranges are read
    // and their few rows sorted.
    const QLatin1String pendiente("+orden.anulada = 0");
    const QString orden = QStringLiteral("+orden.orden");
    if (prefijo <= 0)
        return listado(QStringLiteral("orden.orden = ?"), {prefijo}, orden, pendiente);
    // The numbers written with these leading digits: prefijo itself, then each wider block of numbers
    // (prefijo0-prefijo9, prefijo00-prefijo99, ...) up to the largest number a key holds.
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    QStringList rangos;
    QVariantList valores;
    qint64 escala = 1;
    while (true) {
        const qint64 desde = prefijo * escala;
        const qint64 hasta = (prefijo + 1 > maximo / escala) ? maximo : (prefijo + 1) * escala - 1;
        rangos << QStringLiteral("orden.orden BETWEEN ? AND ?");
        valores << desde << hasta;
        if (escala > maximo / 10 || prefijo > maximo / (escala * 10))
            break;
        escala *= 10;
    }
    return listado(QLatin1Char('(') + rangos.join(QStringLiteral(" OR ")) + QLatin1Char(')'), valores, orden,
                   pendiente);
}

tav::data::PagedRows::Query porfechas(const QDate& desde, const QDate& hasta) {
    return listado(QStringLiteral("orden.fecha >= ? AND orden.fecha <= ?"),
                   {desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate)},
                   QStringLiteral("orden.fecha, orden.orden"));
}

Cancelacion cancelar(const std::vector<qint64>& ordenes, const QDate& hoy, const QString& usuario) {
    tav::data::Transaction t;
    for (const qint64 orden : ordenes) {
        if (!importacion::quitarorden(orden, hoy, usuario))
            return Cancelacion::YaCerrada; // the transaction rolls back
    }
    t.commit();
    return Cancelacion::Hecha;
}

QString mensajecerrada() {
    return importacion::mensajecerrada();
}

} // namespace pendientes
