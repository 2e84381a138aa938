#pragma once

#include "platform/report/layout.h"

/// Pending insurer invoices: one group per insurer of `rcuentas` with its unpaid receivables
/// and the sum it owes.
class DataReport17 : public tav::report::Layout {
public:
    DataReport17();
};
