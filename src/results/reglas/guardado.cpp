/*
 * Writes a new sheet's cells under each of its invoices and closes the queue entries it covers. It
 * also deletes a read sheet, but only while its stored rows still match what was read. guardarhoja
 * opens the transaction and takes one sheet id for all invoices. It then calls escribirhoja for
 * each invoice and funciones::marcarevaluado for each entry, and commits only if every entry
 * closes. borrarhojaleida first compares the stored rows with the sheet's `filas` and `celdas`
 * through sincambios.
 */
#include "results/reglas/guardado.h"

#include "platform/data/db.h"
#include "results/reglas/plantillas.h"
#include "shared/reglas/funciones.h"

#include <QSqlQuery>

#include <stdexcept>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace resultados {

namespace {

// An empty cell is stored as empty text, never as a null.
QString texto(const QString& valor) {
    // A null QString becomes an empty literal, so the bound value is empty text rather than SQL
    // NULL.
    return valor.isNull() ? QStringLiteral("") : valor;
}

// True while the stored rows of the sheet's invoice and number are still the very rows the window
// read. A save elsewhere deletes them and writes new keys, even when the sheet comes back under the
// same number.
bool sincambios(const Hoja& hoja, qint64 factura) {
    // A sheet with no rows, or with `filas` and `celdas` of different lengths, never counts as
    // unchanged, so nothing is deleted.
    if (hoja.filas.isEmpty() || hoja.filas.size() != hoja.celdas.size())
        return false;
    QSqlQuery q = exec(QStringLiteral("SELECT diferenciador, celda, valor FROM resultados "
                                      "WHERE num_factura = ? AND NumFormato = ? ORDER BY diferenciador"),
                       {factura, hoja.numformato});
    qsizetype i = 0;
    // Rows are compared pair by pair in key order. One stored row more than was read fails at `i
    // >= size`, and one fewer leaves `i` short at the end. For example, 3 rows read and 4 stored
    // now gives false.
    for (; q.next(); ++i) {
        if (i >= hoja.filas.size() || q.value(0).toLongLong() != hoja.filas[i] ||
            q.value(1).toString() != hoja.celdas[i].celda || q.value(2).toString() != hoja.celdas[i].valor)
            return false;
    }
    return i == hoja.filas.size();
}

} // namespace

bool borrarhojaleida(const Hoja& hoja) {
    const qint64 factura = hoja.facturas.value(0);
    if (!sincambios(hoja, factura))
        return false;
    QSqlQuery borrado =
        exec(QStringLiteral(
                 "DELETE FROM resultados WHERE num_factura = ? AND NumFormato = ? AND Cod_Plantilla = ?"),
             {factura, hoja.numformato, plantillas::codigo(hoja.plantilla)});
    // False when no row matched the invoice, number and template code.
    return borrado.numRowsAffected() > 0;
}

qint64 escribirhoja(qint64 factura, qint64 plantilla, const QVariant& version, const QVariant& idformato,
                    const QList<Celda>& celdas) {
    // Each invoice gets its own number. An invoice with no sheets gets 0 + 1 = 1, and one whose
    // highest is 3 gets 4.
    const qint64 numero =
        scalar(
            QStringLiteral("SELECT COALESCE(MAX(NumFormato), 0) + 1 FROM resultados WHERE num_factura = ?"),
            {factura})
            .toLongLong();
    for (const Celda& c : celdas) {
        exec(QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                            "version, iduniversalformato) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {factura, numero, plantilla, c.celda, texto(c.valor), version, idformato});
    }
    return numero;
}

std::optional<Guardado> guardarhoja(const Hoja& hoja, const QList<Celda>& celdas) {
    // This check throws before the transaction opens or anything is written.
    if (hoja.modo != Modo::Nueva || hoja.facturas.isEmpty())
        throw std::logic_error("only a new sheet with an invoice can be saved");

    Transaction tx;
    Guardado guardado;
    // One id is shared by the rows of every invoice, so hojaguardada(idformato) reads them all
    // back as one sheet.
    guardado.idformato = plantillas::siguienteidformato();
    // Non-grid templates store a null version.
    const QVariant version = plantillas::esrejilla(hoja.plantilla) ? QVariant(hoja.version) : QVariant();
    const qint64 plantilla = plantillas::codigo(hoja.plantilla);
    for (qint64 factura : hoja.facturas)
        guardado.numformatos.append(escribirhoja(factura, plantilla, version, guardado.idformato, celdas));
    for (const EntradaCola& e : hoja.entradas) {
        // The first entry that fails to close returns here, before tx.commit() runs.
        if (!funciones::marcarevaluado(e.factura, e.correlativo, guardado.idformato))
            return std::nullopt;
    }
    tx.commit();
    return guardado;
}

} // namespace resultados
