#pragma once

#include "platform/forms/form.h"
#include "shared/doslistas.h"

#include <QString>
#include <QtGlobal>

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

/// "Pago de Comisiones": the user chooses a doctor, moves invoices whose commission is unpaid from
/// "FACTURAS REMITIDAS" into "FACTURAS A CANCELAR" and pays them on the date chosen, each with the
/// commission shown for it.
class Fpagocomisiones : public tav::forms::Form {
    Q_OBJECT
public:
    Fpagocomisiones();

    void Form_Load() override;
    /// Empties both lists and the sums; the doctor and the rate stay.
    void CANCELA();
    /// True when no chosen row holds `factura`.
    bool validar_grilla(qint64 factura);

    void Combo1_Click();
    void Combo1_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Text1_KeyPress(int& KeyAscii);
    void txttotal_KeyPress(int& KeyAscii);

    QLabel* Label4;
    QLabel* Label5;
    QComboBox* Combo1;
    QLabel* Label9;
    tav::widgets::DateBox* DT1;
    QLabel* Label1;
    tav::widgets::FlexGrid* Grid1;
    QLabel* Label2;
    tav::widgets::FlexGrid* Grid2;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label7;
    QLabel* Label6;
    QLineEdit* Text1;
    QLabel* Label8;
    QLineEdit* Text2;
    QLabel* Label3;
    QLineEdit* txttotal;
    QGroupBox* Frame1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    /// Lists the unpaid invoices of doctor `doctor_` at its current rate.
    void listar();

    std::unique_ptr<DosListas> listas_;
    qint64 doctor_ = 0; ///< the doctor whose invoices are listed; 0 for none
    double tasa_ = 0;
};
