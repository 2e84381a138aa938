#pragma once

#include "platform/forms/form.h"

/// The base of the windows that the panel rule keeps below the panel: employees `Form1`, patients
/// `Form5`, exams `Form6` and the invoice window `factura3`. Each registers under its panel code
/// (tav::forms::Registry<VentanaPanel>) where the program registers its windows.
class VentanaPanel : public tav::forms::Form {
    Q_OBJECT
public:
    /// Closes (unloads) the window as its own close would; the invoice window's unload sets
    /// `pantallaactual` to 0.
    virtual void cerrarpanel();
    /// Places the window at `left`, `top` twips in the main window and shows it there as a child. An
    /// open window keeps its contents and only moves.
    virtual void mostrarpanel(int left, int top);

protected:
    VentanaPanel() = default;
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

/// Runs the panel rule for `entrada`: closes the window that panelacerrar() names when it is open,
/// sets `pantallaactual` to 1 for the employees window, then places the target at Left 0, Top 1120
/// twips and shows it as a child, in front; another panel window still loaded is hidden (it keeps
/// its contents and shows again when its entry opens it). A window whose close is declined (an
/// unsaved invoice asks first) stays as it is and nothing opens. An entry whose target is not
/// registered does nothing. The windows are those of tav::forms::Registry<VentanaPanel> under their
/// panel codes.
void abrir(Entrada entrada);

} // namespace paneles
