/*
 * Runs the window that ties exams to the supplies they use. The left list (Grid1) starts hidden
 * behind Command1. Pressing it lists exam types, a confirmed click on a type swaps in that type's
 * exams and sets nivelgrid_ to Examenes, and a click on an exam sets examen_ and writes its code
 * into Text1, whose textChanged reloads the right list (Grid2) from the stored relation. Supplies
 * come in through the Form15 picker calling agregarinsumo, quantities are typed by Grid2_KeyPress,
 * and Command4 saves every row and then resets the window through Command2_Click.
 */
#include "inventory/form14.h"

#include "inventory/descargo.h"
#include "inventory/form15.h"
#include "inventory/form16.h"
#include "inventory/form26.h"
#include "inventory/ingresocompra.h"
#include "inventory/proveedores.h"
#include "inventory/provinsumos.h"
#include "inventory/reglas/insumos.h"
#include "inventory/reglas/relacion.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/report/layout.h"
#include "platform/widgets/flexgrid.h"
#include "shared/interfaces.h"
#include "shared/mostrarreporte.h"
#include "shared/reglas/cantidades.h"
#include "shared/reportes/datareport6.h"
#include "shared/reportes/datareport7.h"
#include "shared/reportes/datareport8.h"
#include "shared/titulo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::msgbox;
using tav::widgets::FlexGrid;

namespace {

// The column of Grid2 where the quantity of each supply is typed.
constexpr int kCantidad = 3;

// Uses up to 15 significant digits with no trailing zeros, so 2.5 shows as "2.5" and 3.0 as "3".
QString numero(double v) {
    return QString::number(v, 'g', 15);
}

// Fills the exam list with `entradas` from row 1, one empty row below them.
void mostrarentradas(FlexGrid* grid, const QList<relacion::Entrada>& entradas) {
    // One header row, one row per entry and an empty row last: three entries give five rows, with
    // entries at rows 1 to 3.
    grid->setRows(int(entradas.size()) + 2);
    int fila = 1;
    for (const relacion::Entrada& e : entradas) {
        grid->setTextMatrix(fila, 1, QString::number(e.codigo));
        grid->setTextMatrix(fila, 2, e.nombre);
        // The whole entry rides on the row, so Grid1_Click reads code and name back from it and
        // finds no data on the header or the empty row.
        grid->setRowData(fila, QVariant::fromValue(e));
        ++fila;
    }
    grid->setRow(0);
}

} // namespace

form14::form14() {
    setWindowTitle(QStringLiteral("Pantalla para Deficinion de Insumos por examen."));

    MenuBar = make<QMenuBar>(QStringLiteral("MenuBar"));
    archivo = makeMenu(MenuBar, QStringLiteral("archivo"), QStringLiteral("Archivo"));
    serrses = makeMenuItem(archivo, QStringLiteral("serrses"), QStringLiteral("Cerrar Sesion"));
    salir = makeMenuItem(archivo, QStringLiteral("salir"), QStringLiteral("Salir"));
    reportes = makeMenu(MenuBar, QStringLiteral("reportes"), QStringLiteral("Reportes"));
    compprv = makeMenuItem(reportes, QStringLiteral("compprv"), QStringLiteral("Compras por Proveedor"));
    compprov = makeMenuItem(reportes, QStringLiteral("compprov"),
                            QStringLiteral("Detalle de Compras por Proveedor"));
    insuprovv = makeMenuItem(reportes, QStringLiteral("insuprovv"), QStringLiteral("Insumos por Proveedor"));
    stock = makeMenuItem(reportes, QStringLiteral("stock"), QStringLiteral("Recuento de Insumos"));
    proveedores = makeMenu(MenuBar, QStringLiteral("proveedores"), QStringLiteral("Proveedores"));
    newprov = makeMenuItem(proveedores, QStringLiteral("newprov"), QStringLiteral("Ingreso de Proveedores"));
    relprovins =
        makeMenuItem(proveedores, QStringLiteral("relprovins"), QStringLiteral("Relacion Proveedor Insumo"));
    manejo = makeMenu(MenuBar, QStringLiteral("manejo"), QStringLiteral("Manejo de Insumos"));
    insumos = makeMenuItem(manejo, QStringLiteral("insumos"), QStringLiteral("Agregar Insumos"));
    mancompras = makeMenuItem(manejo, QStringLiteral("mancompras"), QStringLiteral("Ingreso de Compras"));
    DesIns = makeMenuItem(manejo, QStringLiteral("DesIns"), QStringLiteral("Descargo de Insumo"));

    Label3 = make<QLabel>(QStringLiteral("Label3"));
    ponertitulo(Label3, QStringLiteral("Relacionador de Examenes contra Insumos"),
                Label3->font().pointSize() + 4);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("DESCRIPCION DE EXAMEN"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(tav::forms::toPixels(3900), tav::forms::toPixels(4500));
    Grid1->setCols(3);
    Grid1->setColWidth(0, 300);
    Grid1->setColWidth(2, 3000);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Mostrar Tipos de Examenes"));
    Command2 = makeButton(QStringLiteral("Command2"), QString());
    Command2->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Examen"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMaximumWidth(tav::forms::toPixels(1200));
    Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));
    Grid2->setCellsTyped(true);
    Grid2->setMinimumSize(tav::forms::toPixels(6000), tav::forms::toPixels(3600));
    Grid2->setCols(5);
    Grid2->setRows(1);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Agregar Insumos"));
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Guardar Relacion"));
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("Borrar Relacion"));
    // Saving and deleting stay off until the relation list holds at least one supply.
    Command4->setEnabled(false);
    Command5->setEnabled(false);

    // "Mostrar Tipos de Examenes" lies over the empty exam list until it is pressed.
    auto* lista = new QGridLayout;
    lista->addWidget(Grid1, 0, 0);
    lista->addWidget(Command1, 0, 0, Qt::AlignCenter);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Label2);
    izquierda->addLayout(lista, 1);
    izquierda->addWidget(Command2, 0, Qt::AlignLeft);

    auto* examen = new QHBoxLayout;
    examen->addWidget(Label1);
    examen->addWidget(Text1);
    examen->addWidget(Text2, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command3);
    botones->addWidget(Command4);
    botones->addWidget(Command5);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(examen);
    derecha->addWidget(Grid2, 1);
    derecha->addLayout(botones);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda);
    cuerpo->addLayout(derecha, 1);
    auto* todo = new QVBoxLayout(this);
    todo->setMenuBar(MenuBar);
    todo->addWidget(Label3, 0, Qt::AlignHCenter);
    todo->addLayout(cuerpo, 1);

    // Text1's textChanged drives the relation list, so any change of the exam code, including
    // clearing it, reloads Grid2.
    on(Command1, &QPushButton::clicked, &form14::Command1_Click);
    on(Grid1, &FlexGrid::click, &form14::Grid1_Click);
    on(Text1, &QLineEdit::textChanged, &form14::Text1_Change);
    on(Command3, &QPushButton::clicked, &form14::Command3_Click);
    on(Grid2, &FlexGrid::keyPress, &form14::Grid2_KeyPress);
    on(Command4, &QPushButton::clicked, &form14::Command4_Click);
    on(Command5, &QPushButton::clicked, &form14::Command5_Click);
    on(Command2, &QPushButton::clicked, &form14::Command2_Click);
    on(serrses, &QAction::triggered, &form14::serrses_Click);
    on(salir, &QAction::triggered, &form14::salir_Click);
    on(compprv, &QAction::triggered, &form14::compprv_Click);
    on(compprov, &QAction::triggered, &form14::compprov_Click);
    on(insuprovv, &QAction::triggered, &form14::insuprovv_Click);
    on(stock, &QAction::triggered, &form14::stock_Click);
    on(newprov, &QAction::triggered, &form14::newprov_Click);
    on(relprovins, &QAction::triggered, &form14::relprovins_Click);
    on(insumos, &QAction::triggered, &form14::insumos_Click);
    on(mancompras, &QAction::triggered, &form14::mancompras_Click);
    on(DesIns, &QAction::triggered, &form14::DesIns_Click);
}

void form14::Form_Load() {
    // Adding supplies waits for an exam: Text1_Change turns this on and Command2_Click turns it
    // back off.
    Command3->setEnabled(false);
    Grid2->setColWidth(0, 300);
    Grid2->setColWidth(2, 3000);
}

void form14::listaexamenesvacia() {
    // Resets the exam list to a header and one empty row, the same shape mostrarentradas leaves
    // below its entries, so a click on row 1 finds no row data.
    Grid1->clear();
    Grid1->setRows(2);
    Grid1->setCols(3);
    Grid1->setColWidth(0, 300);
    Grid1->setColWidth(2, 3000);
}

void form14::listarelacionvacia() {
    // A single header row means no supplies: rows are appended at Grid2->rows(), and rows() > 1 is
    // the test Text1_Change uses for enabling save and delete.
    Grid2->clear();
    Grid2->setRows(1);
    Grid2->setCols(5);
}

void form14::Command1_Click() {
    // Hiding the button uncovers the exam list it lies over; the Tipos level makes Grid1_Click
    // offer the exams of the clicked type.
    nivelgrid_ = Nivel::Tipos;
    Command1->setEnabled(false);
    Command1->setVisible(false);
    listaexamenesvacia();
    mostrarentradas(Grid1, relacion::tiposexamen());
}

void form14::Grid1_Click() {
    // Save and delete are switched off on every click, even one on the header; only Text1_Change
    // or agregarinsumo turn them back on.
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    // The header and the empty last row hold no entry: a click there chooses nothing.
    const int fila = Grid1->row();
    const QVariant dato = Grid1->rowData(fila);
    if (fila < 1 || !dato.isValid())
        return;
    const relacion::Entrada entrada = dato.value<relacion::Entrada>();
    if (nivelgrid_ == Nivel::Examenes) {
        // examen_ is set before Text1 so the textChanged handler that Text1 fires already sees the
        // new exam.
        examen_ = entrada.codigo;
        Text1->setText(QString::number(entrada.codigo));
        Text2->setText(entrada.nombre);
        return;
    }
    if (msgbox(QStringLiteral("Desea presentar la subcategoria"), Buttons::YesNo) != Answer::Yes)
        return;
    listaexamenesvacia();
    mostrarentradas(Grid1, relacion::examenesdetipo(entrada.codigo));
    // Once at the exam level, the only way back to the types is Command2, which brings back
    // Command1.
    nivelgrid_ = Nivel::Examenes;
}

void form14::Text1_Change() {
    // Every change starts from a header-only list, so a cleared or new exam never keeps the
    // previous exam's supplies.
    listarelacionvacia();
    Command3->setEnabled(true);
    if (!examen_)
        return;
    for (const relacion::Linea& l : relacion::insumosdeexamen(*examen_)) {
        const int fila = Grid2->rows();
        Grid2->setRows(fila + 1);
        Grid2->setTextMatrix(fila, 1, QString::number(l.insumo));
        Grid2->setTextMatrix(fila, 2, l.nombre);
        Grid2->setTextMatrix(fila, kCantidad, numero(l.cantidad));
        Grid2->setTextMatrix(fila, 4, l.unidad);
        // The supply code kept as row data is what agregarinsumo checks for duplicates and what
        // Command4_Click saves.
        Grid2->setRowData(fila, l.insumo);
    }
    if (Grid2->rows() > 1) {
        Command4->setEnabled(true);
        Command5->setEnabled(true);
    }
}

void form14::Command3_Click() {
    // Column titles go into row 0 before the picker opens, so rows appended by agregarinsumo sit
    // under labelled columns.
    Grid2->setTextMatrix(0, 1, QStringLiteral("  CODIGO"));
    Grid2->setTextMatrix(0, 2, QStringLiteral("        INSUMO NECESARIO"));
    Grid2->setTextMatrix(0, kCantidad, QStringLiteral(" CANTIDAD"));
    Grid2->setTextMatrix(0, 4, QStringLiteral("UNIDAD"));
    // The picker calls agregarinsumo with each pick and stays open when it returns false.
    Form15::pedir([this](qint64 codigo) { return agregarinsumo(codigo); });
}

bool form14::agregarinsumo(qint64 codigo) {
    // Row 0 is skipped as the header; a code already listed is refused, so the picker stays open
    // and the exam never lists one supply twice.
    for (int fila = 1; fila < Grid2->rows(); ++fila)
        if (Grid2->rowData(fila).toLongLong() == codigo)
            return false;
    // A supply deleted since the picker listed it: nothing to add.
    const std::optional<insumos::Insumo> insumo = insumos::leer(codigo);
    if (!insumo)
        return false;
    const int fila = Grid2->rows();
    Grid2->setRows(fila + 1);
    Grid2->setTextMatrix(fila, 1, QString::number(codigo));
    Grid2->setTextMatrix(fila, 2, insumo->nombre);
    // The quantity cell starts blank; Grid2_KeyPress fills it and Command4_Click checks it before
    // saving.
    Grid2->setTextMatrix(fila, 4, insumo->unidad);
    Grid2->setRowData(fila, codigo);
    Command4->setEnabled(true);
    Command5->setEnabled(true);
    return true;
}

void form14::Grid2_KeyPress(int& KeyAscii) {
    const int fila = Grid2->row();
    if (fila < 1 || fila >= Grid2->rows())
        return;
    // Every key types into the quantity, whichever column is current: digits and one point, two
    // decimals at most. The first digit typed after the cell became current replaces the quantity.
    const QString texto = Grid2->takeTypingBase(Grid2->textMatrix(fila, kCantidad), KeyAscii);
    // Backspace (8) empties the whole quantity rather than removing one character.
    if (KeyAscii == 8)
        Grid2->setTextMatrix(fila, kCantidad, QString());
    else if (KeyAscii > 0 && KeyAscii < 128 && cantidades::tomatecla(texto, QChar(KeyAscii)))
        Grid2->setTextMatrix(fila, kCantidad, texto + QChar(KeyAscii));
}

void form14::Command4_Click() {
    if (!examen_)
        return;
    QList<relacion::Uso> usos;
    // The loop stops at the first row whose quantity fails to read, makes that cell current and
    // reports the allowed range; because usos is saved only after the loop, one bad row saves
    // nothing.
    for (int fila = 1; fila < Grid2->rows(); ++fila) {
        const std::optional<double> cantidad =
            cantidades::leer(Grid2->textMatrix(fila, kCantidad), cantidades::Cero::Admitido);
        if (!cantidad) {
            Grid2->setRow(fila);
            Grid2->setCol(kCantidad);
            tav::dialogs::rechazar(Grid2, cantidades::textorango(cantidades::Cero::Admitido));
            return;
        }
        usos.append({Grid2->rowData(fila).toLongLong(), *cantidad});
    }
    relacion::guardar(*examen_, usos);
    // Every quantity passed the check above, blanks included; blanks are shown as 0 once the
    // relation is stored.
    for (int fila = 1; fila < Grid2->rows(); ++fila)
        if (Grid2->textMatrix(fila, kCantidad).trimmed().isEmpty())
            Grid2->setTextMatrix(fila, kCantidad, QStringLiteral("0"));
    msgbox(QStringLiteral("Insumos relacionados con el examen exitosamente"), Buttons::Ok,
           tav::dialogs::Icon::Information);
    // After saving, the whole window goes back to its start: no exam, the type button showing and
    // an empty relation list.
    Command2_Click();
}

void form14::Command5_Click() {
    if (!examen_)
        return;
    if (msgbox(QStringLiteral("Desea borrar la presente relacion"), Buttons::YesNo, tav::dialogs::Icon::None,
               {}, Answer::No) != Answer::Yes)
        return;
    // Only the stored relation and the list go; examen_ and Text1 still name the exam, so supplies
    // can be added again at once.
    relacion::borrar(*examen_);
    listarelacionvacia();
}

void form14::Command2_Click() {
    // examen_ is reset before Text1 is cleared, so the Text1_Change this triggers empties the list
    // without reloading it.
    examen_.reset();
    Text1->clear();
    Text2->clear();
    listaexamenesvacia();
    Command1->setEnabled(true);
    Command1->setVisible(true);
    listarelacionvacia();
    // This comes last because the Text1_Change fired by clearing Text1 turns Command3 on.
    Command3->setEnabled(false);
}

void form14::serrses_Click() {
    // When a session-closing form is loaded, it handles the sign-out; otherwise this window only
    // unloads itself.
    if (CierreSesion* cierre = tav::forms::Registry<CierreSesion>::loaded())
        cierre->cerrarsesion();
    else
        unload();
}

void form14::salir_Click() {
    unload();
}

// Each menu item opens its window modally; the report items hand mostrarreporte the report's
// shared instance.
void form14::compprv_Click() {
    tav::forms::get<Form26>().showModal();
}

void form14::compprov_Click() {
    mostrarreporte(7, tav::report::instance<DataReport7>(), true);
}

void form14::insuprovv_Click() {
    mostrarreporte(6, tav::report::instance<DataReport6>(), true);
}

void form14::stock_Click() {
    mostrarreporte(8, tav::report::instance<DataReport8>(), true);
}

void form14::newprov_Click() {
    tav::forms::get<Proveedores>().showModal();
}

void form14::relprovins_Click() {
    tav::forms::get<ProvInsumos>().showModal();
}

void form14::insumos_Click() {
    tav::forms::get<Form16>().showModal();
}

void form14::mancompras_Click() {
    tav::forms::get<Ingresocompra>().showModal();
}

void form14::DesIns_Click() {
    tav::forms::get<descargo>().showModal();
}
