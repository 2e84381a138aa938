#pragma once

#include "masterdata/selectorlista.h"

#include <QtGlobal>

#include <optional>

/// "Clientes": every patient, by first name, read a page at a time; a double click or Enter picks
/// the selected one and closes the list.
class listaclientes : public SelectorLista {
    Q_OBJECT
public:
    /// The public variables, kept across unloads.
    struct State {
        /// The code of the patient picked last; 0 until a pick in this opening.
        qint64 cande = 0;
    };

    listaclientes();

    /// Shows the list modally; the code of the patient picked, or nothing when it closed without a pick.
    static std::optional<qint64> pedir();

    void Form_Load() override;
    void List1_DblClick();
    void List1_KeyPress(int& keyAscii);

    QListWidget* List1;

protected:
    bool entregar(qint64 codigo) override;
};
