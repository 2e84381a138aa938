/*
 * Asks every window first, so none unloads unless all agree, then ends the session.
 */
#include "app/salida.h"

#include "platform/forms/form.h"
#include "shared/reglas/sesion.h"

void salirdelsistema() {
    if (!tav::forms::mayCloseAll() || !tav::forms::unloadAll())
        return;
    sesion::cerrar();
}
