/*
 * Reads, parses and writes the supplies catalogue. The list, picker and single-supply queries only
 * read; modificar runs its update and the exam cost recomputation in one Transaction, while
 * agregar and eliminar each run a single statement with no transaction of their own.
 */
#include "inventory/reglas/insumos.h"

#include "platform/data/db.h"
#include "platform/text/money.h"
#include "platform/text/number.h"
#include "shared/reglas/funciones.h"

#include <QRegularExpression>
#include <QSqlQuery>

using tav::data::exec;
using tav::data::Transaction;

namespace insumos {

QList<Fila> lista() {
    QSqlQuery q = exec(QStringLiteral("SELECT Cod_Item, nombre_Item, precio_Item, unidad, cminima "
                                      "FROM Insumos ORDER BY nombre_Item"));
    QList<Fila> filas;
    while (q.next())
        filas.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(),
                      q.value(3).toString(), q.value(4).toDouble()});
    return filas;
}

QList<Catalogado> catalogo() {
    QSqlQuery q =
        exec(QStringLiteral("SELECT Cod_Item, nombre_Item FROM Insumos ORDER BY nombre_Item, Cod_Item"));
    QList<Catalogado> filas;
    while (q.next())
        filas.append({q.value(0).toLongLong(), q.value(1).toString()});
    return filas;
}

std::optional<Insumo> leer(qint64 codigo) {
    QSqlQuery q = exec(QStringLiteral("SELECT Cod_Item, nombre_Item, descripcion_Item, precio_Item, unidad, "
                                      "cminima FROM Insumos WHERE Cod_Item = ?"),
                       {codigo});
    if (!q.next())
        return std::nullopt;
    return Insumo{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                  q.value(3).toDouble(),   q.value(4).toString(), q.value(5).toDouble()};
}

std::optional<double> leerprecio(const QString& texto) {
    QString t = texto.trimmed();
    // The list's currency form: "L.", a blank, digits grouped by threes.
    static const QRegularExpression moneda(QStringLiteral("^L\\.\\s*(\\d{1,3}(,\\d{3})*(\\.\\d*)?)$"));
    const QRegularExpressionMatch m = moneda.match(t);
    // Only a full match is unwrapped: "L. 1,234.50" becomes "1234.50". Any other text reaches
    // wholeNumber unchanged.
    if (m.hasMatch())
        t = m.captured(1).remove(QLatin1Char(','));
    return tav::text::wholeNumber(t);
}

std::optional<double> leerminima(const QString& texto) {
    // Blank text is taken as no minimum before any parsing, so "  " reads as 0 rather than
    // failing.
    if (texto.trimmed().isEmpty())
        return 0.0;
    return tav::text::wholeNumber(texto);
}

QString textoprecio(double precio) {
    return tav::text::moneyText(precio);
}

qint64 agregar(const Insumo& s) {
    QSqlQuery q =
        exec(QStringLiteral("INSERT INTO Insumos (nombre_Item, descripcion_Item, precio_Item, unidad, "
                            "cminima) VALUES (?, ?, ?, ?, ?)"),
             {s.nombre, s.descripcion, s.precio, s.unidad, s.minima});
    // The code comes from the database's last insert id; s.codigo is not used.
    return q.lastInsertId().toLongLong();
}

void modificar(const Insumo& s) {
    Transaction t;
    tav::data::execOne(
        QStringLiteral("UPDATE Insumos SET nombre_Item = ?, descripcion_Item = ?, precio_Item = ?, "
                       "unidad = ?, cminima = ? WHERE Cod_Item = ?"),
        {s.nombre, s.descripcion, s.precio, s.unidad, s.minima, s.codigo});
    // A changed price changes exam costs, so they are recomputed before the commit.
    funciones::calcularvalorexamenes();
    t.commit();
}

void eliminar(qint64 codigo) {
    // No transaction and no exam cost recomputation run here.
    tav::data::execOne(QStringLiteral("DELETE FROM Insumos WHERE Cod_Item = ?"), {codigo});
}

} // namespace insumos
