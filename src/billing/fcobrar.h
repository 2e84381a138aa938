#pragma once

#include "platform/forms/form.h"
#include "platform/text/money.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// "cobrar": splits the invoice total into cash, card and cheque (or a first instalment) and calls
/// back the invoice window's paid or instalment save. Shown modally by the invoice window's
/// "Guardar".
class Fcobrar : public tav::forms::Form {
    Q_OBJECT
public:
    /// The public variables, kept across unloads: the saves read them after "Guardar".
    struct State {
        tav::text::Money total;
        tav::text::Money efectivo;
        tav::text::Money visa;
        tav::text::Money cheque;
        tav::text::Money suma;
        tav::text::Money abono;
    };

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
};
