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
