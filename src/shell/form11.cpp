/*
 * Specialises the shared administrator authorisation window for discounts and surcharges by
 * setting its title, its refusal text and what follows an accepted password.
 */
#include "shell/form11.h"

#include "platform/forms/registry.h"
#include "shared/centrar.h"

Form11::Form11() : VentanaAutorizacion(QStringLiteral("Acceso restringido")) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    centrarenpantalla(*this);
}

QString Form11::textorechazo() const {
    return QStringLiteral("Es necesario una cuenta de Administrador para aplicar descuento o recargo");
}

void Form11::autorizar(const QString& administrador) {
    Q_UNUSED(administrador)
    unload();
    // The window closes first; the discount dialog opens only when the registry gives one.
    if (DialogoDescuento* dialogo = tav::forms::Registry<DialogoDescuento>::load())
        dialogo->mostrardescuento();
}
