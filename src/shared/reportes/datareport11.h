#pragma once

#include "platform/report/layout.h"

/// Exams billed to each patient (`RepClienteexamen_Grouping`).
class DataReport11 : public tav::report::Layout {
public:
    DataReport11();
};
