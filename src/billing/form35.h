#pragma once

#include "platform/forms/form.h"

class QComboBox;
class QLabel;
class QPushButton;

/// "Seleccion de Criterios": the paid insurer receivables `DataReport18`, of one insurer or all.
/// Showing the report closes the window; it has no other button.
class Form35 : public tav::forms::Form {
    Q_OBJECT
public:
    Form35();

    void Form_Load() override;
    void Command1_Click();

    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command1;
};
