#pragma once

#include <QString>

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
