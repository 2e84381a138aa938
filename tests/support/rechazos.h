#pragma once

// A button pressed while what was typed is refused, as a clerk presses it again after the message.

#include "support/gestos.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace tav::widgets {
class DateBox;
} // namespace tav::widgets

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

/// Adds to the running `_data()` function a column "rechazada" (bool) and a column "gesto" (a Gesto), and
/// a row for each gesture into a date box, from elsewhere and as a refusal left it.
void filasdefechaporgesto();

/// Gives `box` the date `digitos` (ddmmyyyy) as a clerk does with `gesto` (on the year; a drag from the
/// day): the gesture, then the digits typed. When `rechazada`, the clerk first types the date short of
/// its last two digits and presses `accion`, which refuses it as incomplete, then makes the gesture on
/// the date the refusal left and types the two digits left.
void fechaporgesto(ScriptedDialogs& dialogs, tav::widgets::DateBox* box, QWidget* accion, bool rechazada,
                   Gesto gesto, const QString& digitos);

} // namespace tavtest
