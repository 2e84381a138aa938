/*
 * Lists the supplies returned by reportesinventario::agotados() in a six-column grid whose single
 * fixed row is the header, so data starts at row 1. Each entry fills one row with its code, name,
 * minimum, stock, supplier code and supplier name. "Imprimir" opens the shared low-stock recordset
 * and previews DataReport12 modally, and the dialog stays up so it can be printed again. "Salir"
 * unloads it.
 */
#include "inventory/form28.h"

#include "inventory/reglas/reportesinventario.h"
#include "platform/report/preview.h"
#include "platform/widgets/flexgrid.h"
#include "shared/centrar.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reglas/stock.h"
#include "shared/reportes/datareport12.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using tav::widgets::FlexGrid;

Form28::Form28() {
    setWindowTitle(QStringLiteral("  Insumos Agotados"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Insumos Agotados"));
    Grid1 = make<FlexGrid>(QStringLiteral("Grid1"));
    // One fixed header row and no fixed columns, so every column can be selected.
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setCols(6);
    Grid1->setRows(1);
    Grid1->setMinimumSize(640, 300);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(Grid1);
    auto* botones = new QHBoxLayout;
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Imprimir"), this, botones);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Salir"), this, botones);
    todo->addLayout(botones);

    on(Command1, &QPushButton::clicked, &Form28::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form28::Command2_Click);
    setCancelButton(Command2);
    // The size is settled before centring, so the window is centred at its final size.
    adjustSize();
    centrarenpantalla(*this);
}

void Form28::Form_Load() {
    // The grid drops back to the header alone, so a repeated load does not add rows after the old
    // ones.
    Grid1->setRows(1);
    // The blanks after INSUMO (37) and PROVEEDOR (15) set the widths of those columns.
    Grid1->setFormatString(QStringLiteral("COD|INSUMO%1|MIN|STOCK|COD|PROVEEDOR%2")
                               .arg(QString(37, QLatin1Char(' ')), QString(15, QLatin1Char(' '))));
    for (const reportesinventario::Agotado& a : reportesinventario::agotados()) {
        // rows() before the grid grows is the index of the new row. With only the header, rows()
        // is 1, so the first entry goes to row 1 and the grid grows to 2 rows.
        const int fila = Grid1->rows();
        Grid1->setRows(fila + 1);
        Grid1->setTextMatrix(fila, 0, QString::number(a.codigo));
        Grid1->setTextMatrix(fila, 1, a.nombre);
        // The minimum is a stock level and shows as the stock does: a listed row never shows a
        // minimum below its stock, nor either in exponent form.
        Grid1->setTextMatrix(fila, 2, stock::texto(a.minima));
        Grid1->setTextMatrix(fila, 3, stock::texto(a.stock));
        Grid1->setTextMatrix(fila, 4, QString::number(a.proveedor));
        Grid1->setTextMatrix(fila, 5, a.nombreProveedor);
    }
}

void Form28::Command1_Click() {
    tav::data::Recordset& agotados = amb1().rsRepAgotado;
    // This dialog opens the recordset without a separate filter, unlike the dialogs that close it
    // and set a filter.
    agotados.open(reportesinventario::reporteagotados());
    funciones::encabezadoreporte(12);
    tav::report::PreviewOptions opciones;
    opciones.showing = tav::report::Modal{};
    tav::report::preview(tav::report::instance<DataReport12>(), opciones);
}

void Form28::Command2_Click() {
    // Unloading is the only action of "Salir".
    unload();
}
