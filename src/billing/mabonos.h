#pragma once

#include "platform/forms/form.h"

#include <QString>
#include <QtGlobal>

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

namespace pagos {
struct Estado;
}

/// "Abono Facturas al Credito": the later instalments of credit invoices. Lists the unpaid credit
/// invoices; for the one clicked shows its value, what was paid, the balance and the instalments, takes
/// a new instalment ("Abonar") and prints the invoice's ticket as the receipt.
class Mabonos : public tav::forms::Form {
    Q_OBJECT
public:
    Mabonos();

    void Form_Load() override;

    void Grid1_Click();
    /// Full stop, slash, digits, Backspace and Enter; every other key is discarded.
    void Text4_KeyPress(int& KeyAscii);
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();
    void Command1_Click();

    /// The invoice chosen last (0 before any).
    qint64 facturaelegida() const { return factura_; }

    QGroupBox* Frame1;
    tav::widgets::FlexGrid* Grid1;
    QGroupBox* Frame2;
    tav::widgets::FlexGrid* Grid2;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label7;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    tav::widgets::DateBox* DT1;
    QLineEdit* Text4;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command1;

private:
    void llenarpendientes();
    void vaciarcuotas();
    void mostrarestado(const pagos::Estado& estado);

    qint64 factura_ = 0;
    /// The invoice `Label10` shows (0 while it shows "000"): the one the ticket is printed for.
    qint64 mostrada_ = 0;
    QString nombre_;
};
