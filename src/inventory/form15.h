#pragma once

#include "masterdata/selectorlista.h"

/// "Catalogo de Insumos": every supply in a plain list ordered by name. A click on a supply adds it
/// to the relation list of the inventory window `form14` and the list closes; a supply that list
/// already holds is not added, and the list stays open for another choice.
class Form15 : public SelectorLista {
    Q_OBJECT
public:
    Form15();

    void Form_Load() override;
    void List1_Click();

    QListWidget* List1;

protected:
    bool entregar(qint64 codigo) override;
};
