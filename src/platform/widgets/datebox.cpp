#include "platform/widgets/datebox.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/widgets/maskedbox.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace tav::widgets {

namespace {

const char* const kDescarta = "tav_descarta";

// The widget whose focus, given by a click, lands in `destino`: `destino`, or the widget around it
// that hands its focus on to it (a combo box to its text box).
QWidget* receptorDelClic(QWidget* destino) {
    QWidget* receptor = destino;
    for (QWidget* w = destino->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* proxy = w->focusProxy();
        while (proxy && proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (proxy == destino)
            receptor = w;
    }
    return receptor;
}

// The paste of the box's own menu: named "edit-paste" by newer Qt, captioned as QLineEdit's
// "&Paste" (with its shortcut after a tab) by every Qt.
QAction* accionPegar(const QMenu* menu) {
    for (QAction* accion : menu->actions())
        if (accion->objectName() == QStringLiteral("edit-paste") ||
            accion->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
            return accion;
    return nullptr;
}

} // namespace

void marcarDescarte(std::initializer_list<QWidget*> controles) {
    for (QWidget* control : controles)
        control->setProperty(kDescarta, true);
}

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999"));
    QAction* boton = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(boton, &QAction::triggered, this, &DateBox::abrirCalendario);
}

void DateBox::setDate(const QDate& date) {
    setText(tav::text::dateText(date));
}

DateBox::Lectura DateBox::leer(QDate* date) const {
    const tav::text::TypedDateReading leida = tav::text::readTypedDate(displayText());
    switch (leida.kind) {
    case tav::text::TypedDate::Blank:
        return blanco_ ? Lectura::Fecha : Lectura::Incompleta;
    case tav::text::TypedDate::Incomplete:
        return Lectura::Incompleta;
    case tav::text::TypedDate::Impossible:
        return Lectura::Invalida;
    case tav::text::TypedDate::Date:
        break;
    }
    if (leida.date < minimo_ || leida.date > maximo_)
        return Lectura::Invalida;
    if (date)
        *date = leida.date;
    return Lectura::Fecha;
}

QDate DateBox::fechaMostrada() const {
    QDate date;
    leer(&date);
    return date;
}

std::optional<QDate> DateBox::fecha() {
    QDate date;
    const Lectura lectura = leer(&date);
    if (lectura == Lectura::Fecha)
        return date;
    avisarYVolver(lectura);
    return std::nullopt;
}

void DateBox::avisarYVolver(Lectura lectura) {
    soltarClic();
    pendiente_ = false;
    tav::dialogs::rechazar(this, lectura == Lectura::Invalida ? dateInvalidText() : dateIncompleteText(),
                           tav::dialogs::Icon::Warning);
}

void DateBox::replaceOnTyping() {
    devuelta_ = true;
    seguir_ = leer() == Lectura::Incompleta;
    if (seguir_)
        seguirEscribiendo();
    else
        selectAll();
}

// The caret at the first blank: after the last digit of a date typed from its start, in the gap of
// one typed in parts.
void DateBox::seguirEscribiendo() {
    const int blanco = firstBlank(*this);
    setCursorPosition(blanco < 0 ? int(displayText().size()) : blanco);
}

bool DateBox::avisarYVolverSiNoEsFecha() {
    const Lectura lectura = leer();
    if (lectura == Lectura::Fecha || isReadOnly() || !isVisible() || !isEnabled())
        return false;
    avisarYVolver(lectura);
    return true;
}

void DateBox::focusInEvent(QFocusEvent* e) {
    soltarClic();
    pendiente_ = false;
    QLineEdit::focusInEvent(e);
    // Back from a message, another window or a popup, the editing goes on from the same date.
    const bool vuelta = std::exchange(fuera_, false) &&
                        (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason);
    if (!vuelta && leer() == Lectura::Fecha)
        antes_ = text();
    // The window system may activate the window only after the press that brought it back reached
    // the box: that press has decided already.
    if (e->reason() == Qt::ActiveWindowFocusReason && gesto_.begun())
        return;
    primerClic_ = e->reason() == Qt::MouseFocusReason;
    // Back with its window (after a message, or from another window), the box is one the clerk is
    // not typing in: the click that may have brought the window back is a first click.
    if (vuelta && e->reason() == Qt::ActiveWindowFocusReason)
        devuelta_ = true;
    // A refused date comes back as the refusal left it (the window is activated again after the
    // message has closed, once the focus was put back), unless a date was picked since.
    seguir_ = seguir_ && leer() == Lectura::Incompleta;
    if (!primerClic_)
        seguir_ ? seguirEscribiendo() : selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    const Qt::FocusReason reason = e->reason();
    fuera_ = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    primerClic_ = false;
    gesto_.end();
    QLineEdit::focusOutEvent(e);
    // The program's own moves are no leaving, nor a control that only discards.
    // A click into a popup of its own (the calendar) moves the focus out of the window.
    QWidget* destino = QApplication::focusWidget();
    if (destino && destino->window() != window())
        fuera_ = true;
    if (!fuera_) {
        seguir_ = false;
        devuelta_ = false;
    }
    if (fuera_ || reason == Qt::OtherFocusReason || leer() == Lectura::Fecha || isReadOnly() ||
        (destino && destino->property(kDescarta).toBool()))
        return;
    // Qt gives the focus on a press before the press reaches the control clicked: that click is
    // the box's, and its release refuses the date, however long the press was held.
    if (reason == Qt::MouseFocusReason && destino)
        atraparClic(destino);
    // A focus taken with no press to follow (a shortcut to another control, a focus given for the
    // mouse by the program) is refused once the move is done; a press follows its focus at once,
    // before anything queued now.
    pendiente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!std::exchange(pendiente_, false))
                return;
            soltarClic();
            if (!hasFocus())
                avisarYVolverSiNoEsFecha();
        },
        Qt::QueuedConnection);
}

void DateBox::atraparClic(QWidget* destino) {
    soltarClic();
    QWidget* receptor = receptorDelClic(destino);
    atrapados_.append(receptor);
    for (QWidget* hijo : receptor->findChildren<QWidget*>())
        atrapados_.append(hijo);
    // The application sees every press and release first: a release that lands in another window
    // ends the gesture, and so does the next press anywhere when the release never came (a message
    // took the mouse). A window losing its activation ends nothing: it flickers while a dialog
    // closes, and the release on the control is still this click's.
    qApp->installEventFilter(this);
    atrapando_ = true;
}

void DateBox::soltarClic() {
    if (std::exchange(atrapando_, false))
        qApp->removeEventFilter(this);
    atrapados_.clear();
    pulsado_ = false;
}

bool DateBox::eventFilter(QObject* watched, QEvent* e) {
    if (!atrapando_ || !watched->isWidgetType())
        return QLineEdit::eventFilter(watched, e);
    const bool atrapado = atrapados_.contains(static_cast<QWidget*>(watched));
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A second press, or one elsewhere, is a gesture of its own.
        if (!atrapado || pulsado_) {
            soltarClic();
            break;
        }
        pulsado_ = true;
        pendiente_ = false;
        e->accept();
        return true;
    case QEvent::ContextMenu:
        if (!atrapado || !pulsado_)
            break;
        e->accept();
        return true;
    case QEvent::MouseButtonRelease:
        if (!pulsado_)
            break;
        soltarClic();
        // Released away from the control (in a window that took the mouse): nothing was clicked.
        if (!atrapado)
            break;
        if (!hasFocus())
            avisarYVolverSiNoEsFecha();
        return true;
    default:
        break;
    }
    return QLineEdit::eventFilter(watched, e);
}

bool DateBox::focusNextPrevChild(bool next) {
    return avisarYVolverSiNoEsFecha() || QLineEdit::focusNextPrevChild(next);
}

// The first press of a gesture decides what it selects, and nothing after it changes that: the
// second press of a double click finds the box focused by the first, and Qt would select a word at
// it, the whole text at a third press, and a span while the button is dragged.
void DateBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QLineEdit::mousePressEvent(e);
    if (gesto_.follows(*e)) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
    // Into a box the clerk is not typing in, the date as the focus or the message left it: the whole
    // date, or the caret where a refused date goes on; into the box being typed in, the section.
    // A press into a window not yet active is one into a box the clerk is not typing in.
    // Both marks are spent by this press, whatever it finds.
    const bool primero = std::exchange(primerClic_, false);
    const bool devuelta = std::exchange(devuelta_, false);
    const bool ajena = primero || devuelta || !isActiveWindow();
    if (!ajena)
        seleccionarSeccion();
    else if (seguir_ && leer() == Lectura::Incompleta)
        seguirEscribiendo();
    else
        selectAll();
    seguir_ = false;
}

void DateBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return QLineEdit::mouseDoubleClickEvent(e);
    gesto_.follows(*e);
    e->accept();
}

void DateBox::mouseMoveEvent(QMouseEvent* e) {
    if (gesto_.held() && (e->buttons() & Qt::LeftButton)) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void DateBox::mouseReleaseEvent(QMouseEvent* e) {
    seguir_ = false;
    if (e->button() == Qt::LeftButton)
        gesto_.released();
    // The middle button pastes the selection of the window system, read as any paste.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            pegar(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void DateBox::seleccionarSeccion() {
    const int caret = cursorPosition();
    const int inicio = caret <= 2 ? 0 : caret <= 5 ? 3 : 6;
    setSelection(inicio, inicio == 6 ? 4 : 2);
}

// "5/" typed into the day or the month is "05": only where the section holds that one digit.
bool DateBox::completarSeccion() {
    const int caret = cursorPosition();
    const QString texto = displayText();
    if (hasSelectedText() || (caret != 1 && caret != 4) || !texto.at(caret - 1).isDigit() ||
        texto.at(caret).isDigit())
        return false;
    setSelection(caret - 1, 1);
    insert(QStringLiteral("0") + texto.at(caret - 1));
    return true;
}

void DateBox::pegar(const QString& texto) {
    if (const std::optional<QString> escrito = tav::text::boxTextOfWrittenDate(texto)) {
        setText(*escrito);
        return;
    }
    // Never shifted into the sections: the date kept is the one the box had.
    avisarYVolver(Lectura::Incompleta);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    seguir_ = false;
    devuelta_ = false;
    if (isReadOnly())
        return QLineEdit::keyPressEvent(e);
    const QString tecla = e->text();
    const bool atajo = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (e->key() == Qt::Key_Escape && text() != antes_) {
        setText(antes_);
        selectAll();
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (!avisarYVolverSiNoEsFecha())
            QLineEdit::keyPressEvent(e);
    } else if (e->matches(QKeySequence::Paste)) {
        pegar(QGuiApplication::clipboard()->text());
    } else if (!atajo && tecla.size() == 1 && tecla.at(0).isPrint() &&
               (tecla.at(0) < u'0' || tecla.at(0) > u'9')) {
        // Qt would take the selection away before the mask refused the key: a key that is no digit
        // changes nothing, a separator at most completes the section it ends.
        if (tecla == QStringLiteral("/") || tecla == QStringLiteral("-") || tecla == QStringLiteral("."))
            completarSeccion();
    } else {
        // A section typed from its start is typed whole: no digit of the date before stays in it.
        const int caret = cursorPosition();
        if (tecla.size() == 1 && tecla.at(0).isDigit() && !hasSelectedText() &&
            (caret == 0 || caret == 3 || caret == 6))
            seleccionarSeccion();
        QLineEdit::keyPressEvent(e);
    }
}

void DateBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste reads the date as any paste does.
    if (QAction* pegado = accionPegar(menu)) {
        disconnect(pegado, &QAction::triggered, nullptr, nullptr);
        connect(pegado, &QAction::triggered, this, [this] { pegar(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(e->globalPos());
}

// A drop takes nothing: a date comes typed, picked or pasted.
void DateBox::dragEnterEvent(QDragEnterEvent* e) {
    e->ignore();
}

void DateBox::dragMoveEvent(QDragMoveEvent* e) {
    e->ignore();
}

void DateBox::dropEvent(QDropEvent* e) {
    e->ignore();
}

void DateBox::abrirCalendario() {
    if (isReadOnly() || !isEnabled())
        return;
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setWindowFlags(Qt::Popup);
        // The rows start on Sunday, as weeks do in the Spanish of Honduras; the numbers Qt would show
        // are weeks from Monday, each naming a week its row shows six days of.
        calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        const auto elegir = [this](const QDate& date) {
            calendario_->hide();
            setDate(date);
            selectAll();
        };
        connect(calendario_, &QCalendarWidget::clicked, this, elegir);
        connect(calendario_, &QCalendarWidget::activated, this, elegir);
    }
    calendario_->setDateRange(minimo_, maximo_);
    calendario_->setSelectedDate(fechaMostrada().isValid() ? fechaMostrada() : tav::text::today());
    // Below the box, or above it where the screen ends.
    const QRect pantalla = screen()->availableGeometry();
    QRect sitio(mapToGlobal(QPoint(0, height())), calendario_->sizeHint());
    if (sitio.bottom() > pantalla.bottom())
        sitio.moveBottom(mapToGlobal(QPoint(0, 0)).y());
    calendario_->move(std::min(sitio.left(), pantalla.right() - sitio.width()), sitio.top());
    calendario_->show();
}

} // namespace tav::widgets
