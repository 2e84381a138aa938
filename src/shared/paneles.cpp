#include "shared/paneles.h"

#include "platform/forms/registry.h"
#include "shared/reglas/sesion.h"

#include <vector>

void VentanaPanel::cerrarpanel() {
    unload();
}

void VentanaPanel::mostrarpanel(int left, int top) {
    moveTwips(left, top);
    showChild();
}

namespace paneles {

namespace {

std::vector<int> codigosprobados(Entrada entrada) {
    switch (entrada) {
    case Entrada::Empleados:
        return {Facturacion, Examenes, Pacientes};
    case Entrada::Examenes:
        return {Facturacion, Empleados, Pacientes};
    case Entrada::Pacientes:
        return {Empleados, Examenes, Facturacion};
    case Entrada::Facturacion:
    case Entrada::FacturacionElegidor:
        return {Examenes, Pacientes, Empleados};
    case Entrada::FacturacionPanel:
        return {Facturacion};
    }
    return {};
}

} // namespace

int destino(Entrada entrada) {
    switch (entrada) {
    case Entrada::Empleados:
        return Empleados;
    case Entrada::Examenes:
        return Examenes;
    case Entrada::Pacientes:
        return Pacientes;
    case Entrada::Facturacion:
    case Entrada::FacturacionPanel:
    case Entrada::FacturacionElegidor:
        return Facturacion;
    }
    return Ninguno;
}

int panelacerrar(int pantalla, Entrada entrada) {
    for (int codigo : codigosprobados(entrada))
        if (pantalla == codigo)
            return codigo;
    return Ninguno;
}

void abrir(Entrada entrada) {
    using Ventanas = tav::forms::Registry<VentanaPanel>;
    const int objetivo = destino(entrada);
    if (!Ventanas::has(objetivo))
        return;
    if (const int codigo = panelacerrar(pantallaactual, entrada); codigo != Ninguno) {
        if (VentanaPanel* ventana = Ventanas::loaded(codigo)) {
            // A window that keeps unsaved work may decline to close: then nothing else opens. It
            // asks as its own handler, over itself; a failure inside the question keeps the work.
            bool puede = false;
            tav::forms::guard(ventana, [&] { puede = ventana->puedecerrar(); });
            if (!puede)
                return;
            ventana->cerrarpanel();
        }
    }
    if (objetivo == Empleados)
        pantallaactual = Empleados;
    VentanaPanel* abierta = Ventanas::load(objetivo);
    abierta->mostrarpanel(kLeft, kTop);
    // A panel window the rule left open (the billing shortcut closes none) stays loaded but out of
    // sight: its controls must not show beside the window just opened, nor take its clicks.
    for (int codigo : {Empleados, Pacientes, Examenes, Facturacion})
        if (VentanaPanel* otra = Ventanas::loaded(codigo); otra && otra != abierta)
            otra->hide();
}

} // namespace paneles
