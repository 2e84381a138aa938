/*
 * Shows a note and one button that empties the work queue through mesatrabajo::limpiarcola, after
 * a Yes/No confirmation.
 */
#include "workqueue/flimpiatemporales.h"

#include "platform/dialogs/dialogs.h"
#include "workqueue/reglas/mesatrabajo.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::msgbox;

Flimpiatemporales::Flimpiatemporales() {
    setWindowTitle(QStringLiteral("Limpiar mesa de trabajo"));
    resizeTwips(5400, 2400);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(
        QStringLiteral("Nota: Utilice esta opcion para eliminar los examenes temporales de la mesa de "
                       "trabajo, esto ocurre cuando ha facturado sin tener listas las plantillas de "
                       "resultados"));
    Label1->setWordWrap(true);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Limpiar mesa"));

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1, 1);
    todo->addWidget(Command1, 0, Qt::AlignHCenter);

    on(Command1, &QPushButton::clicked, &Flimpiatemporales::Command1_Click);
}

void Flimpiatemporales::Command1_Click() {
    // No is the default answer, so pressing Enter on the question declines and nothing is removed.
    if (msgbox(QStringLiteral("esta seguro de hacer esto"), Buttons::YesNo, tav::dialogs::Icon::None, {},
               Answer::No) != Answer::Yes)
        return;
    // A result of 0 ends without any message. The success message appears only when limpiarcola
    // returns a non-zero value.
    if (mesatrabajo::limpiarcola() == 0)
        return;
    msgbox(QStringLiteral("la mesa de trabajo se limpio exitosamente"));
}
