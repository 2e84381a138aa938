#include "platform/forms/enterkey.h"

#include "platform/forms/appfilter.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tav::forms {

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Key events reach the focused control first: a button receiving one is the focused one.
        auto* button = qobject_cast<QPushButton*>(o);
        if (!button || button->menu() || !button->isEnabled() || !button->isVisible())
            return false;
        // A held key would save or print again at every repeat.
        if (!ke->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void installEnterPressesFocusedButton() {
    installApplicationFilter<EnterPressesButton>();
}

} // namespace tav::forms
