/*
 * Writes made when result sheets are saved or printed and when supply prices change: closing a
 * work-queue entry onto an invoice line, marking a sheet's lines printed, and recomputing every
 * exam's supply cost. marcarevaluado reads the queue row's exam and finds the line through
 * lineaamarcar's statement before it writes anything, so a missing row or line leaves the tables
 * as they were.
 */
#include "shared/reglas/funciones.h"

#include "platform/data/db.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "shared/reglas/sesion.h"

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace funciones {

bool marcarevaluado(qint64 factura, qint64 correlativo, qint64 idformato) {
    Transaction tx;
    const QVariant examen = scalar(
        QStringLiteral(
            "SELECT cod_descripcionexamen FROM EvaluadoTemporal WHERE factura = ? AND correlativo = ?"),
        {factura, correlativo});
    // A queue row without its exam names no line.
    if (!examen.isValid() || examen.isNull())
        return false;

    const tav::data::Statement busqueda = lineaamarcar(factura, examen.toLongLong());
    const QVariant linea = scalar(busqueda.sql, busqueda.values);
    // NULL when neither MIN finds a line of this exam on the invoice, so the queue row stays in
    // place.
    if (linea.isNull())
        return false;

    // The delete and the update share one transaction that is committed only after both have run;
    // an error thrown by either skips the commit.
    exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE correlativo = ?"), {correlativo});
    exec(QStringLiteral("UPDATE FacturaDetalle SET evaluado = 1, tecnico = ?, iduniversalformato = ?, "
                        "fecha_llenado = ? WHERE id = ?"),
         {sesion::usuario(), idformato, tav::text::isoDate(tav::text::today()), linea});
    tx.commit();
    return true;
}

tav::data::Statement lineaamarcar(qint64 factura, qint64 examen) {
    // The first line not yet evaluated, else the first line: each a search of an index of the invoice's
    // lines, which keep their stored order, so nothing is sorted.
    return {QStringLiteral("SELECT COALESCE((SELECT MIN(id) FROM FacturaDetalle WHERE factura = ? AND "
                           "cod_descripcionexamen = ? AND evaluado = 0), (SELECT MIN(id) FROM FacturaDetalle "
                           "WHERE factura = ? AND cod_descripcionexamen = ?))"),
            {factura, examen, factura, examen}};
}

void marcarimpreso(qint64 idformato) {
    if (idformato == 0)
        return;
    exec(QStringLiteral("UPDATE FacturaDetalle SET num_impresion = 1 WHERE iduniversalformato = ?"),
         {idformato});
}

void calcularvalorexamenes() {
    Transaction tx;
    // Each exam's cost is a correlated sum over its supply rows. For example, a supply priced 2.5
    // used 4 times plus one priced 1 used 3 times gives 13; with no supply rows the sum is NULL
    // and the outer COALESCE stores 0.
    exec(QStringLiteral("UPDATE Examenes SET valor = COALESCE((SELECT SUM(COALESCE(Insumos.precio_Item, 0) * "
                        "COALESCE(Relacion.cantidad, 0)) FROM Relacion INNER JOIN Insumos ON "
                        "Insumos.Cod_Item = Relacion.Cod_Item "
                        "WHERE Relacion.cod_descripcionexamen = Examenes.cod_descripcionexamen), 0)"));
    tx.commit();
}

} // namespace funciones
