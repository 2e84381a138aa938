#pragma once

#include "platform/forms/form.h"
#include "shared/reglas/llenado.h"

#include <QList>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Manejo de Trabajos ": deducts from stock the supplies of the queued exams of one invoice. Lists
/// the invoice's units still to decrement; the supplies of the chosen one appear with their proposed
/// quantities, which the user may retype; "Guardar Registros" checks every supply against its stock
/// before anything is written, then logs the decrement, lowers the stocks, marks the unit and, for the
/// invoice's last unit, the invoice. Opened modally by the pending-invoice list `Form17`.
class Form18 : public tav::forms::Form {
    Q_OBJECT
public:
    Form18();

    /// Shows the decrement for invoice `factura` (its patient and date as the list shows them), with
    /// its units still to decrement, and returns once it has closed.
    static void abrir(qint64 factura, const QString& paciente, const QString& fecha);
    /// Fills the window for invoice `factura` without showing it.
    void cargar(qint64 factura, const QString& paciente, const QString& fecha);

    void Form_Load() override;
    void List1_Click();
    void Grid2_Click();
    void Grid2_KeyPress(int& keyAscii);
    void Command2_Click();
    void Command3_Click();

    /// The invoice shown; 0 before one is.
    qint64 factura() const { return factura_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label14;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label4;
    QListWidget* List1;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label5;
    tav::widgets::FlexGrid* Grid2;
    QLineEdit* Text1;
    QGroupBox* Frame1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    /// Lists the invoice's units still to decrement.
    void llenarpendientes();

    qint64 factura_ = 0;
    QList<funciones::UnidadCola> unidades_;
    /// The unit chosen in List1.
    std::optional<funciones::UnidadCola> elegida_;
    /// True while the last click in Grid2 fell on a quantity.
    bool editando_ = false;
};
