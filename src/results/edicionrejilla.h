#pragma once

#include "results/reglas/disposicion.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tav::widgets {
class FlexGrid;
}

/// The cell editing that the result grids and the amendment grids share. The sheet's cells live here,
/// by row and column: what the layout, the stored values and the user's typing put there; the grid
/// shows them and a save reads them.
///
/// The grid has no editor: a click decides whether typing is allowed (the cell's column is one of the
/// typeable columns) until the next click, also when the arrow keys move on; a key then appends its
/// character to the current cell, and Backspace removes the last character unless the cell holds only
/// blanks. In a result column, the first character typed into a cell right after it became current
/// (a click, an arrow, Enter's move) replaces the value it holds instead; Backspace as that first key
/// edits the value. A reference value or a name keeps what it holds and every key appends to it.
/// Enter and Escape end the cell: the same column of the next row that takes a result becomes
/// current. On the last such row (or a sheet with none) the caret stays but the cell is ended: keys
/// on that cell are refused until the next click, so they never extend the value that was ended (the
/// arrow keys still move on to type elsewhere). No other control character reaches a cell.
class EdicionRejilla {
public:
    /// How the cells of one kind of sheet are typed and stored.
    struct Reglas {
        QList<int> tecleables;    ///< the columns a click allows typing into
        bool vaciaalclic = false; ///< a click on column 2 empties the cell
        /// The result columns and the letters their cells are stored by: the only columns whose value
        /// the first key typed replaces.
        QList<std::pair<int, QChar>> resultados;
        /// The reference-value columns stored as they stand, with their letters (chemistry only), so
        /// a range flagged with a "*" prints so on every copy.
        QList<std::pair<int, QChar>> referencias;
        int ultimafila = 0; ///< the last row whose cells are stored
    };
    /// The rules of the grid sheets of `plantilla` (hematology, urinalysis, clinical chemistry), the
    /// same on the work bench and in the amendment windows; none for any other template.
    static Reglas reglas(plantillas::Plantilla plantilla);

    EdicionRejilla(tav::widgets::FlexGrid& grid, const Reglas& reglas);

    /// Forgets every cell and the layout (the grid's texts are the caller's to lay out again).
    void vaciar();
    /// Puts the layout of a sheet of `plantilla` on the sheet: where its lines stand decides where
    /// Enter goes.
    void disponer(plantillas::Plantilla plantilla, const QList<resultados::CeldaRejilla>& disposicion);
    /// Puts `celdas` into the sheet and shows them (cells outside the grid are skipped).
    void poner(const QList<resultados::CeldaRejilla>& celdas);
    void poner(int fila, int columna, const QString& texto);

    /// The text the sheet holds in cell (`fila`, `columna`); empty when it holds none.
    QString celda(int fila, int columna) const { return celdas_.value({fila, columna}); }
    const QMap<std::pair<int, int>, QString>& celdas() const { return celdas_; }

    /// The stored cells of the sheet: for each stored column and its letter, left to right and top
    /// to bottom, the rows 1 to the last stored row that hold a text ("B3"), blanks included; a
    /// reference value the layout put there is stored even when typed away, so the sheet keeps it
    /// empty. The comment is the caller's.
    QList<resultados::Celda> guardables() const;

    /// A click on the grid's current cell.
    void clic();
    /// A key on the grid's current cell.
    void tecla(int& KeyAscii);
    /// Typing is refused until the next click.
    void bloquear() { permiso_ = 0; }

private:
    bool esresultado(int columna) const;
    // Whether the layout put a text in cell (`fila`, `columna`).
    bool dispuesta(int fila, int columna) const;

    tav::widgets::FlexGrid& grid_;
    Reglas reglas_;
    plantillas::Plantilla plantilla_ = plantillas::Plantilla::Ninguna;
    // The cells the layout put on the sheet: where its lines stand.
    QList<resultados::CeldaRejilla> disposicion_;
    // The body cells the sheet holds, by (row, column).
    QMap<std::pair<int, int>, QString> celdas_;
    // 1 while the cell last clicked lies in a typeable column.
    int permiso_ = 0;
    // The cell an Enter or Escape ended with no row to move to.
    std::optional<std::pair<int, int>> terminada_;
};

/// Lays `grid` out with `filas` rows, one heading row `altoCabecera` twips high and one column per
/// entry of `anchos` (twips, each column's least width; column 0 hidden), each with its heading from
/// `cabeceras` in bold, and has the grid show itself whole: every column as wide as its widest text,
/// every row and column in view without scrolling.
void disenarrejilla(tav::widgets::FlexGrid& grid, int filas, int altoCabecera, const QList<int>& anchos,
                    const QStringList& cabeceras);

namespace resultados {

/// Writes `celdas` into `grid`; cells outside the grid are skipped. The current cell
/// and the selection stay where they are.
void pintar(tav::widgets::FlexGrid& grid, const QList<CeldaRejilla>& celdas);

} // namespace resultados
