/*
 * Builds the free-text result window: a plain-text box `Rich1` in the sheet body and an "Edicion"
 * menu whose copy and paste go through the `textocopiado` buffer, not the system clipboard. A key
 * hook counts Enter presses and, past the window's limit, discards keys until the window closes.
 * The sheet is loaded from and saved as the single cell "1", and contenido() is the box's text,
 * which lets the base class detect unsaved edits. For printing, the sheet image is rebuilt with
 * the box stretched to the full height of its text.
 */
#include "results/ventanatextolibre.h"

#include "shared/reglas/sesion.h"

#include <QAction>
#include <QTextDocument>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Lets the window's own shortcuts win over the box's clipboard keys, so that the "Edicion" items run
// and the system clipboard stays out of the sheet.
class AtajosDeVentana : public QObject {
public:
    AtajosDeVentana(QObject* parent, QList<QAction*> acciones)
        : QObject(parent), acciones_(std::move(acciones)) {}

    // Swallowing a ShortcutOverride for a key that matches an item's shortcut means the box never
    // gets to claim that key, so the shortcut goes to the menu action. Other events and keys pass
    // through unchanged.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride)
            return false;
        const QKeySequence tecla(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const QAction* a : acciones_) {
            if (a->shortcut() == tecla)
                return true;
        }
        return false;
    }

private:
    QList<QAction*> acciones_;
};

} // namespace

VentanaTextoLibre::VentanaTextoLibre(const Diseno& diseno, const TextoLibre& textolibre)
    : VentanaResultado(diseno), limiteenter_(textolibre.limiteenter) {
    setWindowTitle(QStringLiteral("Resultados de Laboratorio"));

    edit = makeMenu(MenuBar, QStringLiteral("edit"), QStringLiteral("Edicion"));
    // The sheets without shortcuts show the same items.
    auto item = [&](const QString& nombre, const QString& texto, const QString& atajo) {
        // Without atajos, every item gets an empty shortcut.
        return makeMenuItem(edit, nombre, texto, textolibre.atajos ? atajo : QString());
    };
    borrar = item(QStringLiteral("borrar"), textolibre.textoBorrar, QStringLiteral("Ctrl+B"));
    copy = item(QStringLiteral("copy"), QStringLiteral("Copiar"), QStringLiteral("Ctrl+C"));
    paste = item(QStringLiteral("paste"), QStringLiteral("Pegar"), QStringLiteral("Ctrl+V"));

    Rich1 = make<QTextEdit>(QStringLiteral("Rich1"), Frame1);
    // Rich text is refused so that what is stored as the cell is plain text.
    Rich1->setAcceptRichText(false);
    QFont letra(QStringLiteral("Times New Roman"));
    letra.setPointSize(11);
    Rich1->setFont(letra);
    Rich1->setFrameShape(QFrame::NoFrame);
    Rich1->setMinimumSize(tav::forms::toPixels(9600), tav::forms::toPixels(6000));
    cuerpo()->addWidget(Rich1, 1);
    // The filter is a child of Rich1, so it lives exactly as long as the box.
    if (textolibre.atajos)
        Rich1->installEventFilter(new AtajosDeVentana(Rich1, {borrar, copy, paste}));

    onKeyPress(Rich1, &VentanaTextoLibre::Rich1_KeyPress);
    on(borrar, &QAction::triggered, &VentanaTextoLibre::borrar_Click);
    on(copy, &QAction::triggered, &VentanaTextoLibre::copy_Click);
    on(paste, &QAction::triggered, &VentanaTextoLibre::paste_Click);
}

void VentanaTextoLibre::Form_Unload(int& cancel) {
    VentanaResultado::Form_Unload(cancel);
    // The Enter count resets only when the close goes ahead; a cancelled close keeps the limit in
    // force.
    if (cancel == 0)
        cuentaenter_ = 0;
}

void VentanaTextoLibre::Rich1_KeyPress(int& KeyAscii) {
    // The check comes before the count. With limiteenter_ at 2, three Enters pass and bring the
    // count to 3, and from then on every key is set to 0.
    if (cuentaenter_ > limiteenter_)
        KeyAscii = 0;
    if (KeyAscii == 13)
        ++cuentaenter_;
}

void VentanaTextoLibre::borrar_Click() {
    Rich1->clear();
}

void VentanaTextoLibre::copy_Click() {
    // Keeps only the selection's plain text; with nothing selected, the buffer becomes empty.
    textocopiado = Rich1->textCursor().selection().toPlainText();
}

void VentanaTextoLibre::paste_Click() {
    agregaralfinal(textocopiado);
}

void VentanaTextoLibre::agregaralfinal(const QString& texto) {
    Rich1->setPlainText(Rich1->toPlainText() + texto);
    Rich1->moveCursor(QTextCursor::End);
}

void VentanaTextoLibre::llenar(const resultados::Hoja& hoja) {
    // If several cells are named "1", the last one wins; with none, the box is emptied.
    QString texto;
    for (const resultados::Celda& c : hoja.celdas) {
        if (c.celda == QStringLiteral("1"))
            texto = c.valor;
    }
    Rich1->setPlainText(texto);
}

std::optional<QList<resultados::Celda>> VentanaTextoLibre::celdasguardar() {
    // Never refuses the save: an empty box is stored as an empty cell.
    return QList<resultados::Celda>{{QStringLiteral("1"), Rich1->toPlainText()}};
}

QImage VentanaTextoLibre::imagenimpresa() {
    // The sheet as it stands, with the box drawn as tall as its whole text: what is above the box
    // stays, what is below it moves down.
    const QImage hoja = tav::print::widgetImage(*Frame1);
    const qreal escala = hoja.devicePixelRatio();
    const QRect caja = Rich1->geometry();
    QTextDocument* documento = Rich1->document();
    const int borde = Rich1->frameWidth();
    // extra is how much taller the text is than the box. For example, a 400-pixel box with a
    // 1-pixel frame and a 650-high document gives 650 + 2 - 400 = 252. When the text fits, extra
    // is 0 or less and the plain capture is used.
    const int extra = int(std::ceil(documento->size().height())) + 2 * borde - caja.height();
    if (extra <= 0)
        return hoja;
    QImage imagen(QSize(Frame1->width(), Frame1->height() + extra) * escala, hoja.format());
    imagen.setDevicePixelRatio(escala);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    // Rows of the capture are in device pixels, hence the scale. Drawing positions are logical,
    // because the new image carries the same pixel ratio.
    const int arriba = int(caja.top() * escala);
    const int abajo = int((caja.bottom() + 1) * escala);
    pintor.drawImage(QPointF(0, 0), hoja.copy(0, 0, hoja.width(), arriba));
    pintor.drawImage(QPointF(0, caja.bottom() + 1 + extra),
                     hoja.copy(0, abajo, hoja.width(), hoja.height() - abajo));
    // The document is painted inside the frame at its full height, over the white area left where
    // the box was.
    pintor.translate(caja.left() + borde, caja.top() + borde);
    documento->drawContents(&pintor);
    pintor.end();
    return imagen;
}

QStringList VentanaTextoLibre::contenido() const {
    return {Rich1->toPlainText()};
}

void VentanaTextoLibre::seteditable(bool editable) {
    // copy stays enabled, so text can still be copied from a locked sheet.
    Rich1->setReadOnly(!editable);
    borrar->setEnabled(editable);
    paste->setEnabled(editable);
}
