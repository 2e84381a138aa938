/*
 * Dialog that files a text as a new format: Form_Load fills the area list, the user names the
 * format and picks or types an area, and "Guardar" hands the name, the area and textoformato to
 * formatosblanco::guardar(), closing the dialog only when that succeeds.
 */
#include "results/guardadoblanco.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/number.h"
#include "results/reglas/formatosblanco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using tav::dialogs::msgbox;

Guardadoblanco::Guardadoblanco() {
    setWindowTitle(QStringLiteral("Guardar la Plantilla como Formato de Resultado"));

    No = make<QLabel>(QStringLiteral("No"));
    No->setText(QStringLiteral("Nombre de la Plantilla"));
    Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Seleccione el Submenu"));
    Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    // Editable without adding to the list, so a typed area stays as text for areaelegida() to
    // read.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Guardar"));
    Command2 = make<QPushButton>(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Salir"));

    auto* raiz = new QGridLayout(this);
    raiz->addWidget(No, 0, 0);
    raiz->addWidget(Text1, 0, 1);
    raiz->addWidget(Label1, 1, 0);
    raiz->addWidget(Combo1, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    raiz->addLayout(botones, 2, 0, 1, 2);
    Text1->setMinimumWidth(260);

    on(Command1, &QPushButton::clicked, &Guardadoblanco::Command1_Click);
    on(Command2, &QPushButton::clicked, &Guardadoblanco::Command2_Click);
}

void Guardadoblanco::Form_Load() {
    for (const formatosblanco::Area& a : formatosblanco::areas())
        Combo1->addItem(QString::number(a.codigo) + QStringLiteral("  ") + a.encabezado, a.codigo);
    // No area is preselected and the edit text starts empty.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

qint64 Guardadoblanco::areaelegida() const {
    // A chosen area carries its code; a typed one is the number the typed text begins with, 0 (no
    // menu) when it begins with none.
    const QString texto = Combo1->currentText();
    // An index alone is not enough: after choosing an item the user may still edit its text, so
    // the item's code counts only while the text still equals the item's.
    if (Combo1->currentIndex() >= 0 && texto == Combo1->itemText(Combo1->currentIndex()))
        return Combo1->currentData().toLongLong();
    return tav::text::valInt(texto);
}

void Guardadoblanco::Command1_Click() {
    const qint64 area = areaelegida();
    // A false result is taken as a name already in use, reported against the name box while the
    // dialog stays open.
    if (!formatosblanco::guardar(area, Text1->text(), textoformato)) {
        tav::dialogs::rechazar(
            Text1,
            QStringLiteral("El nombre del formato ya existe por favor modifiquelo y pruebe nuevamente"),
            tav::dialogs::Icon::Information);
        return;
    }
    msgbox(QStringLiteral("Los datos se han almacenado satisfactoriamente"));
    unload();
}

void Guardadoblanco::Command2_Click() {
    unload();
}
