#pragma once

#include "shared/paneles.h"
#include "shell/reglas/empleados.h"

class QComboBox;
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

/// The employees window "Control de Empleados": lists the program's users and adds, modifies and
/// deletes them. A new user gets modules 1 to 3 and the login name as first password, stored hashed.
/// The password column is never read into the list. A panel window of the main window (code 1).
class Form1 : public VentanaPanel {
    Q_OBJECT
public:
    Form1();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Combo1_KeyPress(int& keyAscii);
    void DataGrid1_SelChange();

    /// Back to browsing: the grid and "Agregar", "Eliminar", "Modificar" enabled, the boxes disabled
    /// and showing the grid's current row.
    void CANCELA();

    enum class Modo { Mirando, Agregando, Modificando };
    Modo modo() const { return modo_; }

    /// `cod_empleado` of the employee shown in the boxes; 0 when the list is empty.
    qint64 codigo = 0;

    QLabel* Label1;
    tav::widgets::DataGrid* DataGrid1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label4;
    QLineEdit* Text3;
    QLabel* Label5;
    QLineEdit* Text4;
    QLabel* Label6;
    QLineEdit* Text5;
    QLabel* Label7;
    QLineEdit* Text6;
    QLabel* Label8;
    QLineEdit* Text7;
    QLabel* Label9;
    QComboBox* Combo1;
    QGroupBox* Frame1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command3;

private:
    void abrirlista();
    void cargarfila();
    void ponermodo(Modo modo);
    void vaciar();
    empleados::Empleado leercajas() const;
    /// The role chosen in the role box; none when none is.
    std::optional<int> rolelegido() const;
    void agregar();
    void modificar();

    Modo modo_ = Modo::Mirando;
    tav::data::Recordset* lista_; // the rows DataGrid1 shows
};
