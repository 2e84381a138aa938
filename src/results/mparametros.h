#pragma once

#include "platform/forms/form.h"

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

/// The result parameters window "Parametros": lists every parameter by name, adds one under the next
/// code with its unit and reference values by patient category, changes one, and deletes one that no
/// template version uses, with its reference values.
class mparametros : public tav::forms::Form {
    Q_OBJECT
public:
    mparametros();

    void Form_Load() override;

    /// Back to browsing: buttons as after a reset, the list read again and its first parameter shown.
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
    QLineEdit* Text3;
    QGroupBox* Frame2;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text4;
    QGroupBox* Frame1;
    QPushButton* agregar;
    QPushButton* modificar;
    QPushButton* eliminar;
    QPushButton* guardar;
    QPushButton* cancelar;
    QPushButton* salir;
    tav::widgets::DataGrid* DataGrid1;
    /// The list's rows, ordered by name.
    tav::data::Recordset* Adodc1;

private:
    enum class Modo { Inicio, Consulta, Agregando, Modificando };

    // Enables the controls as the mode wants them.
    void ponermodo(Modo modo);
    // Shows the list's current parameter in the boxes, its reference values included.
    void mostrarparametro();
    void limpiarcajas();
    // The four reference boxes in category order: man, woman, child, everyone.
    QLineEdit* cajavalor(int indice) const;
    void guardarnuevo();
    void guardarcambio();

    Modo modo_ = Modo::Inicio;
};
