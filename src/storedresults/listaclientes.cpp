/*
 * Picks one patient from the paged list and hands back its code. pedir unloads any earlier
 * instance, shows a fresh one modally and reads the code left in the persistent state. Form_Load
 * resets that code to 0, so a close without a pick yields nothing.
 */
#include "storedresults/listaclientes.h"

#include "masterdata/interfaces.h"
#include "platform/data/pagedrows.h"

#include <QListWidget>

listaclientes::listaclientes() : SelectorLista(QStringLiteral("Clientes"), QStringLiteral("List1")) {
    List1 = lista;
    onEvent(List1->viewport(), QEvent::MouseButtonDblClick, &listaclientes::List1_DblClick);
    onKeyPress(List1, &listaclientes::List1_KeyPress);
}

std::optional<qint64> listaclientes::pedir() {
    tav::forms::unload<listaclientes>();
    listaclientes& lista = tav::forms::get<listaclientes>();
    lista.showModal();
    const qint64 codigo = tav::forms::state<listaclientes>().cande;
    return codigo != 0 ? std::optional<qint64>(codigo) : std::nullopt;
}

void listaclientes::Form_Load() {
    tav::forms::state<listaclientes>().cande = 0;
    llenarconpacientes();
}

void listaclientes::List1_DblClick() {
    elegir();
}

void listaclientes::List1_KeyPress(int& keyAscii) {
    // Enter (ASCII 13) picks, just as a double click does.
    if (keyAscii == 13)
        elegir();
}

bool listaclientes::entregar(qint64 codigo) {
    // A patient deleted since the list was read is said so: nothing to take, the list stays open.
    if (!pacienteelegido(codigo))
        return false;
    tav::forms::state<listaclientes>().cande = codigo;
    return true;
}
