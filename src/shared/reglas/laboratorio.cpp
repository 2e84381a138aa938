/*
 * Reads and writes the laboratory's settings row in `datos` and the card percentage in `tarjeta`,
 * and turns typed text into a card percentage. Each SQL statement on `datos` is built from one
 * shared column list, and leer maps its positions 0 to 9 straight onto the fields of Datos. Both
 * writers run inside a transaction, so a read followed by an update or insert counts as one
 * change.
 */
#include "shared/reglas/laboratorio.h"

#include "platform/data/db.h"
#include "platform/text/number.h"
#include "platform/text/wholes.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <cmath>

using tav::data::exec;
using tav::data::scalar;

namespace laboratorio {

namespace {

// The columns of `datos` in the order of Datos, the switches last.
const QStringList& columnas() {
    // Indices 0–6 are texts and 7–9 are switches. leer reads by these positions and the INSERT has
    // exactly ten placeholders, so adding a column means changing all three places.
    static const QStringList c = {QStringLiteral("nombre_lab"),     QStringLiteral("eslogan_lab"),
                                  QStringLiteral("direccion_lab"),  QStringLiteral("telefono_lab"),
                                  QStringLiteral("fax_lab"),        QStringLiteral("rtn_lab"),
                                  QStringLiteral("correo_lab"),     QStringLiteral("ticketera"),
                                  QStringLiteral("pidecontrasena"), QStringLiteral("terceraedadauto")};
    return c;
}

bool verdadero(const QVariant& v) {
    // Only exactly 1 turns a switch on; NULL, 0 and any other number leave it off.
    return !v.isNull() && v.toLongLong() == 1;
}

QVariant texto(const QString& t) {
    // An empty QString could be bound as NULL, so empty text is swapped for a non-null empty
    // literal.
    return t.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(t);
}

} // namespace

std::optional<Datos> leer() {
    QSqlQuery q = exec(QStringLiteral("SELECT ") + columnas().join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM datos ORDER BY id LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    // A NULL column converts to empty text here.
    const auto t = [&q](int column) { return q.value(column).toString(); };
    return Datos{t(0),
                 t(1),
                 t(2),
                 t(3),
                 t(4),
                 t(5),
                 t(6),
                 verdadero(q.value(7)),
                 verdadero(q.value(8)),
                 verdadero(q.value(9))};
}

void guardar(const Datos& d) {
    QVariantList valores = {texto(d.nombre),          texto(d.eslogan),    texto(d.direccion),
                            texto(d.telefono),        texto(d.fax),        texto(d.rtn),
                            texto(d.correo),          d.ticketera ? 1 : 0, d.pidecontrasena ? 1 : 0,
                            d.terceraedadauto ? 1 : 0};
    // The row is written by its key, whatever its stored texts read back as; a row deleted meanwhile
    // is added again.
    tav::data::Transaction transaccion;
    const QVariant id = scalar(QStringLiteral("SELECT id FROM datos ORDER BY id LIMIT 1"));
    // An invalid value means the table has no row, so the values are inserted instead.
    if (id.isValid()) {
        valores << id;
        // The joined list reads "nombre_lab = ?, … , terceraedadauto = ? WHERE id = ?", so the key
        // appended to valores binds to the last placeholder.
        tav::data::execOne(QStringLiteral("UPDATE datos SET ") + columnas().join(QStringLiteral(" = ?, ")) +
                               QStringLiteral(" = ? WHERE id = ?"),
                           valores);
    } else {
        exec(QStringLiteral("INSERT INTO datos (") + columnas().join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             valores);
    }
    transaccion.commit();
}

int porcentajetarjeta() {
    // With no row the value is invalid and toInt gives 0.
    return scalar(QStringLiteral("SELECT tarjeta FROM tarjeta")).toInt();
}

void guardarporcentajetarjeta(int porcentaje) {
    tav::data::Transaction transaccion;
    // Every row is updated; only when none was affected is a row added, so an empty table gets
    // exactly one row.
    if (exec(QStringLiteral("UPDATE tarjeta SET tarjeta = ?"), {qint64(porcentaje)}).numRowsAffected() == 0)
        exec(QStringLiteral("INSERT INTO tarjeta (tarjeta) VALUES (?)"), {qint64(porcentaje)});
    transaccion.commit();
}

std::optional<int> porcentajeescrito(const QString& texto) {
    const std::optional<double> valor = tav::text::wholeNumber(texto);
    // The limit is checked before rounding: "99.6" is accepted and becomes 100, but "100.4" is
    // rejected even though it would round to 100.
    if (!valor || *valor > 100)
        return std::nullopt;
    return tav::text::checkedInt(std::round(*valor));
}

} // namespace laboratorio
