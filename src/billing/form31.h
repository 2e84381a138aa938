#pragma once

#include "platform/forms/form.h"

#include <QtGlobal>

class QLabel;
class QPushButton;

/// The void bar: a strip of buttons over the preview of one invoice, laid out in the preview's own
/// window above its tool bar, so that the clerk sees one window with one title bar and one close
/// box; closing the preview, by any way, closes the bar, and closing the bar closes the preview. Its
/// void button voids the invoice it was given (never another one chosen meanwhile); for an invoice
/// already voided the button is disabled and "SALIR" takes its place. Shown by the voiding prompt
/// `Form32`, the reprint dialog and the instalments window.
class Form31 : public tav::forms::Form {
    Q_OBJECT
public:
    Form31();

    /// Shows the bar for invoice `factura` in the window of its preview: a voided invoice (`anulada`)
    /// under "FACTURA ANULADA" (`DataReport15`) with the void button disabled, any other under the
    /// invoice preview `DataReport13`. The rows of `rfact1` are narrowed to that invoice.
    static void mostrar(qint64 factura, bool anulada);

    /// Closes whichever of the two previews is open.
    void Form_Unload(int& cancel) override;

    /// The void button: asks for confirmation and the reason, then voids the bar's invoice.
    void Command1_Click();
    /// "SALIR": closes both previews and the bar.
    void Command2_Click();

    /// The invoice the bar shows and voids.
    qint64 factura() const { return factura_; }

    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void previsualizar(bool anulada);

    qint64 factura_ = 0;
};
