#pragma once

// What the receptionist does with the invoice window and the windows it opens.

#include "support/formsharness.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class Form31;
class QWidget;
class factura3;

namespace tav::widgets {
class FlexGrid;
} // namespace tav::widgets

namespace tavtest {

class Mundo;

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

/// The preview windows shown.
QList<QWidget*> vistasprevias();
/// Checks that the void bar stands in front of the one preview shown: a window owned by the preview
/// (so the window manager keeps it above the preview), not modal, nothing over its buttons; the
/// preview on the screen.
void barraalavista(const Form31& barra);

} // namespace tavtest
