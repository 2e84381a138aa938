#pragma once

#include "results/ventanaresultado.h"

#include "results/edicionrejilla.h"
#include "results/reglas/disposicion.h"

#include <QList>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

namespace tav::widgets {
class FlexGrid;
}

/// The base of the grid result windows (hematology, urinalysis, clinical chemistry): the patient's
/// name `Label9` and date `Label10`, the grid `Grid1` of parameter lines typed cell by cell, and the
/// comment box `Text1`, stored as the cell "W".
///
/// The sheet's cells and their editing are an EdicionRejilla, which the amendment windows share.
class VentanaRejilla : public VentanaResultado {
    Q_OBJECT
public:
    /// Lays `Grid1` out: its columns, widths and headings.
    virtual void cargar() = 0;

    void Grid1_Click();
    void Grid1_KeyPress(int& KeyAscii);

    /// The text the sheet holds in cell (`fila`, `columna`); empty when it holds none.
    QString celda(int fila, int columna) const { return edicion_.celda(fila, columna); }

    QLabel* Label9;
    QLabel* Label10;
    tav::widgets::FlexGrid* Grid1;
    QPlainTextEdit* Text1;
    /// The caption box "COMENTARIO:" of the urinalysis and chemistry sheets; none on hematology.
    QLineEdit* Text2 = nullptr;

protected:
    /// How one grid window differs from the others.
    struct Rejilla {
        plantillas::Plantilla plantilla; ///< its cells are typed and stored as EdicionRejilla::reglas says
        bool captioncomentario = false;  ///< the box "COMENTARIO:" stands beside the comment
    };
    VentanaRejilla(const Diseno& diseno, const Rejilla& rejilla);

    void prepararhoja() override { cargar(); }
    void llenar(const resultados::Hoja& hoja) override;
    std::optional<QList<resultados::Celda>> celdasguardar() override;
    void seteditable(bool editable) override;
    QStringList contenido() const override;

    /// Lays `Grid1` out as ::disenarrejilla does: `anchos` are the columns' least widths, and the
    /// grid shows every text, row and column whole.
    void disenarrejilla(int filas, int altoCabecera, const QList<int>& anchos, const QStringList& cabeceras);

    /// Puts `celdas` into the sheet and shows them (cells outside the grid are skipped).
    void ponerceldas(const QList<resultados::CeldaRejilla>& celdas);

private:
    EdicionRejilla edicion_;
};
