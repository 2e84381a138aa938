#pragma once

class QListWidget;

namespace tav::forms {
class Form;
}

/// Lays out a plain list picker: a fixed-size tool window without minimize or maximize buttons,
/// holding only its list.
void ventanalista(tav::forms::Form& ventana, QListWidget& lista);
