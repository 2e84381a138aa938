#pragma once

#include "masterdata/interfaces.h"
#include "platform/forms/form.h"

#include <QtGlobal>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Historial del paciente": every evaluated invoice line of one patient, those never printed
/// highlighted, sortable by date, exam or invoice. A click on a line reopens its stored sheet
/// read-only for viewing and printing. The patients window's "Estado" opens it.
class FHistorial : public tav::forms::Form, public HistorialPaciente {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        /// The patient whose history is listed.
        qint64 Cpaciente = 0;
    };

    FHistorial();

    void Form_Load() override;

    /// Lays the list's header out: nine columns, the exam code, print mark, patient code and sheet
    /// id hidden.
    void configurargrid();
    /// Empties the sex, age and address and forgets the patient and the last clicked line.
    void limpia();

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Command1_Click();
    void Grid1_Click();

    /// Sets `Cpaciente`, then the patient's labels, lists the history and shows the window modally.
    void mostrarhistorial(const PacienteHistorial& paciente) override;

    QLabel* Label8;
    QLabel* Label1;
    QLabel* Label9;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label4;
    QLabel* Label5;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QPushButton* Command1;
    tav::widgets::FlexGrid* Grid1;

private:
    /// Lists the patient's evaluated lines; says so when there are none.
    void listar();

    qint64 factura_ = 0;
};
