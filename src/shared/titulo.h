#pragma once

class QLabel;
class QString;

/// Makes `etiqueta` a window's heading: it shows `texto` in bold at `puntos` points.
void ponertitulo(QLabel* etiqueta, const QString& texto, int puntos);

class QPushButton;

/// The colour a catalogue window's button takes with the focus: the system's 3-D light colour while
/// it has the focus, the button face colour when it loses it.
void colorfoco(QPushButton* boton, bool enfocado);
