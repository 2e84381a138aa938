#pragma once

#include "billing/interfaces.h"
#include "platform/forms/form.h"

#include <QString>

#include <optional>

namespace tav::widgets {
class DateBox;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tav::data {
class PagedRows;
}

namespace tav::widgets {
class FlexGrid;
}

/// "Buscar Orden...": the pending orders, found by the leading digits of their number or by a range
/// of dates. Opened by the invoice window's "Importar Orden" a click on an order hands it over and
/// closes the search; opened from the menu it only browses.
class FbuscarOrden : public tav::forms::Form, public BuscadorOrden {
    Q_OBJECT
public:
    /// What the search hands over, kept across its unload.
    struct State {
        bool importando = false; ///< opened by the invoice window's import
        std::optional<OrdenElegida> elegida;
    };

    FbuscarOrden();

    void Form_Load() override;
    void Option1_Click();
    void Option2_Click();
    void Textb_Change();
    void Command1_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Grid1_Click();

    std::optional<OrdenElegida> buscarorden() override;
    /// Opens the search modally from the menu: it only browses, handing nothing to any window.
    void explorar();

    QLabel* Label5;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label1;
    QLineEdit* Textb;
    QLabel* Label3;
    tav::widgets::DateBox* DT1;
    QLabel* Label4;
    tav::widgets::DateBox* DT2;
    QPushButton* Command1;
    QGroupBox* Frame2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    tav::widgets::FlexGrid* Grid1;

private:
    /// The list cut to its header, with these header texts.
    void encabezar(const QString& orden, const QString& fecha, const QString& cliente);
    /// Lists `filas`; false, listing nothing, when they are none.
    bool listar(std::unique_ptr<tav::data::PagedRows> filas);
    /// Every pending order.
    void listartodas();
};
