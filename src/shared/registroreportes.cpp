/*
 * Registers the program's report layouts, 27 in all, one for each name that layoutdereporte
 * returns for report numbers 1 to 27. encabezadoreporte looks a layout up by that returned name,
 * so each name here is spelt as there, for example "reporOrden" for report 25. DataReport3,
 * DataReport13, DataReport14 and DataReport15 also register themselves under the same names from
 * their own files.
 */
#include "shared/registroreportes.h"

#include "shared/datareport1.h"
#include "shared/datareport10.h"
#include "shared/datareport11.h"
#include "shared/datareport12.h"
#include "shared/datareport13.h"
#include "shared/datareport14.h"
#include "shared/datareport15.h"
#include "shared/datareport16.h"
#include "shared/datareport17.h"
#include "shared/datareport18.h"
#include "shared/datareport19.h"
#include "shared/datareport2.h"
#include "shared/datareport20.h"
#include "shared/datareport21.h"
#include "shared/datareport22.h"
#include "shared/datareport23.h"
#include "shared/datareport24.h"
#include "shared/datareport3.h"
#include "shared/datareport4.h"
#include "shared/datareport5.h"
#include "shared/datareport6.h"
#include "shared/datareport7.h"
#include "shared/datareport8.h"
#include "shared/datareport9.h"
#include "shared/reporcomision.h"
#include "shared/reporden.h"
#include "shared/reporventastarjeta.h"

using tav::report::registerLayout;

namespace reportesbase {

// Covers DataReport1 to DataReport24, each under its own class name, plus the three layouts that
// layoutdereporte names differently.
void registrarlayouts() {
    registerLayout<DataReport1>(QStringLiteral("DataReport1"));
    registerLayout<DataReport2>(QStringLiteral("DataReport2"));
    registerLayout<DataReport4>(QStringLiteral("DataReport4"));
    registerLayout<DataReport5>(QStringLiteral("DataReport5"));
    registerLayout<DataReport13>(QStringLiteral("DataReport13"));
    registerLayout<DataReport15>(QStringLiteral("DataReport15"));
    registerLayout<DataReport20>(QStringLiteral("DataReport20"));
    registerLayout<DataReport23>(QStringLiteral("DataReport23"));
    // In layoutdereporte's numbering, ReporVentasTarjeta is report 23, reporOrden is 25 and
    // ReporComision is 26, while DataReport23 and DataReport24 are reports 24 and 27.
    registerLayout<ReporVentasTarjeta>(QStringLiteral("ReporVentasTarjeta"));
    registerLayout<reporOrden>(QStringLiteral("reporOrden"));
    registerLayout<DataReport3>(QStringLiteral("DataReport3"));
    registerLayout<DataReport6>(QStringLiteral("DataReport6"));
    registerLayout<DataReport7>(QStringLiteral("DataReport7"));
    registerLayout<DataReport8>(QStringLiteral("DataReport8"));
    registerLayout<DataReport9>(QStringLiteral("DataReport9"));
    registerLayout<DataReport10>(QStringLiteral("DataReport10"));
    registerLayout<DataReport11>(QStringLiteral("DataReport11"));
    registerLayout<DataReport12>(QStringLiteral("DataReport12"));
    registerLayout<DataReport14>(QStringLiteral("DataReport14"));
    registerLayout<DataReport16>(QStringLiteral("DataReport16"));
    registerLayout<DataReport17>(QStringLiteral("DataReport17"));
    registerLayout<DataReport18>(QStringLiteral("DataReport18"));
    registerLayout<DataReport19>(QStringLiteral("DataReport19"));
    registerLayout<DataReport21>(QStringLiteral("DataReport21"));
    registerLayout<DataReport22>(QStringLiteral("DataReport22"));
    registerLayout<DataReport24>(QStringLiteral("DataReport24"));
    registerLayout<ReporComision>(QStringLiteral("ReporComision"));
}

} // namespace reportesbase
