#pragma once

// What the receptionist does with the invoice window and the windows it opens.

#include "support/formsharness.h"
#include "support/gestos.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

class Form31;
class QLineEdit;
class QWidget;
class factura3;

namespace tav::widgets {
class FlexGrid;
} // namespace tav::widgets

namespace tavtest {

class Mundo;
class ScriptedDialogs;

/// Enter in the patient box and a click on the patient's row of the search.
void elegirpaciente(FormsHarness& forms, factura3& f, qint64 paciente);
/// Types a quantity on the entry row of a document's lines and, in the next cell, `codigo` as it
/// stands ("\r" in it presses Enter).
void teclearentrada(tav::widgets::FlexGrid* lineas, const QString& cantidad, const QString& codigo);
/// Types a quantity on the entry row of the invoice, moves to the code and types it with Enter.
void escribirlinea(factura3& f, const QString& cantidad, const QString& codigo);
/// Queues the progress window shown after a save: it closes itself at its third tick.
void cerrarsemaforo(FormsHarness& forms);
/// "Guardar" of the generated invoice of a patient without insurer: its total typed as cash in the
/// payment dialog, both questions answered Yes and the save's success message expected.
void guardarencontado(Mundo& mundo, factura3& f);

/// Types the numbers `rechazados` (each with the message that refuses it) into the invoice number
/// box `numero`, each over the one refused before as a clerk corrects it (an empty one by Backspace),
/// the first after a click into the box; `boton` is pressed twice after each, as `clic` says, and
/// refuses each press naming the box, the keys back in it.
void numerosrechazados(ScriptedDialogs& dialogs, QLineEdit* numero, QWidget* boton, Clic clic,
                       const QList<std::pair<QString, QString>>& rechazados);

/// The preview windows shown.
QList<QWidget*> vistasprevias();
/// Checks that the void bar and the one preview shown are one window: the bar laid out in the
/// preview's window above its tool bar, every button of the bar and of the tool bar found at its
/// centre, the window on the screen with nothing over its title bar.
void barraalavista(const Form31& barra);

} // namespace tavtest
