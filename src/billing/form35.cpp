/*
 * Previews the paid insurer receivables report for the insurer chosen in the combo, or for all of
 * them. The list is refilled on each load, and building the report is left to
 * listaseguros::mostrar.
 */
#include "billing/form35.h"

#include "billing/listaseguros.h"
#include "platform/report/layout.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport18.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Form35::Form35() {
    setWindowTitle(QString(30, QLatin1Char(' ')) + QStringLiteral("Seleccion de Criterios"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Empresa    Asegurada"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    listaseguros::preparar(Combo1);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Mostrar Reporte"));
    Command1->setAutoDefault(false);

    auto* seguro = new QHBoxLayout;
    seguro->addWidget(Label1);
    seguro->addWidget(Combo1, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(seguro);
    todo->addWidget(Command1);

    on(Command1, &QPushButton::clicked, &Form35::Command1_Click);
}

void Form35::Form_Load() {
    listaseguros::llenar(Combo1, QStringLiteral("   "));
}

void Form35::Command1_Click() {
    // Passes the paid-receivables rows and report number 18. The window closes only if mostrar
    // returns true; otherwise it stays open for another choice.
    if (listaseguros::mostrar(Combo1, amb1().rsrcpagadas, 18, tav::report::instance<DataReport18>()))
        unload();
}
