/*
 * Keeps a grid sheet's cell texts in a map beside the FlexGrid and turns clicks and keys into
 * edits under per-template Reglas. clic() sets whether typing is allowed. tecla() edits the
 * current cell through poner(), which writes both the map and the grid. Enter or Escape moves to
 * the row filasiguiente() gives, or marks the cell ended. guardables() reads the map back as
 * letter-and-row cells for saving, while disenarrejilla() and pintar() lay out and fill the grid
 * itself.
 */
#include "results/edicionrejilla.h"

#include "platform/widgets/flexgrid.h"

#include <algorithm>

EdicionRejilla::EdicionRejilla(tav::widgets::FlexGrid& grid, const Reglas& reglas)
    : grid_(grid), reglas_(reglas) {
    grid_.setCellsTyped(true);
}

EdicionRejilla::Reglas EdicionRejilla::reglas(plantillas::Plantilla plantilla) {
    switch (plantilla) {
    case plantillas::Plantilla::Hematologia:
        // Hematology: typing goes into columns 2, 5 and 6, a click empties column 2, results are
        // stored as B and E, and rows 1 to 11 are stored.
        return {{2, 5, 6}, true, {{2, u'B'}, {5, u'E'}}, {}, 11};
    case plantillas::Plantilla::Uroanalisis:
        return {{2, 4}, false, {{2, u'B'}, {4, u'D'}}, {}, 17};
    case plantillas::Plantilla::QuimicaClinica:
        // Chemistry also stores its reference columns 3 and 6, as C and F.
        return {{2, 3, 5, 6}, false, {{2, u'B'}, {5, u'E'}}, {{3, u'C'}, {6, u'F'}}, 17};
    case plantillas::Plantilla::Ninguna:
    case plantillas::Plantilla::FormatoEnBlanco:
    case plantillas::Plantilla::Parasitologia:
    case plantillas::Plantilla::QuimicaTextoLibre:
        break;
    }
    // Other templates get empty rules: no typeable column, no result column, no row stored.
    return {};
}

bool EdicionRejilla::esresultado(int columna) const {
    return std::any_of(reglas_.resultados.cbegin(), reglas_.resultados.cend(),
                       [columna](const std::pair<int, QChar>& r) { return r.first == columna; });
}

void EdicionRejilla::vaciar() {
    celdas_.clear();
    disposicion_.clear();
    plantilla_ = plantillas::Plantilla::Ninguna;
    permiso_ = 0;
    terminada_.reset();
}

void EdicionRejilla::disponer(plantillas::Plantilla plantilla,
                              const QList<resultados::CeldaRejilla>& disposicion) {
    plantilla_ = plantilla;
    disposicion_ = disposicion;
    poner(disposicion);
}

void EdicionRejilla::poner(int fila, int columna, const QString& texto) {
    celdas_.insert({fila, columna}, texto);
    grid_.setTextMatrix(fila, columna, texto);
}

void EdicionRejilla::poner(const QList<resultados::CeldaRejilla>& celdas) {
    for (const resultados::CeldaRejilla& c : celdas) {
        // The map takes only cells inside the grid; pintar() skips the same out-of-range cells.
        if (c.fila >= 0 && c.fila < grid_.rows() && c.columna >= 0 && c.columna < grid_.cols())
            celdas_.insert({c.fila, c.columna}, c.texto);
    }
    resultados::pintar(grid_, celdas);
}

bool EdicionRejilla::dispuesta(int fila, int columna) const {
    return std::any_of(disposicion_.cbegin(), disposicion_.cend(), [&](const resultados::CeldaRejilla& c) {
        return c.fila == fila && c.columna == columna && !c.texto.isEmpty();
    });
}

QList<resultados::Celda> EdicionRejilla::guardables() const {
    // Sorting the pairs orders them by column, so chemistry stores B, C, E and F in that order.
    QList<std::pair<int, QChar>> columnas = reglas_.resultados + reglas_.referencias;
    std::sort(columnas.begin(), columnas.end());
    QList<resultados::Celda> guardar;
    for (const auto& [columna, letra] : columnas) {
        const bool referencia = !esresultado(columna);
        for (int fila = 1; fila <= reglas_.ultimafila; ++fila) {
            const QString valor = celda(fila, columna);
            // Example: an empty result B3 is skipped, but a reference value C4 that the layout
            // filled and the user erased is stored as C4 with an empty value.
            if (!valor.isEmpty() || (referencia && dispuesta(fila, columna)))
                guardar.append({QString(letra) + QString::number(fila), valor});
        }
    }
    return guardar;
}

void EdicionRejilla::clic() {
    const int columna = grid_.col();
    // Each click sets the permission afresh and clears any ended cell.
    permiso_ = reglas_.tecleables.contains(columna) ? 1 : 0;
    terminada_.reset();
    if (reglas_.vaciaalclic && columna == 2)
        poner(grid_.row(), columna, QString());
}

void EdicionRejilla::tecla(int& KeyAscii) {
    if (permiso_ != 1)
        return;
    const int fila = grid_.row();
    const int columna = grid_.col();
    if (terminada_) {
        // Keys on the very cell that was ended are dropped; a key on any other cell clears the
        // mark.
        if (*terminada_ == std::pair{fila, columna})
            return;
        terminada_.reset();
    }
    // The first key typed after a result cell became current replaces the result; Backspace first
    // edits it. A reference value or a name takes keys at its end, as a "*" that flags a range.
    const QString valor = celda(fila, columna);
    // In a result column the grid's takeTypingBase() supplies the text the key builds on, so the
    // first key after the cell became current can start from empty.
    const QString texto =
        esresultado(columna) ? grid_.takeTypingBase(valor, KeyAscii, tav::widgets::Typing::Text) : valor;
    if (KeyAscii == 8) {
        // Backspace (8) on a cell holding only blanks leaves it as it is.
        if (!texto.trimmed().isEmpty())
            poner(fila, columna, texto.chopped(1));
        return;
    }
    if (KeyAscii == 13 || KeyAscii == 27) {
        // With no later row, the cell is marked ended instead of moving.
        if (const std::optional<int> siguiente =
                resultados::filasiguiente(plantilla_, disposicion_, fila, columna))
            grid_.setRow(*siguiente);
        else
            terminada_ = {fila, columna};
        return;
    }
    // Other control codes and Delete (127) are dropped.
    if (KeyAscii < 32 || KeyAscii == 127)
        return;
    // KeyAscii is taken as a Unicode code point, so a character beyond Latin-1 is appended whole.
    const char32_t caracter = char32_t(KeyAscii);
    poner(fila, columna, texto + QString::fromUcs4(&caracter, 1));
}

void disenarrejilla(tav::widgets::FlexGrid& grid, int filas, int altoCabecera, const QList<int>& anchos,
                    const QStringList& cabeceras) {
    grid.setCols(int(anchos.size()));
    grid.setRows(filas);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRowHeight(0, altoCabecera);
    for (int c = 0; c < anchos.size(); ++c) {
        grid.setTextMatrix(0, c, cabeceras.value(c));
        if (!cabeceras.value(c).isEmpty())
            grid.setCellFontBold(0, c, true);
        // A negative width is raised to 0.
        grid.setColWidth(c, std::max(anchos[c], 0));
    }
    // The sheet prints as it stands: a heading, a reference value or a unit wider than its column
    // widens it, and the grid grows to show every row and column.
    grid.setShowWhole(true);
}

namespace resultados {

void pintar(tav::widgets::FlexGrid& grid, const QList<CeldaRejilla>& celdas) {
    const tav::widgets::FlexGrid::WholeHold hold(grid);
    for (const CeldaRejilla& c : celdas) {
        if (c.fila < 0 || c.fila >= grid.rows() || c.columna < 0 || c.columna >= grid.cols())
            continue;
        grid.setTextMatrix(c.fila, c.columna, c.texto);
        if (c.arriba)
            grid.setCellAlignment(c.fila, c.columna, tav::widgets::alignmentFromCode(0));
    }
}

} // namespace resultados
