#pragma once

class QWidget;

/// Moves the top-level window `ventana` to the centre of the screen's available area.
void centrarenpantalla(QWidget& ventana);
