/*
 * Runs the payment dialog that splits a fixed total into cash, card and cheque amounts and hands a
 * confirmed split to a save supplied by the caller. cobrar() stores that save and the total, shows
 * the total in the read-only first box and opens the dialog modally. The three amount boxes share
 * one key filter and are reformatted when they lose focus. guardar_Click reads the boxes, lets
 * cobro::revisar judge the split, asks for confirmation, asks for card data only when the card box
 * holds text, and closes only when the save returns true.
 */
#include "billing/fcobrar.h"

#include "billing/fdatostarjeta.h"
#include "billing/reglas/cobro.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/amountbox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::msgbox;
using tav::text::Money;

Fcobrar::Fcobrar() {
    setWindowTitle(QStringLiteral("cobrar"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* cajas = new QGridLayout;
    // Builds row n of the grid: the label goes right-aligned in column 0 and the box in column 1,
    // at grid row n - 1, with object names "Label<n>" and "Text<n>"; for n = 3 that gives Label3
    // and Text3 on row 2.
    auto fila = [&](QLabel*& etiqueta, QLineEdit*& caja, int n, const QString& texto) {
        etiqueta = make<QLabel>(QStringLiteral("Label%1").arg(n));
        etiqueta->setText(texto);
        caja = make<QLineEdit>(QStringLiteral("Text%1").arg(n));
        caja->setAlignment(Qt::AlignRight);
        cajas->addWidget(etiqueta, n - 1, 0, Qt::AlignRight);
        cajas->addWidget(caja, n - 1, 1);
    };
    fila(Label1, Text1, 1, QStringLiteral("Valor:"));
    fila(Label2, Text2, 2, QStringLiteral("Efectivo:"));
    fila(Label3, Text3, 3, QStringLiteral("Tarjeta:"));
    fila(Label4, Text4, 4, QStringLiteral("Cheque:"));
    // The total is only shown; it is set by cobrar() or Form_Load, never typed.
    Text1->setEnabled(false);

    Check1 = make<QCheckBox>(QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("Permitir Factura en Cuotas"));

    auto* botones = new QHBoxLayout;
    guardar = makeButton(QStringLiteral("guardar"), QStringLiteral("Guardar"), nullptr, botones);
    cancelar = makeButton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"), nullptr, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), nullptr, botones);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cajas);
    todo->addWidget(Check1);
    todo->addLayout(botones);

    // Only the three amount boxes get the amount behaviour; the total box is left as it is.
    for (QLineEdit* caja : {Text2, Text3, Text4})
        tav::widgets::makeAmountBox(caja);
    onKeyPress(Text2, &Fcobrar::Text2_KeyPress);
    onKeyPress(Text3, &Fcobrar::Text3_KeyPress);
    onKeyPress(Text4, &Fcobrar::Text4_KeyPress);
    onEvent(Text2, QEvent::FocusOut, &Fcobrar::Text2_LostFocus);
    onEvent(Text3, QEvent::FocusOut, &Fcobrar::Text3_LostFocus);
    onEvent(Text4, QEvent::FocusOut, &Fcobrar::Text4_LostFocus);
    on(guardar, &QPushButton::clicked, &Fcobrar::guardar_Click);
    on(cancelar, &QPushButton::clicked, &Fcobrar::cancelar_Click);
    on(Command3, &QPushButton::clicked, &Fcobrar::Command3_Click);
    setCancelButton(Command3);
    adjustSize();
}

// The save stays in alguardar_ until the next cobrar() replaces it, so each "Guardar" during one
// showing reaches the same callback.
void Fcobrar::cobrar(Money total, Guardar guardar) {
    Fcobrar& d = tav::forms::get<Fcobrar>();
    d.alguardar_ = std::move(guardar);
    tav::forms::state<Fcobrar>().total = total;
    d.Text1->setText(total.toText());
    d.showModal();
}

void Fcobrar::Form_Load() {
    State& s = tav::forms::state<Fcobrar>();
    // Every amount in the shared state, the total included, is set back to an empty Money, and the
    // total box is refilled from it.
    s.total = s.efectivo = s.visa = s.cheque = s.abono = s.suma = Money();
    Text1->setText(s.total.toText());
    Text2->setFocus();
}

void Fcobrar::Text2_KeyPress(int& keyAscii) {
    // A key that cobro::teclamonto refuses is dropped by setting it to 0; the card and cheque
    // boxes reuse this filter.
    if (!cobro::teclamonto(keyAscii))
        keyAscii = 0;
}

void Fcobrar::Text3_KeyPress(int& keyAscii) {
    Text2_KeyPress(keyAscii);
}

void Fcobrar::Text4_KeyPress(int& keyAscii) {
    Text2_KeyPress(keyAscii);
}

void Fcobrar::Text2_LostFocus() {
    // When focus leaves, the typed text is rewritten in the form cobro::textomonto gives it.
    Text2->setText(cobro::textomonto(Text2->text()));
}

void Fcobrar::Text3_LostFocus() {
    Text3->setText(cobro::textomonto(Text3->text()));
}

void Fcobrar::Text4_LostFocus() {
    Text4->setText(cobro::textomonto(Text4->text()));
}

void Fcobrar::cancelar_Click() {
    // Only the amount boxes are cleared; the total and the shared state are left as they were.
    for (QLineEdit* caja : {Text2, Text3, Text4})
        caja->clear();
}

void Fcobrar::Command3_Click() {
    unload();
}

void Fcobrar::guardar_Click() {
    // Each box is read once; a text that is no amount is refused, never read up to its first odd
    // character.
    Money montos[3];
    QLineEdit* const cajas[3] = {Text2, Text3, Text4};
    for (int i = 0; i < 3; ++i) {
        const std::optional<Money> m = cobro::monto(cajas[i]->text());
        if (!m) {
            // The keys go to the box refused, not to the one typed in last.
            tav::dialogs::rechazar(cajas[i], tav::text::typedAmountRangeText(), tav::dialogs::Icon::Critical);
            return;
        }
        montos[i] = *m;
    }
    State& s = tav::forms::state<Fcobrar>();
    // The last argument tells revisar whether the split may be an instalment rather than the whole
    // total.
    const cobro::Revision r = cobro::revisar(s.total, montos[0], montos[1], montos[2], Check1->isChecked());
    // The split is stored before the rejection check, so a refused split still leaves its amounts
    // in the shared state; only the instalment waits for confirmation.
    s.efectivo = r.pago.efectivo;
    s.visa = r.pago.tarjeta;
    s.cheque = r.pago.cheque;
    s.suma = r.suma;
    if (!r.rechazo.isEmpty()) {
        msgbox(r.rechazo);
        return;
    }
    if (msgbox(QStringLiteral("esta seguro de los datos "), Buttons::YesNo) != Answer::Yes)
        return;
    s.abono = r.pago.abono;

    // Card data belong to this payment only: they are asked afresh at every "Guardar".
    std::optional<cobro::Tarjeta> tarjeta;
    // With an empty card box no card data are asked and the save gets an empty optional.
    if (!Text3->text().isEmpty())
        tarjeta = FdatosTarjeta::pedir();
    // Without a save, or when it returns false, the dialog stays open with its amounts for another
    // try.
    if (alguardar_ && alguardar_(r.pago, tarjeta))
        unload();
}
