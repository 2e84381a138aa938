#include "shell/fcambiocontrasena.h"

#include "platform/data/db.h"
#include "platform/data/password.h"
#include "platform/dialogs/dialogs.h"
#include "shell/centrar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tav;

FcambioContrasena::FcambioContrasena() {
    setWindowTitle(QStringLiteral("Cambio de contraseña"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(420);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Cambio de contraseña"));
    QFont titulo = Label1->font();
    titulo.setPointSize(13);
    titulo.setBold(true);
    Label1->setFont(titulo);

    auto caja = [this](QLabel*& rotulo, QLineEdit*& texto, const char* nRotulo, const char* nTexto,
                       const QString& leyenda, bool oculta) {
        rotulo = make<QLabel>(QString::fromLatin1(nRotulo));
        rotulo->setText(leyenda);
        texto = make<QLineEdit>(QString::fromLatin1(nTexto));
        if (oculta) {
            texto->setEchoMode(QLineEdit::Password);
            texto->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*" per character
        }
    };
    caja(Label2, Text1, "Label2", "Text1", QStringLiteral("Usuario:"), false);
    caja(Label3, Text2, "Label3", "Text2", QStringLiteral("Contraseña Actual:"), true);
    caja(Label4, Text3, "Label4", "Text3", QStringLiteral("Nueva Contraseña:"), true);
    caja(Label5, Text4, "Label5", "Text4", QStringLiteral("Confirme Contraseña:"), true);

    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Cambiar"));
    Command1->setAutoDefault(false);
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Salir"));
    Command2->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(Label2, Text1);
    campos->addRow(Label3, Text2);
    campos->addRow(Label4, Text3);
    campos->addRow(Label5, Text4);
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

    on(Command1, &QPushButton::clicked, &FcambioContrasena::Command1_Click);
    on(Command2, &QPushButton::clicked, &FcambioContrasena::Command2_Click);
    adjustSize();
    centrarenpantalla(*this);
}

void FcambioContrasena::Command1_Click() {
    const QString usuario = Text1->text();
    if (usuario.isEmpty())
        return;
    // Only the rows of that exact name are read; each stored hash is checked against the typed password.
    QList<qint64> cuentas;
    QSqlQuery filas = data::exec(
        QStringLiteral(
            "SELECT cod_empleado, Password FROM empleados WHERE usuario = ? ORDER BY cod_empleado"),
        {usuario});
    while (filas.next())
        if (data::verifyPassword(filas.value(1).toString(), Text2->text()))
            cuentas.append(filas.value(0).toLongLong());
    if (cuentas.isEmpty())
        return;
    if (Text3->text() != Text4->text()) {
        dialogs::msgbox(QStringLiteral("La contraseña no coincide, porfavor vuelva a escribirla"),
                        dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
    QList<QString> hashes;
    for (int i = 0; i < cuentas.size(); ++i)
        hashes.append(data::hashPassword(Text3->text()));
    {
        data::Transaction transaccion;
        for (int i = 0; i < cuentas.size(); ++i)
            data::exec(QStringLiteral("UPDATE empleados SET Password = ? WHERE cod_empleado = ?"),
                       {hashes[i], cuentas[i]});
        transaccion.commit();
    }
    for (int i = 0; i < cuentas.size(); ++i)
        dialogs::msgbox(QStringLiteral("Su contraseña ha sido modificada satisfactoriamente"));
}

void FcambioContrasena::Command2_Click() {
    unload();
}
