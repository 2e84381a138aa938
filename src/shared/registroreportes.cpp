#include "shared/registroreportes.h"

#include "shared/datareport10.h"
#include "shared/datareport11.h"
#include "shared/datareport12.h"
#include "shared/datareport14.h"
#include "shared/datareport16.h"
#include "shared/datareport17.h"
#include "shared/datareport18.h"
#include "shared/datareport19.h"
#include "shared/datareport21.h"
#include "shared/datareport22.h"
#include "shared/datareport24.h"
#include "shared/datareport3.h"
#include "shared/datareport6.h"
#include "shared/datareport7.h"
#include "shared/datareport8.h"
#include "shared/datareport9.h"
#include "shared/reporcomision.h"

using tav::report::registerLayout;

namespace reportesbase {

void registrarlayouts() {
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
