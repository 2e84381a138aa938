/*
 * Lets the user pick either an insurer or a patient and previews the matching receivables report.
 * The radio buttons switch which controls are enabled, through porseguro. The search button opens
 * the patient search with this window as caller, and the pick comes back through recibirpaciente
 * into baba and Text1. Mostrar hands the insurer case to listaseguros::mostrar and closes only if
 * that succeeds; the patient case always closes. Cancelar restores insurer mode without reloading
 * the list.
 */
#include "billing/form33.h"

#include "billing/listaseguros.h"
#include "masterdata/fbuscarcliente.h"
#include "platform/data/recordset.h"
#include "platform/report/layout.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/sesion.h"
#include "shared/reportes/datareport17.h"
#include "shared/reportes/datareport24.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using tav::data::Filter;

Form33::Form33() {
    setWindowTitle(QString(27, QLatin1Char(' ')) + QStringLiteral("Seleccion de Criterios"));

    filtro = make<QGroupBox>(QStringLiteral("filtro"));
    filtro->setTitle(QStringLiteral("filtro"));
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), filtro);
    Option1->setText(QStringLiteral("Por Seguro"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), filtro);
    Option2->setText(QStringLiteral("Por paciente"));
    Label1 = make<QLabel>(QStringLiteral("Label1"), filtro);
    Label1->setText(QStringLiteral("Empresa  Aseguradora"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"), filtro);
    listaseguros::preparar(Combo1);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), filtro);
    Command2 = make<QPushButton>(QStringLiteral("Command2"), filtro);
    Command2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Mostrar Reporte"));
    Command3 = make<QPushButton>(QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Cancelar"));
    Command4 = make<QPushButton>(QStringLiteral("Command4"));
    Command4->setText(QStringLiteral("Salir"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);

    auto* criterios = new QGridLayout(filtro);
    criterios->addWidget(Option1, 0, 0);
    criterios->addWidget(Label1, 0, 1);
    criterios->addWidget(Combo1, 0, 2, 1, 2);
    criterios->addWidget(Option2, 1, 0);
    criterios->addWidget(Text1, 1, 1, 1, 2);
    criterios->addWidget(Command2, 1, 3);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    botones->addWidget(Command4);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(filtro);
    todo->addLayout(botones);

    on(Option1, &QRadioButton::clicked, &Form33::Option1_Click);
    on(Option2, &QRadioButton::clicked, &Form33::Option2_Click);
    on(Command1, &QPushButton::clicked, &Form33::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form33::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form33::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form33::Command4_Click);
}

// The two modes never both take input: by insurer only the combo is on, and by patient only the
// text box and its search button.
void Form33::porseguro(bool seguro) {
    Text1->setEnabled(!seguro);
    Command2->setEnabled(!seguro);
    Combo1->setEnabled(seguro);
}

// Each load starts in insurer mode with no patient, so a patient chosen on an earlier opening does
// not carry over.
void Form33::Form_Load() {
    Text1->clear();
    Option1->setChecked(true);
    porseguro(true);
    // Sets the search caller to CuentasPorCobrar, the same value Command2 passes when it opens the
    // search.
    llamadorbusqueda = llamadoresbusqueda::CuentasPorCobrar;
    baba = 0;
    // The insurer list is refilled on every load.
    listaseguros::llenar(Combo1, QStringLiteral("   "));
}

void Form33::Option1_Click() {
    porseguro(true);
}

void Form33::Option2_Click() {
    porseguro(false);
}

void Form33::Command2_Click() {
    FBuscarCliente::abrir(llamadoresbusqueda::CuentasPorCobrar);
}

void Form33::recibirpaciente(const PacienteElegido& paciente) {
    baba = paciente.codigo;
    Text1->setText(paciente.nombre + QLatin1Char(' ') + paciente.apellido);
}

void Form33::Command1_Click() {
    if (Option1->isChecked()) {
        // Closes only when listaseguros::mostrar returns true. On false the window stays open with
        // its choices intact.
        if (listaseguros::mostrar(Combo1, amb1().rsrcuentas, 17, tav::report::instance<DataReport17>()))
            unload();
        return;
    }
    tav::data::Recordset& cuentas = amb1().rscuentascliente_Grouping;
    // Closed before any narrowing, so the report reads the grouped rows under this choice.
    cuentas.close();
    // A name typed without the search leaves `baba` at 0, which names no patient.
    if (!Text1->text().isEmpty())
        cuentas.setFilter(Filter::equals(QStringLiteral("cod_paciente"), baba));
    // With an empty box no patient filter is set here, so the report covers every patient.
    listaseguros::mostrarreporte(27, tav::report::instance<DataReport24>());
    unload();
}

// Cancelar clears the patient and returns to insurer mode but leaves the combo's selection as it
// was.
void Form33::Command3_Click() {
    Text1->clear();
    baba = 0;
    Option1->setChecked(true);
    porseguro(true);
}

void Form33::Command4_Click() {
    unload();
}
