#include "shell/form38.h"

#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "shared/amb1.h"
#include "shared/datareport21.h"
#include "shared/encabezadoreporte.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using tav::data::Filter;

Form38::Form38() {
    setWindowTitle(QStringLiteral("Definicion de Fechas     "));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("      Examenes Remitidos"));
    QFont titulo = Label1->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    Label1->setFont(titulo);
    DT1 = make<QDateEdit>(QStringLiteral("DT1"));
    DT2 = make<QDateEdit>(QStringLiteral("DT2"));
    for (QDateEdit* dt : {DT1, DT2}) {
        dt->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        dt->setCalendarPopup(true);
    }
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Buscar"));
    Command1->setAutoDefault(false);

    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Desde:"), DT1);
    fechas->addRow(QStringLiteral("Hasta:"), DT2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(fechas);
    todo->addWidget(Command1);

    on(Command1, &QPushButton::clicked, &Form38::Command1_Click);
}

void Form38::Form_Load() {
    DT1->setDate(tav::text::today());
    DT2->setDate(tav::text::today());
}

void Form38::Command1_Click() {
    if (DT1->date() > DT2->date()) {
        tav::dialogs::msgbox(QStringLiteral("La primera fecha no puede ser mayor que la segunda"));
        return;
    }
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
