/*
 * Builds a small form that collects a patient's name, sex, age and a date, saves them with
 * hemograma::guardar and then previews DataReport16 modally before the form unloads. The name
 * cannot be typed: Enter in the name box opens the patient list, and the chosen patient's name
 * fills the box. The sex combo ignores keys, so its text is either a listed item or empty after
 * Cancelar. Form_Load picks the first sex and today's date. Imprimir saves the row, closes
 * amb1().rstempo, builds the report heading and only then shows the preview.
 */
#include "storedresults/datosimprimir.h"

#include "masterdata/interfaces.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport16.h"
#include "shared/titulo.h"
#include "storedresults/listaclientes.h"
#include "storedresults/reglas/hemograma.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

datosimprimir::datosimprimir() {
    setWindowTitle(QStringLiteral("Hemograma en Blanco"));

    auto* raiz = new QVBoxLayout(this);
    Label5 = make<QLabel>(QStringLiteral("Label5"));
    ponertitulo(Label5, QStringLiteral("Datos del Paciente a imprimir"), 12);
    raiz->addWidget(Label5);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Nombre:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Sexo:"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    // Its text can be emptied by "Cancelar", but only picked from the list.
    Combo1->setEditable(true);
    Combo1->lineEdit()->setReadOnly(true);
    Combo1->addItems({QStringLiteral("Masculino"), QStringLiteral("Femenino")});
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Edad:"));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Fecha:"));
    DTP = make<tav::widgets::DateBox>(QStringLiteral("DTP"));

    auto* datos = new QGridLayout;
    datos->addWidget(Label1, 0, 0);
    datos->addWidget(Text1, 0, 1, 1, 3);
    datos->addWidget(Label2, 1, 0);
    datos->addWidget(Combo1, 1, 1);
    datos->addWidget(Label3, 1, 2);
    datos->addWidget(Text2, 1, 3);
    datos->addWidget(Label4, 2, 0);
    datos->addWidget(DTP, 2, 1);
    raiz->addLayout(datos);

    auto* botones = new QHBoxLayout;
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Imprimir"), nullptr, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancelar"), nullptr, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), nullptr, botones);
    tav::widgets::marcarDescarte({Command2, Command3});
    raiz->addLayout(botones);

    onKeyPress(Text1, &datosimprimir::Text1_KeyPress);
    onKeyPress(Combo1, &datosimprimir::Combo1_KeyPress);
    on(Command1, &QPushButton::clicked, &datosimprimir::Command1_Click);
    on(Command2, &QPushButton::clicked, &datosimprimir::Command2_Click);
    on(Command3, &QPushButton::clicked, &datosimprimir::Command3_Click);
}

void datosimprimir::Form_Load() {
    Combo1->setCurrentIndex(0);
    DTP->setDate(tav::text::today());
}

// Every key is zeroed, so nothing is typed into the box. Only Enter (13) goes on to open the
// patient list. A cancelled list, or a code with no patient behind it, leaves the current name as
// it was.
void datosimprimir::Text1_KeyPress(int& KeyAscii) {
    const bool enter = KeyAscii == 13;
    KeyAscii = 0;
    if (!enter)
        return;
    const std::optional<qint64> codigo = listaclientes::pedir();
    if (!codigo)
        return;
    if (const std::optional<PacienteElegido> paciente = PacienteElegido::leer(*codigo))
        Text1->setText(paciente->nombreconcoma());
}

// Zeroing every key keeps the sex from being typed or changed from the keyboard. Together with the
// read-only edit line, the text can only come from the list or be emptied by Cancelar.
void datosimprimir::Combo1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

// Without a valid date in DTP the click does nothing. Otherwise the fields are saved exactly as
// they stand, including an empty name, age or sex.
void datosimprimir::Command1_Click() {
    const std::optional<QDate> fecha = DTP->fecha();
    if (!fecha)
        return;
    // The fields go in the order name, age, sex, date.
    hemograma::guardar({Text1->text(), Text2->text(), Combo1->currentText(), *fecha});
    tav::dialogs::msgbox(QStringLiteral("Imprimiendo Formato"));
    // The report reads the row just written.
    amb1().rstempo.close();
    // The heading is prepared with 16 before the report instance is previewed, so it is already in
    // place when the report is built.
    funciones::encabezadoreporte(16);
    tav::report::PreviewOptions opciones;
    // The preview is shown modally, and the form unloads after this call.
    opciones.showing = tav::report::Modal{};
    tav::report::preview(tav::report::instance<DataReport16>(), opciones);
    unload();
}

// Clears the name, age and sex text but keeps the date. Focus returns to the name box, ready for
// Enter.
void datosimprimir::Command2_Click() {
    Text1->clear();
    Text2->clear();
    Combo1->setEditText(QString());
    Text1->setFocus();
}

void datosimprimir::Command3_Click() {
    unload();
}
