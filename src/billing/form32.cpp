/*
 * Builds the modeless prompt for the number of an invoice to void. Text1 accepts only digits, '.',
 * '/' and backspace, and Enter acts as Mostrar. Mostrar checks that text is present, parses it
 * with consultafactura and looks the invoice up. It then hands the number and the voided flag to
 * Form31::mostrar and unloads; each refusal goes through rechazar on Text1.
 */
#include "billing/form32.h"

#include "billing/form31.h"
#include "billing/reglas/consultafactura.h"
#include "platform/dialogs/dialogs.h"
#include "shared/centrar.h"
#include "shared/reglas/sesion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::rechazar;

Form32::Form32() {
    setWindowTitle(QString(24, QLatin1Char(' ')) + QStringLiteral("Numero de Factura"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Ingrese el Numero de Factura"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Mostrar"));
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Salir"));

    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(Text1);
    todo->addLayout(botones);

    onKeyPress(Text1, &Form32::Text1_KeyPress);
    onEvent(Text1, QEvent::FocusOut, &Form32::Text1_LostFocus);
    on(Command1, &QPushButton::clicked, &Form32::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form32::Command2_Click);
    adjustSize();
    centrarenpantalla(*this);
}

void Form32::Text1_KeyPress(int& keyAscii) {
    // 13 is the ASCII carriage return: Enter runs Mostrar and is swallowed, so the box receives no
    // character.
    if (keyAscii == 13) {
        keyAscii = 0;
        Command1_Click();
        return;
    }
    // Any key other than backspace (8) and codes 46 to 57, which in ASCII are '.', '/' and the
    // digits, is dropped by setting the code to 0.
    if (keyAscii != 8 && (keyAscii < 46 || keyAscii > 57))
        keyAscii = 0;
}

void Form32::Text1_LostFocus() {
    Command1->setFocus();
}

void Form32::Command1_Click() {
    // Every refusal gives the keys back to the number, its value selected, not to "Mostrar", where
    // leaving the box put them.
    if (Text1->text().isEmpty()) {
        rechazar(Text1, QStringLiteral("Ingrese el numero de factura"), tav::dialogs::Icon::Information);
        return;
    }
    const std::optional<qint64> numero = consultafactura::numeroescrito(Text1->text());
    if (!numero) {
        rechazar(Text1, consultafactura::mensajenumero(), tav::dialogs::Icon::Warning);
        return;
    }
    // Stored as soon as the number parses and before the existence check, so it holds even a
    // number that is then refused as nonexistent.
    facturaanular = *numero;
    const std::optional<consultafactura::Estado> estado = consultafactura::estado(*numero);
    if (!estado) {
        rechazar(Text1, QStringLiteral("El numero de Factura no existe"));
        return;
    }
    // Form31 takes the voided flag from this lookup to choose its layout and to disable voiding.
    Form31::mostrar(*numero, estado->anulada);
    unload();
}

void Form32::Command2_Click() {
    unload();
}
