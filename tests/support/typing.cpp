/*
 * Types text by sending a key press and release pair straight to one widget for each character,
 * with the character as the event's text and a Qt key code derived from it.
 */
#include "support/typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace tavtest {

namespace {

int keyFor(QChar c) {
    switch (c.unicode()) {
    case '\r':
    case '\n':
        return Qt::Key_Return;
    case '\b':
        return Qt::Key_Backspace;
    case '\t':
        return Qt::Key_Tab;
    case 0x1b:
        return Qt::Key_Escape;
    default:
        break;
    }
    // Qt's key codes for Latin-1 characters are their upper-case code points.
    const QChar upper = c.toUpper();
    // 'ñ' becomes 'Ñ', U+00D1, which is Qt's Key_Ntilde; a character past Latin-1 gets Key_unknown
    // but still carries its text.
    return upper.unicode() < 0x100 ? int(upper.unicode()) : int(Qt::Key_unknown);
}

} // namespace

void typeText(QWidget* widget, const QString& text) {
    // A key such as Enter or Escape can close and delete the widget, so the QPointer goes null and
    // typing stops.
    QPointer<QWidget> target(widget);
    for (QChar c : text) {
        if (!target)
            return;
        // A newline is sent as Key_Return with the text "\r", as a real Enter key sends it.
        const QString s = c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, keyFor(c), Qt::NoModifier, s);
        QCoreApplication::sendEvent(target, &press);
        if (!target)
            return;
        QKeyEvent release(QEvent::KeyRelease, keyFor(c), Qt::NoModifier, s);
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace tavtest
