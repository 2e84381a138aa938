#include "shell/arranque.h"

#include "shell/frmsplash.h"
#include "shell/paneles.h"

void iniciarprograma() {
    paneles::registrarventanas();
    tav::forms::get<frmSplash>().showModeless();
}
