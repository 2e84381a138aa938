#pragma once

// A button pressed while what was typed is refused, as a clerk presses it again after the message.

#include "support/gestos.h"

#include <QString>

class QWidget;

namespace tavtest {

class ScriptedDialogs;

/// Presses `boton` twice as `clic` says: each press is refused with exactly `aviso`, and leaves the
/// keys in the control named `foco`, where the correction is typed.
void rechazadodosveces(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QString& aviso,
                       const QString& foco);

} // namespace tavtest
