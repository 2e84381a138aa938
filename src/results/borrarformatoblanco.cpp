/*
 * Deletes a stored free-text format. The constructor builds a label, a list and two buttons.
 * Form_Load fills the list through cargar(). Command1_Click deletes the selected entry, using the
 * id kept at the same position in ids_, and either button then closes the window.
 */
#include "results/borrarformatoblanco.h"

#include "platform/dialogs/dialogs.h"
#include "results/reglas/formatosblanco.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::dialogs::msgbox;

borrarformatoblanco::borrarformatoblanco() {
    setWindowTitle(QStringLiteral("       Borrar Formatos de Resultados"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Formatos de Resultados Creados"));
    List1 = make<QListWidget>(QStringLiteral("List1"));
    List1->setUniformItemSizes(true);
    List1->setMinimumSize(300, 260);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Borrar Plantilla"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Salir"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Label1);
    raiz->addWidget(List1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    raiz->addLayout(botones);

    on(Command1, &QPushButton::clicked, &borrarformatoblanco::Command1_Click);
    on(Command2, &QPushButton::clicked, &borrarformatoblanco::Command2_Click);
}

void borrarformatoblanco::Form_Load() {
    cargar();
}

void borrarformatoblanco::cargar() {
    List1->clear();
    // ids_ is rebuilt in step with the list, so row i of List1 stands for ids_[i].
    ids_.clear();
    QStringList nombres;
    for (const formatosblanco::Formato& f : formatosblanco::formatos(false)) {
        nombres.append(f.nombre);
        ids_.append(f.id);
    }
    List1->addItems(nombres);
}

void borrarformatoblanco::Command1_Click() {
    const QListWidgetItem* elegido = List1->currentItem();
    // A current item that is no longer selected deletes nothing and leaves the window open.
    if (!elegido || !elegido->isSelected())
        return;
    // value() yields 0 for a row past the end of ids_ instead of failing.
    const qint64 id = ids_.value(List1->row(elegido));
    // No is passed as the default answer, so only an explicit Yes deletes.
    if (msgbox(QStringLiteral("Esta seguro que quiere eliminar este formato de resultado"), Buttons::YesNo,
               Icon::None, {}, tav::dialogs::Answer::No) == tav::dialogs::Answer::Yes) {
        if (formatosblanco::borrar(id))
            msgbox(QStringLiteral("El formato de resultado ha sido borrado"), Buttons::Ok, Icon::Information);
        else
            // Another desk deleted it first.
            tav::dialogs::avisar(tav::forms::failureText(), Icon::Critical);
    }
    // The window closes whether the user confirmed or declined, and also when the deletion failed.
    unload();
}

void borrarformatoblanco::Command2_Click() {
    unload();
}
