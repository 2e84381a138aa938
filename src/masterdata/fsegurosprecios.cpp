/*
 * Sets the prices each insurer pays for exams. Grid1 holds the exam catalogue, filled by a search,
 * and Grid2 holds the price list of the insurer picked in Combo1. Picking an insurer reloads Grid2
 * from the stored prices. ">>" copies the selected catalogue rows that are not yet in the list as
 * new rows, and "<" removes only new rows. Keys typed in the price column edit the price. Guardar
 * sends every row to seguros::guardarprecios and, on success, empties the list. Row 0 of both
 * grids is the header, and txttotal counts Grid2's data rows.
 */
#include "masterdata/fsegurosprecios.h"

#include "masterdata/reglas/busquedas.h"
#include "masterdata/reglas/seguros.h"
#include "platform/data/search.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/money.h"
#include "platform/text/number.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"
#include "shared/titulo.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <vector>

using tav::dialogs::msgbox;
using tav::widgets::FlexGrid;

namespace {

// Colours each new row of Grid2 and fills the legend square Shape2, so the square explains the
// colour.
const QColor verde(0, 255, 0);
// The column of Grid2 where each exam's price is typed.
constexpr int kPrecio = 2;

// A row of Grid2 keeps as its data its exam and whether it was copied from the catalogue since the
// list was loaded. A new row's price is inserted on save, where a stored one is updated. Green and
// bold only show it.
struct DatosFila {
    qint64 examen = 0;
    bool nueva = false;
};

QVariant datosfila(qint64 examen, bool nueva) {
    return QVariant::fromValue(DatosFila{examen, nueva});
}

// A row with no data reads as a default DatosFila, so it counts as not new here, and examendefila
// gives exam 0 for it.
bool esnueva(const FlexGrid& grid, int fila) {
    return grid.rowData(fila).value<DatosFila>().nueva;
}

qint64 examendefila(const FlexGrid& grid, int fila) {
    return grid.rowData(fila).value<DatosFila>().examen;
}

} // namespace

// Builds the search frame and catalogue on the left, ">>" and "<" centred, the insurer box, the
// price tab and the legend on the right, and the control panel below.
FSegurosPrecios::FSegurosPrecios() {
    setWindowTitle(QStringLiteral("Precios por seguros"));

    Label4 = make<QLabel>(QStringLiteral("Label4"));
    ponertitulo(Label4, QStringLiteral("Precios  x Seguros"), Label4->font().pointSize() + 4);

    Frame3 = make<QGroupBox>(QStringLiteral("Frame3"));
    Frame2 = make<QGroupBox>(QStringLiteral("Frame2"), Frame3);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame2);
    Option1->setText(QStringLiteral("Por Codigo"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame2);
    Option2->setText(QStringLiteral("Por Descripcion"));
    auto* opciones = new QHBoxLayout(Frame2);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), Frame3);
    auto* busqueda = new QHBoxLayout(Frame3);
    busqueda->addWidget(Frame2);
    busqueda->addWidget(new QLabel(QStringLiteral("Dato:"), Frame3));
    busqueda->addWidget(Text1, 1);

    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setMinimumSize(420, 360);

    Command7 = make<QPushButton>(QStringLiteral("Command7"));
    Command7->setText(QStringLiteral(">>"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("<"));
    // With autoDefault off, neither button becomes the default button that Enter would press while
    // prices are being typed.
    for (QPushButton* b : {Command7, Command2})
        b->setAutoDefault(false);

    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(260);
    SSTab1 = make<QTabWidget>(QStringLiteral("SSTab1"));
    Grid2 = make<FlexGrid>(QStringLiteral("Grid2"));
    Grid2->setCellsTyped(true);
    Grid2->setMinimumSize(420, 300);
    SSTab1->addTab(Grid2, QStringLiteral("A INGRESAR"));

    Shape2 = make<QFrame>(QStringLiteral("Shape2"));
    Shape2->setFixedSize(16, 16);
    Shape2->setAutoFillBackground(true);
    QPalette cuadro = Shape2->palette();
    cuadro.setColor(QPalette::Window, verde);
    Shape2->setPalette(cuadro);
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("NUEVOS ASIGNADOS"));
    txttotal = make<QLineEdit>(QStringLiteral("txttotal"));
    txttotal->setMaximumWidth(80);
    // Typing is discarded; read-only also keeps Delete and pasting out, so the count stays true.
    txttotal->setReadOnly(true);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Panel de Control"));
    auto* panel = new QHBoxLayout(Frame1);
    Command3 = make<QPushButton>(QStringLiteral("Command3"), Frame1);
    Command3->setText(QStringLiteral("&Guardar"));
    Command4 = make<QPushButton>(QStringLiteral("Command4"), Frame1);
    Command4->setText(QStringLiteral("&Cancelar"));
    Command5 = make<QPushButton>(QStringLiteral("Command5"), Frame1);
    Command5->setText(QStringLiteral("&Salir"));
    for (QPushButton* b : {Command3, Command4, Command5}) {
        b->setAutoDefault(false);
        panel->addWidget(b);
    }

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame3);
    izquierda->addWidget(Grid1, 1);

    auto* centro = new QVBoxLayout;
    centro->addStretch();
    centro->addWidget(Command7);
    centro->addWidget(Command2);
    centro->addStretch();

    auto* seguro = new QHBoxLayout;
    seguro->addWidget(new QLabel(QStringLiteral("SEGURO:"), this));
    seguro->addWidget(Combo1, 1);
    auto* leyenda = new QHBoxLayout;
    leyenda->addWidget(Shape2);
    leyenda->addWidget(Label1);
    leyenda->addStretch();
    leyenda->addWidget(new QLabel(QStringLiteral("TOTAL ARTICULOS ASIGNADOS:"), this));
    leyenda->addWidget(txttotal);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(seguro);
    derecha->addWidget(SSTab1, 1);
    derecha->addLayout(leyenda);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(centro);
    cuerpo->addLayout(derecha, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label4, 0, Qt::AlignHCenter);
    raiz->addLayout(cuerpo, 1);
    raiz->addWidget(Frame1);

    // activated fires only when the user picks an item. The setCurrentIndex(-1) calls in Form_Load
    // and CANCELA therefore do not reload the list.
    on(Combo1, &QComboBox::activated, &FSegurosPrecios::Combo1_Click);
    onKeyPress(Combo1, &FSegurosPrecios::Combo1_KeyPress);
    on(Text1, &QLineEdit::textChanged, &FSegurosPrecios::Text1_Change);
    on(Command7, &QPushButton::clicked, &FSegurosPrecios::Command7_Click);
    on(Command2, &QPushButton::clicked, &FSegurosPrecios::Command2_Click);
    on(Grid2, &FlexGrid::keyPress, &FSegurosPrecios::Grid2_KeyPress);
    on(Command3, &QPushButton::clicked, &FSegurosPrecios::Command3_Click);
    on(Command4, &QPushButton::clicked, &FSegurosPrecios::Command4_Click);
    on(Command5, &QPushButton::clicked, &FSegurosPrecios::Command5_Click);
    setCancelButton(Command5);
    onKeyPress(txttotal, &FSegurosPrecios::txttotal_KeyPress);
}

// The search starts by description. Grid1 starts with its header and one empty row for
// agregarexamenes to fill. Each insurer's code is kept as its item's data, and index -1 leaves no
// insurer chosen, so ">>" refuses until one is picked.
void FSegurosPrecios::Form_Load() {
    Option2->setChecked(true);
    txttotal->setText(QStringLiteral("0"));
    configurargrid(Grid1, 2);
    configurargrid(Grid2, 1);

    agregarexamenes(busquedas::exameneslistados(0));

    for (const seguros::Entrada& e : seguros::entradas())
        Combo1->addItem(e.texto, e.codigo);
    Combo1->setCurrentIndex(-1);
}

// rows counts the header too: 1 gives the header alone, 2 gives the header plus one empty row. Row
// 1 becomes current only when that row exists.
void FSegurosPrecios::configurargrid(FlexGrid* grid, int rows) {
    grid->clear();
    grid->setFixedCols(0);
    grid->setCols(3);
    grid->setRows(rows);
    grid->setColWidth(0, 800);
    grid->setColWidth(1, 3800);
    grid->setColWidth(2, 1200);
    grid->setTextMatrix(0, 0, QStringLiteral("COD."));
    grid->setTextMatrix(0, 1, QStringLiteral("DESCRIPCION"));
    grid->setTextMatrix(0, 2, QStringLiteral("PRECIO"));
    if (rows > 1) {
        grid->setRow(1);
        grid->setCol(0);
    }
}

// Example: Grid1 with 2 rows and three exams. The first exam fills row 1 and rows become 3, the
// second fills row 2 (rows 4), and the third fills row 3 (rows 5). One empty row without data
// always trails the list.
void FSegurosPrecios::agregarexamenes(const QList<busquedas::ExamenListado>& examenes) {
    // Each exam fills the bottom row, and a new empty row follows it.
    for (const busquedas::ExamenListado& e : examenes) {
        const int fila = Grid1->rows() - 1;
        Grid1->setTextMatrix(fila, 0, QString::number(e.codigo));
        Grid1->setRowData(fila, QVariant::fromValue(e));
        Grid1->setTextMatrix(fila, 1, e.descripcion);
        Grid1->setTextMatrix(fila, 2, tav::text::moneyText(e.precio));
        Grid1->setCellAlignment(fila, 2, tav::widgets::alignmentFromCode(6));
        Grid1->setRows(fila + 2);
    }
    Grid1->setRow(1);
    Grid1->setCol(0);
}

// Grid2 has no trailing empty row, so a header plus 4 price rows shows 4.
void FSegurosPrecios::contar() {
    txttotal->setText(QString::number(Grid2->rows() - 1));
}

// Grid1 and the search box are left untouched, so the catalogue can be reused for the next
// insurer.
void FSegurosPrecios::CANCELA() {
    configurargrid(Grid2, 1);
    txttotal->setText(QStringLiteral("0"));
    Combo1->setCurrentIndex(-1);
}

// Rows with no data are skipped rather than read as exam 0.
bool FSegurosPrecios::validar_grilla(qint64 codigo) const {
    for (int fila = 1; fila < Grid2->rows(); ++fila) {
        if (Grid2->rowData(fila).isValid() && examendefila(*Grid2, fila) == codigo)
            return false;
    }
    return true;
}

// Picking an insurer drops any rows copied and not saved. Each stored price is loaded and marked
// as not new, so "<" cannot remove it.
void FSegurosPrecios::Combo1_Click() {
    txttotal->setText(QStringLiteral("0"));
    configurargrid(Grid2, 1);
    for (const seguros::PrecioGuardado& p : seguros::precios(Combo1->currentData().toLongLong())) {
        Grid2->addItem(QString::number(p.examen) + QLatin1Char('\t') + p.descripcion + QLatin1Char('\t') +
                       tav::widgets::amountCellText(p.precio));
        Grid2->setRowData(Grid2->rows() - 1, datosfila(p.examen, false));
    }
    contar();
}

// Setting the key to 0 discards it, so the insurer can only be chosen from the list.
void FSegurosPrecios::Combo1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

void FSegurosPrecios::txttotal_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}

void FSegurosPrecios::Text1_Change() {
    buscararticulo();
}

// Grid1 goes back to its header and one empty row before refilling, so each search replaces the
// last results. In a code search, the text passes through seguros::prefijocodigo first.
void FSegurosPrecios::buscararticulo() {
    configurargrid(Grid1, 2);
    const QString dato = tav::data::searchText(Text1->text());
    const bool porCodigo = Option1->isChecked();
    agregarexamenes(busquedas::catalogolistado(porCodigo, porCodigo ? seguros::prefijocodigo(dato) : dato));
}

// Copies every row between the current row and the selection's end, in either direction. Example:
// current row 5 and rowSel 2 copy rows 2 to 5. max(desde, 1) keeps the header out. Rows without
// data, such as the trailing empty row, are skipped, and so are exams already in the list.
void FSegurosPrecios::Command7_Click() {
    if (Combo1->currentIndex() < 0) {
        tav::dialogs::rechazar(Combo1, QStringLiteral("debe seleccionar un seguro"));
        return;
    }
    const int desde = std::min(Grid1->row(), Grid1->rowSel());
    const int hasta = std::max(Grid1->row(), Grid1->rowSel());
    bool copiado = false;
    for (int fila = std::max(desde, 1); fila <= hasta; ++fila) {
        const QVariant dato = Grid1->rowData(fila);
        if (!dato.isValid())
            continue;
        const busquedas::ExamenListado e = dato.value<busquedas::ExamenListado>();
        if (!validar_grilla(e.codigo))
            continue;
        // The price cell gets the catalogue price passed through seguros::preciocopiado, and the
        // tab characters split the text into the three cells.
        Grid2->addItem(QString::number(e.codigo) + QLatin1Char('\t') + e.descripcion + QLatin1Char('\t') +
                       seguros::preciocopiado(tav::text::moneyText(e.precio)));
        const int nueva = Grid2->rows() - 1;
        Grid2->setRowData(nueva, datosfila(e.codigo, true));
        for (int col = 0; col < 3; ++col) {
            Grid2->setCellBackColor(nueva, col, verde);
            Grid2->setCellFontBold(nueva, col, true);
        }
        Grid2->setCellAlignment(nueva, 2, tav::widgets::alignmentFromCode(6));
        copiado = true;
    }
    // The last row is current, and after a copy its price is ready to be typed.
    if (Grid2->rows() > 1)
        Grid2->setRow(Grid2->rows() - 1);
    if (copiado) {
        Grid2->setCol(2);
        Grid2->setFocus();
    }
    contar();
}

// Does nothing unless the current row is a data row. If removeItem reports LastDataRow, the grid
// is rebuilt to its header alone and the count is set to 0. Any result other than Removed leaves
// the count as it is.
void FSegurosPrecios::Command2_Click() {
    const int fila = Grid2->row();
    if (fila < 1 || fila >= Grid2->rows())
        return;
    // Only a row copied since the list was loaded can be taken out; a stored price stays.
    if (!esnueva(*Grid2, fila))
        return;
    switch (Grid2->removeItem(fila)) {
    case tav::widgets::RemoveResult::Removed:
        contar();
        break;
    case tav::widgets::RemoveResult::LastDataRow:
        configurargrid(Grid2, 1);
        txttotal->setText(QStringLiteral("0"));
        break;
    default:
        break;
    }
}

// Acts only in the price column of a data row. Backspace (8) drops the last character unless the
// price is blank. Enter (13) writes 0 when the text reads as zero, and otherwise moves down a row,
// but not past the last one. A digit or a point is appended only when typedAmount accepts the
// result: "12" plus '5' becomes "125" if accepted.
void FSegurosPrecios::Grid2_KeyPress(int& KeyAscii) {
    const int fila = Grid2->row();
    if (Grid2->col() != 2 || fila < 1 || fila >= Grid2->rows())
        return;
    // The first digit typed after the cell became current replaces the price shown.
    const QString texto = Grid2->takeTypingBase(Grid2->text(), KeyAscii);
    if (KeyAscii == 8) {
        if (!texto.trimmed().isEmpty())
            Grid2->setText(texto.chopped(1));
    } else if (KeyAscii == 13) {
        if (tav::text::val(texto) == 0)
            Grid2->setText(QStringLiteral("0"));
        else if (fila < Grid2->rows() - 1)
            Grid2->setRow(fila + 1);
    } else if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.') {
        // A key that would take the price above the ceiling is refused.
        if (tav::text::typedAmount(texto + QChar(KeyAscii)))
            Grid2->setText(texto + QChar(KeyAscii));
    }
}

// With no insurer chosen, seguro stays empty and the rules answer SinSeguro. Every row sends its
// exam, its price text as typed and its new flag.
void FSegurosPrecios::Command3_Click() {
    std::optional<qint64> seguro;
    if (Combo1->currentIndex() >= 0)
        seguro = Combo1->currentData().toLongLong();
    std::vector<seguros::FilaPrecio> filas;
    for (int fila = 1; fila < Grid2->rows(); ++fila)
        filas.push_back(
            {examendefila(*Grid2, fila), Grid2->textMatrix(fila, kPrecio), esnueva(*Grid2, fila)});

    const seguros::GuardadoPrecios g = seguros::guardarprecios(seguro, filas);
    switch (g.resultado) {
    case seguros::ResultadoPrecios::SinSeguro:
        tav::dialogs::rechazar(Combo1, QStringLiteral("Debe ingresar un Seguro"));
        return;
    case seguros::ResultadoPrecios::SinExamenes:
        msgbox(QStringLiteral("Debe asignar al menos un examen al seguro"));
        return;
    case seguros::ResultadoPrecios::PrecioInvalido:
        // g.fila indexes filas, which starts at 0, while the grid's data rows start at 1. For
        // example, filas[2] is grid row 3.
        Grid2->setRow(g.fila + 1);
        Grid2->setCol(2);
        tav::dialogs::rechazar(Grid2,
                               QStringLiteral("El precio del examen ") +
                                   QString::number(filas[size_t(g.fila)].codigo) +
                                   QStringLiteral(" no es un numero valido"),
                               tav::dialogs::Icon::Warning);
        return;
    case seguros::ResultadoPrecios::Guardado:
        break;
    }
    // CANCELA empties the list after a save. Picking the insurer again reloads every row as
    // stored.
    msgbox(QStringLiteral("Los examenes se asignaron exitosamente"));
    CANCELA();
}

void FSegurosPrecios::Command4_Click() {
    CANCELA();
}

void FSegurosPrecios::Command5_Click() {
    unload();
}
