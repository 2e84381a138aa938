#pragma once

#include "platform/forms/form.h"

namespace tav::widgets {
class DateBox;
}
class QLabel;
class QPushButton;

/// The change-history report's dates: "Buscar" previews `DataReport22` with the amendments of
/// stored sheets recorded from the first day to the last, both included, then closes the window.
class historial : public tav::forms::Form {
    Q_OBJECT
public:
    historial();

    void Form_Load() override;
    void Command1_Click();

    QLabel* Label3;
    QLabel* Label1;
    QLabel* Label2;
    tav::widgets::DateBox* DT1;
    tav::widgets::DateBox* DT2;
    QPushButton* Command1;
};
