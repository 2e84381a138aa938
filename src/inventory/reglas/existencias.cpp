/*
 * Reads the supplies' stock and writes stock off by hand; descargar makes its check and both
 * writes inside one Transaction committed at the end.
 */
#include "inventory/reglas/existencias.h"

#include "platform/data/db.h"
#include "shared/reglas/cantidades.h"
#include "shared/reglas/stock.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::Transaction;

namespace existencias {

QList<Existencia> lista() {
    QSqlQuery q =
        exec(QStringLiteral("SELECT Cod_Item, nombre_Item, stock FROM Insumos ORDER BY nombre_Item"));
    QList<Existencia> filas;
    while (q.next())
        filas.append(
            {q.value(0).toLongLong(), q.value(1).toString(), stock::redondeado(q.value(2).toDouble())});
    return filas;
}

Resultado descargar(const Descargo& d) {
    Transaction t;
    cantidades::exigir(d.cantidad, cantidades::Cero::Rechazado);
    const std::optional<qint64> existencia = stock::leer(d.codigo);
    if (!existencia)
        throw tav::data::DbError(QStringLiteral("The supply no longer exists"));
    // Stock is compared in hundredths: a stock of 250 and a write-off of 2.5 give 250 against 250,
    // which passes and leaves 0.
    const qint64 cantidad = stock::centesimas(d.cantidad);
    if (*existencia < cantidad)
        return Resultado::MayorQueExistencia;
    stock::escribir(d.codigo, *existencia - cantidad);
    // The descargar row keeps the quantity as given, not its hundredths.
    exec(QStringLiteral("INSERT INTO descargar (cod_item, descargo, motivo, fechades) VALUES (?, ?, ?, ?)"),
         {d.codigo, d.cantidad, d.motivo, d.fecha.toString(Qt::ISODate)});
    t.commit();
    return Resultado::Descargado;
}

} // namespace existencias
