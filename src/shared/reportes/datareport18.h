#pragma once

#include "platform/report/layout.h"

/// Paid insurer invoices: one group per insurer of `rcpagadas` with its paid receivables and
/// their sum.
class DataReport18 : public tav::report::Layout {
public:
    DataReport18();
};
