#pragma once

#include "platform/forms/form.h"
#include "shell/autorizacion.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Adiciones": a discount or a surcharge as a percentage of the caller's subtotal. Shown modally
/// by the discount button of its caller, or by the administrator authorisation `Form11`; it hands
/// the percentage to the window of the caller code (tav::forms::Registry<LlamadorDescuento>).
class Form10 : public tav::forms::Form, public DialogoDescuento {
    Q_OBJECT
public:
    Form10();

    void Form_Load() override;
    void Text1_KeyPress(int& keyAscii);
    void Command1_Click();

    void mostrardescuento() override;

    QLabel* Label1;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QPushButton* Command1;
};
