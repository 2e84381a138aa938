#pragma once

#include "platform/forms/form.h"

class QComboBox;
namespace tav::widgets {
class DateBox;
}
class QLabel;
class QPushButton;
class QRadioButton;

/// "Factura Seguros": the pending insurer receivables `DataReport17`, of one insurer or all ("Por
/// seguro") or of the invoices dated in a range ("Por Fechas"). Showing the report closes the window.
class Fcxc : public tav::forms::Form {
    Q_OBJECT
public:
    Fcxc();

    void Form_Load() override;
    void Option1_Click();
    void Option2_Click();
    void Combo1_KeyPress(int& keyAscii);
    void Command2_Click();
    void Command4_Click();

    QLabel* Label1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QComboBox* Combo1;
    tav::widgets::DateBox* DT1;
    tav::widgets::DateBox* DT2;
    QPushButton* Command2;
    QPushButton* Command4;
};
