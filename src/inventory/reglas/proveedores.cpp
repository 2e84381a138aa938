/*
 * Queries and writes the suppliers table and its supply links in proveedoresinsumos. Codes are not
 * left to the database: agregar takes the highest stored code plus one inside its transaction. The
 * writes that span several statements, agregar, eliminar and asignarinsumos, each run inside a
 * Transaction committed only at the end.
 */
#include "inventory/reglas/proveedores.h"

#include "platform/data/db.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace proveedores {

QString lista() {
    // Returns the query text, not rows; the window runs it itself.
    return QStringLiteral("SELECT * FROM proveedor ORDER BY prvcod");
}

QList<Entrada> entradas() {
    QSqlQuery q = exec(QStringLiteral("SELECT prvcod, prvnom FROM proveedor ORDER BY prvcod"));
    QList<Entrada> out;
    while (q.next())
        out.append(
            {q.value(0).toLongLong(), q.value(0).toString() + QStringLiteral(" / ") + q.value(1).toString()});
    return out;
}

qint64 codigopropuesto() {
    const QVariant alto = scalar(QStringLiteral("SELECT MAX(prvcod) FROM proveedor"));
    // MAX over no rows is NULL, which gives 1; a highest code of 7 gives 8. Gaps left by deleted
    // suppliers are not reused, but deleting the highest code frees it again.
    return alto.isNull() ? 1 : alto.toLongLong() + 1;
}

bool tienecompras(qint64 codigo) {
    return scalar(QStringLiteral("SELECT numcompra FROM compra WHERE prvcod = ? LIMIT 1"), {codigo})
        .isValid();
}

bool existe(qint64 codigo) {
    return scalar(QStringLiteral("SELECT prvcod FROM proveedor WHERE prvcod = ?"), {codigo}).isValid();
}

Resultado agregar(Proveedor& p) {
    const QString nombre = p.nombre.trimmed();
    // An empty name is refused before any transaction is opened.
    if (nombre.isEmpty())
        return Resultado::NombreVacio;
    Transaction t;
    // Stored names are trimmed on every write, so comparing the trimmed name finds an exact
    // duplicate.
    if (scalar(QStringLiteral("SELECT prvcod FROM proveedor WHERE prvnom = ? LIMIT 1"), {nombre}).isValid())
        return Resultado::NombreRepetido;
    const qint64 codigo = codigopropuesto();
    exec(QStringLiteral("INSERT INTO proveedor (prvcod, prvnom, prvref, prvdir, prvtel, prvcor) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {codigo, nombre, p.referencia.trimmed(), p.direccion.trimmed(), p.telefono.trimmed(),
          p.correo.trimmed()});
    t.commit();
    // p.codigo changes only after the commit; a refused add leaves p as it came.
    p.codigo = codigo;
    return Resultado::Guardado;
}

void modificar(const Proveedor& p) {
    tav::data::execOne(QStringLiteral("UPDATE proveedor SET prvnom = ?, prvref = ?, prvdir = ?, prvtel = ?, "
                                      "prvcor = ? WHERE prvcod = ?"),
                       {p.nombre.trimmed(), p.referencia.trimmed(), p.direccion.trimmed(),
                        p.telefono.trimmed(), p.correo.trimmed(), p.codigo});
}

Resultado eliminar(qint64 codigo) {
    Transaction t;
    // A purchase may have been saved for the supplier since the window asked.
    if (tienecompras(codigo))
        return Resultado::ConCompras;
    // Links go first; when the supplier row is already gone, execOne throws and the uncommitted
    // link delete goes with it.
    exec(QStringLiteral("DELETE FROM proveedoresinsumos WHERE prvcod = ?"), {codigo});
    tav::data::execOne(QStringLiteral("DELETE FROM proveedor WHERE prvcod = ?"), {codigo});
    t.commit();
    return Resultado::Guardado;
}

QList<InsumoEnlazado> insumosenlazados(qint64 codigo) {
    // The inner joins drop links whose supply was deleted; no ORDER BY is given, so the order is
    // whatever the database returns.
    QSqlQuery q = exec(QStringLiteral("SELECT proveedoresinsumos.cod_item, Insumos.nombre_Item "
                                      "FROM proveedoresinsumos "
                                      "INNER JOIN Insumos ON Insumos.Cod_Item = proveedoresinsumos.cod_item "
                                      "INNER JOIN proveedor ON proveedor.prvcod = proveedoresinsumos.prvcod "
                                      "WHERE proveedoresinsumos.prvcod = ?"),
                       {codigo});
    QList<InsumoEnlazado> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

void asignarinsumos(qint64 codigo, const QList<qint64>& insumos) {
    Transaction t;
    // The existence check comes before the delete, so a missing supplier throws with nothing
    // changed.
    if (!existe(codigo))
        throw tav::data::DbError(QStringLiteral("The supplier no longer exists"));
    exec(QStringLiteral("DELETE FROM proveedoresinsumos WHERE prvcod = ?"), {codigo});
    QList<qint64> escritos;
    for (qint64 insumo : insumos) {
        // Repeats are skipped: [5, 3, 5] writes 5 and then 3.
        if (escritos.contains(insumo))
            continue;
        exec(QStringLiteral("INSERT INTO proveedoresinsumos (prvcod, cod_item) VALUES (?, ?)"),
             {codigo, insumo});
        escritos.append(insumo);
    }
    t.commit();
}

} // namespace proveedores
