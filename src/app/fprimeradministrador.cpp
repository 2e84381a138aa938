/*
 * Builds the dialog that creates the first administrator and handles its accept button. The
 * constructor lays out a message and three labelled boxes (user, password, confirmation) on the
 * shared account-dialog base and connects Command1 to Command1_Click. Command1_Click passes the
 * three texts to empleados::agregaradministrador in one call and turns each result into a message
 * that points at the box to correct.
 */
#include "app/fprimeradministrador.h"

#include "platform/dialogs/dialogs.h"
#include "shell/reglas/empleados.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tav;

FPrimerAdministrador::FPrimerAdministrador()
    : DialogoCuenta(QStringLiteral("Administrador del Sistema"),
                    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint, 440) {
    // Word wrap lets the two-line notice fit the 440-wide dialog, whose width is set in the base
    // constructor call above.
    Label1->setText(QStringLiteral("No existe ningun usuario Administrador.\n"
                                   "Cree el usuario Administrador del sistema para continuar."));
    Label1->setWordWrap(true);

    caja(Label2, Text1, QStringLiteral("Usuario:"), false);
    caja(Label3, Text2, QStringLiteral("Contraseña:"), true);
    caja(Label4, Text3, QStringLiteral("Confirme Contraseña:"), true);
    terminar(QStringLiteral("Aceptar"), QStringLiteral("Cancelar"));
    on(Command1, &QPushButton::clicked, &FPrimerAdministrador::Command1_Click);
}

void FPrimerAdministrador::Command1_Click() {
    using empleados::Resultado;
    // The rule layer checks the texts and reports a single result. The first four cases show a
    // message aimed at the box to correct and return with the dialog still open, so the user can
    // retry without retyping the other boxes.
    switch (empleados::agregaradministrador(Text1->text(), Text2->text(), Text3->text())) {
    case Resultado::FaltaUsuario:
        dialogs::rechazar(Text1, QStringLiteral("Debe especificar un usuario para el administrador"),
                          dialogs::Icon::Critical);
        return;
    case Resultado::FaltaContrasena:
        dialogs::rechazar(Text2, QStringLiteral("Debe especificar una contraseña para el administrador"),
                          dialogs::Icon::Critical);
        return;
    case Resultado::ContrasenaDistinta:
        dialogs::rechazar(Text3, QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla"),
                          dialogs::Icon::Critical);
        return;
    case Resultado::UsuarioExiste:
        dialogs::rechazar(Text1,
                          QStringLiteral("Debe seleccionar un nuevo usuario, el presente usuario ya existe"));
        return;
    case Resultado::Guardado:
        // Only a saved administrator closes the dialog. Every other case leaves it open.
        unload();
        return;
    default:
        // Another desk took the name meanwhile.
        dialogs::avisar(forms::failureText(), dialogs::Icon::Critical);
        return;
    }
}
