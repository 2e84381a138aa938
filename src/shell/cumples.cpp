#include "shell/cumples.h"

#include "platform/data/recordset.h"
#include "platform/widgets/flexgrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

} // namespace

namespace cumpleanos {

QString numeromes(const QString& mes) {
    for (int i = 0; i < 12; ++i) {
        if (mes == QLatin1String(kMeses[i]))
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    }
    return {};
}

} // namespace cumpleanos

cumples::cumples() {
    setWindowTitle(QStringLiteral("Saludos para clientes por Intervalo de fechas"));

    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Filtre las fechas de cumpleaños de los pacientes"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"), Frame1);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: the month names match letter case included.
    Combo1->setCompleter(nullptr);
    for (const char* mes : kMeses)
        Combo1->addItem(QString::fromLatin1(mes));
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
    // Birth dates are stored as YYYY-MM-DD: the month is the pair between the two dashes. An empty
    // month gives a pattern no stored date matches.
    rs.open(
        QStringLiteral("SELECT COALESCE(nombre_paciente, '') || COALESCE(apellido_paciente, '') AS Nombre, "
                       "fecha_nacimiento, tel_paciente, cel_paciente, correo FROM Pacientes "
                       "WHERE fecha_nacimiento LIKE ? ORDER BY cod_paciente"),
        {QStringLiteral("____-") + mes + QStringLiteral("-__")});
    // Binding copies the rows: a refresh would copy them a second time.
    Grid1->setDataSource(&rs);
    rs.close();
    formatogrid();
}

void cumples::formatogrid() {
    Grid1->setCols(6);
    // Phones and e-mail addresses show whole; each column under a caption, not its field's name.
    const int anchos[] = {300, 4000, 1800, 1500, 1500, 3600};
    static const char* const encabezados[] = {"",         "Nombre",  "Fecha de Nacimiento",
                                              "Telefono", "Celular", "Correo"};
    for (int c = 0; c < 6; ++c) {
        Grid1->setTextMatrix(0, c, QString::fromLatin1(encabezados[c]));
        Grid1->setColWidth(c, std::max(anchos[c], Grid1->headerWidth(c)));
    }
}
