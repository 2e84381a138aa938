#pragma once

#include "platform/forms/form.h"
#include "shell/interfaces.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Adiciones": a discount or a surcharge as a percentage of the caller's subtotal. Shown modally
/// by the discount button of its caller, or by the administrator authorisation `Form11`; it hands
/// the percentage to the window registered under the caller code it serves
/// (tav::forms::Registry<LlamadorDescuento>).
class Form10 : public tav::forms::Form, public DialogoDescuento {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        int llamador = 0; ///< the caller code the dialog serves
    };

    /// Makes the dialog serve caller `llamador` (a code of llamadoresbusqueda) when it opens next,
    /// as the authorisation `Form11` opens it without naming a caller.
    static void servir(int llamador);
    /// Shows the dialog modally for caller `llamador`; returns when it has closed.
    static void abrir(int llamador);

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
