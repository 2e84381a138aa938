#pragma once

#include "platform/report/layout.h"

/// The invoice on the 58 mm ticket roll, one invoice per group of `rfact1`. The invoice reprint
/// retitles the label `Etiqueta3` of `rfact1_Footer` with the invoice's adjustment name.
class DataReport20 : public tav::report::Layout {
public:
    DataReport20();
};
