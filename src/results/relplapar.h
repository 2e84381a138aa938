#pragma once

#include "platform/forms/form.h"
#include "results/reglas/plantillas.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

/// Template composition "Relacion Plantilla Parametros": lists the current version of a grid template
/// (hematology, urinalysis, clinical chemistry), lets the user add, remove and reorder parameter
/// lines, previews the composition in the template's result window and saves it as a new version.
/// Lines are parameters known by code: a parameter renamed meanwhile is still the same line.
class relplapar : public tav::forms::Form {
    Q_OBJECT
public:
    relplapar();

    void Form_Load() override;

    void Combo1_Click();
    void Combo1_KeyPress(int& KeyAscii);
    /// Moves the selected line up.
    void Command1_Click();
    /// Moves the selected line down.
    void Command2_Click();
    /// "Salir".
    void Command3_Click();
    /// Adds the parameter selected in List1.
    void Command4_Click();
    /// Removes the selected line.
    void Command5_Click();
    /// "Cancelar".
    void Command6_Click();
    /// "Vista Previa".
    void Command7_Click();
    /// "Guardar": the composition as a new version.
    void Command8_Click();

    QLabel* Label1;
    QComboBox* Combo1;
    QLabel* Pa;
    QListWidget* List1;
    QLabel* Label2;
    QListWidget* List2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command1;
    QPushButton* Command2;
    QGroupBox* Frame1;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command6;
    QPushButton* Command3;

    /// The lines being composed, in order; List2 shows their names.
    const QList<plantillas::Linea>& lineas() const { return lineas_; }

private:
    // The chosen template; Ninguna while none is chosen.
    plantillas::Plantilla plantillaelegida() const;
    // Shows the lines in List2 and selects line `seleccion` (-1: none).
    void mostrarlineas(int seleccion);
    void intercambiar(int fila, int otra);

    QList<plantillas::Linea> parametros_;
    QList<plantillas::Linea> lineas_;
};
