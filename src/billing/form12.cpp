/*
 * Shows the lines of an invoice in a grid bound to the Detallefact recordset as its caller
 * filtered it. Form_Load opens the recordset if it is closed and binds it to the grid. Form_Unload
 * unbinds the grid and resets the filter, so later users of the recordset are not held to this
 * invoice.
 */
#include "billing/form12.h"

#include "platform/data/recordset.h"
#include "platform/widgets/datagrid.h"
#include "shared/centrar.h"
#include "shared/reglas/amb1.h"

#include <QVBoxLayout>

Form12::Form12() {
    setWindowTitle(QString(45, QLatin1Char(' ')) + QStringLiteral("Detalle de Factura"));
    // Size in twips, 7000 by 4000; the two column widths below, 1200 and 5400, are in the same
    // unit.
    resizeTwips(7000, 4000);
    DataGrid1 = make<tav::widgets::DataGrid>(QStringLiteral("DataGrid1"));
    DataGrid1->setColumns({{QStringLiteral("cantidad"), QStringLiteral("CANTIDAD"), 1200},
                           {QStringLiteral("examen"),
                            QString(26, QLatin1Char(' ')) + QStringLiteral("EXAMEN REALIZADO"), 5400}});
    (new QVBoxLayout(this))->addWidget(DataGrid1);
    setEscapeCloses(true);
    centrarenpantalla(*this);
}

void Form12::Form_Load() {
    tav::data::Recordset& lineas = amb1().rsDetallefact;
    if (!lineas.isOpen())
        lineas.open();
    DataGrid1->setDataSource(&lineas);
}

void Form12::Form_Unload(int& cancel) {
    Q_UNUSED(cancel)
    DataGrid1->setDataSource(nullptr);
    amb1().rsDetallefact.setFilter(tav::data::Filter());
}
