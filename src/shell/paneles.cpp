/*
 * Keeps a map from panel codes to registered windows and opens a panel for an entry point. `abrir`
 * looks up the entry's target window. If the current screen is among the codes the entry may
 * close, it closes that open panel, then shows the target at the fixed panel position. An entry
 * whose target was never registered opens nothing.
 */
#include "shell/paneles.h"

#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "shared/sesion.h"
#include "shell/form1.h"

#include <map>
#include <vector>

namespace paneles {

namespace {

// A function-local static built on first use, so registering works regardless of static
// initialisation order.
std::map<int, Registro>& registros() {
    static std::map<int, Registro> r;
    return r;
}

// The codes an entry may close; the entry's own target is in its list only for FacturacionPanel.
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

// Returns the current screen when it is in the entry's list, else Ninguno. For example,
// Entrada::Pacientes on the exams screen gives Examenes, while Entrada::Empleados on the employees
// screen gives Ninguno.
int panelacerrar(int pantalla, Entrada entrada) {
    for (int codigo : codigosprobados(entrada))
        if (pantalla == codigo)
            return codigo;
    return Ninguno;
}

void registrar(int codigo, Registro registro) {
    registros()[codigo] = std::move(registro);
}

bool registrada(int codigo) {
    return registros().count(codigo) > 0;
}

void quitarregistros() {
    registros().clear();
}

void registrarventanas() {
    // The employees, patients, exams and invoice windows register here as they are built.
    registrar<Form1>(Empleados);
    registrar<Form5>(Pacientes);
    registrar<Form6>(Examenes);
}

void abrir(Entrada entrada) {
    const auto objetivo = registros().find(destino(entrada));
    if (objetivo == registros().end())
        return;
    const Registro registro = objetivo->second;
    if (const int codigo = panelacerrar(pantallaactual, entrada); codigo != Ninguno) {
        const auto abierta = registros().find(codigo);
        if (abierta != registros().end())
            if (VentanaPanel* ventana = abierta->second.abierta())
                ventana->cerrarpanel();
    }
    // Only the employees entry updates `pantallaactual` here.
    if (destino(entrada) == Empleados)
        pantallaactual = Empleados;
    registro.cargar().mostrarpanel(kLeft, kTop);
}

} // namespace paneles
