#pragma once

#include "platform/report/layout.h"

/// Amended result sheets: the rows its caller left in `rsrepcambios`.
class DataReport22 : public tav::report::Layout {
public:
    DataReport22();
};
