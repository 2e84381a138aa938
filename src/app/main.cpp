#include "app/arranque.h"
#include "platform/forms/form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavirelmon"));
    iniciarprograma();
    return tav::forms::exec();
}
