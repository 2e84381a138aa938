/*
 * Runs the login window. It is a fixed-size window with a gradient header (laboratory name and
 * version), a logo, name and password boxes, and the Ingresar and Salir buttons. Form_Load opens
 * the database and, if no administrator exists yet, makes one be created through
 * FPrimerAdministrador; if either step fails, the window unloads itself. Ingresar, or Enter in the
 * password box, calls accesos::validarusuario, which reads Text1 and Text2 itself. pantallaactual
 * holds 7 while the window is loaded and 0 after it unloads.
 */
#include "app/form7.h"

#include "app/accesos.h"
#include "app/fprimeradministrador.h"
#include "platform/dialogs/dialogs.h"
#include "shared/abrirbasedatos.h"
#include "shared/centrar.h"
#include "shared/reglas/laboratorio.h"
#include "shared/reglas/sesion.h"
#include "shell/dialogocuenta.h"
#include "shell/imagenes.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using tav::forms::toPixels;

Form7::Form7() {
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    resizeTwips(8295, 3015);
    // Freezes the size just computed from twips, so the window cannot be resized.
    setFixedSize(size());

    Shape1 = make<QFrame>(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 0, toPixels(8295), 54);
    Shape1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                         "stop:0 #1d4f86, stop:1 #3a78b8);"));
    Label4 = make<QLabel>(QStringLiteral("Label4"), Shape1);
    // Label4 sits in the header with zero size, so it can be found by name but never shows.
    Label4->setGeometry(0, 0, 0, 0);

    Image1 = make<QLabel>(QStringLiteral("Image1"));
    Image1->setGeometry(22, 70, 108, 108);
    Image1->setPixmap(imagenes::logo(108, 108));

    // Title band, filled with the laboratory name in Form_Load. It ends 72 px before the right
    // edge, clear of the version label that starts 66 px before it.
    Label2 = make<QLabel>(QStringLiteral("Label2"), Shape1);
    Label2->setGeometry(18, 0, toPixels(8295) - 90, 54);
    QFont titulo = Label2->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    Label2->setFont(titulo);
    Label2->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    Label1 = make<QLabel>(QStringLiteral("Label1"), Shape1);
    Label1->setGeometry(toPixels(8295) - 66, 0, 50, 54);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color: #dce9f6; background: transparent;"));
    Label1->setText(QStringLiteral("4.0"));

    Label5 = make<QLabel>(QStringLiteral("Label5"));
    Label5->setGeometry(156, 78, 100, 24);
    Label5->setText(QStringLiteral("Usuario:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Text1->setGeometry(262, 76, 260, 26);

    Label6 = make<QLabel>(QStringLiteral("Label6"));
    Label6->setGeometry(156, 116, 100, 24);
    Label6->setText(QStringLiteral("Contraseña:"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text2->setGeometry(262, 114, 260, 26);
    ocultarcontrasena(*Text2);

    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Ingresar"));
    Command1->setGeometry(300, 158, 106, 30);
    // Neither button becomes the default when focused; Enter is handled by the key handlers below.
    Command1->setAutoDefault(false);
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Salir"));
    Command2->setGeometry(416, 158, 106, 30);
    Command2->setAutoDefault(false);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();

    on(Command1, &QPushButton::clicked, &Form7::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form7::Command2_Click);
    setCancelButton(Command2);
    onKeyPress(Text1, &Form7::Text1_KeyPress);
    onKeyPress(Text2, &Form7::Text2_KeyPress);
    centrarenpantalla(*this);
}

void Form7::Form_Load() {
    if (!abrirbasedatos()) {
        unload();
        return;
    }
    // Nobody can log in until an administrator exists. Closing that window without creating one
    // unloads the login as well.
    if (!sesion::existeAdministrador()) {
        tav::forms::get<FPrimerAdministrador>().showModal();
        if (!sesion::existeAdministrador()) {
            unload();
            return;
        }
    }
    // If there is no laboratory record, a default-built Datos supplies the title.
    Label2->setText(laboratorio::leer().value_or(laboratorio::Datos{}).nombre);
    pantallaactual = 7;
}

void Form7::Form_Unload(int& cancel) {
    Q_UNUSED(cancel)
    pantallaactual = 0;
}

// Any other outcome unloads the window. After Entro, validarusuario has already unloaded it; after
// Rechazado, the message has been shown first.
void Form7::Command1_Click() {
    // Left without changing the first password: the login stays for another try or "Salir".
    if (accesos::validarusuario() == accesos::Ingreso::ContrasenaSinCambiar) {
        Text2->clear();
        Text2->setFocus();
        return;
    }
    unload();
}

void Form7::Command2_Click() {
    unload();
}

void Form7::Text1_KeyPress(int& keyAscii) {
    // Enter after the name goes on to the password, so that the password is never typed in clear.
    if (keyAscii == 13) {
        // Zeroing keyAscii swallows the Enter so the name box never receives it.
        keyAscii = 0;
        Text2->setFocus();
    }
}

// Enter in the password box acts as Ingresar; the key is not zeroed.
void Form7::Text2_KeyPress(int& keyAscii) {
    if (keyAscii == 13)
        Command1_Click();
}
