/*
 * Shows one patient's invoice lines in a sortable grid and reopens the stored sheet of a clicked
 * line. mostrarhistorial is the entry point: it stores the patient code in the form's shared
 * State, fills the name, sex, age and address labels, lists the rows from listados::historia and
 * only then shows the window modally. columnas() is the single source of the nine columns, used
 * for emptying, configuring and listing alike. The print-count value of each row decides whether
 * it is marked as never printed. The radio buttons only re-sort rows already listed, and Salir
 * resets the stored patient to 0 before unloading.
 */
#include "storedresults/fhistorial.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using tav::widgets::SortMode;

namespace {

// A width of 0 hides a column: here the exam code, the print count, the patient code and the Id.
QList<rejillalistado::Columna> columnas() {
    return {{QStringLiteral("FACTURA"), 1000},  {QStringLiteral("FECHA"), 1500},
            {QStringLiteral("COD EXAMEN"), 0},  {QStringLiteral("EXAMEN"), 4000},
            {QStringLiteral("TECNICO"), 2000},  {QStringLiteral("FECHA RESULTADO"), 1500},
            {QStringLiteral("IMPRESIONES"), 0}, {QStringLiteral("cod paciente"), 0},
            {QStringLiteral("Id"), 0}};
}

} // namespace

FHistorial::FHistorial() {
    setWindowTitle(QStringLiteral("Historial del paciente"));
    resizeTwips(13500, 8400);

    auto* raiz = new QVBoxLayout(this);
    Label8 = make<QLabel>(QStringLiteral("Label8"));
    ponertitulo(Label8, QStringLiteral("Historial de Examenes x Paciente de Resultados"), 14);
    raiz->addWidget(Label8);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Paciente:"));
    Label9 = makeLabel(QStringLiteral("Label9"));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Sexo:"));
    Label3 = makeLabel(QStringLiteral("Label3"));
    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Edad:"));
    Label7 = makeLabel(QStringLiteral("Label7"));
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Direccion:"));
    Label5 = makeLabel(QStringLiteral("Label5"));
    auto* datos = new QGridLayout;
    // Title and value pairs, one per grid row, placed in rows 0 to 3.
    const std::pair<QLabel*, QLabel*> filas[] = {
        {Label1, Label9}, {Label2, Label3}, {Label6, Label7}, {Label4, Label5}};
    int f = 0;
    for (const auto& [titulo, valor] : filas) {
        datos->addWidget(titulo, f, 0);
        datos->addWidget(valor, f++, 1);
    }
    // The value column takes all spare width, so long names and addresses stay on one line where
    // they fit.
    datos->setColumnStretch(1, 1);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Ordenamiento"));
    auto* orden = new QVBoxLayout(Frame1);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Por fecha"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Por Examen"));
    Option3 = make<QRadioButton>(QStringLiteral("Option3"), Frame1);
    Option3->setText(QStringLiteral("Por Factura"));
    for (QRadioButton* o : {Option1, Option2, Option3})
        orden->addWidget(o);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(datos, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Frame1);
    derecha->addStretch(1);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Salir"), nullptr, derecha);
    arriba->addLayout(derecha);
    raiz->addLayout(arriba);

    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    raiz->addWidget(Grid1, 1);

    on(Option1, &QRadioButton::clicked, &FHistorial::Option1_Click);
    on(Option2, &QRadioButton::clicked, &FHistorial::Option2_Click);
    on(Option3, &QRadioButton::clicked, &FHistorial::Option3_Click);
    on(Command1, &QPushButton::clicked, &FHistorial::Command1_Click);
    on(Grid1, &tav::widgets::FlexGrid::click, &FHistorial::Grid1_Click);
}

void FHistorial::Form_Load() {
    // Date order is the default choice. The grid is only emptied to its header here; rows arrive
    // when mostrarhistorial calls listar.
    Option1->setChecked(true);
    rejillalistado::vaciar(*Grid1, columnas());
}

void FHistorial::configurargrid() {
    rejillalistado::configurar(*Grid1, columnas());
}

void FHistorial::limpia() {
    for (QLabel* l : {Label3, Label7, Label5})
        l->clear();
    // State outlives unloads, so the patient code has to be reset explicitly.
    tav::forms::state<FHistorial>().Cpaciente = 0;
    factura_ = 0;
}

void FHistorial::mostrarhistorial(const PacienteHistorial& paciente) {
    // This must be set before listar, because listar reads the patient code from State.
    tav::forms::state<FHistorial>().Cpaciente = paciente.Cpaciente;
    Label9->setText(paciente.Label9);
    Label3->setText(paciente.Label3);
    Label7->setText(paciente.Label7);
    Label5->setText(paciente.Label5);
    // Listing happens before the modal show, so the rows are already there when the window
    // appears.
    listar();
    showModal();
}

void FHistorial::listar() {
    rejillalistado::vaciar(*Grid1, columnas());
    // The grid is emptied first so no row from an earlier patient stays behind.
    rejillalistado::listar(*Grid1, columnas(), listados::historia(tav::forms::state<FHistorial>().Cpaciente),
                           [](const QVariantList& valores) {
                               // A print count above 0 marks the row Impresa. A count of 0, or a
                               // value that does not convert to a number (toLongLong gives 0),
                               // marks it Nunca.
                               return valores.value(listados::kHistoriaImpresiones).toLongLong() > 0
                                          ? listados::Impresion::Impresa
                                          : listados::Impresion::Nunca;
                           });
}

void FHistorial::Option1_Click() {
    // The invoice dates sort as dates, the latest first.
    Grid1->sort(1, SortMode::DateDescending);
}

void FHistorial::Option2_Click() {
    // Column 3 is EXAMEN, sorted as text from A to Z.
    Grid1->sort(3, SortMode::TextAscending);
}

void FHistorial::Option3_Click() {
    // Column 0 is FACTURA, compared as numbers so that, for example, 120 sorts above 95, highest
    // first.
    Grid1->sort(0, SortMode::NumericDescending);
}

void FHistorial::Command1_Click() {
    // Forgets the patient so the next opening starts without one.
    tav::forms::state<FHistorial>().Cpaciente = 0;
    unload();
}

void FHistorial::Grid1_Click() {
    // Row 0 is the heading. A click on it, or with no current row, opens nothing.
    const int fila = Grid1->row();
    if (fila < 1)
        return;
    // The keys as the listing read them: they move with the row when the list is sorted.
    factura_ = Grid1->rowValue(fila, listados::kHistoriaFactura).toLongLong();
    const QString fecha = listados::texto(Grid1->rowValue(fila, listados::kHistoriaFecha));
    // An id of 0 means no stored sheet: hojaguardada is not asked and nullopt is passed on.
    // idformatoactual still takes the 0.
    const qint64 id = Grid1->rowValue(fila, listados::kHistoriaHoja).toLongLong();
    idformatoactual = id;
    // The patient name comes from the label set by mostrarhistorial, and menusformatos is off.
    resultados::abrirformatoguardado(factura_, id > 0 ? resultados::hojaguardada(id) : std::nullopt,
                                     Label9->text(), fecha, {.menusformatos = false});
}
