#pragma once

#include "platform/forms/form.h"

#include <QtGlobal>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Pantalla para Deficinion de Insumos por examen.": the inventory window. Lists the exam types,
/// then the exams of one type; a click on an exam lists the supplies it uses, "Agregar Insumos" adds
/// one through the supplies picker `Form15`, the quantities are typed into the list, and "Guardar
/// Relacion" replaces the exam's supplies and stores its supply cost. Its menu opens the other
/// inventory windows and reports.
class form14 : public tav::forms::Form {
    Q_OBJECT
public:
    form14();

    void Form_Load() override;

    /// Adds supply `codigo` below the supplies listed, as a pick in the supplies picker hands it over;
    /// false (nothing added) when the list already holds it or the supply is gone.
    bool agregarinsumo(qint64 codigo);

    void Command1_Click();
    void Grid1_Click();
    void Text1_Change();
    void Command3_Click();
    void Grid2_KeyPress(int& KeyAscii);
    void Command4_Click();
    void Command5_Click();
    void Command2_Click();

    void serrses_Click();
    void salir_Click();
    void compprv_Click();
    void compprov_Click();
    void insuprovv_Click();
    void stock_Click();
    void newprov_Click();
    void relprovins_Click();
    void insumos_Click();
    void mancompras_Click();
    void DesIns_Click();

    QMenuBar* MenuBar;
    QMenu* archivo;
    QAction* serrses;
    QAction* salir;
    QMenu* reportes;
    QAction* compprv;
    QAction* compprov;
    QAction* insuprovv;
    QAction* stock;
    QMenu* proveedores;
    QAction* newprov;
    QAction* relprovins;
    QMenu* manejo;
    QAction* insumos;
    QAction* mancompras;
    QAction* DesIns;

    QLabel* Label3;
    QLabel* Label2;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    tav::widgets::FlexGrid* Grid2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    /// What the exam list shows.
    enum class Nivel { Tipos, Examenes };

    void listaexamenesvacia();
    void listarelacionvacia();

    Nivel nivelgrid_ = Nivel::Tipos;
    /// The exam whose supplies the relation list holds; none before a click on an exam.
    std::optional<qint64> examen_;
};
