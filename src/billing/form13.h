#pragma once

#include "platform/forms/form.h"

#include <QString>

class QPushButton;

/// "Forma de Pago": picks a payment kind and opens the invoice window. No menu opens it.
class Form13 : public tav::forms::Form {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        QString ef; ///< the kind chosen: "efectivo", "Credito" or "Cheque"
    };

    /// The payment kind chosen last: "efectivo", "Credito" or "Cheque"; empty when the chooser was
    /// not used.
    static QString formaelegida();

    Form13();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4; ///< picture buttons with no action
    QPushButton* Command5;
    QPushButton* Command6;

private:
    void elegir(const QString& forma);
};
