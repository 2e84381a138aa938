#pragma once

#include "platform/forms/form.h"

namespace tav::widgets {
class DateBox;
}
class QLabel;
class QPushButton;

/// The date range of the remitted-exams report: "Buscar" previews `DataReport21` with the exams
/// of the invoices in the range that were sent out to another laboratory.
class Form38 : public tav::forms::Form {
    Q_OBJECT
public:
    Form38();

    void Form_Load() override;
    void Command1_Click();

    QLabel* Label1;
    tav::widgets::DateBox* DT1;
    tav::widgets::DateBox* DT2;
    QPushButton* Command1;
};
