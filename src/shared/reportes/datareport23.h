#pragma once

#include "platform/report/layout.h"

/// The voided invoices of `factanuladas`: number, date, total, date and reason of the void.
class DataReport23 : public tav::report::Layout {
public:
    DataReport23();
};
