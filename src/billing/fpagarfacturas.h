#pragma once

#include "platform/forms/form.h"
#include "shared/doslistas.h"

#include <QString>

#include <memory>

class QComboBox;
namespace tav::widgets {
class DateBox;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Pago de Facturas pendientes": an insurer's payment. The pending receivables of the chosen insurer
/// on the left; the invoices it paid are moved to the right and "&Agregar" marks them all paid, with
/// one date and one reference, in one transaction.
class Fpagarfacturas : public tav::forms::Form {
    Q_OBJECT
public:
    Fpagarfacturas();

    void Form_Load() override;

    /// Empties both lists, the insurer box, the count ("0") and the amount ("0"); the date and the
    /// reference stay.
    void CANCELA();
    /// True when no chosen row holds `factura`.
    bool validar_grilla(qint64 factura);

    void Combo1_Click();
    void Combo1_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Grid2_Click();
    void txttotal_KeyPress(int& KeyAscii);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    QLabel* Label4;
    QComboBox* Combo1;
    QLabel* Label1;
    tav::widgets::FlexGrid* Grid1;
    QLabel* Label2;
    tav::widgets::FlexGrid* Grid2;
    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* txttotal;
    QLineEdit* Text1;
    tav::widgets::DateBox* DT;
    QLineEdit* Text2;
    QGroupBox* Frame1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    // Lists the pending receivables of the insurer in the box.
    void listar();

    std::unique_ptr<DosListas> listas_;
    // Set by the first click on the chosen list: "<" works only after it.
    bool clicada_ = false;
};
