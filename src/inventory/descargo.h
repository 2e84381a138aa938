#pragma once

#include "platform/forms/form.h"

#include <QtGlobal>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Descargo de insumos...": stock of a supply written off by hand, with a reason. The supply is
/// picked in the stock list; "Descargar" (or Enter in the quantity box) lowers its stock and records
/// the write-off in one transaction.
class descargo : public tav::forms::Form {
    Q_OBJECT
public:
    descargo();

    void Form_Load() override;

    void Grid1_SelChange();
    void Text3_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QLabel* Label1;
    tav::widgets::FlexGrid* Grid1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label4;
    QLineEdit* Text3;
    QLabel* Label5;
    QLineEdit* Text4;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    /// (Re)fills the stock list, every supply by name; the header row stays current.
    void llenarstockinsumos();
    /// Copies the code and name of the list's current row into their boxes.
    void mostrarelegido();

    /// The supply the code box shows; none while it shows the list's header.
    std::optional<qint64> elegido_;
};
