#pragma once

#include "platform/report/layout.h"

/// Receivables by insurer and patient (`cuentascliente_Grouping`), with the print date, a total
/// per patient and a total over every row.
class DataReport24 : public tav::report::Layout {
public:
    DataReport24();
};
