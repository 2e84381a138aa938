/*
 * Supplies picker: Form_Load lists each catalogue supply as its code and name, and pedir stores
 * the caller's callback in the shared instance, which entregar then hands each picked code to.
 */
#include "inventory/form15.h"

#include "inventory/reglas/insumos.h"

#include <QListWidget>

Form15::Form15() : SelectorLista(QStringLiteral("Catalogo de Insumos"), QStringLiteral("List1")) {
    List1 = lista;
    on(List1, &QListWidget::itemClicked, &Form15::List1_Click);
}

void Form15::pedir(Tomar tomar) {
    Form15& lista = tav::forms::get<Form15>();
    // Stored before showModal because picks arrive while the dialog is open; a later pedir
    // replaces it.
    lista.tomar_ = std::move(tomar);
    lista.showModal();
}

void Form15::Form_Load() {
    QList<Entrada> entradas;
    for (const insumos::Catalogado& i : insumos::catalogo())
        entradas.append({i.codigo, QString::number(i.codigo) + QStringLiteral("        ") + i.nombre});
    llenar(entradas);
}

void Form15::List1_Click() {
    elegir();
}

bool Form15::entregar(qint64 codigo) {
    // Opened without a caller there is nothing to add to.
    return !tomar_ || tomar_(codigo);
}
