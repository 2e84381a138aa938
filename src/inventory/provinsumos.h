#pragma once

#include "platform/forms/form.h"
#include "shared/doslistas.h"

#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Proveedores / Insumos": the supplies a supplier sells. Choosing a supplier lists its linked
/// supplies; ">" and "<" edit that list from the list of every supply, and "&Agregar" replaces the
/// supplier's links by the lines on screen in one transaction.
class ProvInsumos : public tav::forms::Form {
    Q_OBJECT
public:
    ProvInsumos();

    void Form_Load() override;

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    /// Back to no supplier: the chosen list emptied, the count "0", the supplier box empty. The list of
    /// every supply stays.
    void CANCELA();
    /// True when no line of the chosen list holds supply `codigo`.
    bool validar_grilla(qint64 codigo);

    QLabel* Label4;
    QLabel* LABEL;
    QComboBox* Combo1;
    QLabel* Label1;
    tav::widgets::FlexGrid* Grid1;
    QLabel* Label2;
    tav::widgets::FlexGrid* Grid2;
    QLabel* Label3;
    QLineEdit* txttotal;
    QPushButton* Command1;
    QPushButton* Command2;
    QGroupBox* Frame1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    std::unique_ptr<DosListas> listas_;
    /// True once ">" or "<" changed the chosen list since a supplier was chosen: the lines a choice
    /// loads are not counted, and an untouched list is not saved.
    bool editada_ = false;
};
