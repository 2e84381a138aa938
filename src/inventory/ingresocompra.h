#pragma once

#include "platform/forms/form.h"

#include <QString>

class QComboBox;
namespace tav::widgets {
class DateBox;
}
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Ingreso de Compra": a purchase from one supplier. The supplier's supplies are the candidates,
/// the lines take a quantity and a unit price each, "+" totals them, and "Ingresar" saves the purchase,
/// raising stock and averaging prices, in one transaction.
class Ingresocompra : public tav::forms::Form {
    Q_OBJECT
public:
    Ingresocompra();

    void Form_Load() override;

    /// Back to no supplier: number, supplier text, both lists and the total emptied.
    void CANCELA();
    /// True when no line holds the supply `codigo`.
    bool validar_grilla(qint64 codigo);

    void Combo1_Click();
    void Command4_Click();
    void Command5_Click();
    void Grid2_KeyPress(int& KeyAscii);
    void generar_Click();
    void Command1_Click();

    QLabel* Label4;
    QLineEdit* Text1;
    QComboBox* Combo1;
    tav::widgets::DateBox* dia;
    tav::widgets::FlexGrid* Grid1;
    tav::widgets::FlexGrid* Grid2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* generar;
    QLineEdit* totfact;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void formato_grilla1();
    void formato_grilla2();
    // Says what is wrong with line `fila` (0 for the first) and makes its cell current; false when
    // the lines read.
    bool problemadelineas(int problema, int fila);
};
