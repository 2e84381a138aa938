#pragma once

#include "masterdata/reglas/busquedas.h"
#include "platform/forms/form.h"

#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tav::widgets {
class FlexGrid;
}

/// The insurer price lists "Precios por seguros": the exam catalogue on the left, the price list of
/// the chosen insurer on the right. Exams are copied into the list, prices typed or corrected, and
/// Guardar adds the new rows and rewrites the stored ones in one transaction once every price is a
/// number. A stored row is never removed.
class FSegurosPrecios : public tav::forms::Form {
    Q_OBJECT
public:
    FSegurosPrecios();

    void Form_Load() override;

    /// Empties the price list and the insurer box; the catalogue and its search stay.
    void CANCELA();
    /// True when no row of the price list holds exam `codigo`.
    bool validar_grilla(qint64 codigo) const;
    /// Fills the catalogue again from the search box: exams whose name, or whose code read as text,
    /// begins with the typed text, which is taken literally.
    void buscararticulo();

    void Combo1_Click();
    void Combo1_KeyPress(int& KeyAscii);
    void Text1_Change();
    void Command7_Click();
    void Command2_Click();
    void Grid2_KeyPress(int& KeyAscii);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void txttotal_KeyPress(int& KeyAscii);

    QLabel* Label4;
    QGroupBox* Frame3;
    QGroupBox* Frame2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* Text1;
    tav::widgets::FlexGrid* Grid1;
    QComboBox* Combo1;
    QTabWidget* SSTab1;
    tav::widgets::FlexGrid* Grid2;
    QPushButton* Command7;
    QPushButton* Command2;
    QFrame* Shape2;
    QLabel* Label1;
    QLineEdit* txttotal;
    QGroupBox* Frame1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    // Clears a grid to its three columns and header with `rows` rows in all.
    static void configurargrid(tav::widgets::FlexGrid* grid, int rows);
    // Shows the number of data rows of the price list in txttotal.
    void contar();
    // Fills the catalogue from `query`, each exam in the bottom row with a new empty row after it.
    void agregarexamenes(const QList<busquedas::ExamenListado>& examenes);
};
