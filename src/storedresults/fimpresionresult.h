#pragma once

#include "masterdata/interfaces.h"
#include "platform/forms/form.h"

#include <QtGlobal>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tav::widgets {
class FlexGrid;
}

/// "Impresion de Resultados": the evaluated invoice lines never printed, of every patient or of one
/// chosen through the patient search. A click on a line reopens its stored sheet read-only for
/// printing, then lists every patient's pending lines afresh, so printed lines leave the list.
class FImpresionResult : public tav::forms::Form, public LlamadorPaciente {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        /// The patient chosen for the one-patient listing; 0 for none.
        qint64 Cpaciente = 0;
    };

    FImpresionResult();

    void Form_Load() override;

    /// Lays the list's header out: nine columns, the patient code and the sheet id hidden.
    void configurargrid();
    /// Empties the patient's fields and forgets the chosen patient and the last clicked line.
    void limpia();

    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command3_Click();
    void Text1_KeyPress(int& KeyAscii);
    void Grid1_Click();

    void recibirpaciente(const PacienteElegido& paciente) override;

    QLabel* Label8;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label9;
    QLabel* Label11;
    QLabel* Label10;
    QLabel* Label12;
    QLabel* Label4;
    QLabel* Label5;
    QGroupBox* Frame1;
    QRadioButton* Option2;
    QRadioButton* Option1;
    QPushButton* Command3;
    tav::widgets::FlexGrid* Grid1;

private:
    /// Lists the pending lines of the mode chosen; says so when there are none.
    void listar();
    /// Empties the list to its header and one empty row.
    void vaciar();

    qint64 factura_ = 0;
    QString fecha_;
};
