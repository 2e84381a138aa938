#pragma once

class QLabel;

/// Draws `etiqueta` as the title band of the billing dialogs: bold white text, centred on dark blue.
void pintarbanda(QLabel* etiqueta);
