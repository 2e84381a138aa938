#pragma once

#include "platform/report/layout.h"

/// Purchases with their lines (`RepCompras_Grouping`), each purchase total and the general total.
class DataReport7 : public tav::report::Layout {
public:
    DataReport7();
};
