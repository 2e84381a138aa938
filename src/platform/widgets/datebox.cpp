#include "platform/widgets/datebox.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tav::widgets {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999"));
    QAction* boton = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(boton, &QAction::triggered, this, &DateBox::abrirCalendario);
}

void DateBox::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

DateBox::Lectura DateBox::leer(QDate* date) const {
    // The mask keeps the text as "dd/mm/yyyy", a blank where no digit was typed.
    const QString texto = displayText();
    if (blanco_ && texto.trimmed() == QStringLiteral("/  /"))
        return Lectura::Fecha;
    if (texto.contains(QLatin1Char(' ')))
        return Lectura::Incompleta;
    const QDate leida(texto.mid(6, 4).toInt(), texto.mid(3, 2).toInt(), texto.left(2).toInt());
    if (!leida.isValid() || leida < minimo_ || leida > maximo_)
        return Lectura::Invalida;
    if (date)
        *date = leida;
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
    rechazar(lectura);
    return std::nullopt;
}

void DateBox::rechazar(Lectura lectura) {
    ++rechazos_;
    const QPointer<DateBox> self(this);
    tav::dialogs::msgbox(lectura == Lectura::Invalida ? dateInvalidText() : dateRefusedText(),
                         tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Warning);
    if (!self || !isVisible() || !isEnabled())
        return;
    if (!isActiveWindow())
        activateWindow();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

bool DateBox::rechazado() {
    const Lectura lectura = leer();
    if (lectura == Lectura::Fecha || isReadOnly() || !isVisible() || !isEnabled())
        return false;
    rechazar(lectura);
    return true;
}

void DateBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Back from a message, another window or a popup, the editing goes on from the same date.
    const bool vuelta = std::exchange(fuera_, false) &&
                        (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason);
    if (!vuelta && leer() == Lectura::Fecha)
        antes_ = text();
    primerClic_ = e->reason() == Qt::MouseFocusReason;
    if (!primerClic_)
        selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    const Qt::FocusReason reason = e->reason();
    fuera_ = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    primerClic_ = false;
    QLineEdit::focusOutEvent(e);
    // A click's press moves the focus before its button sees it: the refusal waits, so that a button
    // whose action refuses the date itself shows the one message. The program's own moves are no leaving.
    if (!fuera_ && reason != Qt::OtherFocusReason && leer() != Lectura::Fecha)
        QTimer::singleShot(0, this, [this, visto = rechazos_] {
            if (visto == rechazos_ && !hasFocus())
                rechazado();
        });
}

bool DateBox::focusNextPrevChild(bool next) {
    return rechazado() || QLineEdit::focusNextPrevChild(next);
}

void DateBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        std::exchange(primerClic_, false) ? selectAll() : seleccionarSeccion();
}

void DateBox::seleccionarSeccion() {
    const int caret = cursorPosition();
    const int inicio = caret <= 2 ? 0 : caret <= 5 ? 3 : 6;
    setSelection(inicio, inicio == 6 ? 4 : 2);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly())
        return QLineEdit::keyPressEvent(e);
    const QString tecla = e->text();
    const int caret = cursorPosition();
    if (e->key() == Qt::Key_Escape && text() != antes_) {
        setText(antes_);
        selectAll();
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (!rechazado())
            QLineEdit::keyPressEvent(e);
    } else if (tecla == QStringLiteral("/") && !hasSelectedText() && (caret == 1 || caret == 4) &&
               displayText().at(caret - 1).isDigit()) {
        // "5/" typed into the day or the month is "05".
        setSelection(caret - 1, 1);
        insert(QStringLiteral("0") + displayText().at(caret - 1));
    } else {
        // A section typed from its start is typed whole: no digit of the date before stays in it.
        if (tecla.size() == 1 && tecla.at(0).isDigit() && !hasSelectedText() &&
            (caret == 0 || caret == 3 || caret == 6))
            seleccionarSeccion();
        QLineEdit::keyPressEvent(e);
    }
}

void DateBox::abrirCalendario() {
    if (isReadOnly() || !isEnabled())
        return;
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setWindowFlags(Qt::Popup);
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
