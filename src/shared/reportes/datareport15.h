#pragma once

#include "platform/report/layout.h"

/// A voided invoice: the void window's preview with the "FACTURA ANULADA" mark.
class DataReport15 : public tav::report::Layout {
public:
    DataReport15();
};
