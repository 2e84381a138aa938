#pragma once

#include "billing/reglas/busquedafacturas.h"
#include "platform/forms/form.h"

#include <optional>

namespace tav::widgets {
class DateBox;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Pantalla de busqueda de facturas": lists every invoice with its patient, narrowed by date, by
/// first name or by number; a row opens its lines in `Form12`. Modal; writes nothing.
class Form9 : public tav::forms::Form {
    Q_OBJECT
public:
    Form9();

    void Form_Load() override;
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    /// "Aplicar Filtro": every invoice, the selected option's field first.
    void Command1_Click();
    void Text1_Change();
    void DTPicker1_Change();
    /// A click on a row: the lines of its invoice.
    void DataGrid1_Click();

    QLabel* Label1;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QPushButton* Command1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    tav::widgets::DateBox* DTPicker1;
    tav::widgets::FlexGrid* DataGrid1;

private:
    std::optional<busquedafacturas::Columnas> opcion() const;
    void listar(const busquedafacturas::Listado& listado);

    /// The columns of the listing shown; none before "Aplicar Filtro".
    std::optional<busquedafacturas::Columnas> columnas_;
};
