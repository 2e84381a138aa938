#pragma once

#include "platform/forms/form.h"

namespace tav::widgets {
class DateBox;
}
class QLabel;
class QPushButton;

/// The date range of a sales report: "Desde:" `DT1`, "Hasta:" `DT2`, both on today when the window
/// loads, and "Buscar", which each report window answers in its own way.
class VentanaCorte : public tav::forms::Form {
    Q_OBJECT
public:
    VentanaCorte(const QString& caption, const QString& titulo);

    void Form_Load() override;
    virtual void Command1_Click() = 0;

    QLabel* Label3;
    tav::widgets::DateBox* DT1;
    tav::widgets::DateBox* DT2;
    QPushButton* Command1;
};
