#pragma once

#include "platform/report/layout.h"

/// Supplies in stock with their invested value (`RepInsumos`).
class DataReport8 : public tav::report::Layout {
public:
    DataReport8();
};
