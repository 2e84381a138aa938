/*
 * Asks for a date range for the profit report. Form_Load sets both boxes through rangofechas::hoy.
 * "Mostrar Reporte" closes the shared invoice-profit recordset, reads the range, filters the
 * recordset by it, previews DataReport10 modally and unloads. When the range cannot be read, the
 * dialog stays open.
 */
#include "inventory/form29.h"

#include "inventory/reglas/reportesinventario.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport10.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Form29::Form29() {
    setWindowTitle(QStringLiteral("                           Seleccione las Fechas"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Seleccione la fecha de inicio y       final para su consulta"));
    Label3->setWordWrap(true);
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"));
    // rangofechas::disponer lays out the two date boxes, and the layout it returns goes below the
    // label.
    QFormLayout* fechas = rangofechas::disponer(DT1, DT2);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Mostrar Reporte"));

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label3);
    todo->addLayout(fechas);
    todo->addWidget(Command1);

    on(Command1, &QPushButton::clicked, &Form29::Command1_Click);
    // The dialog has no exit button, so Escape is the way to close it without a report.
    setEscapeCloses(true);
}

void Form29::Form_Load() {
    rangofechas::hoy(DT1, DT2);
}

void Form29::Command1_Click() {
    tav::data::Recordset& ganancias = amb1().rsRepFacgan;
    // Closed first, so that the report reads the invoices saved or voided since an earlier preview.
    ganancias.close();
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2);
    // The recordset is already closed at this point, and the dialog stays open for another try.
    if (!rango)
        return;
    ganancias.setFilter(reportesinventario::ganancias(rango->desde, rango->hasta));
    funciones::encabezadoreporte(10);
    tav::report::PreviewOptions opciones;
    opciones.showing = tav::report::Modal{};
    tav::report::preview(tav::report::instance<DataReport10>(), opciones);
    // The dialog unloads only once the modal preview has been closed.
    unload();
}
