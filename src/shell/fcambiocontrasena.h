#pragma once

#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

/// The password change "Cambio de contraseña": whoever types an account's login name and its current
/// password gives that account a new one, typed twice. Passwords are checked against, and stored as,
/// hashes.
class FcambioContrasena : public tav::forms::Form {
    Q_OBJECT
public:
    FcambioContrasena();

    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label4;
    QLineEdit* Text3;
    QLabel* Label5;
    QLineEdit* Text4;
    QPushButton* Command1;
    QPushButton* Command2;
};
