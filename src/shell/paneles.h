#pragma once

#include "platform/forms/form.h"

#include <functional>

/// A window that the panel rule keeps below the panel: employees `Form1`, patients `Form5`, exams
/// `Form6` and the invoice window `factura3`. Each implements this (with unload(), and moveTwips()
/// followed by showChild()) and registers under its panel code in paneles::registrarventanas().
class VentanaPanel {
public:
    virtual ~VentanaPanel() = default;
    /// Closes (unloads) the window as its own close would; the invoice window's unload sets
    /// `pantallaactual` to 0.
    virtual void cerrarpanel() = 0;
    /// Places the window at `left`, `top` twips in the main window and shows it there as a child. An
    /// open window keeps its contents and only moves.
    virtual void mostrarpanel(int left, int top) = 0;
};

/// The panel rule of the main window and its panel, over the panel codes of `pantallaactual`.
namespace paneles {

/// Panel codes (`pantallaactual`).
enum Codigo : int {
    Ninguno = 0,
    Empleados = 1,
    Pacientes = 5,
    Examenes = 6,
    Login = 7,
    Facturacion = 10,
};

/// The entries that open a panel window; each has its target and the codes it tests.
enum class Entrada {
    Empleados,           ///< item `emple`; panel `Image3`, `Label8`
    Examenes,            ///< item `exa`; panel `Image2`, `Label7`
    Pacientes,           ///< item `paci`; panel `Image1`, `Label6`
    Facturacion,         ///< item `fac`: leaves an open invoice window as it is
    FacturacionPanel,    ///< panel `Image4`, `Label9`, "Otra Factura": a new invoice window
    FacturacionElegidor, ///< the buttons of the payment-kind chooser `Form13`
};

/// Where the panel windows stand: Left 0, Top 1120 twips, just below the panel.
inline constexpr int kLeft = 0;
inline constexpr int kTop = 1120;

/// The panel code of the window `entrada` opens.
int destino(Entrada entrada);

/// The panel code of the window that `entrada` closes before it opens its target when `pantalla` is
/// the current panel code, or 0 when it closes none.
int panelacerrar(int pantalla, Entrada entrada);

/// How the panel rule reaches the window of one panel code.
struct Registro {
    /// The window when it is loaded, else nullptr.
    std::function<VentanaPanel*()> abierta;
    /// The window, loaded on first touch.
    std::function<VentanaPanel&()> cargar;
};

/// Registers the window of panel code `codigo`, replacing one registered before.
void registrar(int codigo, Registro registro);

/// Registers the default instance of window T (a Form that implements VentanaPanel) under `codigo`.
template <class T> void registrar(int codigo) {
    registrar(codigo, Registro{[]() -> VentanaPanel* {
                                   return tav::forms::isLoaded<T>() ? &tav::forms::get<T>() : nullptr;
                               },
                               []() -> VentanaPanel& { return tav::forms::get<T>(); }});
}

/// True when a window is registered under `codigo`.
bool registrada(int codigo);

/// Forgets every registration (tests).
void quitarregistros();

/// Registers the panel windows of the program; the program's start calls it once.
void registrarventanas();

/// Runs the panel rule for `entrada`: closes the window that panelacerrar() names when it is open,
/// sets `pantallaactual` to 1 for the employees window, then places the target at Left 0, Top 1120
/// twips and shows it as a child. An entry whose target is not registered does nothing.
void abrir(Entrada entrada);

} // namespace paneles
