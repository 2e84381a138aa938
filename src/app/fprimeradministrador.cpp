#include "app/fprimeradministrador.h"

#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/dialogs/dialogs.h"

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
    const QString usuario = Text1->text();
    const QString password = Text2->text();
    if (usuario.trimmed().isEmpty()) {
        rechazar(QStringLiteral("Debe especificar un usuario para el administrador"), Text1);
        return;
    }
    if (password.isEmpty()) {
        rechazar(QStringLiteral("Debe especificar una contraseña para el administrador"), Text2);
        return;
    }
    if (password != Text3->text()) {
        rechazar(QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla"), Text3);
        return;
    }
    if (data::scalar(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE usuario = ?"), {usuario})
            .toLongLong() > 0) {
        rechazar(QStringLiteral("Debe seleccionar un nuevo usuario, el presente usuario ya existe"), Text1,
                 dialogs::Icon::None);
        return;
    }
    const QString hash = data::hashPassword(password);
    {
        data::Transaction transaccion;
        const qint64 codigo =
            data::exec(QStringLiteral("INSERT INTO empleados (rol, usuario, Password) VALUES (?, ?, ?)"),
                       {1, usuario, hash})
                .lastInsertId()
                .toLongLong();
        for (int modulo = 1; modulo <= 3; ++modulo)
            data::exec(QStringLiteral("INSERT INTO usuariosmodulos (cod_empleado, cod_modulo) VALUES (?, ?)"),
                       {codigo, modulo});
        transaccion.commit();
    }
    unload();
}
