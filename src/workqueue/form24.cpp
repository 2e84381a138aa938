/*
 * A modal template chooser. Form_Load lists every stored template, keeping each one's code in the
 * item's user data. The static elegir puts the caller's filling into the form's shared State,
 * clears the previous outcome, shows the window and returns whatever Command1_Click left in that
 * state. Command1_Click maps the selected item back to a template, builds that template's sheet
 * from the stored filling, opens it and records what it saved. Both buttons unload the form, which
 * ends showModal.
 */
#include "workqueue/form24.h"

#include "results/reglas/plantillas.h"

#include <QFont>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

Form24::Form24() {
    setWindowTitle(QStringLiteral("==================OPCIONES=================="));
    resizeTwips(6015, 2670);

    List1 = make<QListWidget>(QStringLiteral("List1"));
    QFont lista(QStringLiteral("Verdana"), 12);
    lista.setBold(true);
    List1->setFont(lista);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Abrir"));
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancelar"));

    auto* todo = new QGridLayout(this);
    todo->addWidget(List1, 0, 0, 3, 1);
    todo->addWidget(Command1, 0, 1);
    todo->addWidget(Command2, 1, 1);
    todo->setRowStretch(2, 1);
    todo->setColumnStretch(0, 1);

    on(Command1, &QPushButton::clicked, &Form24::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form24::Command2_Click);
}

// The outcome is reset before showing, so closing by "Cancelar" or with no template selected
// returns an empty optional.
std::optional<Form24::Abierta> Form24::elegir(const rutapendiente::Llenado& llenado) {
    State& estado = tav::forms::state<Form24>();
    estado.llenado = llenado;
    estado.abierta.reset();
    tav::forms::get<Form24>().showModal();
    return estado.abierta;
}

void Form24::Form_Load() {
    List1->clear();
    for (const plantillas::Guardada& g : plantillas::guardadas()) {
        auto* item = new QListWidgetItem(
            QString::number(plantillas::codigo(g.plantilla)) + QStringLiteral("  ") + g.nombre, List1);
        item->setData(Qt::UserRole, plantillas::codigo(g.plantilla));
    }
}

void Form24::Command1_Click() {
    const QListWidgetItem* item = List1->currentItem();
    // With no current item, or one that is not selected, the template is Ninguna; then nothing is
    // recorded and the window just closes.
    const plantillas::Plantilla plantilla =
        item && item->isSelected() ? plantillas::desdecodigo(item->data(Qt::UserRole).toLongLong())
                                   : plantillas::Plantilla::Ninguna;
    if (plantilla != plantillas::Plantilla::Ninguna) {
        State& estado = tav::forms::state<Form24>();
        estado.abierta = Abierta{plantilla, std::nullopt};
        // Abierta already holds the template before the sheet opens; if abrirhoja returns no
        // Guardado, guardado stays empty and the caller treats it as "nothing saved".
        estado.abierta->guardado =
            resultados::abrirhoja(rutapendiente::hojadellenado(estado.llenado, plantilla));
    }
    unload();
}

void Form24::Command2_Click() {
    unload();
}
