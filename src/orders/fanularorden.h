#pragma once

#include "platform/forms/form.h"
#include "shared/doslistas.h"

#include <QString>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Cancelar Ordenes...": pending orders are copied from the list of every pending order into the
/// list of orders to cancel, and "Elimiar" cancels them together, in the signed-in user's name.
class FanularOrden : public tav::forms::Form {
    Q_OBJECT
public:
    FanularOrden();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void txttotal_KeyPress(int& keyAscii);

    // Public procedures.
    void CANCELA();
    bool validar_grilla(qint64 orden);

    QLabel* Label4;
    QLabel* Label1;
    tav::widgets::FlexGrid* Grid1;
    QLabel* Label2;
    tav::widgets::FlexGrid* Grid2;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label3;
    QLineEdit* txttotal;
    QGroupBox* Frame2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QGroupBox* Frame1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    /// Both lists set up again, the pending orders listed; false when none is pending.
    bool llenar();

    std::unique_ptr<DosListas> listas_;
};
