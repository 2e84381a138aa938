#pragma once

#include "results/ventanaresultado.h"

class QTextEdit;

/// The base of the free-text result windows (`Form19`, `Form36`): the sheet is the whole text of the
/// box `Rich1`, stored as the cell "1". The menu "Edicion" empties the box, keeps the selected text in
/// the copy buffer the free-text windows share (`textocopiado`) and appends that buffer at the end of
/// the text. Typed line breaks are limited: once more Enter keys than the window's limit were typed
/// into the box, every further character key typed there is discarded until the window closes.
class VentanaTextoLibre : public VentanaResultado {
    Q_OBJECT
public:
    void Form_Unload(int& cancel) override;

    void Rich1_KeyPress(int& KeyAscii);
    void borrar_Click();
    void copy_Click();
    void paste_Click();

    /// Appends `texto` at the end of the box's text, whatever the cursor position.
    void agregaralfinal(const QString& texto);

    QMenu* edit;
    QAction* borrar;
    QAction* copy;
    QAction* paste;
    QTextEdit* Rich1;

protected:
    /// How one free-text window differs from the other.
    struct TextoLibre {
        int limiteenter = 0; ///< the Enter keys beyond this number are the last the box takes
        QString textoBorrar; ///< the caption of `borrar`
        bool atajos = false; ///< Ctrl+B, Ctrl+C and Ctrl+V run the "Edicion" items
    };
    VentanaTextoLibre(const Diseno& diseno, const TextoLibre& textolibre);

    void llenar(const resultados::Hoja& hoja) override;
    std::optional<QList<resultados::Celda>> celdasguardar() override;
    void seteditable(bool editable) override;
    QStringList contenido() const override;
    /// The sheet with the box as tall as its whole text, which prints over as many pages as it takes.
    QImage imagenimpresa() override;
    tav::print::Pages paginas() const override { return tav::print::Pages::AsTall; }

private:
    int limiteenter_;
    int cuentaenter_ = 0;
};
