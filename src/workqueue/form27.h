#pragma once

#include "platform/forms/form.h"
#include "results/reglas/hoja.h"
#include "shared/reglas/llenado.h"

#include <QList>

class QGroupBox;
class QLabel;
class QListView;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Formatos de Impresion": the result filling of the older pending path. Lists the invoices with
/// queue rows (a page at a time); for the chosen one it shows the patient, the invoice's queue units
/// (`Grid1`) and its stored sheets (`Grid2`). Units gathered into the filling list (`Grid3`) with ">"
/// go on a new sheet through the template chooser `Form24` ("Llenar Resultado"); `Command6` takes a
/// unit off the queue without a sheet; a click on a stored sheet reopens it read-only. Opened
/// modally by the pending-invoice list `Form17`.
class Form27 : public tav::forms::Form {
    Q_OBJECT
public:
    Form27();

    /// Lists the invoices that have queue rows, shows the window modally and returns once it has
    /// closed.
    static void abrir();

    void Form_Load() override;
    void List1_Click();
    void Grid1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command6_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();
    void Grid2_Click();

    /// The invoice chosen; 0 before one is.
    qint64 factura() const { return factura_; }
    /// The filling list, in order.
    const QList<funciones::UnidadCola>& llenado() const { return llenado_; }

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label4;
    QListView* List1;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command6;
    tav::widgets::FlexGrid* Grid3;
    QLabel* Label1;
    tav::widgets::FlexGrid* Grid2;
    QGroupBox* Frame1;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command3;

private:
    /// Empties the filling list and disables "Llenar Resultado".
    void limpialista();
    /// Shows `unidades` in Grid1 under the queue's column names, the first unit current.
    void mostrarunidades(const QList<funciones::UnidadCola>& unidades);
    /// Shows the filling list in Grid3.
    void mostrarllenado();
    /// Lists the invoice's stored sheets in Grid2.
    void llenarformatos();
    /// Reopens stored sheet `formato` of the invoice read-only.
    void reabrir(const resultados::HojaListada& formato);

    qint64 factura_ = 0;
    QList<funciones::UnidadCola> unidades_;
    QList<funciones::UnidadCola> llenado_;
    QList<resultados::HojaListada> formatos_;
};
