#pragma once

#include "platform/report/layout.h"

/// Letterhead: the laboratory header and blank space, a band per exam type (`tipoexamen`).
class DataReport19 : public tav::report::Layout {
public:
    DataReport19();
};
