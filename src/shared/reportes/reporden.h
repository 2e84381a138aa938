#pragma once

#include "platform/report/layout.h"

/// An order or quotation, one order per group of `rorden` with its lines, subtotal, adjustment and
/// total.
class reporOrden : public tav::report::Layout {
public:
    reporOrden();
};
