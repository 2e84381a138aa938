#include "shell/arranque.h"

#include "shell/autorizacion.h"
#include "shell/frmsplash.h"
#include "shell/paneles.h"

void iniciarprograma() {
    paneles::registrarventanas();
    autorizacion::registrarventanas();
    tav::forms::get<frmSplash>().showModeless();
}
