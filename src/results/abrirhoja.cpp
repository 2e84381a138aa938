/*
 * Opens a sheet in the result window its template names and returns what that window saved.
 * abrirhoja() picks the window type from the template's description. mostrar() unloads any loaded
 * instance of that window, fills a fresh one and shows it modally. While the window is open, it
 * records the last guardada signal.
 */
#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"
#include "results/form36.h"
#include "results/reglas/hoja.h"

namespace resultados {

namespace {

// Every opening starts from a freshly loaded window.
template <class Ventana> std::optional<Guardado> mostrar(const Hoja& hoja) {
    // A window that refuses to unload opens nothing and reports no save.
    if (!tav::forms::unload<Ventana>())
        return std::nullopt;
    Ventana& ventana = tav::forms::get<Ventana>();
    std::optional<Guardado> guardado;
    const QMetaObject::Connection conexion = QObject::connect(
        &ventana, &VentanaResultado::guardada, [&guardado](const Guardado& g) { guardado = g; });
    ventana.abrir(hoja);
    ventana.showModal();
    // Disconnecting before returning stops the lambda, which refers to this local, from running
    // later.
    QObject::disconnect(conexion);
    return guardado;
}

} // namespace

std::optional<Guardado> abrirhoja(const Hoja& hoja) {
    using plantillas::Ventana;
    switch (plantillas::descripcion(hoja.plantilla).ventana) {
    case Ventana::Form19:
        return mostrar<Form19>(hoja);
    case Ventana::Form20:
        return mostrar<Form20>(hoja);
    case Ventana::Form21:
        return mostrar<Form21>(hoja);
    case Ventana::Form22:
        return mostrar<Form22>(hoja);
    case Ventana::Form23:
        return mostrar<Form23>(hoja);
    case Ventana::Form36:
        return mostrar<Form36>(hoja);
    case Ventana::Ninguna:
        break;
    }
    // Ninguna, or any value the switch does not name, opens nothing.
    return std::nullopt;
}

} // namespace resultados
