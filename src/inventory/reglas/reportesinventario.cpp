/*
 * Builds what the inventory report dialogs need. The supplier list and the low-stock supplier
 * pairs are read straight from the database. The low-stock report query and the purchases and
 * profit row filters are only built and returned, not run. Stock is read through stock::leida in
 * both low-stock places, so each comparison with the minimum uses the same expression as the stock
 * value listed.
 */
#include "inventory/reglas/reportesinventario.h"

#include "platform/data/db.h"
#include "shared/reglas/stock.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::Filter;

namespace reportesinventario {

QList<Proveedor> proveedores() {
    // Name first, then code, so suppliers sharing a name keep a fixed order.
    QSqlQuery q = exec(QStringLiteral("SELECT prvcod, prvnom FROM proveedor ORDER BY prvnom, prvcod"));
    QList<Proveedor> out;
    // The shown text is the code, three spaces, then the name: code 3 named DROGUERIA gives "3
    // DROGUERIA". The code also stays apart for the purchases filter.
    while (q.next())
        out.append(
            {q.value(0).toLongLong(), q.value(0).toString() + QStringLiteral("   ") + q.value(1).toString()});
    return out;
}

Filter compras(std::optional<qint64> codigo) {
    // Without a code the empty Filter sets no condition, so every supplier's purchases pass.
    return codigo ? Filter::equals(QStringLiteral("prvcod"), *codigo) : Filter();
}

QList<Agotado> agotados() {
    // One expression serves as both the selected stock column and the WHERE test, so the value
    // listed is the value compared.
    const QString existencia = stock::leida(u"Insumos.stock");
    // The inner joins drop a supply no supplier sells, and give one row per supplier for a supply
    // sold by several.
    QSqlQuery q =
        exec(QStringLiteral("SELECT Insumos.Cod_Item, Insumos.nombre_Item, Insumos.cminima, %1, "
                            "proveedoresinsumos.prvcod, proveedor.prvnom FROM proveedor "
                            "INNER JOIN proveedoresinsumos ON proveedor.prvcod = proveedoresinsumos.prvcod "
                            "INNER JOIN Insumos ON Insumos.Cod_Item = proveedoresinsumos.cod_item "
                            "WHERE %1 <= Insumos.cminima "
                            "ORDER BY proveedoresinsumos.prvcod, Insumos.Cod_Item")
                 .arg(existencia));
    QList<Agotado> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(),
                    q.value(3).toDouble(), q.value(4).toLongLong(), q.value(5).toString()});
    return out;
}

QString reporteagotados() {
    // Only the query text is returned, and the caller runs it. The stock expression is aliased
    // back to stock so the column keeps that name.
    return QStringLiteral(
               "SELECT Cod_Item, nombre_Item, descripcion_Item, precio_Item, unidad, cminima, %1 AS stock "
               "FROM Insumos WHERE cminima >= %1 ORDER BY nombre_Item, Cod_Item")
        .arg(stock::leida(u"stock"));
}

Filter ganancias(const QDate& desde, const QDate& hasta) {
    // Both date ends are inclusive: with desde equal to hasta, that one day's lines pass. The
    // anulada test keeps voided invoices out.
    return Filter::equals(QStringLiteral("anulada"), qlonglong(0)) &&
           Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, desde) &&
           Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, hasta);
}

} // namespace reportesinventario
