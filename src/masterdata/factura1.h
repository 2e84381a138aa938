#pragma once

#include "masterdata/selectorlista.h"

/// "CLIENTES": every patient in a plain list ordered by first name. A double click or Enter on a
/// patient hands the whole patient to the invoice window, as a pick in the patient search would,
/// and the list closes.
class factura1 : public SelectorLista {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        qint64 bande = 0; ///< the code of the patient chosen last
    };

    factura1();

    void Form_Load() override;
    void List1_DblClick();
    void List1_KeyPress(int& keyAscii);

    QListWidget* List1;

protected:
    bool entregar(qint64 codigo) override;
};
