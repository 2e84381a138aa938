#pragma once

#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

/// The first-administrator dialog: shown by the login window's load when no user of role 1 exists.
/// It creates that user (role 1, modules 1 to 3) with the password typed twice; "Cancelar" leaves
/// none, and the login window then ends the program.
class FPrimerAdministrador : public tav::forms::Form {
    Q_OBJECT
public:
    FPrimerAdministrador();

    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label4;
    QLineEdit* Text3;
    QPushButton* Command1;
    QPushButton* Command2;
};
