#pragma once

#include "platform/data/db.h"
#include "platform/forms/form.h"

#include <optional>

class QLabel;
class QMenu;
class QMenuBar;
class QAction;

namespace tav::widgets {
class FlexGrid;
}

/// "Facturas Pendientes de Diagnosticar.": the entry of the older pending path. Lists the invoices
/// with work left (not voided, not evaluated, a unit not decremented or a line not evaluated), read a
/// page at a time and read again at the 15-second tick when anything was written to the database
/// since, at this desk or another, with today's date and a running clock. A click on an invoice puts
/// its lines not yet evaluated on the work queue (when it has no queue row) and opens the supply
/// decrement `Form18` for it; "Llenar formatos de Resultados" opens the stored-format list `Form27`
/// with the invoices that have queue rows. Shown modally from the menu "Inventario".
class Form17 : public tav::forms::Form {
    Q_OBJECT
public:
    Form17();

    void Form_Load() override;

    /// Reads the list again from the database: the clerk stays on the same invoice, with the same
    /// invoices in view.
    void sincronia();

    void Timer1_Timer();
    void Timer2_Timer();
    void Grid1_Click();
    void llenar_Click();
    void cerrses_Click();
    void slir_Click();

    QMenuBar* MenuBar;
    QMenu* archivo;
    QAction* cerrses;
    QAction* slir;
    QMenu* formatos;
    QAction* llenar;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    tav::widgets::FlexGrid* Grid1;
    tav::forms::Timer* Timer1;
    tav::forms::Timer* Timer2;

private:
    void reconstruir(const tav::data::ChangeStamp& leido);

    /// The database's stamp when the list was read.
    std::optional<tav::data::ChangeStamp> leido_;
};
