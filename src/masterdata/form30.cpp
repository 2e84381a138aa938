/*
 * Lists patients and offers the report of the one clicked. On load the grid is filled from
 * busquedas::pacientesquecontienen, and once "Nombre" or "Apellido" is chosen each typed text
 * lists the patients whose first name or surname contains it. Each listing goes to the grid as
 * paged rows. A yes to the question filters the shared grouping recordset by the patient's code,
 * sets the report header and previews DataReport11.
 */
#include "masterdata/form30.h"

#include "masterdata/reglas/busquedas.h"
#include "platform/data/pagedrows.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport11.h"
#include "shared/titulo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using tav::data::Filter;

Form30::Form30() {
    setWindowTitle(QString());
    resizeTwips(6600, 7200);

    auto* raiz = new QVBoxLayout(this);
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Seleccione el Paciente a consultar"), 12);
    raiz->addWidget(Label1);

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Seleccione el criterio de Busqueda"));
    auto* criterio = new QVBoxLayout(Frame1);
    auto* opciones = new QHBoxLayout;
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Nombre"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Apellido"));
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    opciones->addStretch(1);
    criterio->addLayout(opciones);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), Frame1);
    criterio->addWidget(Text1);
    raiz->addWidget(Frame1);

    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    raiz->addWidget(Grid1, 1);

    on(Option1, &QRadioButton::clicked, &Form30::Option1_Click);
    on(Option2, &QRadioButton::clicked, &Form30::Option2_Click);
    on(Text1, &QLineEdit::textChanged, &Form30::Text1_Change);
    on(Grid1, &tav::widgets::FlexGrid::click, &Form30::Grid1_Click);
}

void Form30::Form_Load() {
    // The box stays disabled until a criterion is chosen, so no text can be typed before the
    // search knows which field to look in.
    Text1->setEnabled(false);
    Grid1->setCols(4);
    // Column 0 is a narrow blank column, so the data begins at column 1, the first column listar
    // passes to the grid.
    const int anchos[] = {300, 1000, 2300, 2300};
    for (int c = 0; c < 4; ++c)
        Grid1->setColWidth(c, anchos[c]);
    const QString encabezados[] = {QString(), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                                   QStringLiteral("APELLIDO")};
    for (int c = 0; c < 4; ++c)
        Grid1->setTextMatrix(0, c, encabezados[c]);
    listar(std::make_unique<tav::data::PagedRows>(busquedas::pacientesquecontienen(false, std::nullopt)));
}

void Form30::listar(std::unique_ptr<tav::data::PagedRows> filas) {
    // Every patient may be listed: the grid reads the rows it shows rather than copying them all.
    Grid1->setPagedRows(std::move(filas), 1, nullptr, busquedas::kCodigo);
    // Row 1 is current when any patient is listed. Otherwise the header row is.
    Grid1->setRow(Grid1->rows() > 1 ? 1 : 0);
    Grid1->setCol(1);
}

void Form30::Option1_Click() {
    // Either option only enables the box. Which field is searched is read from the buttons at each
    // keystroke.
    if (!Text1->isEnabled())
        Text1->setEnabled(true);
}

void Form30::Option2_Click() {
    if (!Text1->isEnabled())
        Text1->setEnabled(true);
}

void Form30::Text1_Change() {
    const QString texto = Text1->text();
    // Emptying the box leaves the last listing in place rather than listing anew.
    if (texto.isEmpty())
        return;
    // The typed text is a value to look for anywhere in the name, never part of the query.
    if (Option1->isChecked() || Option2->isChecked())
        listar(std::make_unique<tav::data::PagedRows>(
            busquedas::pacientesquecontienen(Option2->isChecked(), texto)));
}

void Form30::Grid1_Click() {
    // With no patient listed there is nobody to ask about.
    if (Grid1->rows() < 2)
        return;
    // A click on the header, or no current row, falls back to the first patient.
    if (Grid1->row() == 0 || Grid1->mouseRow() == 0)
        Grid1->setRow(1);
    const int fila = Grid1->row();
    // Name and surname are read from the row's values by column key, not from the grid's cells.
    const QString nombre = tav::widgets::cellText(Grid1->rowValue(fila, busquedas::kNombre)) +
                           QLatin1Char(' ') +
                           tav::widgets::cellText(Grid1->rowValue(fila, busquedas::kApellido));
    Grid1->setCol(1);
    if (tav::dialogs::msgbox(QStringLiteral("Quiere mostrar el reporte del cliente ") + nombre +
                                 QStringLiteral(" ?"),
                             tav::dialogs::Buttons::YesNo) != tav::dialogs::Answer::Yes)
        return;
    tav::data::Recordset& reporte = amb1().rsRepClienteexamen_Grouping;
    // Closed first, so that the preview reads the patient's invoices as they stand now.
    reporte.close();
    // A row without a key filters on code 0.
    reporte.setFilter(Filter::equals(QStringLiteral("Cod_Paciente"), Grid1->rowKey(fila).value_or(0)));
    funciones::encabezadoreporte(11);
    // The header number is set just before the preview opens. The preview is modal, so the click
    // returns after it closes.
    tav::report::preview(tav::report::instance<DataReport11>(),
                         {QString(), tav::report::Modal{}, std::nullopt});
}
