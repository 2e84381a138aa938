/*
 * Builds a date-range window: a title label, two date boxes laid out by rangofechas::disponer, and
 * a "Buscar" button wired to Command1_Click. Form_Load then sets both dates through
 * rangofechas::hoy.
 */
#include "billing/ventanacorte.h"

#include "shared/titulo.h"
#include "shell/rangofechas.h"

#include "platform/widgets/datebox.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VentanaCorte::VentanaCorte(const QString& caption, const QString& titulo) {
    setWindowTitle(caption);

    Label3 = make<QLabel>(QStringLiteral("Label3"));
    ponertitulo(Label3, titulo, 12);
    DT1 = make<tav::widgets::DateBox>(QStringLiteral("DT1"));
    DT2 = make<tav::widgets::DateBox>(QStringLiteral("DT2"));
    QFormLayout* fechas = rangofechas::disponer(DT1, DT2);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Buscar"));
    Command1->setAutoDefault(false);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label3);
    todo->addLayout(fechas);
    todo->addWidget(Command1);

    on(Command1, &QPushButton::clicked, &VentanaCorte::Command1_Click);
}

void VentanaCorte::Form_Load() {
    rangofechas::hoy(DT1, DT2);
}
