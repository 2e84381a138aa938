/*
 * Starts the program by registering windows and report layouts, then shows the splash modeless.
 */
#include "app/arranque.h"

#include "app/frmsplash.h"
#include "app/registro.h"
#include "shared/registroreportes.h"

void iniciarprograma() {
    registrarventanas();
    reportesbase::registrarlayouts();
    tav::forms::get<frmSplash>().showModeless();
}
