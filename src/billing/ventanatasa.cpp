/*
 * Edits the single rate stored in one tasas table. Form_Load() reads the rate and shows it locked.
 * "Modificar" or "Nuevo" unlocks the value, and "Guardar" checks it with tasas::valor(), stores it
 * and locks the window again. Every change between locked and editing goes through bloquear().
 */
#include "billing/ventanatasa.h"

#include "platform/dialogs/dialogs.h"
#include "shared/titulo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs = tav::dialogs;

// Only tabla_ is kept here; the value itself is read in Form_Load().
VentanaTasa::VentanaTasa(tasas::Tabla tabla, const Textos& textos) : tabla_(tabla) {
    setWindowTitle(textos.caption);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, textos.titulo, 12);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(textos.etiqueta);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    boton = make<QPushButton>(QStringLiteral("boton"));
    boton->setText(QStringLiteral("Guardar"));
    boton2 = make<QPushButton>(QStringLiteral("boton2"));
    boton2->setText(QStringLiteral("Modificar"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Salir"));
    for (QPushButton* b : {boton, boton2, Command2})
        b->setAutoDefault(false);

    auto* valor = new QHBoxLayout;
    valor->addWidget(Label2);
    valor->addWidget(Text1, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(boton);
    botones->addWidget(boton2);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(valor);
    todo->addLayout(botones);

    on(boton, &QPushButton::clicked, &VentanaTasa::boton_Click);
    on(boton2, &QPushButton::clicked, &VentanaTasa::boton2_Click);
    on(Command2, &QPushButton::clicked, &VentanaTasa::Command2_Click);
}

// When locked, only the unlock button is on. When editing, the value and Guardar are on and the
// unlock button is off.
void VentanaTasa::bloquear(bool bloqueada) {
    Text1->setEnabled(!bloqueada);
    boton->setEnabled(!bloqueada);
    boton2->setEnabled(bloqueada);
}

void VentanaTasa::Form_Load() {
    bloquear(true);
    // modo_ and the unlock button's caption depend on whether tasas::leer() found a row; an empty
    // table shows 0.
    if (const std::optional<double> tasa = tasas::leer(tabla_)) {
        Text1->setText(QString::number(*tasa));
        boton2->setText(QStringLiteral("Modificar"));
        modo_ = Modo::Cambio;
    } else {
        Text1->setText(QStringLiteral("0"));
        boton2->setText(QStringLiteral("Nuevo"));
        modo_ = Modo::Nuevo;
    }
}

void VentanaTasa::boton2_Click() {
    bloquear(false);
    // The button just disabled itself: the value takes the focus, selected so that typing replaces it.
    Text1->setFocus();
    Text1->selectAll();
}

void VentanaTasa::boton_Click() {
    // Text that tasas::valor() rejects is refused, and the window stays editing with the focus on
    // the value.
    const std::optional<double> tasa = tasas::valor(Text1->text());
    if (!tasa) {
        dialogs::rechazar(Text1, QString::fromUtf8(tasas::kFueraDeRango));
        return;
    }
    // A failed save is reported by the handler's guard and leaves the window editing.
    tasas::guardar(tabla_, *tasa);
    // modo_ is left as it was at load, so after a first save it still reads Nuevo until the next
    // load.
    bloquear(true);
}

void VentanaTasa::Command2_Click() {
    unload();
}
