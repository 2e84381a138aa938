#pragma once

#include "masterdata/interfaces.h"
#include "platform/forms/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Seleccion de Criterios": the pending insurer receivables `DataReport17` of one insurer or all
/// ("Por Seguro"), or the pending receivables by patient `DataReport24` of the patient picked in the
/// patient search or of every patient ("Por paciente"). Showing a report closes the window.
class Form33 : public tav::forms::Form, public LlamadorPaciente {
    Q_OBJECT
public:
    Form33();

    void Form_Load() override;
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    /// The patient search's pick: its code into `baba`, its name and surname into `Text1`.
    void recibirpaciente(const PacienteElegido& paciente) override;

    /// The code of the patient chosen for the report by patient; 0 until one is picked.
    qint64 baba = 0;

    QGroupBox* filtro;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label1;
    QComboBox* Combo1;
    QLineEdit* Text1;
    QPushButton* Command2;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    /// By insurer (the box on) or by patient (the patient box and its search on).
    void porseguro(bool seguro);
};
