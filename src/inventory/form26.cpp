/*
 * Lets the user pick a supplier for the purchases report. The list starts with the all-suppliers
 * entry, and Form_Load appends each supplier with its code kept in the item's user data. "Mostrar"
 * turns the selection into a filter on the shared purchases recordset, previews DataReport9
 * modally and then unloads. "Salir" only unloads.
 */
#include "inventory/form26.h"

#include "inventory/reglas/reportesinventario.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport9.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Form26::Form26() {
    setWindowTitle(QStringLiteral("     Seleccione el Proveedor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Seleccione el Proveedor"));
    List1 = make<QListWidget>(QStringLiteral("List1"));
    // The all-suppliers entry gets no code in its user data, so Command2_Click recognises it by
    // its text.
    List1->addItem(QString::fromLatin1(reportesinventario::kTodos));

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(List1);
    auto* botones = new QHBoxLayout;
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Mostrar"), this, botones);
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Salir"), this, botones);
    todo->addLayout(botones);

    on(Command2, &QPushButton::clicked, &Form26::Command2_Click);
    on(Command1, &QPushButton::clicked, &Form26::Command1_Click);
    setCancelButton(Command1);
}

void Form26::Form_Load() {
    for (const reportesinventario::Proveedor& p : reportesinventario::proveedores()) {
        // The code goes in Qt::UserRole so that Command2_Click can read it back without parsing
        // the shown text.
        auto* item = new QListWidgetItem(p.texto, List1);
        item->setData(Qt::UserRole, p.codigo);
    }
}

void Form26::Command2_Click() {
    const QList<QListWidgetItem*> elegidos = List1->selectedItems();
    // Three cases reach the filter. No selection gives 0, the all-suppliers entry leaves the value
    // empty, and any other row gives the code from its user data.
    std::optional<qint64> proveedor;
    if (elegidos.isEmpty())
        proveedor = 0; // nothing chosen: code 0, which names no supplier
    else if (elegidos.first()->text() != QLatin1String(reportesinventario::kTodos))
        proveedor = elegidos.first()->data(Qt::UserRole).toLongLong();
    tav::data::Recordset& compras = amb1().rsRepcomp_Grouping;
    // Closed first, so that the report reads the purchases saved since an earlier preview.
    compras.close();
    compras.setFilter(reportesinventario::compras(proveedor));
    // The header call takes the same number as the report previewed below.
    funciones::encabezadoreporte(9);
    tav::report::PreviewOptions opciones;
    opciones.showing = tav::report::Modal{};
    tav::report::preview(tav::report::instance<DataReport9>(), opciones);
    // The preview is modal, so the dialog unloads only after it is closed.
    unload();
}

void Form26::Command1_Click() {
    unload();
}
