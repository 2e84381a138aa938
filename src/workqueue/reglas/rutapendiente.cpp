/*
 * Serves the list of invoices that still have work: the paged query of those invoices, their
 * header data, the queue rows per invoice and the supplies an exam uses. decrementar() takes one
 * queue row's supplies from stock and marks the invoice evaluated once none of its rows is left to
 * decrement; cerrarfactura() and quitarsinhoja() close invoices or rows without touching stock.
 * Every write runs in its own Transaction, except cerrarfactura(), which opens none.
 * hojadellenado() chooses which queue entries a new sheet covers.
 */
#include "workqueue/reglas/rutapendiente.h"

#include "billing/reglas/colatrabajo.h"
#include "platform/data/db.h"
#include "platform/text/dates.h"
#include "shared/reglas/cantidades.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/stock.h"

#include <QHash>
#include <QSqlQuery>

using tav::data::exec;
using tav::data::execOne;
using tav::data::Transaction;

namespace rutapendiente {

namespace {

// Not voided, not evaluated, with a unit still to decrement or a line not evaluated: each probed in
// a covering partial index.
const QString kConTrabajo = QStringLiteral(
    "f.evaluada = 0 AND f.anulada = 0 AND (EXISTS (SELECT 1 FROM EvaluadoTemporal t WHERE t.factura = "
    "f.factura AND t.decrementado = 0) OR EXISTS (SELECT 1 FROM FacturaDetalle d WHERE d.factura = "
    "f.factura AND d.evaluado = 0))");

} // namespace

// Reads the invoices that are neither voided nor evaluated, still have work and whose patient
// exists; the EXISTS on Pacientes drops invoices whose patient row is gone, which the LEFT JOIN
// alone would keep with empty names.
tav::data::PagedRows::Query consultapendientes() {
    // Each invoice read asks for its patient's row: the invoices lead, in number order.
    return {QStringLiteral("Factura f LEFT JOIN Pacientes p ON p.cod_paciente = f.cod_paciente"),
            QStringLiteral("f.factura"),
            tav::data::PagedRows::columnsAt({{kFactura, QStringLiteral("f.factura")},
                                             {kFecha, QStringLiteral("f.fecha")},
                                             {kNombre, QStringLiteral("p.nombre_paciente")},
                                             {kApellido, QStringLiteral("p.apellido_paciente")}}),
            kConTrabajo + QStringLiteral(" AND EXISTS (SELECT 1 FROM Pacientes q WHERE q.cod_paciente = "
                                         "f.cod_paciente)"),
            {},
            QStringLiteral("f.factura")};
}

std::unique_ptr<tav::data::PagedRows> facturaspendientes() {
    // The list shows no count: its invoices are read a page at a time from the first, each page those
    // after the last invoice read, from the index of the pending invoices in number order.
    return std::make_unique<tav::data::PagedRows>(consultapendientes(), tav::data::PagedRows::InTurn{});
}

QList<qint64> encolar(qint64 factura) {
    Transaction transaction;
    // Queues the invoice's lines not yet evaluated through colatrabajo and commits them together.
    const QList<qint64> filas = colatrabajo::encolarfactura(factura, colatrabajo::Lineas::SinEvaluar);
    transaction.commit();
    return filas;
}

std::optional<DatosFactura> datosfactura(qint64 factura, const QDate& hoy) {
    QSqlQuery q = exec(QStringLiteral("SELECT f.fecha, p.nombre_paciente, p.apellido_paciente, p.sexo, "
                                      "p.fecha_nacimiento FROM Factura f INNER JOIN Pacientes p "
                                      "ON p.cod_paciente = f.cod_paciente WHERE f.factura = ?"),
                       {factura});
    // Nothing when the invoice or its patient is missing.
    if (!q.next())
        return std::nullopt;
    DatosFactura d;
    // With a birth date that is not a valid ISO date, edad keeps the value DatosFactura starts
    // with; otherwise years 34 apart give "33 Años".
    d.nombre = q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    // The list counts calendar years, less one, whatever the birthday.
    if (const QDate nacimiento = tav::text::dateFromIso(q.value(4).toString()); nacimiento.isValid())
        d.edad = QString::number(hoy.year() - nacimiento.year() - 1) + QStringLiteral(" Años");
    d.sexo = QStringLiteral("Sexo ") + q.value(3).toString();
    const QDate fecha = tav::text::dateFromIso(q.value(0).toString());
    // A date that does not parse is shown as stored.
    d.fecha = fecha.isValid() ? tav::text::dateText(fecha) : q.value(0).toString();
    return d;
}

QList<qint64> facturasencola(qint64 despues, int limite) {
    // Keyset paging: passing the last invoice of one page as despues reads the next limite
    // distinct invoices.
    QSqlQuery q = exec(QStringLiteral("SELECT DISTINCT factura FROM EvaluadoTemporal WHERE factura > ? "
                                      "ORDER BY factura LIMIT ?"),
                       {despues, limite});
    QList<qint64> out;
    while (q.next())
        out.append(q.value(0).toLongLong());
    return out;
}

QList<Insumo> insumosde(qint64 examen) {
    // The inner join drops a relation whose supply is missing from Insumos; ORDER BY r.id keeps
    // the relations in their stored order.
    QSqlQuery q =
        exec(QStringLiteral("SELECT r.Cod_Item, i.nombre_Item, r.cantidad, i.unidad FROM Relacion r "
                            "INNER JOIN Insumos i ON i.Cod_Item = r.Cod_Item "
                            "WHERE r.cod_descripcionexamen = ? ORDER BY r.id"),
             {examen});
    QList<Insumo> out;
    while (q.next())
        out.append(
            {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString()});
    return out;
}

bool quitarsinhoja(qint64 factura, qint64 correlativo) {
    Transaction transaction;
    // When marcarevaluado() fails, returns false before the commit.
    if (!funciones::marcarevaluado(factura, correlativo, 0))
        return false;
    transaction.commit();
    return true;
}

Decremento decrementar(qint64 factura, qint64 correlativo, const QList<LineaDecremento>& lineas,
                       const QDate& hoy) {
    Transaction transaction;
    // What the lines take of each supply, in hundredths so that the sum is exact, in the order the
    // supplies first appear.
    QList<qint64> orden;
    QHash<qint64, qint64> centesimas;
    for (const LineaDecremento& l : lineas) {
        // Each given quantity is checked first, zero allowed; a line without a code is then left
        // out of the sums but still recorded below.
        if (l.cantidad)
            cantidades::exigir(*l.cantidad, cantidades::Cero::Admitido);
        if (!l.codigo)
            continue;
        if (!centesimas.contains(*l.codigo))
            orden.append(*l.codigo);
        // A missing quantity counts as zero; 1.5 and 0.25 of one supply sum to 175 hundredths.
        centesimas[*l.codigo] += stock::centesimas(l.cantidad.value_or(0));
    }
    // The stock of each supply that exists, compared in hundredths.
    QHash<qint64, qint64> existencias;
    for (qint64 codigo : orden) {
        const std::optional<qint64> existencia = stock::leer(codigo);
        // A supply whose stock cannot be read is neither checked nor written.
        if (!existencia)
            continue;
        // Stock must exceed the total strictly: equal stock also returns Insuficiente, before
        // anything is written.
        if (!(*existencia > centesimas.value(codigo)))
            return Decremento::Insuficiente;
        existencias.insert(codigo, *existencia);
    }
    // The condition decrementado = 0 leaves a row already decremented unchanged.
    execOne(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 "
                           "WHERE correlativo = ? AND factura = ? AND decrementado = 0"),
            {correlativo, factura});
    exec(QStringLiteral("INSERT INTO decremento (factura, fecha) VALUES (?, ?)"),
         {factura, tav::text::isoDate(hoy)});
    for (const LineaDecremento& l : lineas) {
        // Every line is recorded, with NULL for a missing code or quantity.
        exec(QStringLiteral("INSERT INTO decrementodetalle (factura, cod_item, cantidad) VALUES (?, ?, ?)"),
             {factura, l.codigo ? QVariant(*l.codigo) : QVariant(),
              l.cantidad ? QVariant(*l.cantidad) : QVariant()});
    }
    // The new stock is the stock read above less the total, written in the order the supplies
    // first appeared.
    for (qint64 codigo : orden)
        if (existencias.contains(codigo))
            stock::escribir(codigo, existencias.value(codigo) - centesimas.value(codigo));
    // Runs after this row is marked, so decrementing the invoice's last pending row sets evaluada.
    exec(QStringLiteral("UPDATE Factura SET evaluada = 1 WHERE factura = ? AND NOT EXISTS "
                        "(SELECT 1 FROM EvaluadoTemporal WHERE factura = ? AND decrementado = 0)"),
         {factura, factura});
    transaction.commit();
    return Decremento::Hecho;
}

void cerrarfactura(qint64 factura) {
    // Marks the invoice evaluated only when it has at least one queue row.
    exec(QStringLiteral("UPDATE Factura SET evaluada = 1 WHERE factura = ? AND EXISTS "
                        "(SELECT 1 FROM EvaluadoTemporal WHERE factura = ?)"),
         {factura, factura});
}

resultados::Hoja hojadellenado(const Llenado& llenado, plantillas::Plantilla plantilla) {
    using plantillas::Plantilla;
    QList<resultados::EntradaCola> entradas;
    // The blank sheet and both chemistry sheets cover every entry of lista; any other template
    // covers only actual, or nothing when actual is empty.
    if (plantilla == Plantilla::FormatoEnBlanco || plantilla == Plantilla::QuimicaClinica ||
        plantilla == Plantilla::QuimicaTextoLibre)
        entradas = llenado.lista;
    else if (llenado.actual)
        entradas = {*llenado.actual};
    return resultados::hojanueva(plantilla, llenado.factura, entradas, llenado.paciente, llenado.fecha);
}

} // namespace rutapendiente
