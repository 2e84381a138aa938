/*
 * Registers every report layout class with tav::report under the string it is looked up by, and
 * attaches a document name to some of them. registrarlayouts is the single entry point, and the
 * template registrar in the anonymous namespace does the work for each class, converting the
 * Latin-1 literals to QString. Each call names its class twice, as the template argument and as
 * the string. The two must agree for a lookup by name to build the intended layout.
 */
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

namespace reportesbase {

namespace {

// Registers layout `L` under `nombre`; `documento` names what a report without a title of its own
// is, for the names of its PDF files.
template <class L> void registrar(const char* nombre, const char* documento = nullptr) {
    // The name is converted once and used for both calls, so the registration and the document
    // name always share one key.
    const QString layout = QString::fromLatin1(nombre);
    tav::report::registerLayout<L>(layout);
    // Without documento, only the layout is registered. DataReport1 gets no document name, while
    // DataReport6 is registered under "DataReport6" and named "Insumos por Proveedor".
    if (documento)
        tav::report::setDocumentName(layout, QString::fromLatin1(documento));
}

} // namespace

void registrarlayouts() {
    // The string passed here is the exact text a caller must give tav::report::instance to get
    // this class.
    registrar<DataReport1>("DataReport1");
    registrar<DataReport2>("DataReport2");
    registrar<DataReport3>("DataReport3");
    registrar<DataReport4>("DataReport4");
    registrar<DataReport5>("DataReport5");
    registrar<DataReport6>("DataReport6", "Insumos por Proveedor");
    registrar<DataReport7>("DataReport7", "Compras");
    registrar<DataReport8>("DataReport8", "Insumos en Existencia");
    registrar<DataReport9>("DataReport9", "Compras por Proveedor");
    registrar<DataReport10>("DataReport10");
    registrar<DataReport11>("DataReport11", "Examenes por Paciente");
    registrar<DataReport12>("DataReport12", "Insumos por Agotarse");
    registrar<DataReport13>("DataReport13");
    registrar<DataReport14>("DataReport14", "Lista de Examenes para Medicos");
    registrar<DataReport15>("DataReport15");
    registrar<DataReport16>("DataReport16", "Hemograma en Blanco");
    registrar<DataReport17>("DataReport17", "Facturas Pendientes de Seguros");
    registrar<DataReport18>("DataReport18", "Facturas Pagadas de Seguros");
    registrar<DataReport19>("DataReport19", "Membrete");
    registrar<DataReport20>("DataReport20");
    registrar<DataReport21>("DataReport21");
    registrar<DataReport22>("DataReport22");
    registrar<DataReport23>("DataReport23");
    registrar<DataReport24>("DataReport24", "Cuentas por Cobrar por Seguro y Paciente");
    registrar<ReporComision>("ReporComision", "Comisiones de Medicos");
    registrar<ReporVentasTarjeta>("ReporVentasTarjeta");
    // reporOrden sets title in its own constructor and is registered without a document name.
    registrar<reporOrden>("reporOrden");
}

} // namespace reportesbase
