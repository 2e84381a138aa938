#pragma once

#include "billing/facturacion.h"
#include "platform/forms/form.h"
#include "shell/autorizacion.h"

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// A window that the dialog "Adiciones" writes its discount or surcharge into, named by the caller
/// code `llamadorbusqueda`: 1 the invoice window, 2 the order window.
class DestinoAdiciones {
public:
    virtual ~DestinoAdiciones() = default;
    /// The subtotal the percentage applies to; none before the totals are generated.
    virtual std::optional<tav::text::Money> subtotaladicion() const = 0;
    /// Shows the discount or surcharge and the new total.
    virtual void recibiradicion(const facturacion::Adicion& adicion) = 0;
};

/// The windows that "Adiciones" serves, by caller code.
namespace adiciones {
/// Registers how to reach the loaded window of caller code `codigo` (nullptr when not loaded).
void registrar(int codigo, std::function<DestinoAdiciones*()> destino);
/// The loaded window of caller code `codigo`, or nullptr.
DestinoAdiciones* destino(int codigo);
/// Forgets every registration (tests).
void quitarregistros();
} // namespace adiciones

/// "Adiciones": a discount or a surcharge as a percentage of the caller's subtotal. Shown modally
/// by the discount button of its caller, or by the administrator authorisation `Form11`.
class Form10 : public tav::forms::Form, public DialogoDescuento {
    Q_OBJECT
public:
    Form10();

    void Form_Load() override;
    void Text1_KeyPress(int& keyAscii);
    void Command1_Click();

    void mostrardescuento() override;

    QLabel* Label1;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QPushButton* Command1;
};
