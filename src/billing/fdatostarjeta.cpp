/*
 * Collects the charge number, holder name and identity of a card payment in a modal dialog.
 * pedir() shows the dialog and then reads the shared state, which only Command1_Click fills after
 * all three fields pass. The honduras flag marks data entered and not yet handed over: "ok" sets
 * it to 1, and pedir() sets it back to 0 when it returns the data. Form_Load clears the name and
 * sets the identity back to the empty mask text.
 */
#include "billing/fdatostarjeta.h"

#include "billing/banda.h"
#include "billing/reglas/cobro.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/maskedbox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::rechazar;

namespace {

// The text the identity box shows with no digit typed; comparing against it tells an untouched box
// from a filled one.
const QString kSinIdentidad = QStringLiteral("____-____-_____");

} // namespace

FdatosTarjeta::FdatosTarjeta() {
    setWindowTitle(QStringLiteral("Datos de la Tajeta de credito"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Datos de la Tarjeta"));
    pintarbanda(Label1);

    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("# de Cargo:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    // At most 18 characters can be typed as the charge number.
    Text1->setMaxLength(18);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Nombre:"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("# de Identidad:"));
    MasK1 = make<tav::widgets::MaskedBox>(QStringLiteral("MasK1"));
    // Untyped positions show "_", so the box reads "____-____-_____" until something is typed.
    MasK1->setInputMask(QStringLiteral("9999-9999-99999;_"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("ok"));
    Command1->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(Label2, Text1);
    campos->addRow(Label3, Text2);
    campos->addRow(Label4, MasK1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(campos);
    todo->addWidget(Command1, 0, Qt::AlignRight);

    onKeyPress(Text1, &FdatosTarjeta::Text1_KeyPress);
    on(Command1, &QPushButton::clicked, &FdatosTarjeta::Command1_Click);
    adjustSize();
}

std::optional<cobro::Tarjeta> FdatosTarjeta::pedir() {
    tav::forms::get<FdatosTarjeta>().showModal();
    State& s = tav::forms::state<FdatosTarjeta>();
    // A dialog closed by any way other than a successful "ok" leaves the flag at 0, and no card
    // data are returned.
    if (s.honduras != 1)
        return std::nullopt;
    // Clearing the flag keeps the same data from being handed to a later payment.
    s.honduras = 0;
    return cobro::Tarjeta{s.autorizacion, s.numtarjeta, s.identidad};
}

void FdatosTarjeta::Form_Load() {
    State& s = tav::forms::state<FdatosTarjeta>();
    s.honduras = 0;
    s.numtarjeta.clear();
    s.identidad = kSinIdentidad;
}

void FdatosTarjeta::Text1_KeyPress(int& keyAscii) {
    // The charge number uses the same key filter as the payment amounts.
    if (!cobro::teclamonto(keyAscii))
        keyAscii = 0;
}

void FdatosTarjeta::Command1_Click() {
    // The charge number is stored as a number: a text that is not one whole number is no number.
    const std::optional<qint64> cargo = cobro::numerocargo(Text1->text());
    // The checks run in order and stop at the first failure, which shows its message and puts
    // focus back in that box.
    if (!cargo) {
        rechazar(Text1, QStringLiteral("Debe ingresar el numero de Cargo"));
        return;
    }
    if (Text2->text().isEmpty()) {
        rechazar(Text2, QStringLiteral("Debe ingresar el Nombre de la persona"));
        return;
    }
    // Only a wholly untouched identity is refused; a partly typed one differs from the empty mask
    // text and passes.
    if (MasK1->displayText() == kSinIdentidad) {
        rechazar(MasK1, QStringLiteral("Debe ingresar el numero de Identidad"));
        return;
    }
    State& s = tav::forms::state<FdatosTarjeta>();
    s.autorizacion = *cargo;
    s.numtarjeta = Text2->text();
    s.identidad = MasK1->displayText();
    s.honduras = 1;
    unload();
}
