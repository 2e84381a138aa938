#include "shared/reportes/registroreportes.h"

#include "shared/reportes/datareport1.h"
#include "shared/reportes/datareport10.h"
#include "shared/reportes/datareport11.h"
#include "shared/reportes/datareport12.h"
#include "shared/reportes/datareport13.h"
#include "shared/reportes/datareport14.h"
#include "shared/reportes/datareport15.h"
#include "shared/reportes/datareport16.h"
#include "shared/reportes/datareport17.h"
#include "shared/reportes/datareport18.h"
#include "shared/reportes/datareport19.h"
#include "shared/reportes/datareport2.h"
#include "shared/reportes/datareport20.h"
#include "shared/reportes/datareport21.h"
#include "shared/reportes/datareport22.h"
#include "shared/reportes/datareport23.h"
#include "shared/reportes/datareport24.h"
#include "shared/reportes/datareport3.h"
#include "shared/reportes/datareport4.h"
#include "shared/reportes/datareport5.h"
#include "shared/reportes/datareport6.h"
#include "shared/reportes/datareport7.h"
#include "shared/reportes/datareport8.h"
#include "shared/reportes/datareport9.h"
#include "shared/reportes/reporcomision.h"
#include "shared/reportes/reporden.h"
#include "shared/reportes/reporventastarjeta.h"

#include "platform/report/pdfname.h"

#include <utility>

using tav::report::registerLayout;

namespace reportesbase {

void registrarlayouts() {
    registerLayout<DataReport1>(QStringLiteral("DataReport1"));
    registerLayout<DataReport2>(QStringLiteral("DataReport2"));
    registerLayout<DataReport3>(QStringLiteral("DataReport3"));
    registerLayout<DataReport4>(QStringLiteral("DataReport4"));
    registerLayout<DataReport5>(QStringLiteral("DataReport5"));
    registerLayout<DataReport6>(QStringLiteral("DataReport6"));
    registerLayout<DataReport7>(QStringLiteral("DataReport7"));
    registerLayout<DataReport8>(QStringLiteral("DataReport8"));
    registerLayout<DataReport9>(QStringLiteral("DataReport9"));
    registerLayout<DataReport10>(QStringLiteral("DataReport10"));
    registerLayout<DataReport11>(QStringLiteral("DataReport11"));
    registerLayout<DataReport12>(QStringLiteral("DataReport12"));
    registerLayout<DataReport13>(QStringLiteral("DataReport13"));
    registerLayout<DataReport14>(QStringLiteral("DataReport14"));
    registerLayout<DataReport15>(QStringLiteral("DataReport15"));
    registerLayout<DataReport16>(QStringLiteral("DataReport16"));
    registerLayout<DataReport17>(QStringLiteral("DataReport17"));
    registerLayout<DataReport18>(QStringLiteral("DataReport18"));
    registerLayout<DataReport19>(QStringLiteral("DataReport19"));
    registerLayout<DataReport20>(QStringLiteral("DataReport20"));
    registerLayout<DataReport21>(QStringLiteral("DataReport21"));
    registerLayout<DataReport22>(QStringLiteral("DataReport22"));
    registerLayout<DataReport23>(QStringLiteral("DataReport23"));
    registerLayout<DataReport24>(QStringLiteral("DataReport24"));
    registerLayout<ReporComision>(QStringLiteral("ReporComision"));
    registerLayout<ReporVentasTarjeta>(QStringLiteral("ReporVentasTarjeta"));
    registerLayout<reporOrden>(QStringLiteral("reporOrden"));

    // What the reports without a title of their own are, for the names of their PDF files.
    const std::pair<const char*, const char*> nombres[] = {
        {"DataReport6", "Insumos por Proveedor"},
        {"DataReport7", "Compras"},
        {"DataReport8", "Insumos en Existencia"},
        {"DataReport9", "Compras por Proveedor"},
        {"DataReport11", "Examenes por Paciente"},
        {"DataReport12", "Insumos por Agotarse"},
        {"DataReport14", "Lista de Examenes para Medicos"},
        {"DataReport16", "Hemograma en Blanco"},
        {"DataReport17", "Facturas Pendientes de Seguros"},
        {"DataReport18", "Facturas Pagadas de Seguros"},
        {"DataReport19", "Membrete"},
        {"DataReport24", "Cuentas por Cobrar por Seguro y Paciente"},
        {"ReporComision", "Comisiones de Medicos"},
    };
    for (const auto& [layout, nombre] : nombres)
        tav::report::setDocumentName(QString::fromLatin1(layout), QString::fromLatin1(nombre));
}

} // namespace reportesbase
