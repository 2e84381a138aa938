#pragma once

/// The end of the session as the main window's "Cerrar Sesion" does it: every window of the session
/// closes, the session ends and the login window opens again. The main window implements it; the
/// program registers it in tav::forms::Registry<CierreSesion>, and the "Cerrar Sesion" items of
/// other windows end the session through it while the main window is loaded.
class CierreSesion {
public:
    virtual ~CierreSesion() = default;
    virtual void cerrarsesion() = 0;
};

/// The main panel `Form4`, as the amendment path hides it while a stored sheet is amended and shows
/// it again when the amendment ends. The panel implements it; the program registers it in
/// tav::forms::Registry<PanelPrincipal>. Hidden, the panel keeps its contents.
class PanelPrincipal {
public:
    virtual ~PanelPrincipal() = default;
    virtual void ocultar() = 0;
    /// Places the panel at `left`, `top` twips in the main window and shows it there.
    virtual void mostrar(int left, int top) = 0;
};
