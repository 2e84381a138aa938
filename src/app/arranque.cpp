#include "app/arranque.h"

#include "app/registro.h"
#include "shared/registroreportes.h"
#include "shell/frmsplash.h"

void iniciarprograma() {
    registrarventanas();
    reportesbase::registrarlayouts();
    tav::forms::get<frmSplash>().showModeless();
}
