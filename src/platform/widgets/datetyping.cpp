#include "platform/widgets/datetyping.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace tav::widgets {

namespace {

QDateTimeEdit* dateBoxOf(QObject* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    return line ? qobject_cast<QDateTimeEdit*>(line->parentWidget()) : nullptr;
}

QLineEdit* editorOf(QDateTimeEdit* box) {
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// With the caret inside a full section and nothing selected, the box refuses a typed digit (the
// section would grow past its length): selecting the section makes the digit replace it.
void selectSectionAtCaret(QDateTimeEdit* box) {
    const QLineEdit* line = editorOf(box);
    if (line && !line->hasSelectedText() && box->currentSection() != QDateTimeEdit::NoSection)
        box->setSelectedSection(box->currentSection());
}

class DateTyping : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o))
                seguir(box);
            return false;
        case QEvent::MouseButtonRelease:
            // The press placed the caret; the release is the click's end, before the editor sees it.
            if (QDateTimeEdit* box = dateBoxOf(o);
                box && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                seguir(box);
                selectSectionAtCaret(box);
            }
            return false;
        case QEvent::KeyPress:
            if (auto* box = qobject_cast<QDateTimeEdit*>(o); box && box == box_)
                return tecla(box, static_cast<QKeyEvent*>(e));
            return false;
        default:
            return false;
        }
    }

private:
    // The box the next keys go to, and what the last key left: whether it is the first since the box
    // took the focus or was clicked, and the section a digit was typed in (NoSection after any other key).
    QPointer<QDateTimeEdit> box_;
    bool primera_ = false;
    QDateTimeEdit::Section seccionDelDigito_ = QDateTimeEdit::NoSection;

    void seguir(QDateTimeEdit* box) {
        box_ = box;
        primera_ = true;
        seccionDelDigito_ = QDateTimeEdit::NoSection;
    }

    bool tecla(QDateTimeEdit* box, const QKeyEvent* e) {
        const QString texto = e->text();
        const bool digito = texto.size() == 1 && texto.at(0).isDigit();
        if (std::exchange(primera_, false) && digito)
            selectSectionAtCaret(box);
        const bool separador = texto.size() == 1 && texto.at(0).isPunct();
        const bool avanzo =
            seccionDelDigito_ != QDateTimeEdit::NoSection && box->currentSection() != seccionDelDigito_;
        seccionDelDigito_ = digito ? box->currentSection() : QDateTimeEdit::NoSection;
        // The digits filled the section and the box moved on: this separator only confirms the move.
        return separador && avanzo;
    }
};

QPointer<DateTyping> g_filter;

} // namespace

void installDateTyping() {
    if (g_filter || !qApp)
        return;
    g_filter = new DateTyping(qApp);
    qApp->installEventFilter(g_filter);
}

} // namespace tav::widgets
