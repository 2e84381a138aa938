/*
 * Turns the typed cells of a purchase into read lines with a total, reads a purchase number, and
 * saves a purchase. leerlineas and leernumero only parse; guardar makes its checks and all its
 * writes inside one Transaction, committed only after every row, stock raise, price update and the
 * exam cost recomputation has run.
 */
#include "inventory/reglas/compras.h"

#include "platform/data/db.h"
#include "platform/text/number.h"
#include "shared/reglas/cantidades.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/stock.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;
using tav::text::Money;

namespace compras {

Money Linea::subtotal() const {
    return precio.times(cantidad);
}

Lectura leerlineas(const std::vector<LineaEscrita>& filas) {
    Lectura l;
    for (size_t i = 0; i < filas.size(); ++i) {
        const LineaEscrita& f = filas[i];
        const int fila = int(i);
        // The checks run in this order for each line, so a line with both cells empty reports
        // SinCantidad; a problem returns a fresh Lectura, dropping the lines read before it and
        // their total.
        if (f.cantidad.trimmed().isEmpty())
            return {Problema::SinCantidad, fila, {}, {}};
        if (f.precio.trimmed().isEmpty())
            return {Problema::SinPrecio, fila, {}, {}};
        const std::optional<double> cantidad = cantidades::leer(f.cantidad, cantidades::Cero::Rechazado);
        if (!cantidad)
            return {Problema::CantidadInvalida, fila, {}, {}};
        const std::optional<Money> precio = tav::text::wholeTypedAmount(f.precio);
        if (!precio)
            return {Problema::PrecioInvalido, fila, {}, {}};
        const Linea linea{f.codigo, *cantidad, *precio};
        l.total += linea.subtotal();
        l.lineas.push_back(linea);
    }
    return l;
}

std::optional<qint64> leernumero(const QString& texto) {
    const QString t = texto.trimmed();
    // At most 18 characters keeps any accepted number inside qint64, whose largest value has 19
    // digits.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    const qint64 n = t.toLongLong();
    // All-zero text such as "000" passes the digit check and is refused here.
    if (n <= 0)
        return std::nullopt;
    return n;
}

bool existe(qint64 numero) {
    return scalar(QStringLiteral("SELECT numcompra FROM compra WHERE numcompra = ?"), {numero}).isValid();
}

QList<Candidato> insumosdeproveedor(qint64 proveedor) {
    QSqlQuery q = exec(QStringLiteral("SELECT Insumos.Cod_Item, Insumos.nombre_Item, Insumos.unidad "
                                      "FROM Insumos INNER JOIN proveedoresinsumos "
                                      "ON proveedoresinsumos.cod_item = Insumos.Cod_Item "
                                      "WHERE proveedoresinsumos.prvcod = ? ORDER BY Insumos.nombre_Item"),
                       {proveedor});
    QList<Candidato> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

Resultado guardar(const Compra& c) {
    Transaction t;
    Money total;
    // Every quantity is checked before anything is written, and the stored total is computed here
    // from the lines rather than taken from the window.
    for (const Linea& l : c.lineas) {
        cantidades::exigir(l.cantidad, cantidades::Cero::Rechazado);
        total += l.subtotal();
    }
    // The number is checked again here: another desk may have saved it since the window asked.
    if (existe(c.numero))
        return Resultado::NumeroRepetido;
    exec(QStringLiteral("INSERT INTO compra (numcompra, prvcod, fecha, total) VALUES (?, ?, ?, ?)"),
         {c.numero, c.proveedor, c.fecha.toString(Qt::ISODate), total.toDouble()});
    for (const Linea& l : c.lineas) {
        exec(QStringLiteral(
                 "INSERT INTO compradetalle (numcompra, cod_item, cantidad, preciodecompra, subtotal) "
                 "VALUES (?, ?, ?, ?, ?)"),
             {c.numero, l.codigo, l.cantidad, l.precio.toDouble(), l.subtotal().toDouble()});
        // A supply deleted meanwhile keeps its purchase line and has nothing to raise.
        if (stock::sumar(l.codigo, stock::centesimas(l.cantidad)))
            exec(QStringLiteral("UPDATE Insumos SET precio_Item = (? + precio_Item) / 2 WHERE Cod_Item = ?"),
                 {l.precio.toDouble(), l.codigo});
    }
    // Exam costs are recomputed after every price change of this purchase, inside the same
    // transaction.
    funciones::calcularvalorexamenes();
    t.commit();
    return Resultado::Guardada;
}

} // namespace compras
