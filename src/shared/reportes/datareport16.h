#pragma once

#include "platform/report/layout.h"

/// The blank blood-count sheet: the patient of the one `Tempo` row, room for hand-written
/// results and the normal values.
class DataReport16 : public tav::report::Layout {
public:
    DataReport16();
};
