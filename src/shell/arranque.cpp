/*
 * Registers the panel and authorisation windows and the report layouts, then shows the splash
 * modeless, last.
 */
#include "shell/arranque.h"

#include "shared/reportes/registroreportes.h"
#include "shell/autorizacion.h"
#include "shell/frmsplash.h"
#include "shell/paneles.h"

void iniciarprograma() {
    paneles::registrarventanas();
    autorizacion::registrarventanas();
    reportesbase::registrarlayouts();
    tav::forms::get<frmSplash>().showModeless();
}
