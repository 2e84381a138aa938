/*
 * Reprints a stored order by the number typed in Text1. Command1 reads the number with
 * ordenes::numeroescrito and hands it to imprimirorden. Command2 clears the box, and Command3
 * closes the dialog.
 */
#include "orders/freimprimir.h"

#include "orders/imprimirorden.h"
#include "orders/reglas/ordenes.h"
#include "platform/dialogs/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Freimprimir::Freimprimir() {
    setWindowTitle(QStringLiteral("Reimprimir Orden/Cotizacion"));

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Ingrese el numero de Orden/Cotizacion"));
    auto* numero = new QVBoxLayout(Frame1);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), Frame1);
    numero->addWidget(Text1);

    // Both options print the one order form.
    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    auto* opciones = new QHBoxLayout(Frame2);
    // The code here never reads Option1 or Option2.
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame2);
    Option1->setText(QStringLiteral("Tiket"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame2);
    Option2->setText(QStringLiteral("Media Carta"));
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);

    auto* botones = new QHBoxLayout;
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Aceptar"), this, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancelar"), this, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), this, botones);
    setDefaultButton(Command1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame1);
    raiz->addWidget(Frame2);
    raiz->addLayout(botones);
    resizeTwips(4800, 2600);

    on(Command1, &QPushButton::clicked, &Freimprimir::Command1_Click);
    on(Command2, &QPushButton::clicked, &Freimprimir::Command2_Click);
    on(Command3, &QPushButton::clicked, &Freimprimir::Command3_Click);
}

void Freimprimir::Command1_Click() {
    const std::optional<qint64> numero = ordenes::numeroescrito(Text1->text());
    // A number that numeroescrito cannot read is refused with ordenes::mensajenumero(), and
    // nothing is printed.
    if (!numero) {
        tav::dialogs::rechazar(Text1, ordenes::mensajenumero(), tav::dialogs::Icon::Warning);
        return;
    }
    // The number stays in the box and the dialog stays open, so the same order can be printed
    // again.
    imprimirorden(*numero);
}

void Freimprimir::Command2_Click() {
    // Only the number is cleared. The option buttons keep their state.
    Text1->clear();
}

void Freimprimir::Command3_Click() {
    unload();
}
