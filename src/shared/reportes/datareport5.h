#pragma once

#include "platform/report/layout.h"

/// Invoices grouped by total: per row of `Command2` the invoices holding that total (`Command3`), each
/// with its lines (`Command4`) and the total, and the sum of the totals at the end.
class DataReport5 : public tav::report::Layout {
public:
    DataReport5();
};
