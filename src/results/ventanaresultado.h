#pragma once

#include "platform/forms/form.h"
#include "platform/print/print.h"
#include "results/reglas/hoja.h"

#include <QList>
#include <QStringList>

#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QVBoxLayout;

/// The base of the result windows: the printed sheet `Frame1` with the laboratory's letterhead, the
/// title, the patient line and the signature caption, and the menu "Archivo" with the save, print,
/// print-through-the-dialog and exit items that every result window shares. A window is filled
/// through abrir() with the identity of its sheet (resultados::Hoja); it saves, prints and marks by
/// that value only.
class VentanaResultado : public tav::forms::Form {
    Q_OBJECT
public:
    /// What the window shows, and so what it allows (one table in the source).
    enum class Estado {
        Nueva,       ///< a new sheet: typed and saved once
        Guardada,    ///< a new sheet saved in this opening: shown as stored, printing and closing remain
        Consulta,    ///< a stored sheet: nothing can be typed or saved
        VistaPrevia, ///< a template preview: no sheet, nothing can be saved
    };

    /// Lays out the window's own parts (the grid of the grid windows), then fills the letterhead from
    /// `datos` and `logo.jpg`.
    void Form_Load() override;
    /// A new sheet holding typed values that were not saved asks before it closes; No keeps it open.
    void Form_Unload(int& cancel) override;

    /// Fills the window for `hoja`: the patient's name and the date, the sheet's lines and, for a
    /// stored sheet, its values; then the state of its mode.
    void abrir(const resultados::Hoja& hoja);

    void guardar_Click();
    void imprimir_Click();
    void pdf_Click();
    void salir_Click();

    /// The sheet on screen; after a save it carries the sheet id and number the save took.
    const resultados::Hoja& hoja() const { return hoja_; }
    Estado estado() const { return estado_; }
    /// True when a new sheet holds typed values that were not saved: closing it asks first.
    bool singuardar() const;

    QMenuBar* MenuBar;
    QMenu* archivo;
    QAction* guardar;
    QAction* imprimir;
    QAction* pdf;
    QAction* salir;

    QFrame* Frame1;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label6;
    /// The sheet's title; the free-text sheets have none (null).
    QLabel* Label8 = nullptr;
    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label7;
    QFrame* Line1;
    QFrame* Line2;

signals:
    /// Emitted once the save has committed and its message was shown.
    void guardada(const resultados::Guardado& guardado);

protected:
    /// The texts and names that differ between the result windows.
    struct Diseno {
        QString titulo;       ///< `Label8`; empty: the sheet has no title
        QString textoGuardar; ///< the caption of `guardar`
        QString textoPdf;     ///< the caption of `pdf`
        QString nombreNombre; ///< the name of the patient-name label
        QString nombreFecha;  ///< the name of the date label
        /// The caption `Label1` before the patient's name.
        QString textoPaciente = QStringLiteral("NOMBRE DEL PACIENTE");
        /// The name of the age label beside "EDAD:" (`Label4`); empty: the sheet shows no age.
        QString nombreEdad = QString();
    };
    explicit VentanaResultado(const Diseno& diseno);

    /// The part of the sheet between the patient line and the signature, for the window's controls.
    QVBoxLayout* cuerpo() const { return cuerpo_; }
    QLabel* etiquetanombre() const { return nombre_; }
    QLabel* etiquetafecha() const { return fecha_; }
    /// The age label; null when the sheet shows no age.
    QLabel* etiquetaedad() const { return edad_; }

    /// Lays out the window's own controls at load (the grid windows' `cargar`).
    virtual void prepararhoja() {}
    /// Fills the sheet's lines and, for a stored sheet, its values.
    virtual void llenar(const resultados::Hoja& hoja) = 0;
    /// The cells the save stores, in order; nothing when the window refuses the save (it has said why).
    virtual std::optional<QList<resultados::Celda>> celdasguardar() = 0;
    /// Lets the user type into the sheet, or locks it.
    virtual void seteditable(bool editable) = 0;
    /// Everything the user can type into the sheet, in a fixed order: what changed since the sheet
    /// was filled tells whether closing drops typed work.
    virtual QStringList contenido() const = 0;
    /// The image "Imprimir" and the printer dialog print: the sheet `Frame1` as it stands, on one page.
    virtual QImage imagenimpresa();
    /// How that image is laid on paper.
    virtual tav::print::Pages paginas() const { return tav::print::Pages::One; }

private:
    void aplicarestado();

    // The PDF file the printer dialog proposes: the sheet's invoice and number, in the data folder.
    QString pdfpropuesto() const;

    resultados::Hoja hoja_;
    Estado estado_ = Estado::Nueva;
    // contenido() as the sheet was filled.
    QStringList inicial_;
    QLabel* nombre_;
    QLabel* fecha_;
    QLabel* edad_ = nullptr;
    QVBoxLayout* cuerpo_;
};
