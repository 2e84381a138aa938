#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"
#include "results/form36.h"
#include "results/hoja.h"

namespace resultados {

namespace {

// Every opening starts from a freshly loaded window.
template <class Ventana> std::optional<Guardado> mostrar(const Hoja& hoja) {
    if (!tav::forms::unload<Ventana>())
        return std::nullopt;
    Ventana& ventana = tav::forms::get<Ventana>();
    std::optional<Guardado> guardado;
    const QMetaObject::Connection conexion = QObject::connect(
        &ventana, &VentanaResultado::guardada, [&guardado](const Guardado& g) { guardado = g; });
    ventana.abrir(hoja);
    ventana.showModal();
    QObject::disconnect(conexion);
    return guardado;
}

} // namespace

std::optional<Guardado> abrirhoja(const Hoja& hoja) {
    switch (hoja.plantilla) {
    case 1:
        return mostrar<Form19>(hoja);
    case 2:
        return mostrar<Form20>(hoja);
    case 3:
        return mostrar<Form21>(hoja);
    case 4:
        return mostrar<Form22>(hoja);
    case 5:
        return mostrar<Form23>(hoja);
    case 6:
        return mostrar<Form36>(hoja);
    default:
        return std::nullopt;
    }
}

} // namespace resultados
