/*
 * Offers three payment kinds as buttons. A click stores the kind in the form's shared state, which
 * outlives the window, then opens the invoice chooser panel and unloads the window. formaelegida
 * reads that state back, so callers see the last kind chosen even after the window is gone.
 */
#include "billing/form13.h"

#include "shared/paneles.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

Form13::Form13() {
    setWindowTitle(QStringLiteral("Forma de Pago"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* botones = new QHBoxLayout(this);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Efectivo"), nullptr, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Tarjeta"), nullptr, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Cheque"), nullptr, botones);
    // Three picture buttons beside them, with no action.
    const QStyle::StandardPixmap dibujos[] = {QStyle::SP_DialogApplyButton, QStyle::SP_FileDialogDetailedView,
                                              QStyle::SP_FileIcon};
    // Pointers to the members let the loop fill each picture button in turn: i = 0 gives Command4
    // the first icon, and i = 2 gives Command6 the third.
    QPushButton** imagenes[] = {&Command4, &Command5, &Command6};
    for (int i = 0; i < 3; ++i) {
        *imagenes[i] = makeButton(QStringLiteral("Command%1").arg(i + 4), QString(), nullptr, botones);
        (*imagenes[i])->setIcon(style()->standardIcon(dibujos[i]));
    }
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

// The kind goes into the shared state rather than into a member because unload ends the window
// right after. The stored value need not match the button's label: "Tarjeta" stores "Credito".
void Form13::elegir(const QString& forma) {
    tav::forms::state<Form13>().ef = forma;
    paneles::abrir(paneles::Entrada::FacturacionElegidor);
    unload();
}
