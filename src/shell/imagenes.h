#pragma once

#include <QPixmap>

/// The pictures stored with the shell's windows, drawn at run time.
namespace imagenes {

/// The five shortcuts of the main panel.
enum class Atajo { Pacientes, Examenes, Empleados, Facturacion, Resultados };

/// The icon of a panel shortcut, `lado` pixels square.
QPixmap atajo(Atajo cual, int lado);

/// The laboratory picture of the splash and the login window.
QPixmap logo(int ancho, int alto);

/// The background of the main window's client area.
QPixmap fondo(int ancho, int alto);

} // namespace imagenes
