#pragma once

#include "platform/forms/form.h"

#include <QtGlobal>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::data {
class Recordset;
}
namespace tav::widgets {
class DataGrid;
}

/// The insurers window "Seguros": lists every insurer, adds one under the next code, changes the
/// name and contact data of one, and deletes one that no patient names, with its price rows. Code 0
/// ("Sin Seguro") can be neither changed nor deleted.
class Fseguro : public tav::forms::Form {
    Q_OBJECT
public:
    Fseguro();

    void Form_Load() override;

    /// Back to browsing: buttons as after a reset, the list read again and its first row in the
    /// boxes.
    void CANCELA();

    void agregar_Click();
    void modificar_Click();
    void guardar_Click();
    void cancelar_Click();
    void eliminar_Click();
    void salir_Click();
    void Text2_KeyPress(int& KeyAscii);
    /// The user made another row of the list current.
    void DataGrid1_SelChange();

    QLabel* Label1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text5;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text6;
    QGroupBox* Frame1;
    QPushButton* agregar;
    QPushButton* eliminar;
    QPushButton* modificar;
    QPushButton* guardar;
    QPushButton* cancelar;
    QPushButton* salir;
    tav::widgets::DataGrid* DataGrid1;
    /// The list's rows; the change writes through its current row.
    tav::data::Recordset* Adodc1;

private:
    // Copies the list's current row into the six boxes.
    void copiarfila();
    void limpiarcajas();
    void habilitarcajas(bool enabled);
    void guardarnuevo();
    void guardarcambio();

    // 0 browsing, 1 adding, 2 changing.
    int modoedicion = 0;
};
