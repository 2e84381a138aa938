#include "app/arranque.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavirelmon"));
    // Without the translation Qt's own texts stay in English; the program runs all the same.
    tav::dialogs::loadQtTranslations();
    iniciarprograma();
    return tav::forms::exec();
}
