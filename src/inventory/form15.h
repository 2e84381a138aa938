#pragma once

#include "masterdata/selectorlista.h"

#include <functional>

/// "Catalogo de Insumos": every supply in a plain list ordered by name. A click on a supply hands its
/// code to the caller, which adds it to its list; the list then closes, unless the caller refused the
/// supply (its list already holds it), and the list stays open for another choice.
class Form15 : public SelectorLista {
    Q_OBJECT
public:
    /// Takes a picked supply's code: true when it was taken, false keeps the list open.
    using Tomar = std::function<bool(qint64 codigo)>;

    /// Shows the list modally; each pick is handed to `tomar`.
    static void pedir(Tomar tomar);

    Form15();

    void Form_Load() override;
    void List1_Click();

    QListWidget* List1;

protected:
    bool entregar(qint64 codigo) override;

private:
    Tomar tomar_;
};
