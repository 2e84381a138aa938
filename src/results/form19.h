#pragma once

#include "results/ventanatextolibre.h"

#include <QList>

#include <array>

/// "Resultados de Laboratorio", the free-text sheet (template 1), the only one that may cover exams
/// of several invoices: its save stores the text once per invoice under one sheet id. Six menus list
/// the stored formats of the six areas; choosing one puts its text into the box. "Administracion de
/// Formatos" stores the box's text as a new format or deletes one, and the area menus follow at once.
/// Opened without a sheet (id 0) it is the editor of the stored formats.
class Form19 : public VentanaTextoLibre {
    Q_OBJECT
public:
    Form19();

    void Form_Load() override;

    /// "Guardar Formato como Plantilla".
    void plantilla_Click();
    /// "Borrar Plantilla".
    void borrarresult_Click();
    /// An item of the area menu `area` (1 to 6) was chosen: element `Index` of its family.
    void nvformato_Click(int area, int Index);

    /// Builds the six area menus again from the stored formats.
    void llenarmenus();

    /// The patient's name, the date and the age (the sheet has no title: the base's Label8 is null).
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label4;
    QLabel* Label10;

    QMenu* parasit;
    QMenu* serologia;
    QMenu* quimicas;
    QMenu* inmunologia;
    QMenu* hematologia;
    QMenu* varios;
    QMenu* admonformats;
    QAction* plantilla;
    QAction* borrarresult;
    /// The item families of the six area menus, in area order: element 0 is the hidden design item,
    /// then one item per stored format of the area.
    std::array<QList<QAction*>, 6> familias;

protected:
    void seteditable(bool editable) override;

private:
    static Diseno diseno();
    std::array<QMenu*, 6> menusarea() const;
};
