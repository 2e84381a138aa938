#pragma once

#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

/// The voiding prompt "Numero de Factura": the user types an invoice number and "Mostrar" shows it
/// in the void bar `Form31` over its preview. Modeless.
class Form32 : public tav::forms::Form {
    Q_OBJECT
public:
    Form32();

    void Text1_KeyPress(int& keyAscii);
    void Text1_LostFocus();
    /// "Mostrar".
    void Command1_Click();
    /// "Salir".
    void Command2_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
};
