#pragma once

#include "masterdata/selectorlista.h"

/// "EXAMENES": every exam in a plain list ordered by name. A double click or Enter on an exam puts
/// its code into the current line of the invoice window, as a pick in the exam search would, and
/// the list closes.
class factura2 : public SelectorLista {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        qint64 bandi = 0; ///< the code of the exam chosen last
    };

    factura2();

    void Form_Load() override;
    void List2_DblClick();
    void List2_KeyPress(int& keyAscii);

    QListWidget* List2;

protected:
    bool entregar(qint64 codigo) override;
};
