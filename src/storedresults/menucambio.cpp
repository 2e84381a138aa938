#include "storedresults/menucambio.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

#include <utility>

using tav::forms::toPixels;

namespace {

// Marks a choice made in the combo box's open list: a click released on it, or a key that takes
// its highlighted item (Enter, F4, Alt+Down). The box also activates an item whose text was typed
// into its field (Enter, or the focus leaving); only the list's own choices may write the sentence.
class EleccionDeLista : public QObject {
public:
    EleccionDeLista(QObject* padre, bool& marca) : QObject(padre), marca_(marca) {}

    bool eventFilter(QObject*, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseButtonRelease:
            marca_ = true;
            break;
        // The open list takes its item on the shortcut override that comes before the key press.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            marca_ = eligeDeLista(*static_cast<QKeyEvent*>(evento));
            break;
        case QEvent::Show:
            marca_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool eligeDeLista(const QKeyEvent& e) {
        switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
            return true;
        case Qt::Key_Down:
            return e.modifiers().testFlag(Qt::AltModifier);
        default:
            return false;
        }
    }

    bool& marca_;
};

// A key on the closed box: the arrows step through the list's items, a choice from the list; any
// other key types into the field and takes back a mark the list left.
class TecleoEnCampo : public QObject {
public:
    TecleoEnCampo(QObject* padre, bool& marca) : QObject(padre), marca_(marca) {}

    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            marca_ = tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp ||
                     tecla == Qt::Key_PageDown;
        }
        return false;
    }

private:
    bool& marca_;
};

} // namespace

menucambio::menucambio() {
    setWindowFlags(Qt::FramelessWindowHint);
    resizeTwips(13995, 945);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Ingrese el Motivo por el Cual Realiza el Cambio"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth(toPixels(2655));

    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems(
        {QStringLiteral("Error en Digitación"), QStringLiteral("Valores no Correspondientes a Fila"),
         QStringLiteral("Valores no Correspondientes a Columna"), QStringLiteral("Error de Prueba")});
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral(">>>Seleccione un Motivo<<<"));
    // The text is wider than the box: it shows from its first character, not scrolled to its end.
    Combo1->lineEdit()->setCursorPosition(0);
    Combo1->setFixedWidth(toPixels(3135));
    // The box keeps its width; its list opens wide enough to show every reason whole.
    QAbstractItemView* lista = Combo1->view();
    lista->setMinimumWidth(lista->sizeHintForColumn(0) + 2 * lista->frameWidth() +
                           lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista));
    lista->setTextElideMode(Qt::ElideNone);
    // Installed after the list's own handling, so these see each event first.
    auto* eleccion = new EleccionDeLista(this, delista_);
    lista->installEventFilter(eleccion);
    lista->viewport()->installEventFilter(eleccion);
    lista->window()->installEventFilter(eleccion);
    auto* tecleo = new TecleoEnCampo(this, delista_);
    Combo1->installEventFilter(tecleo);
    Combo1->lineEdit()->installEventFilter(tecleo);

    Text1 = make<QPlainTextEdit>(QStringLiteral("Text1"));
    // The sentence comes from the list only: nothing typed, pasted or dropped reaches the box.
    Text1->setReadOnly(true);
    Text1->setFixedSize(toPixels(4455), toPixels(615));
    QPalette gris = Text1->palette();
    gris.setColor(QPalette::Base, gris.color(QPalette::Button));
    Text1->setPalette(gris);

    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(toPixels(240), toPixels(120), toPixels(240), toPixels(120));
    fila->setSpacing(toPixels(225));
    fila->addWidget(Label1, 0, Qt::AlignTop);
    fila->addWidget(Combo1, 0, Qt::AlignTop);
    fila->addWidget(Text1, 0, Qt::AlignTop);
    fila->addStretch(1);

    on(Combo1, &QComboBox::activated, [this] {
        // The box sets the chosen text with the caret at its end, which scrolls a long reason
        // out of view from its start.
        Combo1->lineEdit()->setCursorPosition(0);
        if (std::exchange(delista_, false))
            Combo1_Click();
    });
    onKeyPress(Text1, &menucambio::Text1_KeyPress);
}

void menucambio::Combo1_Click() {
    Text1->setPlainText(QStringLiteral("El usuario modifico el formato de resultado por ") +
                        Combo1->currentText());
    emit motivoelegido(motivo());
}

void menucambio::Text1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

QString menucambio::motivo() const {
    return Text1->toPlainText();
}
