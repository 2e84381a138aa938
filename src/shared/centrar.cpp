#include "shared/centrar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centrarenpantalla(QWidget& ventana) {
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    QRect marco = ventana.frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana.move(marco.topLeft());
}
