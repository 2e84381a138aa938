/*
 * Cancels pending orders in bulk. `Grid1` is filled with every pending order through a paged row
 * source. A `DosListas` moves rows between `Grid1` and `Grid2` and keeps their count in
 * `txttotal`. After a Yes, "Elimiar" passes the keys of the chosen rows to `pendientes::cancelar`
 * with today's date and the session user. Both lists are then rebuilt through `CANCELA()`. The
 * sort options reorder only `Grid1`.
 */
#include "orders/fanularorden.h"

#include "orders/reglas/pendientes.h"
#include "platform/data/pagedrows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/sesion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using tav::widgets::FlexGrid;
using tav::widgets::SortMode;

namespace {

// Header of the source list, passed to `DosListas` as `formatoOrigen`; its three pipe-separated
// headings match the three listed columns.
const QString kFormato = QStringLiteral("NUMERO|FECHA        |              CLIENTE                ");

} // namespace

FanularOrden::FanularOrden() {
    setWindowTitle(QStringLiteral("Cancelar Ordenes..."));

    Label4 = make<QLabel>(QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Cancelar Ordenes"));
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("TODAS LAS ORDENES"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("ORDENES A CANCELAR"));
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));

    auto* mover = new QVBoxLayout;
    mover->addStretch();
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral(">"), this, mover);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("<"), this, mover);
    mover->addStretch();

    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("TOTAL:"));
    txttotal = make<QLineEdit>(QStringLiteral("txttotal"));
    // Typing is discarded; read-only also keeps Delete and pasting out, so the total stays true.
    txttotal->setReadOnly(true);

    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Ordenar"));
    auto* orden = new QHBoxLayout(Frame2);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame2);
    Option1->setText(QStringLiteral("# Cotizacion"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame2);
    Option2->setText(QStringLiteral("Cliente"));
    Option3 = make<QRadioButton>(QStringLiteral("Option3"), Frame2);
    Option3->setText(QStringLiteral("Fecha"));
    orden->addWidget(Option1);
    orden->addWidget(Option2);
    orden->addWidget(Option3);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* control = new QHBoxLayout(Frame1);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("&Elimiar"), Frame1, control);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("&Limpiar"), Frame1, control);
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("&Salir"), Frame1, control);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(Label1, 0, 0);
    rejilla->addWidget(Label2, 0, 2);
    rejilla->addWidget(Grid1, 1, 0);
    rejilla->addLayout(mover, 1, 1);
    rejilla->addWidget(Grid2, 1, 2);
    auto* total = new QHBoxLayout;
    total->addWidget(Frame2);
    total->addStretch();
    total->addWidget(Label3);
    total->addWidget(txttotal);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label4);
    raiz->addLayout(rejilla);
    raiz->addLayout(total);
    raiz->addWidget(Frame1);
    resizeTwips(11500, 7000);

    DosListas::Opciones opciones;
    opciones.formatoOrigen = kFormato;
    opciones.cuenta = txttotal;
    // `listas_` owns the two-list logic over `Grid1` and `Grid2` and writes the chosen count into
    // `txttotal`. It must exist before `llenar()` runs from `Form_Load()`.
    listas_ = std::make_unique<DosListas>(Grid1, Grid2, std::move(opciones));

    on(Command1, &QPushButton::clicked, &FanularOrden::Command1_Click);
    on(Command2, &QPushButton::clicked, &FanularOrden::Command2_Click);
    on(Command3, &QPushButton::clicked, &FanularOrden::Command3_Click);
    on(Command4, &QPushButton::clicked, &FanularOrden::Command4_Click);
    on(Command5, &QPushButton::clicked, &FanularOrden::Command5_Click);
    on(Option1, &QRadioButton::clicked, &FanularOrden::Option1_Click);
    on(Option2, &QRadioButton::clicked, &FanularOrden::Option2_Click);
    on(Option3, &QRadioButton::clicked, &FanularOrden::Option3_Click);
    onKeyPress(txttotal, &FanularOrden::txttotal_KeyPress);
}

void FanularOrden::Form_Load() {
    // With nothing pending the message is shown, but the window stays open.
    if (!llenar())
        tav::dialogs::msgbox(QStringLiteral("No hay Ordenes pendientes"));
}

bool FanularOrden::llenar() {
    // Both lists are reset before querying, so after a cancellation the list of orders to cancel
    // also starts empty.
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    auto filas = std::make_unique<tav::data::PagedRows>(pendientes::todas(), pendientes::pornecesidad());
    // Returns before `Grid1` is given any rows, so the list stays as `prepararOrigen()` left it.
    if (filas->count() == 0)
        return false;
    // The patient code falls beyond this list's three columns; each row's data is its order.
    Grid1->setPagedRows(
        std::move(filas), 0, [](const QVariant& v) { return v.toString(); }, pendientes::kNumero);
    // As the list was filled row by row: the last order listed is current.
    Grid1->setRow(Grid1->rows() - 1);
    return true;
}

void FanularOrden::Command1_Click() {
    listas_->agregar();
}

void FanularOrden::Command2_Click() {
    listas_->quitar();
}

void FanularOrden::Command3_Click() {
    // An empty list of orders to cancel returns without asking.
    if (listas_->cuenta() == 0)
        return;
    // The default answer is No, so pressing Enter at the prompt cancels nothing.
    if (tav::dialogs::msgbox(QStringLiteral("Confirma la cancelacion de las Ordenes"),
                             tav::dialogs::Buttons::YesNo, tav::dialogs::Icon::Question, {},
                             tav::dialogs::Answer::No) != tav::dialogs::Answer::Yes)
        return;
    // Keys of the chosen rows, copied into the vector that `pendientes::cancelar` takes.
    const QList<qint64> claves = listas_->claves();
    const std::vector<qint64> ordenes(claves.begin(), claves.end());
    // Only `YaCerrada` is told apart: it shows the warning and still rebuilds the lists. Every
    // other result is reported as a success.
    if (pendientes::cancelar(ordenes, tav::text::today(), sesion::usuario()) ==
        pendientes::Cancelacion::YaCerrada) {
        tav::dialogs::avisar(pendientes::mensajecerrada(), tav::dialogs::Icon::Warning);
        CANCELA();
        return;
    }
    tav::dialogs::msgbox(QStringLiteral("Las Ordenes se cancelaron exitosamente"));
    CANCELA();
}

void FanularOrden::Command4_Click() {
    CANCELA();
}

void FanularOrden::Command5_Click() {
    unload();
}

void FanularOrden::Option1_Click() {
    // By order number in column 0, highest first.
    Grid1->sort(0, SortMode::NumericDescending);
}

void FanularOrden::Option2_Click() {
    // By client in column 2, ascending and ignoring case.
    Grid1->sort(2, SortMode::TextAscendingNoCase);
}

void FanularOrden::Option3_Click() {
    // By date in column 1, earliest first.
    Grid1->sort(1, SortMode::DateAscending);
}

void FanularOrden::txttotal_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

void FanularOrden::CANCELA() {
    // The result of `llenar()` is ignored, so rebuilding after the last pending order is cancelled
    // shows no "No hay Ordenes pendientes" message.
    llenar();
}

// Passes the check on `orden` straight to `listas_`.
bool FanularOrden::validar_grilla(qint64 orden) {
    return listas_->validar_grilla(orden);
}
