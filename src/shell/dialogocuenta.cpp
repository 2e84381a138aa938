/*
 * Frame of the account dialogs. The constructor creates the heading and an empty form layout,
 * caja() appends captioned rows, and terminar() adds both buttons, lays everything out and centres
 * the dialog. For that reason terminar() must follow the last caja().
 */
#include "shell/dialogocuenta.h"

#include "shared/centrar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void ocultarcontrasena(QLineEdit& caja) {
    caja.setEchoMode(QLineEdit::Password);
    caja.setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*" per character
}

DialogoCuenta::DialogoCuenta(const QString& titulo, Qt::WindowFlags flags, int ancho) {
    setWindowTitle(titulo);
    setWindowFlags(flags);
    setMinimumWidth(ancho);
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    campos = new QFormLayout;
}

void DialogoCuenta::caja(QLabel*& rotulo, QLineEdit*& texto, const QString& leyenda, bool oculta) {
    // The counter goes up first: the first call names Label2 and Text1, the second Label3 and
    // Text2.
    ++cajas;
    rotulo = make<QLabel>(QStringLiteral("Label%1").arg(cajas + 1));
    rotulo->setText(leyenda);
    texto = make<QLineEdit>(QStringLiteral("Text%1").arg(cajas));
    if (oculta)
        ocultarcontrasena(*texto);
    campos->addRow(rotulo, texto);
}

void DialogoCuenta::terminar(const QString& texto1, const QString& texto2) {
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(texto1);
    Command1->setAutoDefault(false);
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(texto2);
    Command2->setAutoDefault(false);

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

    on(Command2, &QPushButton::clicked, &DialogoCuenta::Command2_Click);
    // Sizing comes before centring so the dialog is centred at its final size.
    adjustSize();
    centrarenpantalla(*this);
}

void DialogoCuenta::Command2_Click() {
    unload();
}
