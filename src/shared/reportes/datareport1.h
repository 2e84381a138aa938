#pragma once

#include "platform/report/layout.h"

/// The invoice on a half-letter sheet, one invoice per group of `rfact1` with its lines. The invoice
/// reprint retitles the label `Etiqueta14` of `rfact1_Footer` with the invoice's adjustment name.
class DataReport1 : public tav::report::Layout {
public:
    DataReport1();
};
