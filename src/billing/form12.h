#pragma once

#include "platform/forms/form.h"

namespace tav::widgets {
class DataGrid;
}

/// "Detalle de Factura": the lines of the invoice the search chose, from `Detallefact` as its
/// caller filtered it. Modal; closing it clears that filter.
class Form12 : public tav::forms::Form {
    Q_OBJECT
public:
    Form12();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    tav::widgets::DataGrid* DataGrid1;
};
