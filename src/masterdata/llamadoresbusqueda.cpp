#include "masterdata/llamadoresbusqueda.h"

#include "platform/forms/form.h"

#include <QObject>

#include <map>

namespace llamadoresbusqueda {

namespace {

struct Registro {
    DestinoBusqueda* destino = nullptr;
    QPointer<QObject> ventana;
};

std::map<int, Registro>& registros() {
    static std::map<int, Registro> r;
    return r;
}

} // namespace

void registrar(int codigo, DestinoBusqueda* destino, QObject* ventana) {
    if (!destino || !ventana) {
        quitar(codigo);
        return;
    }
    registros()[codigo] = Registro{destino, ventana};
}

void quitar(int codigo) {
    registros().erase(codigo);
}

void quitartodos() {
    registros().clear();
}

DestinoBusqueda* registrado(int codigo) {
    const auto it = registros().find(codigo);
    if (it == registros().end())
        return nullptr;
    QObject* ventana = it->second.ventana;
    if (!ventana)
        return nullptr;
    // An unloaded window waits for its destruction; it takes no more writes.
    if (auto* form = qobject_cast<tav::forms::Form*>(ventana); form && !form->isLoaded())
        return nullptr;
    return it->second.destino;
}

} // namespace llamadoresbusqueda
