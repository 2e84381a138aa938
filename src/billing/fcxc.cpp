/*
 * Runs the insurer receivables report window. The two radio options decide which inputs are live:
 * "Por seguro" enables the insurer list, "Por Fechas" the two date boxes, and Form_Load starts on
 * the first with both dates set to today. Command2_Click prints DataReport17 from the accounts
 * recordset, either through listaseguros for the chosen insurer or after filtering that recordset
 * by the date range.
 */
#include "billing/fcxc.h"

#include "billing/listaseguros.h"
#include "billing/reglas/reportesventas.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/layout.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport17.h"
#include "shared/titulo.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Fcxc::Fcxc() {
    setWindowTitle(QStringLiteral("Factura Seguros"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Factura x Seguros"), 14);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"));
    Option1->setText(QStringLiteral("Por seguro"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"));
    Option2->setText(QStringLiteral("Por Fechas"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    listaseguros::preparar(Combo1);
    // The insurer is chosen from the list only.
    Combo1->lineEdit()->setReadOnly(true);
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Imprimir"));
    Command4 = make<QPushButton>(QStringLiteral("Command4"));
    Command4->setText(QStringLiteral("Salir"));
    tav::widgets::marcarDescarte({Command4});
    // With auto-default off, neither button becomes the default button when it takes focus.
    for (QPushButton* b : {Command2, Command4})
        b->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(Option1);
    campos->addRow(QStringLiteral("Seguro:"), Combo1);
    campos->addRow(Option2);
    campos->addRow(QStringLiteral("Fecha Inicio:"), DT1);
    campos->addRow(QStringLiteral("Fecha Final:"), DT2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command2);
    botones->addWidget(Command4);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addLayout(campos);
    todo->addLayout(botones);

    on(Option1, &QRadioButton::clicked, &Fcxc::Option1_Click);
    on(Option2, &QRadioButton::clicked, &Fcxc::Option2_Click);
    onKeyPress(Combo1, &Fcxc::Combo1_KeyPress);
    on(Command2, &QPushButton::clicked, &Fcxc::Command2_Click);
    on(Command4, &QPushButton::clicked, &Fcxc::Command4_Click);
}

void Fcxc::Form_Load() {
    Option1->setChecked(true);
    Combo1->setEnabled(true);
    DT1->setEnabled(false);
    DT2->setEnabled(false);
    rangofechas::hoy(DT1, DT2);
    // The list is filled with " " passed as an extra entry; a count of zero only brings a message,
    // and the window stays open.
    if (listaseguros::llenar(Combo1, QStringLiteral(" ")) == 0)
        tav::dialogs::msgbox(QStringLiteral("no existen seguros creados"));
}

void Fcxc::Option1_Click() {
    Combo1->setEnabled(true);
    DT1->setEnabled(false);
    DT2->setEnabled(false);
}

void Fcxc::Option2_Click() {
    DT1->setEnabled(true);
    DT2->setEnabled(true);
    Combo1->setEnabled(false);
}

void Fcxc::Combo1_KeyPress(int& keyAscii) {
    // Every key is dropped, so the list cannot be typed into and a choice comes only from the
    // drop-down.
    keyAscii = 0;
}

void Fcxc::Command2_Click() {
    tav::data::Recordset& cuentas = amb1().rsrcuentas;
    DataReport17& reporte = tav::report::instance<DataReport17>();
    if (Option1->isChecked()) {
        // The window closes only when listaseguros::mostrar reports success; otherwise it stays
        // open for another choice.
        if (listaseguros::mostrar(Combo1, cuentas, 17, reporte))
            unload();
        return;
    }
    // The range is read with reportesventas::kRangoJunto; an unreadable range returns with the
    // window open.
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2, reportesventas::kRangoJunto);
    if (!rango)
        return;
    // The dates test the pending invoices under each insurer.
    cuentas.close();
    cuentas.setFilter(reportesventas::rango(rango->desde, rango->hasta));
    // The report's result is not checked: the window closes once it has been asked for.
    listaseguros::mostrarreporte(17, reporte);
    unload();
}

void Fcxc::Command4_Click() {
    unload();
}
