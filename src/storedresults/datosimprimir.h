#pragma once

#include "platform/forms/form.h"

class QComboBox;
namespace tav::widgets {
class DateBox;
}
class QLabel;
class QLineEdit;
class QPushButton;

/// "Datos del Paciente a imprimir": a blank blood-count sheet for one patient picked from the
/// patient list, with the sex, an age as typed and a date; "Imprimir" keeps them as the one row of
/// `tempo` and previews `DataReport16`.
class datosimprimir : public tav::forms::Form {
    Q_OBJECT
public:
    datosimprimir();

    void Form_Load() override;
    void Text1_KeyPress(int& KeyAscii);
    void Combo1_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QLabel* Label5;
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QComboBox* Combo1;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label4;
    tav::widgets::DateBox* DTP;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
