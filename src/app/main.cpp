#include "platform/data/db.h"
#include "shared/abrirbasedatos.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

// Opens the laboratory's database (registering and creating it on the first run) and says where it is.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavirelmon"));
    if (!abrirbasedatos())
        return 1;
    std::printf("Base de datos: %s\n", qPrintable(QDir::toNativeSeparators(tav::data::connectedPath())));
    return 0;
}
