#pragma once

#include "platform/report/layout.h"

/// Doctors' commissions (`comision_Grouping`): one group per doctor, date, name and paid flag,
/// with the commission of each invoice, a total per group and a general total.
class ReporComision : public tav::report::Layout {
public:
    ReporComision();
};
