#pragma once

#include "platform/forms/form.h"

#include <QtGlobal>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Re-impresion": prints an invoice on the ticket (`DataReport20`) or the half-letter page
/// (`DataReport1`) after the printer dialog; a voided invoice is shown in the void bar instead.
/// Modeless, from the menu (any number) or from the invoice window (its own number, greyed).
class FImpresion : public tav::forms::Form {
    Q_OBJECT
public:
    FImpresion();

    /// Shows the dialog for the invoice window's saved invoice `numero`: the number filled in and
    /// greyed, "Cancelar" greyed, the caption "Seleccione Papel" and the ticket option when
    /// `ticketera`. The user may still change the paper.
    static void abrirfactura(qint64 numero, bool ticketera);

    void Form_Load() override;
    void Text1_KeyPress(int& keyAscii);
    /// "Aceptar".
    void Command1_Click();
    /// "Cancelar".
    void Command2_Click();
    /// "Salir".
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
