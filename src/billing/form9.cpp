/*
 * Searches invoices in a paged grid. The user picks a filter option and presses Aplicar Filtro,
 * which records the column layout in columnas_, writes the headings and lists every invoice. After
 * that, typing in Text1 narrows by name or number and changing the date narrows by date; each
 * change builds a busquedafacturas query and hands it to listar. A click on a data row filters the
 * invoice lines to that row's invoice and opens Form12 modally. Nothing narrows until Aplicar
 * Filtro has run once.
 */
#include "billing/form9.h"

#include "billing/form12.h"
#include "billing/reglas/consultafactura.h"
#include "platform/data/recordset.h"
#include "platform/text/clock.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"
#include "shared/centrar.h"
#include "shared/reglas/amb1.h"

#include "platform/widgets/datebox.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using busquedafacturas::Columnas;

Form9::Form9() {
    setWindowTitle(QStringLiteral("Pantalla de busqueda de facturas"));
    resizeTwips(11000, 7500);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Busqueda de Factura"));
    QFont grande = Label1->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    Label1->setFont(grande);
    Label1->setAlignment(Qt::AlignCenter);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Opciones de Filtro"));
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Por Fechas"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Por Nombre de Paciente"));
    Option3 = make<QRadioButton>(QStringLiteral("Option3"), Frame1);
    Option3->setText(QStringLiteral("Por Numero de Factura"));
    auto* opciones = new QVBoxLayout(Frame1);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    opciones->addWidget(Option3);

    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Aplicar Filtro"));
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Escriba el Criterio de la Busqueda"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Seleccione la Fecha"));
    DTPicker1 = make<tav::widgets::DateBox>(QStringLiteral("DTPicker1"));

    DataGrid1 = make<tav::widgets::FlexGrid>(QStringLiteral("DataGrid1"));
    DataGrid1->setFixedCols(0);
    // Only the heading row exists until a listing arrives.
    DataGrid1->setRows(1);

    auto* criterio = new QGridLayout;
    criterio->addWidget(Label2, 0, 0);
    criterio->addWidget(Text1, 1, 0);
    criterio->addWidget(Label3, 0, 1);
    criterio->addWidget(DTPicker1, 1, 1);
    criterio->addWidget(Command1, 1, 2);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame1);
    arriba->addLayout(criterio, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(arriba);
    todo->addWidget(DataGrid1, 1);

    on(Option1, &QRadioButton::clicked, &Form9::Option1_Click);
    on(Option2, &QRadioButton::clicked, &Form9::Option2_Click);
    on(Option3, &QRadioButton::clicked, &Form9::Option3_Click);
    on(Command1, &QPushButton::clicked, &Form9::Command1_Click);
    on(Text1, &QLineEdit::textChanged, &Form9::Text1_Change);
    on(DTPicker1, &QLineEdit::textChanged, &Form9::DTPicker1_Change);
    on(DataGrid1, &tav::widgets::FlexGrid::click, &Form9::DataGrid1_Click);
    centrarenpantalla(*this);
}

void Form9::Form_Load() {
    DTPicker1->setDate(tav::text::today());
}

// By date the text box is off; the other two options turn it back on.
void Form9::Option1_Click() {
    if (Text1->isEnabled())
        Text1->setEnabled(false);
}

void Form9::Option2_Click() {
    if (!Text1->isEnabled())
        Text1->setEnabled(true);
}

void Form9::Option3_Click() {
    if (!Text1->isEnabled())
        Text1->setEnabled(true);
}

// Returns empty when no option is checked. Nothing here checks one, so Aplicar does nothing until
// the user picks an option.
std::optional<Columnas> Form9::opcion() const {
    if (Option1->isChecked())
        return Columnas::PorFechas;
    if (Option2->isChecked())
        return Columnas::PorNombre;
    if (Option3->isChecked())
        return Columnas::PorNumero;
    return std::nullopt;
}

void Form9::listar(const busquedafacturas::Listado& listado) {
    // The totals are money: two decimals, as every amount shows.
    DataGrid1->setPagedRows(std::make_unique<tav::data::PagedRows>(listado.query, listado.claves), 0,
                            tav::widgets::amountCellText);
    // Selects the first data row when there is one. With rows() of 1, only the heading exists and
    // row 0 stays current.
    DataGrid1->setRow(DataGrid1->rows() > 1 ? 1 : 0);
}

void Form9::Command1_Click() {
    const std::optional<Columnas> columnas = opcion();
    if (!columnas)
        return;
    columnas_ = *columnas;
    const QStringList encabezados = busquedafacturas::encabezados(*columnas);
    // Drops the previous listing before the column count changes, so no old rows sit under new
    // headings.
    DataGrid1->setPagedRows(nullptr, 0);
    DataGrid1->setCols(int(encabezados.size()));
    for (int c = 0; c < encabezados.size(); ++c) {
        DataGrid1->setTextMatrix(0, c, encabezados[c]);
        // Each column is as wide as its heading plus 600.
        DataGrid1->setColWidth(c, DataGrid1->headerWidth(c) + 600);
    }
    // The first listing is not narrowed, whatever Text1 or the date hold.
    listar(busquedafacturas::todas(*columnas));
}

void Form9::Text1_Change() {
    // Narrowing acts on the listing shown; an empty box keeps the last narrowing.
    if (!columnas_ || Text1->text().isEmpty())
        return;
    // With Option1 checked, typing lists nothing. For a number, the text is parsed first and
    // passed on even when it does not parse, as an empty optional.
    if (Option2->isChecked())
        listar(busquedafacturas::pornombre(*columnas_, Text1->text()));
    else if (Option3->isChecked())
        listar(busquedafacturas::pornumero(*columnas_, consultafactura::numeroescrito(Text1->text())));
}

// Narrows by date whichever option is checked, as long as a listing's columns exist.
void Form9::DTPicker1_Change() {
    // Listed as the date changes: a date still being typed lists nothing yet.
    if (const QDate fecha = DTPicker1->fechaMostrada(); columnas_ && fecha.isValid())
        listar(busquedafacturas::porfecha(*columnas_, fecha));
}

void Form9::DataGrid1_Click() {
    // Row 0 is the heading, so a click there opens nothing.
    if (!columnas_ || DataGrid1->row() < 1)
        return;
    const int col = busquedafacturas::columnafactura(*columnas_);
    // The listing fills the grid from column 0: the invoice's field is its column.
    const QVariant factura = DataGrid1->rowValue(DataGrid1->row(), col);
    if (factura.isNull())
        return;
    // Moves the current cell to the invoice column, so the clicked invoice is the cell shown as
    // selected.
    DataGrid1->setCol(col);
    tav::data::Recordset& lineas = amb1().rsDetallefact;
    lineas.setFilter(tav::data::Filter::equals(QStringLiteral("factura"), factura.toLongLong()));
    // The window is modal, so the search grid waits until the lines window closes.
    tav::forms::get<Form12>().showModal();
}
