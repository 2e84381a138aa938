#pragma once

#include "platform/forms/form.h"
#include "workqueue/reglas/mesatrabajo.h"

#include <QList>
#include <QPixmap>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tav::widgets {
class FlexGrid;
}

/// The work bench "Mesa de Trabajo": the pending queue rows in a tree, by exam type and exam or by
/// patient; the detail of the row last clicked; the rows of one patient put together in `Grid1`
/// (their invoices in the hidden `List1`); the template choice with its sample picture; and
/// "Llenar Resultado", which opens a new sheet for them. The sheet is handed everything it needs
/// (invoices, queue entries, patient, age) from the selected rows; a saved sheet resets the bench.
/// Shown modally from the main window and its panel; `mesaabierta` is 1 while it is loaded.
class Form3view : public tav::forms::Form {
    Q_OBJECT
public:
    Form3view();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void TreeView1_Click();
    void TreeView1_KeyPress(int& keyAscii);
    void Command4_Click();
    void Combo1_Click();
    void Combo1_KeyPress(int& keyAscii);
    void Command5_Click();
    void Command6_Click();

    /// Rebuilds the tree in the view the option buttons choose.
    void llenararbol();

    /// How many grouping nodes lead the tree (exam types and exams, or patients).
    int segundoniveltree = 0;

    /// The rows put together for the next sheet, in the order they were added. `Grid1` and `List1`
    /// only show it.
    const mesatrabajo::Seleccion& seleccion() const { return seleccion_; }
    /// The template chosen in `Combo1`; Ninguna while none is.
    plantillas::Plantilla plantillaelegida() const;

    QLabel* Label1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command3;
    QPushButton* Command1;
    QPushButton* Command2;
    QTreeWidget* TreeView1;

    QFrame* Frame1;
    QLabel* Label3;
    QLabel* Label8;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* Label9;
    QLabel* Label5;
    QLabel* Label11;
    QLabel* Label12;
    QPushButton* Command4;
    QPushButton* Command5;

    tav::widgets::FlexGrid* Grid1;
    QListWidget* List1;
    QLabel* Label10;
    QComboBox* Combo1;
    QPushButton* Command6;
    QLabel* Image1;
    /// The sample picture of each template the bench offers, at the position of its code.
    QList<QPixmap> ImageList1;

private:
    void limpiardetalle(bool conFactura);
    // Shows the selection: its rows in Grid1 (one empty row after them), its invoices in List1.
    void mostrarseleccion();
    void encabezados();
    void contraer(bool expandir);
    // Removes the added queue row `fila` of `paciente` from the tree.
    void quitarfila(QTreeWidgetItem* fila, qint64 paciente);

    mesatrabajo::Seleccion seleccion_;
    /// The queue row the detail shows, when one is.
    std::optional<mesatrabajo::Detalle> mostrado_;
    /// The tree's nodes in the order they were added; the grouping nodes first.
    QList<QTreeWidgetItem*> nodos_;
};
