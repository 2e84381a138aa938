/*
 * Lists every patient for the invoice window. On a double click or Enter it hands the chosen
 * patient to the loaded invoice window through LlamadorPaciente.
 */
#include "masterdata/factura1.h"

#include "masterdata/interfaces.h"
#include "platform/forms/registry.h"

#include <QListWidget>
#include <QSqlQuery>

factura1::factura1() : SelectorLista(QStringLiteral("CLIENTES"), QStringLiteral("List1")) {
    List1 = lista;
    // The double-click handler is hooked to the list's viewport, where Qt delivers the list's
    // mouse events.
    onEvent(List1->viewport(), QEvent::MouseButtonDblClick, &factura1::List1_DblClick);
    onKeyPress(List1, &factura1::List1_KeyPress);
}

void factura1::Form_Load() {
    llenarconpacientes();
}

void factura1::List1_DblClick() {
    elegir();
}

void factura1::List1_KeyPress(int& keyAscii) {
    // 13 is the key code of Enter.
    if (keyAscii == 13)
        elegir();
}

bool factura1::entregar(qint64 codigo) {
    // The code is recorded before the existence check, so it changes even when the pick fails.
    tav::forms::state<factura1>().bande = codigo;
    // A patient deleted since the list was read is said so: nothing to hand over.
    const std::optional<PacienteElegido> paciente = pacienteelegido(codigo);
    if (!paciente)
        return false;
    // With no invoice window loaded, nothing is handed over and the pick still returns true.
    if (LlamadorPaciente* factura =
            tav::forms::Registry<LlamadorPaciente>::loaded(llamadoresbusqueda::Factura))
        factura->recibirpaciente(*paciente);
    return true;
}
