/*
 * Builds the dialog that creates the first administrator from a login name and a password typed
 * twice. "Aceptar" checks the boxes in order and stops at the first failure, with a message and
 * the focus on the box at fault. It then refuses a name already in `empleados`, hashes the
 * password and inserts the employee with role 1 plus its modules 1 to 3. Either button unloads the
 * dialog, and "Cancelar" writes nothing.
 */
#include "shell/fprimeradministrador.h"

#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/dialogs/dialogs.h"
#include "shell/centrar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tav;

namespace {

// Shows `texto` with a single OK button and `icono`, then puts the focus on the box to correct; it
// always returns false.
bool rechazar(const QString& texto, QLineEdit* foco, dialogs::Icon icono = dialogs::Icon::Critical) {
    dialogs::msgbox(texto, dialogs::Buttons::Ok, icono);
    foco->setFocus();
    return false;
}

} // namespace

FPrimerAdministrador::FPrimerAdministrador() {
    setWindowTitle(QStringLiteral("Administrador del Sistema"));
    // With CustomizeWindowHint and no close-button hint, the title bar shows no close button, so
    // the dialog is left through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setMinimumWidth(440);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("No existe ningun usuario Administrador.\n"
                                   "Cree el usuario Administrador del sistema para continuar."));
    Label1->setWordWrap(true);

    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Usuario:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Contraseña:"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*" per character
    Label4 = make<QLabel>(QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Confirme Contraseña:"));
    Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    Text3->setEchoMode(QLineEdit::Password);
    Text3->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*" per character

    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Aceptar"));
    Command1->setAutoDefault(false);
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Cancelar"));
    Command2->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(Label2, Text1);
    campos->addRow(Label3, Text2);
    campos->addRow(Label4, Text3);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addSpacing(8);
    todo->addLayout(campos);
    todo->addSpacing(8);
    todo->addLayout(botones);

    on(Command1, &QPushButton::clicked, &FPrimerAdministrador::Command1_Click);
    on(Command2, &QPushButton::clicked, &FPrimerAdministrador::Command2_Click);
    adjustSize();
    centrarenpantalla(*this);
}

void FPrimerAdministrador::Command1_Click() {
    const QString usuario = Text1->text();
    const QString password = Text2->text();
    // The name only has to be non-blank after trimming, but it is stored as typed, with any spaces
    // around it.
    if (usuario.trimmed().isEmpty()) {
        rechazar(QStringLiteral("Debe especificar un usuario para el administrador"), Text1);
        return;
    }
    // Any non-empty password passes, including one of only spaces; its length is not checked.
    if (password.isEmpty()) {
        rechazar(QStringLiteral("Debe especificar una contraseña para el administrador"), Text2);
        return;
    }
    if (password != Text3->text()) {
        rechazar(QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla"), Text3);
        return;
    }
    // An existing employee with this exact login name blocks the creation, whatever that
    // employee's role; this message shows no icon.
    if (data::scalar(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE usuario = ?"), {usuario})
            .toLongLong() > 0) {
        rechazar(QStringLiteral("Debe seleccionar un nuevo usuario, el presente usuario ya existe"), Text1,
                 dialogs::Icon::None);
        return;
    }
    // The hash is computed before the transaction opens, and only the hash is written.
    const QString hash = data::hashPassword(password);
    {
        data::Transaction transaccion;
        // The id of the new row is the `cod_empleado` that the module rows store.
        const qint64 codigo =
            data::exec(QStringLiteral("INSERT INTO empleados (rol, usuario, Password) VALUES (?, ?, ?)"),
                       {1, usuario, hash})
                .lastInsertId()
                .toLongLong();
        // Three rows are written: (codigo, 1), (codigo, 2) and (codigo, 3).
        for (int modulo = 1; modulo <= 3; ++modulo)
            data::exec(QStringLiteral("INSERT INTO usuariosmodulos (cod_empleado, cod_modulo) VALUES (?, ?)"),
                       {codigo, modulo});
        // The commit comes after all four inserts, so they are committed as one.
        transaccion.commit();
    }
    // The dialog unloads only after the commit; each refusal above returns and leaves the dialog
    // open with its text.
    unload();
}

void FPrimerAdministrador::Command2_Click() {
    unload();
}
