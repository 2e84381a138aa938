#pragma once

class QWidget;

/// Moves the top-level window `ventana` to the centre of its screen's available area, its whole frame
/// inside it.
void centrarenpantalla(QWidget& ventana);
