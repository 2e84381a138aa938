/*
 * Places the lines of grid templates on a sheet's rows and columns, picks each line's reference
 * value for the patient's category, and turns the result into the cells a sheet shows. A
 * per-template table of line blocks (`tramos`) drives both lugarlinea, which places one line, and
 * filasiguiente, which walks the same blocks over a finished layout to find where Enter goes.
 * disponerhoja reads the reference values and the template's lines and passes them to
 * disponerlineas, which asks lugarlinea for each line's place. celdarejilla and direccioncelda
 * convert between stored addresses and (row, column) pairs, and valoresguardados uses celdarejilla
 * to place stored values.
 */
#include "results/reglas/disposicion.h"

#include "platform/data/db.h"
#include "platform/text/age.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

using tav::data::exec;

namespace resultados {

namespace {

// A block of consecutive lines of a template and where its first line lands.
struct Tramo {
    // Line indices this block covers, both ends inclusive: lugarlinea tests `n <= hasta`.
    int desde;
    int hasta;
    // Grid row of line `desde`; each later line of the block goes one row lower.
    int primeraFila;
    // Grid columns of the block's name, result and reference value; a reference column of -1 means
    // the block has none.
    int nombre;
    int resultado;
    int referencia;
};

QList<Tramo> tramos(Plantilla plantilla) {
    switch (plantilla) {
    case Plantilla::Hematologia:
        return {{0, 10, 1, 1, 2, 3}, {11, 21, 1, 4, 5, 6}};
    case Plantilla::Uroanalisis: // row 8 holds the second heading, so the lines pass it
        return {{0, 6, 1, 1, 2, -1}, {7, 15, 9, 1, 2, -1}, {16, 22, 1, 3, 4, -1}, {23, 31, 9, 3, 4, -1}};
    case Plantilla::QuimicaClinica:
        return {{0, 16, 1, 1, 2, 3}, {17, 33, 1, 4, 5, 6}};
    case Plantilla::Ninguna:
    case Plantilla::FormatoEnBlanco:
    case Plantilla::Parasitologia:
    case Plantilla::QuimicaTextoLibre:
        break;
    }
    // Templates without a grid get no blocks, so lugarlinea places none of their lines and
    // filasiguiente finds no row.
    return {};
}

// True when a sheet of `plantilla` shows the reference value of the patient's category.
bool porcategoria(Plantilla plantilla) {
    return plantillas::descripcion(plantilla).referencia == plantillas::Referencia::PorCategoria;
}

} // namespace

std::optional<Lugar> lugarlinea(Plantilla plantilla, int n) {
    for (const Tramo& t : tramos(plantilla)) {
        if (n >= t.desde && n <= t.hasta)
            return Lugar{t.primeraFila + n - t.desde, t.nombre, t.resultado, t.referencia};
    }
    return std::nullopt;
}

Categoria categoria(const QString& sexo, const QDate& nacimiento, bool eadulto, const QDate& hoy) {
    // Only the exact text "Masculino" makes a man; any other sex text, including an empty one, is
    // treated as a woman.
    return Categoria{tav::text::isChild(nacimiento, hoy, eadulto), sexo == QStringLiteral("Masculino")};
}

Categoria categoriadefactura(qint64 factura) {
    QSqlQuery q = exec(QStringLiteral("SELECT p.sexo, p.fecha_nacimiento, p.eadulto FROM Factura f "
                                      "INNER JOIN Pacientes p ON p.cod_paciente = f.cod_paciente "
                                      "WHERE f.factura = ?"),
                       {factura});
    // An unknown invoice or patient gives the default category: an adult who is not a man.
    if (!q.next())
        return {};
    return categoria(q.value(0).toString(), tav::text::dateFromIso(q.value(1).toString()),
                     q.value(2).toLongLong() != 0, tav::text::today());
}

QString valorreferencia(const Referencias& referencias, const Categoria& c) {
    QList<int> orden;
    // A child checks category 3 first. An adult woman checks 2 and then 4; a boy checks 3, then 1,
    // then 4. A category stored with empty text is skipped like a missing one.
    if (c.nino)
        orden << 3;
    orden << (c.hombre ? 1 : 2) << 4;
    for (int categoria : orden) {
        const QString valor = referencias.value(categoria);
        if (!valor.isEmpty())
            return valor;
    }
    return {};
}

QHash<qint64, Referencias> referenciasversion(Plantilla plantilla, qint64 version) {
    QSqlQuery q =
        exec(QStringLiteral("SELECT v.cod_parametro, v.cod_sexo, v.valor_normal FROM PlantillaParametro pp "
                            "INNER JOIN valparametros v ON v.cod_parametro = pp.cod_Parametro "
                            "WHERE pp.Cod_Plantilla = ? AND pp.version = ?"),
             {plantillas::codigo(plantilla), version});
    QHash<qint64, Referencias> referencias;
    // When a parameter has several rows for the same category, the row read last replaces the
    // earlier ones.
    while (q.next())
        referencias[q.value(0).toLongLong()].insert(q.value(1).toInt(), q.value(2).toString());
    return referencias;
}

QList<CeldaRejilla> disponerlineas(Plantilla plantilla, const QList<plantillas::Linea>& lineas,
                                   const QHash<qint64, Referencias>& referencias, const Categoria& c,
                                   Modo modo) {
    QList<CeldaRejilla> celdas;
    for (int n = 0; n < lineas.size(); ++n) {
        const std::optional<Lugar> lugar = lugarlinea(plantilla, n);
        if (!lugar)
            continue;
        const plantillas::Linea& linea = lineas[n];
        // A line break gets no name cell but still gets its unit or reference cell below when it
        // has one.
        if (!linea.essalto())
            celdas.append({lugar->fila, lugar->nombre, linea.nombre, false});
        // The unit always goes in the result cell of a preview, and in a new sheet only when its
        // reference kind is the unit. A stored sheet never gets it, because its stored values fill
        // that column.
        const bool unidad = modo == Modo::VistaPrevia ||
                            (modo == Modo::Nueva &&
                             plantillas::descripcion(plantilla).referencia == plantillas::Referencia::Unidad);
        if (unidad) {
            if (!linea.unidad.isEmpty())
                celdas.append({lugar->fila, lugar->resultado, linea.unidad, false});
        } else if (lugar->referencia >= 0) {
            // A parameter that is missing from `referencias` gives an empty map, so it gets no
            // reference cell.
            const QString valor = valorreferencia(referencias.value(linea.parametro), c);
            // New chemistry sheets keep the grid's own alignment for the value.
            const bool arriba = plantilla == Plantilla::Hematologia || modo == Modo::Consulta;
            if (!valor.isEmpty())
                celdas.append({lugar->fila, lugar->referencia, valor, arriba});
        }
    }
    return celdas;
}

QList<CeldaRejilla> disponerhoja(Plantilla plantilla, qint64 version, const Categoria& c, Modo modo) {
    // The reference values are read only when the template shows them by category and the sheet is
    // not a preview. Otherwise disponerlineas never looks them up.
    const QHash<qint64, Referencias> referencias = !porcategoria(plantilla) || modo == Modo::VistaPrevia
                                                       ? QHash<qint64, Referencias>()
                                                       : referenciasversion(plantilla, version);
    return disponerlineas(plantilla, plantillas::lineas(plantilla, version), referencias, c, modo);
}

std::optional<int> filasiguiente(Plantilla plantilla, const QList<CeldaRejilla>& disposicion, int fila,
                                 int columna) {
    std::optional<int> siguiente;
    for (const Tramo& t : tramos(plantilla)) {
        // Only blocks whose result or reference column is `columna` can take the cursor down.
        if (columna != t.resultado && columna != t.referencia)
            continue;
        for (int r = t.primeraFila; r <= t.primeraFila + t.hasta - t.desde; ++r) {
            // Rows at or above `fila` are skipped, and so are rows no lower than the best row
            // found so far. This keeps the nearest row across every matching block.
            if (r <= fila || (siguiente && r >= *siguiente))
                continue;
            const bool connombre =
                std::any_of(disposicion.cbegin(), disposicion.cend(), [&](const CeldaRejilla& c) {
                    // A row qualifies only if it has a non-empty name in its block. On urinalysis,
                    // from row 7 in column 2, the cursor skips heading row 8 and reaches row 9
                    // when row 9 has a name.
                    return c.fila == r && c.columna == t.nombre && !c.texto.isEmpty();
                });
            if (connombre)
                siguiente = r;
        }
    }
    return siguiente;
}

std::optional<std::pair<int, int>> celdarejilla(const QString& celda) {
    // One capital letter A to Z followed by 1 to 4 digits, matching the whole text. "W", lowercase
    // letters and longer column letters give nothing.
    static const QRegularExpression direccion(QStringLiteral("^([A-Z])([0-9]{1,4})$"));
    const QRegularExpressionMatch m = direccion.match(celda);
    if (!m.hasMatch())
        return std::nullopt;
    // "E11" gives row 11 and column 'E' - 'A' + 1 = 5.
    return std::pair<int, int>{m.captured(2).toInt(), m.captured(1).at(0).unicode() - 'A' + 1};
}

QString direccioncelda(int fila, int columna) {
    // Reverses celdarejilla for columns 1 to 26: row 3, column 2 gives "B3".
    return QString(QChar(u'A' + columna - 1)) + QString::number(fila);
}

Valores valoresguardados(Plantilla plantilla, const QList<Celda>& celdas, int filas, int columnas) {
    Valores valores;
    for (const Celda& c : celdas) {
        // The comment is checked before parsing, and it could not parse anyway. If several "W"
        // cells exist, the last one read wins.
        if (c.celda == QStringLiteral("W")) {
            valores.comentario = c.valor;
            continue;
        }
        const auto lugar = celdarejilla(c.celda);
        // Keeps rows 1 to `filas` - 1 and columns up to `columnas` - 1. With 12 rows, "A12" and
        // "A0" are dropped.
        if (!lugar || lugar->first < 1 || lugar->first >= filas || lugar->second >= columnas)
            continue;
        // The top-left alignment applies only on urinalysis sheets.
        valores.celdas.append({lugar->first, lugar->second, c.valor, plantilla == Plantilla::Uroanalisis});
    }
    return valores;
}

} // namespace resultados
