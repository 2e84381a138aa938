/*
 * Reads exam types, exams and each exam's supply lines, and rewrites an exam's lines. The consulta
 * functions return SQL together with its values, so the same statement can be run here or handed
 * to a caller. guardar rewrites the lines and stores the recomputed exam cost in one Transaction.
 */
#include "inventory/reglas/relacion.h"

#include "platform/data/db.h"
#include "shared/reglas/cantidades.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::Transaction;

namespace relacion {

namespace {

// Column 0 is read as the code and column 1 as the text.
QList<Entrada> entradas(QSqlQuery q) {
    QList<Entrada> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

} // namespace

QList<Entrada> tiposexamen() {
    return entradas(
        exec(QStringLiteral("SELECT cod_tipo_examen, tipo_examen FROM TipoExamen ORDER BY cod_tipo_examen")));
}

tav::data::Statement consultaexamenes(qint64 tipo) {
    return {QStringLiteral("SELECT cod_descripcionexamen, examen FROM Examenes WHERE cod_tipo_examen = ? "
                           "ORDER BY cod_descripcionexamen"),
            {tipo}};
}

QList<Entrada> examenesdetipo(qint64 tipo) {
    const tav::data::Statement c = consultaexamenes(tipo);
    return entradas(exec(c.sql, c.values));
}

tav::data::Statement consultainsumos(qint64 examen) {
    // The LEFT JOIN keeps a line whose supply was deleted, with an empty name and unit; lines come
    // back in Relacion.id order.
    return {QStringLiteral("SELECT Relacion.Cod_Item, Insumos.nombre_Item, Relacion.cantidad, Insumos.unidad "
                           "FROM Relacion LEFT JOIN Insumos ON Insumos.Cod_Item = Relacion.Cod_Item "
                           "WHERE Relacion.cod_descripcionexamen = ? ORDER BY Relacion.id"),
            {examen}};
}

tav::data::Statement consultacosto(qint64 examen) {
    // The sum the recomputation of every exam's cost takes, over this exam's rows only.
    return {QStringLiteral(
                "SELECT COALESCE(SUM(COALESCE(Insumos.precio_Item, 0) * COALESCE(Relacion.cantidad, 0)), "
                "0) FROM Relacion INNER JOIN Insumos ON Insumos.Cod_Item = Relacion.Cod_Item "
                "WHERE Relacion.cod_descripcionexamen = ?"),
            {examen}};
}

QList<Linea> insumosdeexamen(qint64 examen) {
    const tav::data::Statement c = consultainsumos(examen);
    QSqlQuery q = exec(c.sql, c.values);
    QList<Linea> out;
    while (q.next())
        out.append(
            {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString()});
    return out;
}

double guardar(qint64 examen, const QList<Uso>& usos) {
    Transaction t;
    for (const Uso& u : usos)
        cantidades::exigir(u.cantidad, cantidades::Cero::Admitido);
    exec(QStringLiteral("DELETE FROM Relacion WHERE cod_descripcionexamen = ?"), {examen});
    for (const Uso& u : usos)
        exec(QStringLiteral(
                 "INSERT INTO Relacion (cod_descripcionexamen, Cod_Item, cantidad) VALUES (?, ?, ?)"),
             {examen, u.insumo, u.cantidad});
    // The cost sums price times quantity over lines whose supply is stored: price 4 × 2.5 plus
    // price 10 × 1 gives 20, and no lines give 0.
    const tav::data::Statement c = consultacosto(examen);
    const double costo = tav::data::scalar(c.sql, c.values).toDouble();
    // execOne throws when the exam is gone, and the uncommitted line rewrite goes with it.
    tav::data::execOne(QStringLiteral("UPDATE Examenes SET valor = ? WHERE cod_descripcionexamen = ?"),
                       {costo, examen});
    t.commit();
    return costo;
}

void borrar(qint64 examen) {
    // Only the lines are deleted; the exam's stored cost is left as it was.
    exec(QStringLiteral("DELETE FROM Relacion WHERE cod_descripcionexamen = ?"), {examen});
}

} // namespace relacion
