/*
 * Keeps one history window pointer: registrar sets it, and registrado returns it, null until one
 * is set.
 */
#include "masterdata/historialpaciente.h"

namespace historialpaciente {

namespace {
HistorialPaciente* ventana_ = nullptr;
}

void registrar(HistorialPaciente* ventana) {
    ventana_ = ventana;
}

HistorialPaciente* registrado() {
    return ventana_;
}

} // namespace historialpaciente
