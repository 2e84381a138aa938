/*
 * Files each window type under the seams it serves. Registry<Interface>::add<Window>(code) puts a
 * window behind an interface, with a panel or caller code wherever several windows answer the same
 * interface, so code that looks one up through the interface never names the window's type.
 */
#include "app/registro.h"

#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/form10.h"
#include "billing/form33.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "orders/fbuscarorden.h"
#include "orders/forden.h"
#include "platform/forms/registry.h"
#include "shared/interfaces.h"
#include "shared/paneles.h"
#include "shell/form1.h"
#include "shell/interfaces.h"
#include "storedresults/fhistorial.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/form37.h"

void registrarventanas() {
    using tav::forms::Registry;
    Registry<VentanaPanel>::add<Form1>(paneles::Empleados);
    Registry<VentanaPanel>::add<Form5>(paneles::Pacientes);
    Registry<VentanaPanel>::add<Form6>(paneles::Examenes);
    // factura3 is filed four times: once as a panel, and once as the Factura caller of each of the
    // patient, exam and discount searches. Each search reaches it by that caller code.
    Registry<VentanaPanel>::add<factura3>(paneles::Facturacion);
    Registry<LlamadorPaciente>::add<factura3>(llamadoresbusqueda::Factura);
    Registry<LlamadorExamen>::add<factura3>(llamadoresbusqueda::Factura);
    Registry<LlamadorDescuento>::add<factura3>(llamadoresbusqueda::Factura);
    // FOrden answers the same three searches under the Orden code, so a search serves whichever of
    // the two callers asked.
    Registry<LlamadorPaciente>::add<FOrden>(llamadoresbusqueda::Orden);
    Registry<LlamadorExamen>::add<FOrden>(llamadoresbusqueda::Orden);
    Registry<LlamadorDescuento>::add<FOrden>(llamadoresbusqueda::Orden);
    // Seams that only one window fills are filed without a code.
    Registry<DialogoDescuento>::add<Form10>();
    Registry<BuscadorOrden>::add<FbuscarOrden>();
    Registry<CierreSesion>::add<MDIForm1>();
    Registry<LlamadorPaciente>::add<FImpresionResult>(llamadoresbusqueda::ImpresionResultados);
    Registry<HistorialPaciente>::add<FHistorial>();
    Registry<ElegidorCambios>::add<Form37>();
    Registry<PanelPrincipal>::add<Form4>();
    Registry<LlamadorPaciente>::add<Form33>(llamadoresbusqueda::CuentasPorCobrar);
}
