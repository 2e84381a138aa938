/*
 * Lists invoice lines that were never printed, either for every patient or for one patient picked
 * through FBuscarCliente, and reopens a clicked line's stored sheet. Form_Load and every reopening
 * that is not refused bring the window back to the same start: Option2 checked, fields and State
 * cleared, the search caller set, the grid emptied, the "..." button disabled and the list
 * rebuilt. In one-patient mode, recibirpaciente stores the chosen patient's code in State, and
 * Buscar rebuilds the list with it. listar passes that code only while Option1 is checked, so
 * one-patient mode with nobody chosen lists for code 0.
 */
#include "storedresults/fimpresionresult.h"

#include "masterdata/fbuscarcliente.h"
#include "platform/widgets/flexgrid.h"
#include "results/abrirformatoguardado.h"
#include "shared/reglas/sesion.h"
#include "shared/titulo.h"
#include "storedresults/reglas/listados.h"
#include "storedresults/rejillalistado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A width of 0 hides COD PACIENTE and ID FORMATO, while their values stay readable from the row.
QList<rejillalistado::Columna> columnas() {
    return {{QStringLiteral("FACTURA"), 1000},         {QStringLiteral("FECHA"), 1500},
            {QStringLiteral("PACIENTE"), 3000},        {QStringLiteral("COD EXAMEN"), 500},
            {QStringLiteral("EXAMEN"), 3000},          {QStringLiteral("TECNICO"), 1500},
            {QStringLiteral("FECHA RESULTADO"), 1500}, {QStringLiteral("COD PACIENTE"), 0},
            {QStringLiteral("ID FORMATO"), 0}};
}

} // namespace

FImpresionResult::FImpresionResult() {
    setWindowTitle(QStringLiteral("Impresion de Resultados"));
    resizeTwips(14500, 8400);

    auto* raiz = new QVBoxLayout(this);
    Label8 = make<QLabel>(QStringLiteral("Label8"));
    ponertitulo(Label8, QStringLiteral("Impresion de Resultados"), 14);
    raiz->addWidget(Label8);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Paciente:"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    // The patient chosen through "...": nothing is typed in it.
    Text1->setReadOnly(true);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("..."));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Sexo:"));
    Label3 = makeLabel(QStringLiteral("Label3"));
    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Naciemiento:"));
    Label7 = makeLabel(QStringLiteral("Label7"));
    Label9 = makeLabel(QStringLiteral("Label9"), QStringLiteral("Telefono:"));
    Label11 = makeLabel(QStringLiteral("Label11"));
    Label10 = makeLabel(QStringLiteral("Label10"), QStringLiteral("Correo:"));
    Label12 = makeLabel(QStringLiteral("Label12"));
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Direccion:"));
    Label5 = makeLabel(QStringLiteral("Label5"));

    auto* datos = new QGridLayout;
    datos->addWidget(Label1, 0, 0);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(Text1, 1);
    nombre->addWidget(Command1);
    datos->addLayout(nombre, 0, 1, 1, 3);
    datos->addWidget(Label2, 1, 0);
    datos->addWidget(Label3, 1, 1);
    datos->addWidget(Label6, 1, 2);
    datos->addWidget(Label7, 1, 3);
    datos->addWidget(Label9, 2, 0);
    datos->addWidget(Label11, 2, 1);
    datos->addWidget(Label10, 2, 2);
    datos->addWidget(Label12, 2, 3);
    datos->addWidget(Label4, 3, 0);
    datos->addWidget(Label5, 3, 1, 1, 3);
    // Columns 1 and 3 hold the values and split the spare width equally.
    datos->setColumnStretch(1, 1);
    datos->setColumnStretch(3, 1);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    auto* modos = new QVBoxLayout(Frame1);
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Todos los pacientes"));
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Por Paciente"));
    modos->addWidget(Option2);
    modos->addWidget(Option1);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(datos, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Frame1);
    derecha->addStretch(1);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Buscar"), nullptr, derecha);
    arriba->addLayout(derecha);
    raiz->addLayout(arriba);

    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    raiz->addWidget(Grid1, 1);

    on(Option1, &QRadioButton::clicked, &FImpresionResult::Option1_Click);
    on(Option2, &QRadioButton::clicked, &FImpresionResult::Option2_Click);
    on(Command1, &QPushButton::clicked, &FImpresionResult::Command1_Click);
    on(Command3, &QPushButton::clicked, &FImpresionResult::Command3_Click);
    onKeyPress(Text1, &FImpresionResult::Text1_KeyPress);
    on(Grid1, &tav::widgets::FlexGrid::click, &FImpresionResult::Grid1_Click);
}

void FImpresionResult::Form_Load() {
    Option2->setChecked(true);
    limpia();
    // Marks this window as the search caller, with the same value Command1 passes to
    // FBuscarCliente::abrir.
    llamadorbusqueda = llamadoresbusqueda::ImpresionResultados;
    vaciar();
    // In all-patients mode no patient is needed, so the search button stays off.
    Command1->setEnabled(false);
    listar();
}

void FImpresionResult::configurargrid() {
    rejillalistado::configurar(*Grid1, columnas());
}

void FImpresionResult::limpia() {
    Text1->clear();
    for (QLabel* l : {Label3, Label7, Label5, Label11, Label12})
        l->clear();
    tav::forms::state<FImpresionResult>().Cpaciente = 0;
    factura_ = 0;
}

void FImpresionResult::vaciar() {
    rejillalistado::vaciar(*Grid1, columnas());
}

void FImpresionResult::listar() {
    // nullopt asks for every patient's pending lines, and a value asks for that code's lines
    // alone.
    const std::optional<qint64> paciente =
        Option1->isChecked() ? std::optional<qint64>(tav::forms::state<FImpresionResult>().Cpaciente)
                             : std::nullopt;
    // Every line listed here was never printed.
    rejillalistado::listar(*Grid1, columnas(), listados::pendientes(paciente),
                           [](const QVariantList&) { return listados::Impresion::Nunca; });
}

// Entering one-patient mode enables the search, forgets any earlier patient and empties the grid.
// Nothing is listed until Buscar.
void FImpresionResult::Option1_Click() {
    Command1->setEnabled(true);
    limpia();
    vaciar();
}

// Clears the patient but leaves the grid as it is; the all-patients list is rebuilt only by
// Buscar.
void FImpresionResult::Option2_Click() {
    limpia();
    Command1->setEnabled(false);
}

void FImpresionResult::Command1_Click() {
    FBuscarCliente::abrir(llamadoresbusqueda::ImpresionResultados);
}

void FImpresionResult::Command3_Click() {
    // Empties first so rebuilding never stacks new rows on old ones.
    vaciar();
    listar();
}

void FImpresionResult::Text1_KeyPress(int& KeyAscii) {
    // Swallows every key, on top of the box being read-only.
    KeyAscii = 0;
}

// Fills the name, sex, address and birth date. The phone and mail labels keep what they held. The
// grid is not refreshed here; Buscar lists for the stored code.
void FImpresionResult::recibirpaciente(const PacienteElegido& paciente) {
    Text1->setText(paciente.nombreconcoma());
    Label3->setText(paciente.sexo);
    Label5->setText(paciente.direccion);
    Label7->setText(paciente.fechatexto());
    tav::forms::state<FImpresionResult>().Cpaciente = paciente.codigo;
}

void FImpresionResult::Grid1_Click() {
    const int fila = Grid1->row();
    // Row 0 is the heading. A click on it, or with no current row, does nothing.
    if (fila < 1)
        return;
    factura_ = Grid1->rowValue(fila, listados::kPendienteFactura).toLongLong();
    fecha_ = listados::texto(Grid1->rowValue(fila, listados::kPendienteFecha));
    const qint64 paciente = Grid1->rowValue(fila, listados::kPendientePaciente).toLongLong();
    const qint64 id = Grid1->rowValue(fila, listados::kPendienteHoja).toLongLong();
    // factura_, fecha_ and idformatoactual are set before the card lookup, so they hold the
    // clicked row even if no card is found.
    idformatoactual = id;
    // The card is read by the row's patient code. Without a card, the labels stay as they were and
    // the sheet is not opened.
    const std::optional<listados::Ficha> ficha = listados::ficha(paciente);
    if (!ficha)
        return;
    Label3->setText(ficha->sexo);
    Label7->setText(ficha->nacimiento);
    Label5->setText(ficha->direccion);
    Label11->setText(ficha->telefonos);
    Label12->setText(ficha->correo);
    Text1->setText(ficha->nombre);
    // The name passed on is the card's name, just placed in Text1.
    const resultados::Reapertura r =
        resultados::abrirformatoguardado(factura_, id > 0 ? resultados::hojaguardada(id) : std::nullopt,
                                         Text1->text(), fecha_, {.menusformatos = false});
    // A refused reopening keeps the clicked patient's data on screen and the list unchanged.
    if (r == resultados::Reapertura::Rechazada)
        return;
    // Back to every patient's pending lines: what was printed meanwhile has left the list.
    Option2->setChecked(true);
    limpia();
    // The same reset steps as Form_Load, in the same order.
    llamadorbusqueda = llamadoresbusqueda::ImpresionResultados;
    vaciar();
    Command1->setEnabled(false);
    listar();
}
