/*
 * Centres the window on its screen by placing it over no other window.
 */
#include "shared/centrar.h"

#include "platform/forms/placement.h"

void centrarenpantalla(QWidget& ventana) {
    tav::forms::placeOver(ventana, nullptr);
}
