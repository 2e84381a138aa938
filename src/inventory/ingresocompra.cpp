/*
 * Enters a purchase. Choosing a supplier fills Grid1 with its candidate supplies, each row keeping
 * the whole Candidato as its data. ">" copies the current candidate to Grid2 once, keeping only
 * its code. "<" removes a line, and the quantity and price cells take digits, dots and backspace.
 * "+" reads the lines through compras::leerlineas, shows their total and enables "Ingresar" when
 * the total is nonzero. "Ingresar" checks the number, supplier, lines, total and a repeated
 * number, then saves through compras::guardar and resets with CANCELA. Row 0 of both grids is the
 * header.
 */
#include "inventory/ingresocompra.h"

#include "inventory/reglas/compras.h"
#include "inventory/reglas/proveedores.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/cantidades.h"
#include "shared/reglas/funciones.h"
#include "shared/titulo.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::msgbox;
using tav::widgets::FlexGrid;

namespace {

// The columns of Grid2 where each line's quantity and price are typed.
constexpr int kCantidad = 3;
// problemadelineas uses 3 and 4 for these same columns when it marks the faulty cell.
constexpr int kPrecio = 4;

// The grid grows to two rows so one fixed row can be set, then drops back to the header alone, is
// cleared and gets its columns. Every call leaves a grid holding only its header.
void formato(FlexGrid* grid, const QString& formato) {
    grid->setRows(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->clear();
    grid->setFormatString(formato);
}

} // namespace

Ingresocompra::Ingresocompra() {
    setWindowTitle(QStringLiteral("     Ingreso de Compra"));
    Label4 = make<QLabel>(QStringLiteral("Label4"));
    // The title is drawn four points larger than the label's own font.
    ponertitulo(Label4, QStringLiteral("Ingresar Compra"), Label4->font().pointSize() + 4);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(260);
    dia = make<tav::widgets::DateBox>(QStringLiteral("dia"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(360, 300);
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));
    // Only Grid2 takes typing, and Grid2_KeyPress decides what each key does to the current cell.
    Grid2->setCellsTyped(true);
    Grid2->setMinimumSize(440, 300);
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral(">"));
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("<"));
    generar = makeButton(QStringLiteral("generar"), QStringLiteral("+"));
    totfact = make<QLineEdit>(QStringLiteral("totfact"));
    totfact->setAlignment(Qt::AlignRight);
    // The sum of the lines: nothing is typed in it.
    totfact->setReadOnly(true);
    auto* botones = new QHBoxLayout;
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Ingresar"), this, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancelar"), this, botones);
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Salir"), this, botones);
    tav::widgets::marcarDescarte({Command2, Command3});

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("No. ")));
    cabecera->addWidget(Text1);
    cabecera->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("Proveedor:")));
    cabecera->addWidget(Combo1, 1);
    cabecera->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("Fecha")));
    cabecera->addWidget(dia);
    auto* medio = new QVBoxLayout;
    medio->addStretch();
    medio->addWidget(Command4);
    medio->addWidget(Command5);
    medio->addStretch();
    auto* listas = new QHBoxLayout;
    listas->addWidget(Grid1, 1);
    listas->addLayout(medio);
    listas->addWidget(Grid2, 1);
    auto* pie = new QHBoxLayout;
    pie->addLayout(botones);
    pie->addStretch();
    pie->addWidget(generar);
    pie->addWidget(totfact);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label4, 0, Qt::AlignHCenter);
    raiz->addLayout(cabecera);
    raiz->addLayout(listas, 1);
    raiz->addLayout(pie);

    on(Combo1, &QComboBox::activated, &Ingresocompra::Combo1_Click);
    // Each key pressed in the supplier box or the total is set to 0, so the supplier is picked
    // from the list and the total is only written by code.
    onKeyPress(Combo1, [](int& k) { k = 0; });
    onKeyPress(totfact, [](int& k) { k = 0; });
    on(Command4, &QPushButton::clicked, &Ingresocompra::Command4_Click);
    on(Command5, &QPushButton::clicked, &Ingresocompra::Command5_Click);
    on(generar, &QPushButton::clicked, &Ingresocompra::generar_Click);
    on(Grid2, &FlexGrid::keyPress, &Ingresocompra::Grid2_KeyPress);
    on(Command1, &QPushButton::clicked, &Ingresocompra::Command1_Click);
    on(Command2, &QPushButton::clicked, &Ingresocompra::CANCELA);
    on(Command3, &QPushButton::clicked, [this] { unload(); });
    setCancelButton(Command3);
}

// Grid1 stays disabled until a supplier is chosen, and "Ingresar" stays disabled until "+" gives a
// nonzero total.
void Ingresocompra::Form_Load() {
    dia->setDate(tav::text::today());
    Grid1->setEnabled(false);
    Command1->setEnabled(false);
    totfact->setText(QStringLiteral(".00"));
    formato_grilla1();
    formato_grilla2();
    const QList<proveedores::Entrada> entradas = proveedores::entradas();
    // With no suppliers the combo stays empty and the form stays open, so Grid1 can never be
    // enabled.
    if (entradas.isEmpty()) {
        msgbox(QStringLiteral("No existe ningun proveedor ingresado hasta el momento"));
        return;
    }
    for (const proveedores::Entrada& e : entradas)
        Combo1->addItem(e.texto, e.codigo);
    // No supplier is preselected, so the user's own choice through Combo1_Click is what enables
    // Grid1.
    Combo1->setCurrentIndex(-1);
}

void Ingresocompra::formato_grilla1() {
    formato(Grid1, QStringLiteral("COD|INSUMO") + QString(32, QLatin1Char(' ')) + QStringLiteral("|UNIDAD") +
                       QString(33, QLatin1Char(' ')));
}

void Ingresocompra::formato_grilla2() {
    formato(Grid2, QStringLiteral("COD|INSUMO") + QString(31, QLatin1Char(' ')) +
                       QStringLiteral("|UNIDAD |CANTIDAD|PRECIO  "));
}

// The date and Grid1's enabled state are left as they are, and "Ingresar" waits again for a
// nonzero total from "+".
void Ingresocompra::CANCELA() {
    Text1->clear();
    Combo1->setCurrentIndex(-1);
    formato_grilla1();
    formato_grilla2();
    Command1->setEnabled(false);
    totfact->setText(QStringLiteral(".00"));
}

// Checks data rows from 1 upward, skipping any row without data, and compares the stored code.
bool Ingresocompra::validar_grilla(qint64 codigo) {
    for (int r = 1; r < Grid2->rows(); ++r)
        if (Grid2->rowData(r).isValid() && Grid2->rowData(r).toLongLong() == codigo)
            return false;
    return true;
}

void Ingresocompra::Combo1_Click() {
    Grid1->setEnabled(true);
    formato_grilla1();
    // Grid1 is emptied before this check, so a lost selection leaves an empty candidate list.
    if (Combo1->currentIndex() < 0)
        return;
    for (const compras::Candidato& c : compras::insumosdeproveedor(Combo1->currentData().toLongLong())) {
        Grid1->addItem(QString::number(c.codigo) + QLatin1Char('\t') + c.nombre + QLatin1Char('\t') +
                       c.unidad);
        // The whole Candidato is kept with the row, so Command4_Click copies code, name and unit
        // without reading cells back.
        Grid1->setRowData(Grid1->rows() - 1, QVariant::fromValue(c));
    }
}

void Ingresocompra::Command4_Click() {
    const int fila = Grid1->row();
    // The header row, or no valid current row, adds nothing.
    if (fila < 1 || fila >= Grid1->rows())
        return;
    const QVariant dato = Grid1->rowData(fila);
    if (!dato.isValid())
        return;
    const compras::Candidato c = dato.value<compras::Candidato>();
    if (!validar_grilla(c.codigo)) {
        msgbox(QStringLiteral("No puede agregar dos veces el mismo Item"));
        return;
    }
    Grid2->addItem(QString::number(c.codigo) + QLatin1Char('\t') + c.nombre + QLatin1Char('\t') + c.unidad +
                   QStringLiteral("\t\t"));
    // Grid2 keeps only the code per row, which is what validar_grilla and lineas read.
    Grid2->setRowData(Grid2->rows() - 1, c.codigo);
}

void Ingresocompra::Command5_Click() {
    // With the header current there is no line to remove.
    if (Grid2->row() < 1)
        return;
    // When the last data row goes, the grid is re-formatted so it returns to its header-only
    // state.
    if (Grid2->removeItem(Grid2->row()) == tav::widgets::RemoveResult::LastDataRow)
        formato_grilla2();
}

// Only the quantity and price cells of data rows react. Backspace (8) drops the last character,
// digits and '.' are appended, and any other key leaves the text as it was. For example, "12"
// followed by '5' gives "125", and a backspace then gives "12". Several dots are accepted here and
// left for leerlineas to judge.
void Ingresocompra::Grid2_KeyPress(int& KeyAscii) {
    const int col = Grid2->col();
    if (Grid2->row() < 1 || (col != kCantidad && col != kPrecio))
        return;
    // The first digit typed after the cell became current replaces the value shown.
    const QString texto = Grid2->takeTypingBase(Grid2->text(), KeyAscii);
    if (KeyAscii == 8) {
        // Backspace on an empty or blank cell changes nothing.
        if (!texto.trimmed().isEmpty())
            Grid2->setText(texto.left(texto.size() - 1));
    } else if (KeyAscii == '.' || (KeyAscii >= '0' && KeyAscii <= '9')) {
        Grid2->setText(texto + QChar(KeyAscii));
    }
}

namespace {

// Builds one entry per data row from the row's stored code and the raw quantity and price texts.
// Parsing is left to compras::leerlineas, and a grid holding only its header gives an empty list.
std::vector<compras::LineaEscrita> lineas(const FlexGrid* grid) {
    std::vector<compras::LineaEscrita> out;
    for (int r = 1; r < grid->rows(); ++r)
        out.push_back(
            {grid->rowData(r).toLongLong(), grid->textMatrix(r, kCantidad), grid->textMatrix(r, kPrecio)});
    return out;
}

} // namespace

bool Ingresocompra::problemadelineas(int problema, int fila) {
    using compras::Problema;
    QString texto;
    int col = 3;
    // Ninguno returns before the grid is touched.
    switch (Problema(problema)) {
    case Problema::Ninguno:
        return false;
    case Problema::SinCantidad:
        texto = QStringLiteral("Ingreso uno o mas Items sin la cantidad");
        break;
    case Problema::SinPrecio:
        texto = QStringLiteral("Ingreso uno o mas Items sin el precio");
        col = 4;
        break;
    case Problema::CantidadInvalida:
        texto = cantidades::textorango(cantidades::Cero::Rechazado);
        break;
    case Problema::PrecioInvalido:
        texto = QStringLiteral("El precio de uno o mas Items no es un numero valido");
        col = 4;
        break;
    }
    Grid2->setRow(fila + 1);
    Grid2->setCol(col);
    tav::dialogs::rechazar(Grid2, texto);
    return true;
}

void Ingresocompra::generar_Click() {
    // With the header row current, the total is reset to .00 and the lines are not read.
    if (Grid2->row() < 1) {
        totfact->setText(QStringLiteral(".00"));
        return;
    }
    const compras::Lectura l = compras::leerlineas(lineas(Grid2));
    if (problemadelineas(int(l.problema), l.fila))
        return;
    totfact->setText(l.total.toText());
    // A zero total leaves "Ingresar" as it was; it is not disabled here.
    if (!l.total.isZero())
        Command1->setEnabled(true);
}

void Ingresocompra::Command1_Click() {
    // The checks run in order: number given, number valid, supplier chosen, lines readable, total
    // nonzero, number unused, date readable, then confirmation. The first failure stops the save.
    if (Text1->text().isEmpty()) {
        tav::dialogs::rechazar(Text1, QStringLiteral("Debe ingresar el numero de compra"));
        return;
    }
    const std::optional<qint64> numero = compras::leernumero(Text1->text());
    if (!numero) {
        tav::dialogs::rechazar(
            Text1, QStringLiteral("El numero de compra debe ser un numero entero mayor que cero"));
        return;
    }
    if (Combo1->currentIndex() < 0) {
        tav::dialogs::rechazar(Combo1, QStringLiteral("Debe ingresar el proveedor"));
        return;
    }
    // The lines are read as they stand now: the total stored is their sum, not what "+" showed.
    const compras::Lectura l = compras::leerlineas(lineas(Grid2));
    if (problemadelineas(int(l.problema), l.fila))
        return;
    if (l.total.isZero()) {
        msgbox(QStringLiteral("La Compra no puede ser Cero (0)"));
        return;
    }
    const QString repetido = QStringLiteral("El numero de la compra ya existe verifique el dato");
    if (compras::existe(*numero)) {
        tav::dialogs::rechazar(Text1, repetido);
        funciones::calcularvalorexamenes();
        return;
    }
    // An unreadable date returns without any message from this method.
    const std::optional<QDate> fecha = dia->fecha();
    if (!fecha)
        return;
    if (msgbox(QStringLiteral("Desea Guardar la factura. "), tav::dialogs::Buttons::YesNo,
               tav::dialogs::Icon::None, QStringLiteral("Confirmar")) != tav::dialogs::Answer::Yes)
        return;
    const compras::Compra c{*numero, Combo1->currentData().toLongLong(), *fecha, l.lineas};
    // Existence was checked before the confirmation dialog, and the save's own result can still
    // report the number as taken. Both cases show the same message on Text1.
    if (compras::guardar(c) == compras::Resultado::NumeroRepetido) {
        tav::dialogs::rechazar(Text1, repetido);
        return;
    }
    totfact->setText(l.total.toText());
    msgbox(QStringLiteral("La compra se guardo Satisfactoriamente."), tav::dialogs::Buttons::Ok,
           tav::dialogs::Icon::Information);
    CANCELA();
}
