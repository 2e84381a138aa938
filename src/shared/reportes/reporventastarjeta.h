#pragma once

#include "platform/report/layout.h"

/// Card sales: one group per date of `repventastarjeta_Grouping`, each card payment with its charge
/// and net amount, the sums per date and over every payment.
class ReporVentasTarjeta : public tav::report::Layout {
public:
    ReporVentasTarjeta();
};
