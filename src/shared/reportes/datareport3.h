#pragma once

#include "platform/report/layout.h"

/// Exams by exam type with price and delivery time (`rexamenes`).
class DataReport3 : public tav::report::Layout {
public:
    DataReport3();
};
