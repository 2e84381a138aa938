/*
 * Asks for a date range and previews the remitted-exams report over it. On load both date boxes
 * are set by `rangofechas::hoy`. "Buscar" reads the range, filters the shared `rsRepremitidos`
 * recordset of `amb1()`, sets report header 21 and shows `DataReport21` modally. The form unloads
 * only after the preview closes.
 */
#include "shell/form38.h"

#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport21.h"
#include "shared/titulo.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using tav::data::Filter;

Form38::Form38() {
    setWindowTitle(QStringLiteral("Definicion de Fechas     "));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("      Examenes Remitidos"), 14);
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"));
    QFormLayout* fechas = rangofechas::disponer(DT1, DT2);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Buscar"));
    Command1->setAutoDefault(false);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(fechas);
    todo->addWidget(Command1);

    on(Command1, &QPushButton::clicked, &Form38::Command1_Click);
}

void Form38::Form_Load() {
    rangofechas::hoy(DT1, DT2);
}

void Form38::Command1_Click() {
    // When `leer` gives no range, nothing is filtered and the form stays open with its dates.
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2);
    if (!rango)
        return;
    // Both ends count; voided invoices are left out. The dates are compared as dates.
    amb1().rsRepremitidos.setFilter(
        Filter::equals(QStringLiteral("anulada"), qlonglong(0)) &&
        Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, rango->desde) &&
        Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, rango->hasta));
    // The header is set before the preview, so the report is drawn with it.
    funciones::encabezadoreporte(21);
    tav::report::PreviewOptions opciones;
    opciones.showing = tav::report::Modal{};
    // A modal preview, so the `unload` below runs only once the preview has closed.
    tav::report::preview(tav::report::instance<DataReport21>(), opciones);
    unload();
}
