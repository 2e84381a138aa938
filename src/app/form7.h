#pragma once

#include "platform/forms/form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

/// The login window "Control de Acceso": the run's first database access, the first administrator
/// when there is none, then the user name and password that "Ingresar" checks.
class Form7 : public tav::forms::Form {
    Q_OBJECT
public:
    Form7();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Text1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QFrame* Shape1;
    QLabel* Label5;
    QLineEdit* Text1;
    QLabel* Label6;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
};
