#pragma once

#include "platform/report/layout.h"

/// Exam list for doctors (`rexamenes`), with a box to tick beside each exam.
class DataReport14 : public tav::report::Layout {
public:
    DataReport14();
};
