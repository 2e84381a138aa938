#pragma once

#include "platform/report/layout.h"

/// Purchases per supplier (`Repcomp_Grouping`) with the supplier total.
class DataReport9 : public tav::report::Layout {
public:
    DataReport9();
};
