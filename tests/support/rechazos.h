#pragma once

// A button pressed while what was typed is refused, as a clerk presses it again after the message.

#include "support/gestos.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace tavtest {

class ScriptedDialogs;

/// Presses `boton` twice as `clic` says: each press is refused with exactly `aviso`, and leaves the
/// keys in the control named `foco`, where the correction is typed.
void rechazadodosveces(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QString& aviso,
                       const QString& foco);

/// Presses `boton` once for each text of `avisos`, as `clic` says: each press is refused with that
/// text by a refusal that names the control `caja` (the message stands over its window), and leaves the
/// keys there, where the correction is typed.
void rechazadoenlacaja(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QStringList& avisos,
                       const QString& caja);

} // namespace tavtest
