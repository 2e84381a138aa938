/*
 * Builds the supplier-supplies window and drives it through a DosListas that owns both grids:
 * Grid1 holds every supply, Grid2 the lines chosen for the supplier, and txttotal shows their
 * count. Form_Load fills Grid1 and the supplier box once, and choosing a supplier reloads Grid2
 * from its stored links. The ">" and "<" buttons move lines and set editada_, which "&Agregar"
 * requires before it replaces the stored links with DosListas::claves(). After a save or
 * "&Cancelar", CANCELA empties Grid2 and the supplier box while Grid1 stays.
 */
#include "inventory/provinsumos.h"

#include "inventory/reglas/insumos.h"
#include "inventory/reglas/proveedores.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::msgbox;
using tav::widgets::FlexGrid;

namespace {

const QString kTitulo = QStringLiteral("LAB");

// Every plain notice of this window shows only an Ok button, no icon and the window's fixed
// caption.
void aviso(const QString& texto) {
    msgbox(texto, tav::dialogs::Buttons::Ok, tav::dialogs::Icon::None, kTitulo);
}

} // namespace

ProvInsumos::ProvInsumos() {
    setWindowTitle(QStringLiteral("Proveedores / Insumos"));

    Label4 = make<QLabel>(QStringLiteral("Label4"));
    ponertitulo(Label4, QStringLiteral("Proveedores / Insumos"), Label4->font().pointSize() + 4);
    LABEL = make<QLabel>(QStringLiteral("LABEL"));
    LABEL->setText(QStringLiteral("PROVEEDOR:"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(300);
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("TODOS LOS INSUMOS "));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(340, 300);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("INSUMOS A ASIGNAR"));
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));
    Grid2->setMinimumSize(340, 300);
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("TOTAL:"));
    txttotal = make<QLineEdit>(QStringLiteral("txttotal"));
    txttotal->setAlignment(Qt::AlignRight);
    txttotal->setMaximumWidth(80);

    auto* mover = new QVBoxLayout;
    mover->addStretch();
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral(">"), this, mover);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("<"), this, mover);
    mover->addStretch();

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* control = new QHBoxLayout(Frame1);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("&Agregar"), Frame1, control);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("&Cancelar"), Frame1, control);
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("&Salir"), Frame1, control);

    auto* proveedor = new QHBoxLayout;
    proveedor->addWidget(LABEL);
    proveedor->addWidget(Combo1, 1);
    proveedor->addStretch();
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(Label1, 0, 0);
    rejilla->addWidget(Label2, 0, 2);
    rejilla->addWidget(Grid1, 1, 0);
    rejilla->addLayout(mover, 1, 1);
    rejilla->addWidget(Grid2, 1, 2);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(Label3);
    total->addWidget(txttotal);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label4, 0, Qt::AlignHCenter);
    raiz->addLayout(proveedor);
    raiz->addLayout(rejilla, 1);
    raiz->addLayout(total);
    raiz->addWidget(Frame1);
    resizeTwips(11000, 7500);

    DosListas::Opciones opciones;
    // Column layouts of the two grids, handed to DosListas; the padding after the name header
    // differs by one blank between them.
    opciones.formatoOrigen = QStringLiteral("CODIGO|INSUMO") + QString(33, QLatin1Char(' '));
    opciones.formatoElegidas = QStringLiteral("CODIGO|INSUMO") + QString(32, QLatin1Char(' '));
    // DosListas writes the chosen-line count into txttotal; this window never sets that box
    // itself.
    opciones.cuenta = txttotal;
    listas_ = std::make_unique<DosListas>(Grid1, Grid2, std::move(opciones));

    on(Combo1, &QComboBox::activated, &ProvInsumos::Combo1_Click);
    // Each key pressed in the supplier box and in the count box has its code set to 0, so a
    // supplier comes only from the list and the count only from DosListas.
    onKeyPress(Combo1, [](int& k) { k = 0; });
    onKeyPress(txttotal, [](int& k) { k = 0; });
    on(Command1, &QPushButton::clicked, &ProvInsumos::Command1_Click);
    on(Command2, &QPushButton::clicked, &ProvInsumos::Command2_Click);
    on(Command3, &QPushButton::clicked, &ProvInsumos::Command3_Click);
    on(Command4, &QPushButton::clicked, &ProvInsumos::Command4_Click);
    on(Command5, &QPushButton::clicked, &ProvInsumos::Command5_Click);
    setCancelButton(Command5);
}

void ProvInsumos::Form_Load() {
    listas_->prepararOrigen();
    listas_->prepararElegidas();
    // Each row shows the code and the name separated by a tab, and also carries the code as row
    // data.
    for (const insumos::Fila& f : insumos::lista()) {
        Grid1->addItem(QString::number(f.codigo) + QLatin1Char('\t') + f.nombre);
        Grid1->setRowData(Grid1->rows() - 1, f.codigo);
    }
    for (const proveedores::Entrada& e : proveedores::entradas())
        Combo1->addItem(e.texto, e.codigo);
    // No supplier is chosen after loading, so ">" and "&Agregar" refuse until one is picked.
    Combo1->setCurrentIndex(-1);
}

void ProvInsumos::Combo1_Click() {
    // The chosen list is emptied and editada_ cleared before the guard, so choosing no supplier
    // also drops any unsaved lines.
    listas_->prepararElegidas();
    editada_ = false;
    if (Combo1->currentIndex() < 0)
        return;
    // Stored links are placed with poner, not agregar, so they leave editada_ false: choosing a
    // supplier and pressing "&Agregar" straight away is refused.
    for (const proveedores::InsumoEnlazado& i :
         proveedores::insumosenlazados(Combo1->currentData().toLongLong()))
        listas_->poner(i.codigo, {QString::number(i.codigo), i.nombre});
}

void ProvInsumos::Command1_Click() {
    // Without a supplier nothing moves into the chosen list.
    if (Combo1->currentIndex() < 0)
        return;
    // Only an actual addition marks the list edited; any other outcome of agregar leaves editada_
    // as it was.
    if (listas_->agregar() == DosListas::Agregado::Agregado)
        editada_ = true;
}

void ProvInsumos::Command2_Click() {
    // Unlike ">", "<" needs no supplier: any removal other than Nada marks the list edited.
    if (listas_->quitar() != DosListas::Quitado::Nada)
        editada_ = true;
}

void ProvInsumos::Command3_Click() {
    if (Combo1->currentIndex() < 0) {
        tav::dialogs::rechazar(Combo1, QStringLiteral("Debe ingresar un proveedor"), tav::dialogs::Icon::None,
                               kTitulo);
        return;
    }
    // An untouched list and an emptied one are both refused, so removing every line and saving
    // never clears a supplier's links from this window.
    if (!editada_ || listas_->cuenta() == 0) {
        aviso(QStringLiteral("Debe asignar al menos un item al proveedor"));
        return;
    }
    // The codes go in the chosen list's order; asignarinsumos skips repeats and throws when the
    // supplier has been deleted, leaving its old links.
    proveedores::asignarinsumos(Combo1->currentData().toLongLong(), listas_->claves());
    aviso(QStringLiteral("Los Insumos se asignaron exitosamente"));
    // A successful save returns the window to no supplier.
    CANCELA();
}

void ProvInsumos::Command4_Click() {
    CANCELA();
}

void ProvInsumos::Command5_Click() {
    unload();
}

void ProvInsumos::CANCELA() {
    listas_->prepararElegidas();
    editada_ = false;
    // Setting the index in code does not emit activated, so Combo1_Click does not run again here;
    // the list was already emptied above.
    Combo1->setCurrentIndex(-1);
}

bool ProvInsumos::validar_grilla(qint64 codigo) {
    return listas_->validar_grilla(codigo);
}
