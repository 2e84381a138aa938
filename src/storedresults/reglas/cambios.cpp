/*
 * Reads the invoice box, fetches the name and date shown on a stored sheet, and saves an amended
 * sheet. facturadecaja turns the box text into an invoice number, and encabezado joins the invoice
 * to its patient. guardarcambio deletes the rows the sheet was read with, writes the new cells and
 * appends the log row, all inside one Transaction.
 */
#include "storedresults/reglas/cambios.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "platform/text/wholes.h"
#include "results/reglas/guardado.h"
#include "results/reglas/plantillas.h"

#include <QSqlQuery>

#include <cmath>

using tav::data::exec;
using tav::data::Transaction;

namespace cambios {

std::optional<qint64> facturadecaja(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<double> numero = tav::text::wholeNumber(texto);
    // Fractions and values above 9e15 are refused. 9e15 stays below 2^53, where every whole double
    // converts to qint64 exactly.
    if (!numero || *numero != std::floor(*numero) || *numero > 9e15)
        return std::nullopt;
    return tav::text::checkedInt64(*numero);
}

Encabezado encabezado(qint64 factura) {
    QSqlQuery q =
        exec(QStringLiteral("SELECT p.nombre_paciente, p.apellido_paciente, f.fecha "
                            "FROM Factura f INNER JOIN Pacientes p ON p.cod_paciente = f.cod_paciente "
                            "WHERE f.factura = ?"),
             {factura});
    if (!q.next())
        return {};
    return {q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(),
            tav::text::dateText(tav::text::dateFromIso(q.value(2).toString()))};
}

std::optional<qint64> guardarcambio(const Cambio& cambio) {
    const resultados::Hoja& hoja = cambio.hoja;
    const qint64 factura = hoja.facturas.value(0);
    const qint64 plantilla = plantillas::codigo(hoja.plantilla);

    Transaction tx;
    // This early return skips commit, so the Transaction is never committed.
    if (!resultados::borrarhojaleida(hoja))
        return std::nullopt;
    // Id 0 means the sheet had none, so a NULL is written in its place.
    const QVariant id = hoja.idformato != 0 ? QVariant(hoja.idformato) : QVariant();
    const qint64 numero = resultados::escribirhoja(factura, plantilla, hoja.version, id, cambio.celdas);
    exec(QStringLiteral("INSERT INTO historialcambios (usuario, fecha, Factura, plantilla, descripcion) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {cambio.administrador, tav::text::isoDate(cambio.fecha), factura, cambio.plantilla, cambio.motivo});
    // Commit comes only after both the rewrite and the log row, so a failure in either leaves
    // neither.
    tx.commit();
    return numero;
}

} // namespace cambios
