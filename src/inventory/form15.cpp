#include "inventory/form15.h"

#include "inventory/form14.h"

#include <QListWidget>
#include <QSqlQuery>

Form15::Form15() : SelectorLista(QStringLiteral("Catalogo de Insumos"), QStringLiteral("List1")) {
    List1 = lista;
    on(List1, &QListWidget::itemClicked, &Form15::List1_Click);
}

void Form15::Form_Load() {
    llenar(QStringLiteral("SELECT Cod_Item, nombre_Item FROM Insumos ORDER BY nombre_Item, Cod_Item"),
           [](const QSqlQuery& q) {
               return q.value(0).toString() + QStringLiteral("        ") + q.value(1).toString();
           });
}

void Form15::List1_Click() {
    elegir();
}

bool Form15::entregar(qint64 codigo) {
    // Only the inventory window opens the picker; without it there is nothing to add to.
    if (!tav::forms::isLoaded<form14>())
        return true;
    return tav::forms::get<form14>().agregarinsumo(codigo);
}
