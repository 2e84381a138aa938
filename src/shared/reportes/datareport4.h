#pragma once

#include "platform/report/layout.h"

/// The blank invoice form: the invoice's captions with rules to write on and ruled lines. It reads no
/// value of `Command5`; each of its rows (at most ten) prints three more ruled lines.
class DataReport4 : public tav::report::Layout {
public:
    DataReport4();
};
