#pragma once

class QLabel;
class QString;

/// Makes `etiqueta` a window's heading: it shows `texto` in bold at `puntos` points.
void ponertitulo(QLabel* etiqueta, const QString& texto, int puntos);
