#pragma once

#include "billing/reglas/cobro.h"
#include "platform/forms/form.h"
#include "platform/text/money.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// "cobrar": splits a total into cash, card and cheque (or a first instalment), asks for the card
/// data when a card amount was typed, and hands the payment to its caller's save. Shown modally by
/// the invoice window's "Guardar" through cobrar().
class Fcobrar : public tav::forms::Form {
    Q_OBJECT
public:
    /// The save the dialog hands a confirmed payment to: true when the dialog may close; false, or
    /// a failure it throws, leaves the dialog open with its amounts.
    using Guardar = std::function<bool(const cobro::Pago&, const std::optional<cobro::Tarjeta>&)>;

    /// The public variables, kept across unloads: what the dialog shows and took last.
    struct State {
        tav::text::Money total;
        tav::text::Money efectivo;
        tav::text::Money visa;
        tav::text::Money cheque;
        tav::text::Money suma;
        tav::text::Money abono;
    };

    /// Shows the dialog modally for a payment of `total`; "Guardar" there hands each confirmed
    /// payment to `guardar`.
    static void cobrar(tav::text::Money total, Guardar guardar);

    Fcobrar();

    void Form_Load() override;
    void Text2_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    void Text4_KeyPress(int& keyAscii);
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Text4_LostFocus();
    void cancelar_Click();
    void Command3_Click();
    void guardar_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QLabel* Label3;
    QLineEdit* Text3;
    QLabel* Label4;
    QLineEdit* Text4;
    QCheckBox* Check1;
    QPushButton* guardar;
    QPushButton* cancelar;
    QPushButton* Command3;

private:
    Guardar alguardar_;
};
