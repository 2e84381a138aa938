#pragma once

#include "platform/report/layout.h"

/// The daily sales cut: one group of invoices per date and voided flag of `rcorte_Grouping`, with the
/// cash, card, cheque and total sums of each group and the total of all.
class DataReport2 : public tav::report::Layout {
public:
    DataReport2();
};
