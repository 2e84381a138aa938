#pragma once

#include "platform/forms/form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Reimprimir Orden/Cotizacion": prints a stored order or quotation again by its number, pending,
/// cancelled or billed alike, on the order form. A small modal dialog that stays open for the next
/// number.
class Freimprimir : public tav::forms::Form {
    Q_OBJECT
public:
    Freimprimir();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QGroupBox* Frame1;
    QLineEdit* Text1;
    QGroupBox* Frame2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
