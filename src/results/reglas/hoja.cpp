/*
 * Builds the Hoja values for new sheets, stored sheets and previews. It reads stored sheets and
 * invoice details from `resultados`, `Plantilla` and `Factura`. Both hojaguardada overloads append
 * a WHERE clause to the shared column list kColumnasHoja and pass it to leerhoja. leerhoja reads
 * columns by index, so the order in kColumnasHoja must match it. nombrepdf derives a file name
 * from a Hoja, and hojasdefactura and facturahoja supply what is needed to reopen stored sheets.
 */
#include "results/reglas/hoja.h"

#include "platform/data/db.h"

#include <QSqlQuery>
#include <QStringList>

using tav::data::exec;

namespace resultados {

namespace {

// The sheet whose rows `sql` selects in insertion order, or nothing when it selects none.
std::optional<Hoja> leerhoja(const QString& sql, const QVariantList& valores) {
    QSqlQuery q = exec(sql, valores);
    std::optional<Hoja> hoja;
    while (q.next()) {
        const qint64 factura = q.value(0).toLongLong();
        // Template, number, version and id come from the first row only. Later rows add only
        // invoices, cells and keys.
        if (!hoja) {
            hoja.emplace();
            hoja->modo = Modo::Consulta;
            hoja->numformato = q.value(1).toLongLong();
            hoja->plantilla = plantillas::desdecodigo(q.value(2).toLongLong());
            hoja->version = q.value(5).toLongLong();
            hoja->idformato = q.value(6).toLongLong();
        }
        // Each invoice is kept once, in first-seen order: rows of invoices 12, 12 and 15 give {12,
        // 15}.
        if (!hoja->facturas.contains(factura))
            hoja->facturas.append(factura);
        hoja->celdas.append({q.value(3).toString(), q.value(4).toString()});
        // `filas` stays index-aligned with `celdas`, which sincambios relies on when it compares
        // them pair by pair.
        hoja->filas.append(q.value(7).toLongLong());
    }
    return hoja;
}

// The trailing blank lets the appended WHERE clause follow directly.
const QString kColumnasHoja = QStringLiteral("SELECT num_factura, NumFormato, Cod_Plantilla, celda, valor, "
                                             "version, iduniversalformato, diferenciador FROM resultados ");

} // namespace

Hoja hojanueva(plantillas::Plantilla plantilla, qint64 factura, const QList<EntradaCola>& entradas,
               const QString& paciente, const QString& fecha) {
    Hoja hoja;
    hoja.modo = Modo::Nueva;
    hoja.plantilla = plantilla;
    hoja.facturas = {factura};
    hoja.entradas = entradas;
    // The current version is read once, when the sheet is built. Non-grid templates get 0.
    hoja.version = plantillas::esrejilla(plantilla) ? plantillas::versionactual(plantilla) : 0;
    hoja.paciente = paciente;
    hoja.fecha = fecha;
    return hoja;
}

std::optional<Hoja> hojaguardada(qint64 idformato) {
    return leerhoja(kColumnasHoja + QStringLiteral("WHERE iduniversalformato = ? ORDER BY diferenciador"),
                    {idformato});
}

std::optional<Hoja> hojaguardada(qint64 factura, qint64 numformato) {
    return leerhoja(kColumnasHoja +
                        QStringLiteral("WHERE num_factura = ? AND NumFormato = ? ORDER BY diferenciador"),
                    {factura, numformato});
}

QString nombrepdf(const Hoja& hoja) {
    QStringList partes;
    if (!hoja.facturas.isEmpty()) {
        QStringList numeros;
        for (qint64 f : hoja.facturas)
            numeros << QString::number(f);
        // {12} gives "Factura 12" and {12, 15} gives "Facturas 12-15".
        partes << (numeros.size() == 1 ? QStringLiteral("Factura ") : QStringLiteral("Facturas ")) +
                      numeros.join(QLatin1Char('-'));
    } else {
        partes << QStringLiteral("Vista previa");
    }
    // A stored sheet 3 of invoice 12 gives "Factura 12 Hoja 3.pdf". A preview whose template has
    // an empty title gives "Vista previa Resultados.pdf".
    if (hoja.numformato > 0 && !hoja.facturas.isEmpty())
        partes << QStringLiteral("Hoja ") + QString::number(hoja.numformato);
    else if (const QString titulo = plantillas::descripcion(hoja.plantilla).titulo; !titulo.isEmpty())
        partes << titulo;
    else if (hoja.facturas.isEmpty())
        partes << QStringLiteral("Resultados");
    // A title such as "QUIMICA - CLINICA" holds no character a file name refuses; a slash would.
    return partes.join(QLatin1Char(' ')).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf");
}

QList<HojaListada> hojasdefactura(qint64 factura) {
    QSqlQuery q =
        exec(QStringLiteral("SELECT DISTINCT r.NumFormato, r.Cod_Plantilla, p.Plantilla "
                            "FROM resultados r INNER JOIN Plantilla p ON p.Cod_Plantilla = r.Cod_Plantilla "
                            "WHERE r.num_factura = ? ORDER BY r.NumFormato, r.Cod_Plantilla"),
             {factura});
    QList<HojaListada> hojas;
    while (q.next())
        hojas.append({q.value(0).toLongLong(), plantillas::desdecodigo(q.value(1).toLongLong()),
                      q.value(2).toString()});
    return hojas;
}

std::optional<FacturaHoja> facturahoja(qint64 factura) {
    QSqlQuery q =
        exec(QStringLiteral("SELECT pagada, edad_paciente FROM Factura WHERE factura = ?"), {factura});
    if (!q.next())
        return std::nullopt;
    // Any non-zero `pagada` counts as paid.
    return FacturaHoja{q.value(0).toLongLong() != 0, q.value(1).toString()};
}

Hoja vistaprevia(plantillas::Plantilla plantilla, const QList<qint64>& composicion) {
    Hoja hoja;
    hoja.modo = Modo::VistaPrevia;
    hoja.plantilla = plantilla;
    // A preview has no invoice, id or number. nombrepdf therefore starts its name with "Vista
    // previa", and its sheet id stays 0.
    hoja.composicion = composicion;
    return hoja;
}

} // namespace resultados
