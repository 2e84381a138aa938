/*
 * Base of the administrator authorisation windows. Form_Load() fills the user combo with
 * administrators and selects none. Command1_Click() checks the inputs, enforces the wait, checks
 * the password and only then calls the derived autorizar(). The misses live in the run-wide State,
 * so a name's wait carries over between both windows.
 */
#include "shell/autorizacion.h"

#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "shell/dialogocuenta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VentanaAutorizacion::VentanaAutorizacion(const QString& titulo) {
    setWindowTitle(titulo);
    setMinimumWidth(360);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Usuario:"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Contraseña: "));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    ocultarcontrasena(*Text1);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Aceptar"));
    // Autodefault is off so that Enter goes to Command1 through setDefaultButton() and not to
    // whichever button has the focus.
    Command1->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(Label1, Combo1);
    campos->addRow(Label2, Text1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addLayout(botones);

    on(Command1, &QPushButton::clicked, &VentanaAutorizacion::Command1_Click);
    onKeyPress(Combo1, &VentanaAutorizacion::Combo1_KeyPress);
    setDefaultButton(Command1);
    setEscapeCloses(true);
    adjustSize();
}

void VentanaAutorizacion::Form_Load() {
    Combo1->addItems(autorizacion::administradores());
    // With index −1 the text is empty, so Aceptar refuses until a name is picked.
    Combo1->setCurrentIndex(-1);
}

void VentanaAutorizacion::Command1_Click() {
    const QString usuario = Combo1->currentText();
    if (usuario.isEmpty()) {
        tav::dialogs::rechazar(Combo1, QStringLiteral("Debe ingresar el Nombre de Usuario"));
        return;
    }
    if (Text1->text().isEmpty()) {
        tav::dialogs::rechazar(Text1, QStringLiteral("Debe ingresar la Contrasena"));
        return;
    }
    // A try that must wait checks no password: guesses cannot go faster than the waits allow.
    Intentos& intentos = tav::forms::state<VentanaAutorizacion>().intentos;
    // espera() gives the seconds still to wait for this name. While it is positive the password is
    // not checked and no miss is recorded.
    if (const qint64 segundos = intentos.espera(usuario, tav::text::now()); segundos > 0) {
        tav::dialogs::msgbox(Intentos::textoespera(segundos), tav::dialogs::Buttons::Ok,
                             tav::dialogs::Icon::Critical);
        return;
    }
    if (!autorizacion::autorizado(usuario, Text1->text())) {
        // The miss is recorded with the current time, which sets how long the next try for this
        // name must wait.
        intentos.fallo(usuario, tav::text::now());
        tav::dialogs::rechazar(Text1, textorechazo());
        return;
    }
    // The success is reported before autorizar() runs.
    intentos.acierto(usuario);
    autorizar(usuario);
}

// Every typed key is dropped, so the user can only be chosen from the list.
void VentanaAutorizacion::Combo1_KeyPress(int& keyAscii) {
    keyAscii = 0;
}
