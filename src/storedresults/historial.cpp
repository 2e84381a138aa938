/*
 * Collects a date range and previews the change-history report for it. The constructor lays out
 * the title, the two date boxes paired by rangofechas::disponer, and the search button. Form_Load
 * sets both dates to today. Command1_Click reads the range, opens the shared recordset
 * rsrepcambios on it, sets the report heading, shows DataReport22 modally and then unloads the
 * window.
 */
#include "storedresults/historial.h"

#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport22.h"
#include "shared/titulo.h"
#include "shell/rangofechas.h"
#include "storedresults/reglas/historialcambios.h"

#include "platform/widgets/datebox.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

historial::historial() {
    setWindowTitle(QStringLiteral("Historial de Cambios"));

    Label3 = make<QLabel>(QStringLiteral("Label3"));
    ponertitulo(Label3, QStringLiteral("Seleccione las Fechas"), 12);
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"));
    QFormLayout* fechas = rangofechas::disponer(DT1, DT2);
    // The layout created the labels beside each date box; they are fetched back here only so they
    // carry the form's control names.
    Label1 = qobject_cast<QLabel*>(fechas->labelForField(DT1));
    Label2 = qobject_cast<QLabel*>(fechas->labelForField(DT2));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Buscar"));
    Command1->setAutoDefault(false);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label3);
    todo->addLayout(fechas);
    todo->addWidget(Command1);

    on(Command1, &QPushButton::clicked, &historial::Command1_Click);
}

void historial::Form_Load() {
    rangofechas::hoy(DT1, DT2);
}

void historial::Command1_Click() {
    const std::optional<rangofechas::Rango> rango =
        rangofechas::leer(DT1, DT2, historialcambios::kRangoInvertido);
    // When rangofechas::leer refuses the range, the window stays open for another try. It is given
    // kRangoInvertido for a range that runs backwards.
    if (!rango)
        return;
    historialcambios::abrir(amb1().rsrepcambios, rango->desde, rango->hasta);
    funciones::encabezadoreporte(22);
    tav::report::PreviewOptions opciones;
    opciones.showing = tav::report::Modal{};
    tav::report::preview(tav::report::instance<DataReport22>(), opciones);
    unload();
}
