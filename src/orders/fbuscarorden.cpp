/*
 * Searches pending orders, either by the number typed in `Textb` or by the date range in `DT1` and
 * `DT2`. Each listing first resets `Grid1` to its header through `encabezar()` and then loads a
 * paged row source through `listar()`; when that finds nothing, the number search and the date
 * search fall back to every pending order. What the search hands over lives in
 * `tav::forms::state<FbuscarOrden>()`, not in the form, so it survives `unload()`. `buscarorden()`
 * marks the state as importing before the modal show, and `Grid1_Click()` stores the clicked order
 * and its patient there and unloads. `explorar()` clears the state, so clicks only browse.
 */
#include "orders/fbuscarorden.h"

#include "orders/reglas/pendientes.h"
#include "platform/data/pagedrows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/text/number.h"
#include "platform/widgets/flexgrid.h"

#include "platform/widgets/datebox.h"
#include "shell/rangofechas.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using tav::data::PagedRows;
using tav::widgets::FlexGrid;
using tav::widgets::SortMode;

FbuscarOrden::FbuscarOrden() {
    setWindowTitle(QStringLiteral("Buscar Orden..."));

    Label5 = make<QLabel>(QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Busqueda de Ordenes"));

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Opciones"));
    auto* opciones = new QGridLayout(Frame1);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Por # de Orden"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Por Fecha"));
    Label1 = make<QLabel>(QStringLiteral("Label1"), Frame1);
    Label1->setText(QStringLiteral("# Orden:"));
    Textb = make<QLineEdit>(QStringLiteral("Textb"), Frame1);
    Label3 = make<QLabel>(QStringLiteral("Label3"), Frame1);
    Label3->setText(QStringLiteral("Desde:"));
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"), Frame1);
    Label4 = make<QLabel>(QStringLiteral("Label4"), Frame1);
    Label4->setText(QStringLiteral("Hasta:"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"), Frame1);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Buscar"), Frame1);
    opciones->addWidget(Option1, 0, 0);
    opciones->addWidget(Label1, 0, 1);
    opciones->addWidget(Textb, 0, 2);
    opciones->addWidget(Option2, 1, 0);
    opciones->addWidget(Label3, 1, 1);
    opciones->addWidget(DT1, 1, 2);
    opciones->addWidget(Label4, 1, 3);
    opciones->addWidget(DT2, 1, 4);
    opciones->addWidget(Command1, 1, 5);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Ordenamiento"));
    auto* orden = new QHBoxLayout(Frame2);
    Option3 = make<QRadioButton>(QStringLiteral("Option3"), Frame2);
    Option3->setText(QStringLiteral("No. Orden"));
    Option4 = make<QRadioButton>(QStringLiteral("Option4"), Frame2);
    Option4->setText(QStringLiteral("Por Cliente"));
    Option5 = make<QRadioButton>(QStringLiteral("Option5"), Frame2);
    Option5->setText(QStringLiteral("Por Fecha"));
    orden->addWidget(Option3);
    orden->addWidget(Option4);
    orden->addWidget(Option5);

    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setCols(4);
    // Four columns, with the first one fixed. The fourth gets width 0 in `encabezar()`.
    Grid1->setFixedCols(1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label5);
    raiz->addWidget(Frame1);
    raiz->addWidget(Frame2);
    raiz->addWidget(Grid1);
    resizeTwips(7400, 7000);

    on(Option1, &QRadioButton::clicked, &FbuscarOrden::Option1_Click);
    on(Option2, &QRadioButton::clicked, &FbuscarOrden::Option2_Click);
    on(Textb, &QLineEdit::textChanged, &FbuscarOrden::Textb_Change);
    on(Command1, &QPushButton::clicked, &FbuscarOrden::Command1_Click);
    on(Option3, &QRadioButton::clicked, &FbuscarOrden::Option3_Click);
    on(Option4, &QRadioButton::clicked, &FbuscarOrden::Option4_Click);
    on(Option5, &QRadioButton::clicked, &FbuscarOrden::Option5_Click);
    on(Grid1, &FlexGrid::click, &FbuscarOrden::Grid1_Click);
}

void FbuscarOrden::Form_Load() {
    // Checking `Option1` here does not run `Option1_Click()`, so the states it would set are set
    // directly. Only the box's background and focus are not set.
    Option1->setChecked(true);
    Command1->setEnabled(false);
    DT1->setDate(tav::text::today());
    DT2->setDate(tav::text::today());
    DT1->setEnabled(false);
    DT2->setEnabled(false);
    // The spaces inside the header texts place them within their columns.
    encabezar(QStringLiteral("ORDEN   "), QStringLiteral("          FECHA"), QStringLiteral("     CLIENTE"));
    if (!listar(std::make_unique<PagedRows>(pendientes::todas(), pendientes::pornecesidad())))
        tav::dialogs::msgbox(QStringLiteral("No hay ordenes pendientes"));
}

void FbuscarOrden::encabezar(const QString& orden, const QString& fecha, const QString& cliente) {
    // Cutting the grid to one row leaves only the header, so a failed `listar()` shows an empty
    // list.
    Grid1->setRows(1);
    Grid1->setColWidth(0, 1200);
    Grid1->setColWidth(1, 2000);
    Grid1->setColWidth(2, 3000);
    // Width 0 for column 3.
    Grid1->setColWidth(3, 0);
    Grid1->setTextMatrix(0, 0, orden);
    Grid1->setTextMatrix(0, 1, fecha);
    Grid1->setTextMatrix(0, 2, cliente);
}

bool FbuscarOrden::listar(std::unique_ptr<PagedRows> filas) {
    if (filas->count() == 0)
        return false;
    // Rows are keyed by `pendientes::kNumero`, which `rowKey()` returns in `Grid1_Click()`.
    Grid1->setPagedRows(
        std::move(filas), 0, [](const QVariant& v) { return v.toString(); }, pendientes::kNumero);
    // As after the list was filled row by row: the last order is current.
    Grid1->setRow(Grid1->rows() - 1);
    return true;
}

void FbuscarOrden::listartodas() {
    listar(std::make_unique<PagedRows>(pendientes::todas(), pendientes::pornecesidad()));
}

void FbuscarOrden::Option1_Click() {
    Command1->setEnabled(false);
    DT1->setEnabled(false);
    DT2->setEnabled(false);
    Textb->setEnabled(true);
    // White background while the box is enabled. `Option2_Click()` removes the style again.
    Textb->setStyleSheet(QStringLiteral("background: #ffffff;"));
    Textb->setFocus();
}

void FbuscarOrden::Option2_Click() {
    Command1->setEnabled(true);
    DT1->setEnabled(true);
    DT2->setEnabled(true);
    // Clearing a box that holds text emits `textChanged`, so `Textb_Change()` runs and lists again
    // using the empty text.
    Textb->clear();
    Textb->setEnabled(false);
    Textb->setStyleSheet({});
}

void FbuscarOrden::Textb_Change() {
    encabezar(QStringLiteral("ORDEN   "), QStringLiteral("  FECHA"), QStringLiteral("  CLIENTE"));
    // The typed text read as an integer, e.g. "12" gives 12.
    const qint64 numero = tav::text::valInt(Textb->text());
    // A number no pending order begins with lists them all, without a message.
    if (!listar(std::make_unique<PagedRows>(pendientes::pornumero(numero), pendientes::pornecesidad())))
        listartodas();
}

void FbuscarOrden::Command1_Click() {
    // When the dates are refused, no range comes back and the list is left as it was.
    const std::optional<rangofechas::Rango> rango =
        rangofechas::leer(DT1, DT2, "Laprimera fecha no puede ser mayor que la segunda");
    if (!rango)
        return;
    const QDate desde = rango->desde;
    const QDate hasta = rango->hasta;
    encabezar(QStringLiteral("COTIZACION"), QStringLiteral("    FECHA"), QStringLiteral("  CLIENTE"));
    // A listed range ends here. An empty range shows the message and then every pending order.
    if (listar(std::make_unique<PagedRows>(pendientes::porfechas(desde, hasta), pendientes::pornecesidad())))
        return;
    tav::dialogs::msgbox(QStringLiteral("no hay ordenes para esa fecha"));
    listartodas();
}

void FbuscarOrden::Option3_Click() {
    Grid1->sort(0, SortMode::NumericDescending);
}

void FbuscarOrden::Option4_Click() {
    // A list holding only its header is left alone. After sorting, the first order row becomes
    // current.
    if (Grid1->rows() <= 1)
        return;
    Grid1->sort(2, SortMode::TextAscendingNoCase);
    Grid1->setRow(1);
}

void FbuscarOrden::Option5_Click() {
    Grid1->sort(1, SortMode::DateAscending);
}

void FbuscarOrden::Grid1_Click() {
    const int fila = Grid1->row();
    // The header row and any row outside the list are ignored.
    if (fila < 1 || fila >= Grid1->rows())
        return;
    // The order and its patient as the listing read them: they move with the row when it is sorted.
    const std::optional<qint64> orden = Grid1->rowKey(fila);
    if (!orden)
        return;
    // The state sits outside the form, so what is written here is still readable after `unload()`.
    State& estado = tav::forms::state<FbuscarOrden>();
    // Opened from the menu the search only browses.
    if (!estado.importando)
        return;
    // The patient code comes from the row's `pendientes::kPaciente` value, read as an integer.
    estado.elegida = OrdenElegida{*orden, Grid1->rowValue(fila, pendientes::kPaciente).toLongLong()};
    unload();
}

void FbuscarOrden::explorar() {
    // Resetting clears `importando` and any earlier pick before the modal show.
    tav::forms::state<FbuscarOrden>() = {};
    showModal();
}

std::optional<OrdenElegida> FbuscarOrden::buscarorden() {
    State& estado = tav::forms::state<FbuscarOrden>();
    // Set before the show so that `Grid1_Click()` sees it is importing.
    estado = {.importando = true, .elegida = std::nullopt};
    showModal();
    // The search may be gone by now: only its kept state is read.
    State& despues = tav::forms::state<FbuscarOrden>();
    std::optional<OrdenElegida> elegida = despues.elegida;
    // Reset after reading, so a later menu opening neither imports nor finds a stale pick.
    despues = {};
    return elegida;
}
