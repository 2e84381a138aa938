#include "billing/form13.h"

#include "shared/paneles.h"

#include <QHBoxLayout>
#include <QPushButton>

Form13::Form13() {
    setWindowTitle(QStringLiteral("Forma de Pago"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto boton = [&](const char* nombre, const QString& texto) {
        QPushButton* b = make<QPushButton>(QString::fromLatin1(nombre));
        b->setText(texto);
        b->setAutoDefault(false);
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Efectivo"));
    Command2 = boton("Command2", QStringLiteral("Tarjeta"));
    Command3 = boton("Command3", QStringLiteral("Cheque"));
    auto* botones = new QHBoxLayout(this);
    for (QPushButton* b : {Command1, Command2, Command3})
        botones->addWidget(b);
    on(Command1, &QPushButton::clicked, &Form13::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form13::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form13::Command3_Click);
    adjustSize();
}

QString Form13::formaelegida() {
    return tav::forms::state<Form13>().ef;
}

void Form13::Command1_Click() {
    elegir(QStringLiteral("efectivo"));
}

void Form13::Command2_Click() {
    elegir(QStringLiteral("Credito"));
}

void Form13::Command3_Click() {
    elegir(QStringLiteral("Cheque"));
}

void Form13::elegir(const QString& forma) {
    tav::forms::state<Form13>().ef = forma;
    paneles::abrir(paneles::Entrada::FacturacionElegidor);
    unload();
}
