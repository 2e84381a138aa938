#pragma once

#include "platform/forms/form.h"

namespace tav::widgets {
class DateBox;
}
class QLabel;
class QPushButton;

/// "Seleccione las Fechas": "Mostrar Reporte" previews the profit report `DataReport10` over the
/// lines of the invoices not voided dated in the range, then closes the dialog.
class Form29 : public tav::forms::Form {
    Q_OBJECT
public:
    Form29();

    void Form_Load() override;
    void Command1_Click();

    QLabel* Label3;
    tav::widgets::DateBox* DT1;
    tav::widgets::DateBox* DT2;
    QPushButton* Command1;
};
