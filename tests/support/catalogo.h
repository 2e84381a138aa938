#pragma once

// A catalogue window's name refused at "Guardar" and typed anew, as a clerk meets it.

#include <QString>

class QLineEdit;
class VentanaCatalogo;

namespace tavtest {

class ScriptedDialogs;

/// Adds to the running `_data()` function the columns "escrito", "avisos" and "queda" and a row for
/// each way a new row's name is refused: "blanks" (refused with `vacio` at both presses, kept) and "a
/// name that exists" (`existente`, refused with `repetido` and cleared, then refused with `vacio`).
void filasdenombre(const QString& vacio, const QString& repetido, const QString& existente);

/// Adds a row in `w` as the running row of filasdenombre() says: its name typed, then `enotra` typed
/// into `otra` clicked by hand; "Guardar" pressed by hand and refused once for each text, the name box
/// named by each refusal and holding what the row leaves there, selected; then `nombre` typed where
/// the keys are and "Guardar" pressed by hand again, which says `exito`.
void nombrecorregido(ScriptedDialogs& dialogs, VentanaCatalogo& w, QLineEdit* otra, const QString& enotra,
                     const QString& nombre, const QString& exito);

} // namespace tavtest
