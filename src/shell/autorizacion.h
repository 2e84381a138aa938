#pragma once

#include "platform/forms/form.h"
#include "shell/interfaces.h"
#include "shell/reglas/administradores.h"
#include "shell/reglas/intentos.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// What `Form11` and `Form342` share: the list of administrators, the password box and "Aceptar",
/// which checks the chosen administrator's password and, on success only, hands over to the window.
/// After five wrong passwords in a row for one name, in either window, each further try for that name
/// waits, longer after every miss, as the password change does.
class VentanaAutorizacion : public tav::forms::Form {
    Q_OBJECT
public:
    /// Kept for the whole run and shared by both windows: the misses per administrator name.
    struct State {
        Intentos intentos;
    };

    void Form_Load() override;
    void Command1_Click();
    void Combo1_KeyPress(int& keyAscii);

    QLabel* Label1;
    QComboBox* Combo1;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton* Command1;

protected:
    explicit VentanaAutorizacion(const QString& titulo);
    /// The refusal shown when the chosen user's password or role does not authorise.
    virtual QString textorechazo() const = 0;
    /// Runs once the password check of `administrador` has succeeded.
    virtual void autorizar(const QString& administrador) = 0;
};
