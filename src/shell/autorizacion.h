#pragma once

#include "platform/forms/form.h"
#include "shell/intentos.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The discount or surcharge dialog `Form10` of billing, as the administrator authorisation `Form11`
/// opens it. Billing's window implements it; the program registers it in
/// tav::forms::Registry<DialogoDescuento>.
class DialogoDescuento {
public:
    virtual ~DialogoDescuento() = default;
    /// Shows the dialog modally; returns when it has closed.
    virtual void mostrardescuento() = 0;
};

/// The sheet chooser `Form37` of the amendment path, as the administrator authorisation `Form342`
/// opens it. The stored-results window implements it; the program registers it in
/// tav::forms::Registry<ElegidorCambios>.
class ElegidorCambios {
public:
    virtual ~ElegidorCambios() = default;
    /// Places the chooser at `left`, `top` twips in the main window and shows it there, not modally.
    /// `administrador` is the login name whose password authorised this opening: the amendment
    /// windows opened from the chooser keep it and record it as the author of their changes.
    virtual void mostrarelegidor(const QString& administrador, int left, int top) = 0;
};

/// The administrator check of `Form11` and `Form342`.
namespace autorizacion {

/// The distinct login names of the users of role 1, in the order of their first stored row.
QStringList administradores();

/// True when the first stored row (lowest code) whose `usuario` equals `usuario` exactly is of role 1
/// and its stored hash verifies `password` (exact, letter case included).
bool autorizado(const QString& usuario, const QString& password);

} // namespace autorizacion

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
