#pragma once

#include "platform/forms/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// The birthday list "Saludos para clientes por Intervalo de fechas": the patients born in a chosen
/// month, with their phones and e-mail.
class cumples : public tav::forms::Form {
    Q_OBJECT
public:
    cumples();

    void Command1_Click();
    /// Lays out the six columns of the list.
    void formatogrid();

    QGroupBox* Frame1;
    QComboBox* Combo1;
    QPushButton* Command1;
    QLabel* Label1;
    tav::widgets::FlexGrid* Grid1;
};
