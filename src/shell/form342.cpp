/*
 * Specialises the administrator authorisation window for amending stored result sheets: it keeps
 * the accepted administrator and opens the sheet chooser.
 */
#include "shell/form342.h"

#include "platform/forms/registry.h"
#include "shared/reglas/sesion.h"

Form342::Form342() : VentanaAutorizacion(QStringLiteral("Autenticaciòn de Usuario")) {}

QString Form342::textorechazo() const {
    return QStringLiteral("Es necesario una cuenta de Administrador para modificar un formato guardado");
}

void Form342::autorizar(const QString& administrador) {
    usuariocambio = administrador;
    unload();
    // The chooser is placed at 3500, 1500 twips and given the same administrator name.
    if (ElegidorCambios* elegidor = tav::forms::Registry<ElegidorCambios>::load())
        elegidor->mostrarelegidor(administrador, 3500, 1500);
}
