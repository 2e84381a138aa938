/*
 * Lists every catalogued exam for the invoice window. On a double click or Enter it checks that
 * the exam still exists, then hands its code to the loaded invoice window through LlamadorExamen.
 */
#include "masterdata/factura2.h"

#include "masterdata/interfaces.h"
#include "masterdata/reglas/examenes.h"
#include "platform/forms/registry.h"

#include <QListWidget>

factura2::factura2() : SelectorLista(QStringLiteral("EXAMENES"), QStringLiteral("List2")) {
    List2 = lista;
    onEvent(List2->viewport(), QEvent::MouseButtonDblClick, &factura2::List2_DblClick);
    onKeyPress(List2, &factura2::List2_KeyPress);
}

void factura2::Form_Load() {
    QList<Entrada> entradas;
    // Each entry keeps the bare code for the pick and shows it before a tab and the name: code 12
    // shows as "12", a tab, then the name.
    for (const examenes::Catalogado& e : examenes::catalogo())
        entradas.append({e.codigo, QString::number(e.codigo) + QLatin1Char('\t') + e.nombre});
    llenar(entradas);
}

void factura2::List2_DblClick() {
    elegir();
}

void factura2::List2_KeyPress(int& keyAscii) {
    if (keyAscii == 13)
        elegir();
}

bool factura2::entregar(qint64 codigo) {
    // Recorded before the existence check, so the last chosen code changes even for a gone exam.
    tav::forms::state<factura2>().bandi = codigo;
    // An exam deleted since the list was read is said so: nothing to hand over.
    if (!examenes::existe(codigo)) {
        quitaractual(QStringLiteral("El examen ya no existe"));
        return false;
    }
    // Only the code fills the pick handed over; without a loaded invoice window the pick still
    // returns true.
    if (LlamadorExamen* factura = tav::forms::Registry<LlamadorExamen>::loaded(llamadoresbusqueda::Factura))
        factura->recibirexamen({codigo});
    return true;
}
