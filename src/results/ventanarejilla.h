#pragma once

#include "results/ventanaresultado.h"

#include "results/disposicion.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QStringList>

#include <utility>

class QLineEdit;
class QPlainTextEdit;

namespace tav::widgets {
class FlexGrid;
}

/// The base of the grid result windows (hematology, urinalysis, clinical chemistry): the patient's
/// name `Label9` and date `Label10`, the grid `Grid1` of parameter lines typed cell by cell, and the
/// comment box `Text1`, stored as the cell "W".
///
/// The sheet's cells live in the window's data, by row and column: what the layout, the stored values
/// and the user's typing put there. The grid shows them and the save reads them.
///
/// The grid has no editor: a click decides whether typing is allowed (the cell's column is one of the
/// window's typeable columns) until the next click, also when the arrow keys move on; a key then
/// appends its character to the current cell, and Backspace removes the last character unless the
/// cell holds only blanks. Enter and Escape end the cell: the same column of the next row that takes
/// a result becomes current. No other control character reaches a cell.
class VentanaRejilla : public VentanaResultado {
    Q_OBJECT
public:
    /// Lays `Grid1` out: its columns, widths and headings.
    virtual void cargar() = 0;

    void Grid1_Click();
    void Grid1_KeyPress(int& KeyAscii);

    /// The text the sheet holds in cell (`fila`, `columna`); empty when it holds none.
    QString celda(int fila, int columna) const { return celdas_.value({fila, columna}); }

    QLabel* Label9;
    QLabel* Label10;
    tav::widgets::FlexGrid* Grid1;
    QPlainTextEdit* Text1;
    /// The caption box "COMENTARIO:" of the urinalysis and chemistry sheets; none on hematology.
    QLineEdit* Text2 = nullptr;

protected:
    /// How one grid window differs from the others.
    struct Rejilla {
        QList<int> tecleables;                   ///< the columns a click allows typing into
        bool vaciaalclic = false;                ///< a click on column 2 empties the cell
        QList<std::pair<int, QChar>> resultados; ///< the stored result columns and their letters
        int ultimafila = 0;                      ///< the last row whose results are stored
        bool captioncomentario = false;          ///< the box "COMENTARIO:" stands beside the comment
    };
    VentanaRejilla(const Diseno& diseno, const Rejilla& rejilla);

    void prepararhoja() override { cargar(); }
    void llenar(const resultados::Hoja& hoja) override;
    std::optional<QList<resultados::Celda>> celdasguardar() override;
    void seteditable(bool editable) override;
    QStringList contenido() const override;

    /// Lays `Grid1` out with `filas` rows, one heading row `altoCabecera` twips high and one column
    /// per entry of `anchos` (twips; column 0 hidden), each with its heading from `cabeceras` in bold,
    /// and sizes the grid to show every row and column without scrolling.
    void disenarrejilla(int filas, int altoCabecera, const QList<int>& anchos, const QStringList& cabeceras);

    /// Puts `celdas` into the sheet and shows them (cells outside the grid are skipped).
    void ponerceldas(const QList<resultados::CeldaRejilla>& celdas);

private:
    void ponercelda(int fila, int columna, const QString& texto);

    Rejilla rejilla_;
    // The cells the layout put on the sheet: where its lines stand.
    QList<resultados::CeldaRejilla> disposicion_;
    // The body cells the sheet holds, by (row, column).
    QMap<std::pair<int, int>, QString> celdas_;
    // 1 while the cell last clicked lies in a typeable column.
    int permiso_ = 0;
};
