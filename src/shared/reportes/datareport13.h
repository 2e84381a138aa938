#pragma once

#include "platform/report/layout.h"

/// The invoice as the void window previews it before voiding, one invoice per group of `rfact1`.
class DataReport13 : public tav::report::Layout {
public:
    DataReport13();
};
