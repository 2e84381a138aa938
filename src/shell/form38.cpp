#include "shell/form38.h"

#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport21.h"
#include "shared/titulo.h"
#include "shell/rangofechas.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using tav::data::Filter;

Form38::Form38() {
    setWindowTitle(QStringLiteral("Definicion de Fechas     "));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("      Examenes Remitidos"), 14);
    DT1 = make<QDateEdit>(QStringLiteral("DT1"));
    DT2 = make<QDateEdit>(QStringLiteral("DT2"));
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
    if (!rangofechas::valido(DT1, DT2))
        return;
    // Both ends count; voided invoices are left out. The dates are compared as dates.
    amb1().rsRepremitidos.setFilter(
        Filter::equals(QStringLiteral("anulada"), qlonglong(0)) &&
        Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, DT1->date()) &&
        Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, DT2->date()));
    funciones::encabezadoreporte(21);
    tav::report::PreviewOptions opciones;
    opciones.modal = true;
    tav::report::preview(tav::report::instance<DataReport21>(), opciones);
    unload();
}
