/*
 * Builds the commission report window and runs the report once. The report type (pending or paid),
 * an optional doctor and a date range are turned by comisiones::filtro into a filter on
 * amb1().rscomision_Grouping. Command1 then sets the report header, previews ReporComision modally
 * and closes the window.
 */
#include "orders/freporcomision.h"

#include "billing/reglas/facturacion.h"
#include "orders/reglas/comisiones.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/reporcomision.h"
#include "shared/titulo.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FreporComision::FreporComision() {
    setWindowTitle(QStringLiteral("Reporte de Comisiones"));

    Label4 = make<QLabel>(QStringLiteral("Label4"));
    ponertitulo(Label4, QStringLiteral("Comisiones X Fecha"), 14);
    Frame1 = make<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Tipo de Reporte"));
    auto* opciones = new QHBoxLayout(Frame1);
    Option1 = make<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("Facturas Pendientes"));
    Option2 = make<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("Facturas Pagadas"));
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Doctor:"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(300);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Fecha Inicial"));
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Fecha Final:"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"));
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Imprimir"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Salir"));
    tav::widgets::marcarDescarte({Command2});
    // Neither button becomes the default when it takes focus, so Enter in a field does not print
    // or close.
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(Label1, Combo1);
    campos->addRow(Label2, DT1);
    campos->addRow(Label3, DT2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label4, 0, Qt::AlignHCenter);
    todo->addWidget(Frame1);
    todo->addLayout(campos);
    todo->addLayout(botones);

    on(Command1, &QPushButton::clicked, &FreporComision::Command1_Click);
    on(Command2, &QPushButton::clicked, &FreporComision::Command2_Click);
    onKeyPress(Combo1, &FreporComision::Combo1_KeyPress);
    setCancelButton(Command2);
}

void FreporComision::Form_Load() {
    // The pending report is selected first, and both dates start from rangofechas::hoy.
    Option1->setChecked(true);
    rangofechas::hoy(DT1, DT2);
    const std::vector<facturacion::Doctor> doctores = facturacion::doctores();
    // With no doctors the combo stays empty, and the report can still run for all doctors.
    if (doctores.empty()) {
        tav::dialogs::msgbox(QStringLiteral("no hay familias creadas"));
        return;
    }
    for (const facturacion::Doctor& d : doctores)
        Combo1->addItem(d.texto, d.codigo);
    // With no entry chosen, Command1 finds no data and leaves the doctor empty, so the report
    // covers every doctor.
    Combo1->setCurrentIndex(-1);
}

void FreporComision::Command1_Click() {
    const std::optional<rangofechas::Rango> rango = rangofechas::leer(DT1, DT2);
    // A range that rangofechas::leer rejects stops the report, and the window stays open.
    if (!rango)
        return;
    std::optional<qint64> doctor;
    // Only a chosen entry narrows the report to one doctor. For example, with no entry chosen and
    // Option2 checked, the filter keeps every paid invoice in the range.
    if (const QVariant codigo = Combo1->currentData(); codigo.isValid())
        doctor = codigo.toLongLong();
    // The filter works on the report's groups: doctor, date, name and paid flag.
    amb1().rscomision_Grouping.setFilter(
        comisiones::filtro(Option2->isChecked(), doctor, rango->desde, rango->hasta));
    funciones::encabezadoreporte(26);
    tav::report::PreviewOptions opciones;
    opciones.showing = tav::report::Modal{};
    // The preview is shown modally, and the window closes once the preview returns.
    tav::report::preview(tav::report::instance<ReporComision>(), opciones);
    unload();
}

void FreporComision::Command2_Click() {
    unload();
}

// Typed keys are dropped, so a doctor can only be picked from the list.
void FreporComision::Combo1_KeyPress(int& KeyAscii) {
    KeyAscii = 0;
}
