#pragma once

#include "platform/report/layout.h"

/// Exams referred out (`Repremitidos`) and their count.
class DataReport21 : public tav::report::Layout {
public:
    DataReport21();
};
