#pragma once

#include "platform/report/layout.h"

/// Supplies by supplier (`InsuProv_Grouping`).
class DataReport6 : public tav::report::Layout {
public:
    DataReport6();
};
