#pragma once

#include "platform/report/layout.h"

/// Supplies about to run out: the rows its caller left in `rsRepAgotado`.
class DataReport12 : public tav::report::Layout {
public:
    DataReport12();
};
