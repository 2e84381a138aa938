#include "app/fprimeradministrador.h"

#include "platform/dialogs/dialogs.h"
#include "shell/reglas/empleados.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tav;

namespace {

bool rechazar(const QString& texto, QLineEdit* foco, dialogs::Icon icono = dialogs::Icon::Critical) {
    dialogs::msgbox(texto, dialogs::Buttons::Ok, icono);
    foco->setFocus();
    return false;
}

} // namespace

FPrimerAdministrador::FPrimerAdministrador()
    : DialogoCuenta(QStringLiteral("Administrador del Sistema"),
                    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint, 440) {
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
    switch (empleados::agregaradministrador(Text1->text(), Text2->text(), Text3->text())) {
    case Resultado::FaltaUsuario:
        rechazar(QStringLiteral("Debe especificar un usuario para el administrador"), Text1);
        return;
    case Resultado::FaltaContrasena:
        rechazar(QStringLiteral("Debe especificar una contraseña para el administrador"), Text2);
        return;
    case Resultado::ContrasenaDistinta:
        rechazar(QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla"), Text3);
        return;
    case Resultado::UsuarioExiste:
        rechazar(QStringLiteral("Debe seleccionar un nuevo usuario, el presente usuario ya existe"), Text1,
                 dialogs::Icon::None);
        return;
    case Resultado::Guardado:
        unload();
        return;
    default:
        // Another desk took the name meanwhile.
        dialogs::msgbox(forms::failureText(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
}
