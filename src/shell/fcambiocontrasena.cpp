/*
 * Checks a login name and its current password, then stores a new password for every account that
 * the pair matches. Command1_Click keeps a fixed order: the name must not be empty, a limited
 * session may only name its own user, any wait that the shared Intentos sets for the name is
 * honoured, and the current password is verified. Only then are the two new entries compared and
 * saved. cambioinicial reuses the same window and click handler, filling in and locking the first
 * two boxes, and learns of success through the cambiada signal.
 */
#include "shell/fcambiocontrasena.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "shared/reglas/sesion.h"
#include "shared/titulo.h"
#include "shell/reglas/empleados.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace tav;

FcambioContrasena::FcambioContrasena()
    : DialogoCuenta(QStringLiteral("Cambio de contraseña"),
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, 420) {
    ponertitulo(Label1, QStringLiteral("Cambio de contraseña"), 13);

    caja(Label2, Text1, QStringLiteral("Usuario:"), false);
    caja(Label3, Text2, QStringLiteral("Contraseña Actual:"), true);
    caja(Label4, Text3, QStringLiteral("Nueva Contraseña:"), true);
    caja(Label5, Text4, QStringLiteral("Confirme Contraseña:"), true);
    terminar(QStringLiteral("Cambiar"), QStringLiteral("Salir"));
    on(Command1, &QPushButton::clicked, &FcambioContrasena::Command1_Click);
}

namespace {

// With no open session this is false, so before login any name may be typed.
bool limitado() {
    return sesion::activa() && !sesion::esAdministrador();
}

} // namespace

void FcambioContrasena::Form_Load() {
    // A limited user changes his own password only.
    if (limitado()) {
        Text1->setText(sesion::usuario());
        Text1->setReadOnly(true);
    }
}

void FcambioContrasena::Command1_Click() {
    const QString usuario = Text1->text();
    if (usuario.isEmpty())
        return;
    // This is checked before the attempt counter is consulted, so a limited user who names another
    // account adds no miss for that name.
    if (limitado() && usuario != sesion::usuario()) {
        dialogs::msgbox(QStringLiteral("Solo puede cambiar su propia contraseña"), dialogs::Buttons::Ok,
                        dialogs::Icon::Critical);
        return;
    }
    Intentos& intentos = forms::state<FcambioContrasena>().intentos;
    // A name that must still wait is refused before its password is looked at, so no guess is
    // checked during the wait.
    if (const qint64 segundos = intentos.espera(usuario, text::now()); segundos > 0) {
        dialogs::msgbox(Intentos::textoespera(segundos), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
    // Every account matching the name and current password comes back. An empty list counts as one
    // miss for the name, and a match clears its misses before the new entries are judged.
    const QList<qint64> cuentas = empleados::cuentas(usuario, Text2->text());
    if (cuentas.isEmpty()) {
        intentos.fallo(usuario, text::now());
        dialogs::rechazar(Text2, QStringLiteral("Usuario o contraseña incorrectos"));
        return;
    }
    intentos.acierto(usuario);
    if (Text3->text() != Text4->text()) {
        dialogs::rechazar(Text4, QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla"),
                          dialogs::Icon::Critical);
        return;
    }
    // This runs only after the two entries agree, so a mismatch is reported first.
    if (empleados::contrasenainicial(usuario, Text3->text())) {
        dialogs::rechazar(Text3,
                          QStringLiteral("La nueva contraseña no puede ser igual al nombre de usuario"),
                          dialogs::Icon::Critical);
        return;
    }
    if (empleados::cambiarcontrasena(cuentas, Text3->text()) != empleados::Resultado::Guardado) {
        // An account was deleted at another desk meanwhile: no password changed.
        dialogs::avisar(forms::failureText(), dialogs::Icon::Critical);
        return;
    }
    for (qsizetype i = 0; i < cuentas.size(); ++i)
        dialogs::msgbox(QStringLiteral("Su contraseña ha sido modificada satisfactoriamente"));
    emit cambiada();
    if (inicial_)
        unload();
}

bool FcambioContrasena::cambioinicial(const QString& usuario, const QString& actual) {
    // A QPointer is used because the window can be destroyed while it is modal: a successful
    // change unloads it from Command1_Click.
    QPointer<FcambioContrasena> ventana = &forms::get<FcambioContrasena>();
    ventana->inicial_ = true;
    ventana->Text1->setText(usuario);
    ventana->Text1->setReadOnly(true);
    ventana->Text2->setText(actual);
    ventana->Text2->setReadOnly(true);
    ventana->Text3->setFocus();
    bool hecho = false;
    // hecho lives on this stack frame, so the connection is cut before returning. If the window is
    // already gone, its connections went with it.
    const QMetaObject::Connection aviso =
        connect(ventana, &FcambioContrasena::cambiada, ventana, [&hecho] { hecho = true; });
    ventana->showModal();
    if (ventana) {
        disconnect(aviso);
        ventana->unload();
    }
    return hecho;
}
