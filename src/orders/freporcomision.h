#pragma once

#include "platform/forms/form.h"

class QComboBox;
namespace tav::widgets {
class DateBox;
}
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

/// "Reporte de Comisiones": previews `ReporComision` with the pending or paid commissions of one
/// doctor or of all, for invoices dated within a range; the window closes after the preview.
class FreporComision : public tav::forms::Form {
    Q_OBJECT
public:
    FreporComision();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Combo1_KeyPress(int& KeyAscii);

    QLabel* Label4;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label1;
    QComboBox* Combo1;
    QLabel* Label2;
    tav::widgets::DateBox* DT1;
    QLabel* Label3;
    tav::widgets::DateBox* DT2;
    QPushButton* Command1;
    QPushButton* Command2;
};
