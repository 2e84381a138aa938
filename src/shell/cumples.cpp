#include "shell/cumples.h"

#include "platform/data/recordset.h"
#include "platform/widgets/flexgrid.h"
#include "shell/reglas/cumpleanos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

cumples::cumples() {
    setWindowTitle(QStringLiteral("Saludos para clientes por Intervalo de fechas"));

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Filtre las fechas de cumpleaños de los pacientes"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"), Frame1);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: the month names match letter case included.
    Combo1->setCompleter(nullptr);
    Combo1->addItems(cumpleanos::meses());
    Combo1->setCurrentIndex(0);
    Command1 = make<QPushButton>(QStringLiteral("Command1"), Frame1);
    Command1->setText(QStringLiteral("Consultar"));
    Command1->setAutoDefault(false);
    auto* filtro = new QHBoxLayout(Frame1);
    filtro->addWidget(Combo1, 1);
    filtro->addWidget(Command1);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Seleccione uno de los resultados"));
    Grid1 = make<tav::widgets::FlexGrid>(QStringLiteral("Grid1"));
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(Label1);
    todo->addWidget(Grid1, 1);
    resizeTwips(11500, 6000);

    on(Command1, &QPushButton::clicked, &cumples::Command1_Click);
}

void cumples::Command1_Click() {
    const QString mes = cumpleanos::numeromes(Combo1->currentText());
    tav::data::Recordset rs(tav::data::readOnlyCommand(QStringLiteral("cumples")));
    const tav::data::Statement nacidos = cumpleanos::nacidosen(mes);
    rs.open(nacidos.sql, nacidos.values);
    // Binding copies the rows: a refresh would copy them a second time.
    Grid1->setDataSource(&rs);
    rs.close();
    formatogrid();
}

void cumples::formatogrid() {
    Grid1->setCols(6);
    // The fixed row shows the field names; phones and e-mail addresses show whole, and no column is
    // narrower than its heading.
    const int anchos[] = {300, 4000, 1800, 1500, 1500, 3600};
    for (int c = 0; c < 6; ++c)
        Grid1->setColWidth(c, std::max(anchos[c], Grid1->headerWidth(c)));
}
