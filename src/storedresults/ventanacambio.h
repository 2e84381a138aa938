#pragma once

#include "platform/forms/form.h"
#include "results/edicionrejilla.h"
#include "results/reglas/hoja.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// The base of the amendment windows (hematology, urinalysis, clinical chemistry): the letterhead,
/// the sheet's grid `Grid1` with the cell editing of the result grids, the comment `Text1` (cell "W"),
/// "Guardar Cambios" and "Salir". A child of the main window, opened from the amendment chooser with
/// the identity of one stored sheet and the administrator who authorised the opening; it saves by
/// those values only.
class VentanaCambio : public tav::forms::Form {
    Q_OBJECT
public:
    /// Fills the letterhead from `datos` and `logo.jpg`, then lays the grid out (cargar()).
    void Form_Load() override;
    /// Lays `Grid1` out: its size, widths and headings.
    virtual void cargar() = 0;

    /// Fills the window for the stored sheet `hoja` (invoice, sheet number, id, template, stored
    /// version, cells, patient and date) of the template named `plantilla`, amended on the authority
    /// of `administrador`: the lines of the stored version with their reference values, the stored
    /// values by address and the comment. A window already open is refilled, identity included.
    void abrircambio(const resultados::Hoja& hoja, const QString& plantilla, const QString& administrador);
    /// The reason sentence the save records, as chosen in the reason strip; empty until one is.
    void ponermotivo(const QString& motivo);

    void Grid1_Click();
    void Grid1_KeyPress(int& KeyAscii);
    void guardar_Click();
    void salir_Click();
    /// Ends the amendment: closes the authorisation `Form342`, shows the main panel at 0, 0 and
    /// closes this window. The reason strip stays.
    void resetsalir();

    /// The sheet the window amends; after a save it carries the sheet number the save took.
    const resultados::Hoja& hoja() const { return hoja_; }
    /// The administrator whose authorisation opened this window.
    const QString& administrador() const { return administrador_; }
    /// The text the sheet holds in cell (`fila`, `columna`).
    QString celda(int fila, int columna) const { return edicion_.celda(fila, columna); }

    QLabel* Image1;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    tav::widgets::FlexGrid* Grid1;
    QPlainTextEdit* Text1;
    /// The caption box "COMENTARIO:" of the urinalysis and chemistry windows; none on hematology.
    QLineEdit* Text2 = nullptr;
    QPushButton* guardar;
    QPushButton* salir;

protected:
    /// How one amendment window differs from the others.
    struct Diseno {
        plantillas::Plantilla plantilla; ///< its cells are typed and stored as EdicionRejilla::reglas says
        QString titulo;                  ///< `Label8`
        QString nombreLaboratorio;       ///< the names of the letterhead labels
        QString nombreEslogan;
        QString nombreDireccion;
        QString nombrePaciente;         ///< the caption "NOMBRE DEL PACIENTE"
        QString nombreFecha;            ///< the caption "FECHA:"
        bool captioncomentario = false; ///< the box "COMENTARIO:" stands beside the comment
    };
    explicit VentanaCambio(const Diseno& diseno);

    QLabel* etiqueta(const QString& nombre) const;
    /// Puts `celdas` into the sheet (the heading cells the urinalysis grid carries in its body).
    void ponerceldas(const QList<resultados::CeldaRejilla>& celdas) { edicion_.poner(celdas); }

private:
    /// Grows the window to its layout's size when the grid has outgrown it.
    void crecer();

    Diseno diseno_;
    EdicionRejilla edicion_;
    resultados::Hoja hoja_;
    QString plantilla_;
    QString administrador_;
    QString motivo_;
    QLabel* laboratorio_;
    QLabel* eslogan_;
    QLabel* direccion_;
};
