#pragma once

#include "platform/report/layout.h"

/// Profit per invoice line (`RepFacgan`) and the total profit.
class DataReport10 : public tav::report::Layout {
public:
    DataReport10();
};
