#include "app/arranque.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/enterkey.h"
#include "platform/forms/form.h"
#include "platform/forms/typeahead.h"
#include "platform/text/language.h"
#include "platform/widgets/wheelfocus.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavirelmon"));
    // The program speaks Spanish whatever the machine's language.
    tav::text::useSpanish();
    // Without the translation Qt's own texts stay in English; the program runs all the same.
    tav::dialogs::loadQtTranslations();
    tav::forms::installEnterPressesFocusedButton();
    tav::forms::installKeysTypedAhead();
    tav::widgets::installWheelOnlyWhenFocused();
    iniciarprograma();
    return tav::forms::exec();
}
