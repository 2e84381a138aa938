/*
 * Runs the discount or surcharge dialog for a calling window. servir() stores the caller code in
 * the shared form state; abrir() does the same and then shows the dialog modally. The percentage
 * is typed in Text1, where Enter also applies it. Command1_Click checks the percentage against its
 * limit, finds the loaded window registered under the stored code and hands it the type and
 * percentage.
 */
#include "billing/form10.h"

#include "billing/banda.h"
#include "billing/interfaces.h"
#include "billing/reglas/facturacion.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "shared/centrar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Tipo = DescuentoElegido::Tipo;

Form10::Form10() {
    setWindowTitle(QStringLiteral("Adiciones"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Descuento/Recargo"));
    pintarbanda(Label1);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Descuento/Recargo"));
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Descuento"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Cargo Adicional"));
    auto* opciones = new QHBoxLayout(Frame1);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);

    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Cantidad"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("%"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Aplicar"));
    Command1->setAutoDefault(false);

    auto* cantidad = new QHBoxLayout;
    cantidad->addWidget(Label2);
    cantidad->addWidget(Text1, 1);
    cantidad->addWidget(Label3);
    cantidad->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(Frame1);
    todo->addLayout(cantidad);

    onKeyPress(Text1, &Form10::Text1_KeyPress);
    on(Command1, &QPushButton::clicked, &Form10::Command1_Click);
    adjustSize();
    centrarenpantalla(*this);
}

void Form10::servir(int llamador) {
    // The code is kept in the form state, so it survives unloads and must be set before the dialog
    // opens.
    tav::forms::state<Form10>().llamador = llamador;
}

void Form10::abrir(int llamador) {
    servir(llamador);
    tav::forms::get<Form10>().showModal();
}

void Form10::Form_Load() {
    Option1->setChecked(true);
    // The percentage is typed at once: the box holds the focus when the dialog shows.
    Text1->setFocus();
}

void Form10::mostrardescuento() {
    // The dialog serves whichever caller code was stored last.
    showModal();
}

void Form10::Text1_KeyPress(int& keyAscii) {
    // Enter applies the percentage at once; the key is set to 0 so it is not typed into the box.
    if (keyAscii == 13) {
        keyAscii = 0;
        Command1_Click();
        return;
    }
    // Besides Backspace, only codes 46 to 57, '.', '/' and the digits, pass; the parse decides
    // whether the text is a percentage.
    if (keyAscii != 8 && (keyAscii < 46 || keyAscii > 57))
        keyAscii = 0;
}

void Form10::Command1_Click() {
    const std::optional<double> porcentaje = facturacion::porcentajeescrito(Text1->text());
    if (!porcentaje) {
        tav::dialogs::rechazar(Text1, facturacion::mensajeporcentaje(), tav::dialogs::Icon::Warning);
        return;
    }
    // Only a value above facturacion::kPorcentajeMaximo is refused; a value equal to it passes.
    if (*porcentaje > facturacion::kPorcentajeMaximo) {
        tav::dialogs::rechazar(Text1, QStringLiteral("El descuento o recargo no puede ser mayor que le 99%"));
        return;
    }
    // When no window is loaded under the stored code, nothing is applied, yet the dialog still
    // closes.
    if (LlamadorDescuento* llamador =
            tav::forms::Registry<LlamadorDescuento>::loaded(tav::forms::state<Form10>().llamador))
        llamador->aplicardescuento({Option1->isChecked() ? Tipo::Descuento : Tipo::Recargo, *porcentaje});
    unload();
}
