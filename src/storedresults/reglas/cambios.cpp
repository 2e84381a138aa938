#include "storedresults/reglas/cambios.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"
#include "results/reglas/guardado.h"
#include "results/reglas/plantillas.h"

#include <QSqlQuery>

#include <cmath>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace cambios {

std::optional<qint64> facturadecaja(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return 0;
    const std::optional<double> numero = tav::text::wholeNumber(texto);
    if (!numero || *numero != std::floor(*numero) || *numero > 9e15)
        return std::nullopt;
    return qint64(*numero);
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

namespace {

// True while the stored rows of the sheet's invoice and number are still the very rows the window
// read (the same keys, cells and values, in order). A save elsewhere deletes them and writes new
// keys, even when the sheet comes back under the same number.
bool sinCambios(const resultados::Hoja& hoja, qint64 factura) {
    if (hoja.filas.isEmpty() || hoja.filas.size() != hoja.celdas.size())
        return false;
    QSqlQuery q = exec(QStringLiteral("SELECT diferenciador, celda, valor FROM resultados "
                                      "WHERE num_factura = ? AND NumFormato = ? ORDER BY diferenciador"),
                       {factura, hoja.numformato});
    qsizetype i = 0;
    for (; q.next(); ++i) {
        if (i >= hoja.filas.size() || q.value(0).toLongLong() != hoja.filas[i] ||
            q.value(1).toString() != hoja.celdas[i].celda || q.value(2).toString() != hoja.celdas[i].valor)
            return false;
    }
    return i == hoja.filas.size();
}

} // namespace

std::optional<qint64> guardarcambio(const Cambio& cambio) {
    const resultados::Hoja& hoja = cambio.hoja;
    const qint64 factura = hoja.facturas.value(0);
    const qint64 plantilla = plantillas::codigo(hoja.plantilla);

    Transaction tx;
    if (!sinCambios(hoja, factura))
        return std::nullopt;
    QSqlQuery borrado =
        exec(QStringLiteral(
                 "DELETE FROM resultados WHERE num_factura = ? AND NumFormato = ? AND Cod_Plantilla = ?"),
             {factura, hoja.numformato, plantilla});
    if (borrado.numRowsAffected() <= 0)
        return std::nullopt;
    const QVariant id = hoja.idformato != 0 ? QVariant(hoja.idformato) : QVariant();
    const qint64 numero = resultados::escribirhoja(factura, plantilla, hoja.version, id, cambio.celdas);
    exec(QStringLiteral("INSERT INTO historialcambios (usuario, fecha, Factura, plantilla, descripcion) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {cambio.administrador, tav::text::isoDate(cambio.fecha), factura, cambio.plantilla, cambio.motivo});
    tx.commit();
    return numero;
}

} // namespace cambios
