#include "results/reglas/guardado.h"

#include "platform/data/db.h"
#include "results/reglas/plantillas.h"
#include "shared/reglas/funciones.h"

#include <stdexcept>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace resultados {

namespace {

// An empty cell is stored as empty text, never as a null.
QString texto(const QString& valor) {
    return valor.isNull() ? QStringLiteral("") : valor;
}

} // namespace

qint64 escribirhoja(qint64 factura, qint64 plantilla, const QVariant& version, const QVariant& idformato,
                    const QList<Celda>& celdas) {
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
    if (hoja.modo != Modo::Nueva || hoja.facturas.isEmpty())
        throw std::logic_error("only a new sheet with an invoice can be saved");

    Transaction tx;
    Guardado guardado;
    guardado.idformato = plantillas::siguienteidformato();
    const QVariant version = plantillas::esrejilla(hoja.plantilla) ? QVariant(hoja.version) : QVariant();
    const qint64 plantilla = plantillas::codigo(hoja.plantilla);
    for (qint64 factura : hoja.facturas)
        guardado.numformatos.append(escribirhoja(factura, plantilla, version, guardado.idformato, celdas));
    for (const EntradaCola& e : hoja.entradas) {
        if (!funciones::marcarevaluado(e.factura, e.correlativo, guardado.idformato))
            return std::nullopt;
    }
    tx.commit();
    return guardado;
}

} // namespace resultados
