#pragma once

// A date range refused because "Desde" comes after "Hasta", and its correction, as a clerk types them.

#include "support/gestos.h"

#include <QString>

class QAbstractButton;

namespace tav::widgets {
class DateBox;
}

namespace tavtest {

class ScriptedDialogs;

/// The clerk types `desde` into "Desde" and then `hasta` into "Hasta" (the digits of two dates, "Desde"
/// after "Hasta"), each box entered by a click, and presses `accion` twice as `clic` says: each press
/// is refused with `aviso` and leaves the keys in "Desde" with its whole date selected. Then the clerk
/// types `corregida` where the keys are, which must replace that date; `accion` is left unpressed.
void corregirDesde(ScriptedDialogs& dialogs, tav::widgets::DateBox* cajaDesde,
                   tav::widgets::DateBox* cajaHasta, QAbstractButton* accion, Clic clic, const QString& aviso,
                   const QString& desde, const QString& hasta, const QString& corregida);

} // namespace tavtest
