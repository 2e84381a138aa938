/*
 * Builds the main window: a menu bar over a client area that paints a background picture, with
 * each menu item sending the user to a form, a panel entry or a report. The constructor creates
 * the menus in display order and connects each item to its handler. MDIForm_Load, reached from
 * Form_Load, makes the area the host for child windows, unloads the login window, places the Form4
 * panel, caches the card percentage and decides whether the inventory menu shows. The window's
 * close button and the Ctrl+X shortcut both go through Form4's exit confirmation. Closing the
 * session unloads every form before reopening login, and Form_Unload gives up the area as child
 * host.
 */
#include "app/mdiform1.h"

#include "inventory/form14.h"
#include "inventory/form16.h"
#include "inventory/form28.h"
#include "inventory/form29.h"
#include "inventory/proveedores.h"
#include "masterdata/form30.h"
#include "masterdata/fseguro.h"
#include "masterdata/fsegurosprecios.h"
#include "orders/fanularorden.h"
#include "orders/fbuscarorden.h"
#include "orders/fdoctores.h"
#include "orders/forden.h"
#include "orders/fpagocomisiones.h"
#include "orders/freimprimir.h"
#include "orders/freporcomision.h"

#include "billing/fimpresion.h"
#include "billing/form32.h"

#include "app/form4.h"
#include "app/form7.h"
#include "app/salida.h"
#include "billing/fcorteventastarjeta.h"
#include "billing/fcxc.h"
#include "billing/fdescuentotedad.h"
#include "billing/finpuestotarjeta.h"
#include "billing/form33.h"
#include "billing/form35.h"
#include "billing/form8.h"
#include "billing/fpagarfacturas.h"
#include "billing/interfactanuladas.h"
#include "billing/mabonos.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "results/mparametros.h"
#include "results/reglas/hoja.h"
#include "results/relplapar.h"
#include "shared/centrar.h"
#include "shared/mostrarreporte.h"
#include "shared/paneles.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reglas/laboratorio.h"
#include "shared/reglas/sesion.h"
#include "shared/reportes/datareport14.h"
#include "shared/reportes/datareport19.h"
#include "shared/reportes/datareport2.h"
#include "shared/reportes/datareport3.h"
#include "shared/reportes/datareport4.h"
#include "shell/cumples.h"
#include "shell/fcambiocontrasena.h"
#include "shell/fdatos.h"
#include "shell/festadistico.h"
#include "shell/form342.h"
#include "shell/form38.h"
#include "shell/frmbackup.h"
#include "shell/imagenes.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/form25.h"
#include "storedresults/historial.h"
#include "workqueue/flimpiatemporales.h"
#include "workqueue/form17.h"
#include "workqueue/form3view.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs = tav::dialogs;

namespace {

// The client area, its background picture drawn to its size.
class AreaConFondo : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

protected:
    // Drawn when painted, at the size it is painted at: the window opens at one size and then
    // maximizes, and only the last one is seen.
    void paintEvent(QPaintEvent* event) override {
        // qMax keeps each side at least 1, so the picture is never requested at zero size while
        // the area is collapsed.
        const QSize tamano(qMax(width(), 1), qMax(height(), 1));
        // The picture is rebuilt only when the size changes. Repaints at the same size reuse the
        // cached pixmap.
        if (fondo_.size() != tamano)
            fondo_ = imagenes::fondo(tamano.width(), tamano.height());
        // The painter targets the viewport because that is the widget the scroll area actually
        // shows.
        QPainter p(viewport());
        // Only the damaged rectangles are redrawn, each copied from the same spot in the picture,
        // so a partial repaint lines up with what is already on screen.
        for (const QRect& r : event->region())
            p.drawPixmap(r, fondo_, r);
    }

private:
    // Cached picture at the last painted size. It starts as a null pixmap of size 0x0, which never
    // equals the at-least-1x1 size above, so the first paint always builds it.
    QPixmap fondo_;
};

// The shortcut of "Salir" asks before it leaves, so that a stray Ctrl+X on a button or a grid does
// not lose what the user was typing; in a text box Ctrl+X stays "cut". The menu item leaves at once.
class SalirConPregunta : public QObject {
public:
    // The filter is parented to the action, so it is destroyed along with it. principal_ is the
    // window that the guard runs against.
    SalirConPregunta(tav::forms::Form* principal, QAction* salir) : QObject(salir), principal_(principal) {
        salir->installEventFilter(this);
    }

protected:
    // Only the shortcut's event is caught. Picking the item from the menu raises no Shortcut
    // event, so that path reaches salir_Click through triggered as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Shortcut)
            return false;
        tav::forms::guard(principal_, [] { tav::forms::get<Form4>().confirmarsalida(); });
        // Returning true consumes the shortcut event, so the action does not trigger and
        // salir_Click does not run. The guarded confirmation runs instead.
        return true;
    }

private:
    // QPointer turns null if the main window is destroyed before the shortcut fires, rather than
    // leaving a dangling pointer.
    QPointer<tav::forms::Form> principal_;
};

} // namespace

MDIForm1::MDIForm1() {
    setWindowTitle(QStringLiteral("Tavirelmon 4.0 - Sistema de Gestion de Laboratorios Clinicos"));
    setWindowIcon(QIcon(imagenes::logo(64, 64)));
    resizeTwips(14175, 9150);

    MenuBar = make<QMenuBar>(QStringLiteral("MenuBar"));
    Area = make<AreaConFondo>(QStringLiteral("Area"));
    // A window taller or wider than the area (an amendment sheet below the reason strip) stays
    // reachable whole: the area scrolls to it.
    Area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No margins and no spacing, so the menu bar sits directly on the area and the area fills all
    // the remaining space.
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->setMenuBar(MenuBar);
    todo->addWidget(Area);

    // Separators get object names like the other menu entries, so they can be looked up by name in
    // the same way.
    auto separador = [](QMenu* padre, const QString& nombre) {
        QAction* a = padre->addSeparator();
        a->setObjectName(nombre);
        return a;
    };

    archivo = makeMenu(MenuBar, QStringLiteral("archivo"), QStringLiteral("Archivo"));
    llenaresul = makeMenuItem(archivo, QStringLiteral("llenaresul"), QStringLiteral("Llenado de Resultados"));
    sepa8 = separador(archivo, QStringLiteral("sepa8"));
    imprere = makeMenuItem(archivo, QStringLiteral("imprere"), QStringLiteral("Impresion de Resultados"));
    impresul =
        makeMenuItem(archivo, QStringLiteral("impresul"), QStringLiteral("Re-impresion de Resultados"));
    sepa9 = separador(archivo, QStringLiteral("sepa9"));
    sesion = makeMenuItem(archivo, QStringLiteral("sesion"), QStringLiteral("Cerrar Sesion"));
    // Ctrl+X is given to Salir. SalirConPregunta, created on the next line, makes that shortcut
    // ask first, while the menu item itself leaves at once.
    salir = makeMenuItem(archivo, QStringLiteral("salir"), QStringLiteral("Salir"), QStringLiteral("Ctrl+X"));
    // Not held anywhere: the filter lives as a child of salir.
    new SalirConPregunta(this, salir);
    control = makeMenu(MenuBar, QStringLiteral("control"), QStringLiteral("Control de Clinica"));
    Ord = makeMenuItem(control, QStringLiteral("Ord"), QStringLiteral("Ordenes/Cotizaciones"));
    canord = makeMenuItem(control, QStringLiteral("canord"), QStringLiteral("Cancelar Orden/Cotizacion"));
    busord = makeMenuItem(control, QStringLiteral("busord"), QStringLiteral("Buscar Orden/Cotizacion"));
    RIMorden =
        makeMenuItem(control, QStringLiteral("RIMorden"), QStringLiteral("Reimprimir Orden/Cotizacion"));
    sepa7 = separador(control, QStringLiteral("sepa7"));
    fac = makeMenuItem(control, QStringLiteral("fac"), QStringLiteral("Facturacion"));
    refactura = makeMenuItem(control, QStringLiteral("refactura"), QStringLiteral("Reimpresion de Factura"));
    anular = makeMenuItem(control, QStringLiteral("anular"), QStringLiteral("Anular Factura"));
    imprifactanu = makeMenuItem(control, QStringLiteral("imprifactanu"),
                                QStringLiteral("Impresion de facturas anuladas"));
    busqueda = makeMenuItem(control, QStringLiteral("busqueda"), QStringLiteral("Busqueda de Factura"),
                            QStringLiteral("Ctrl+B"));
    sepa6 = separador(control, QStringLiteral("sepa6"));
    doc = makeMenuItem(control, QStringLiteral("doc"), QStringLiteral("Control Doctores"));
    comi = makeMenuItem(control, QStringLiteral("comi"), QStringLiteral("Pago Comisiones"));
    SEPA2 = separador(control, QStringLiteral("SEPA2"));
    paci = makeMenuItem(control, QStringLiteral("paci"), QStringLiteral("Control Pacientes"));
    exa = makeMenuItem(control, QStringLiteral("exa"), QStringLiteral("Control Examenes"));
    emple = makeMenuItem(control, QStringLiteral("emple"), QStringLiteral("Control Empleados"));
    Contseg = makeMenuItem(control, QStringLiteral("Contseg"), QStringLiteral("Control Seguros"));
    PRESEG = makeMenuItem(control, QStringLiteral("PRESEG"), QStringLiteral("Precios x Seguros"));
    sepa3 = separador(control, QStringLiteral("sepa3"));
    // credd is a submenu nested inside the control menu, and the next three items go into it.
    credd = makeMenu(control, QStringLiteral("credd"), QStringLiteral("Facturas al Credito"));
    factpar = makeMenuItem(credd, QStringLiteral("factpar"), QStringLiteral("Facturas con Pagos Parciales"));
    faccob = makeMenuItem(credd, QStringLiteral("faccob"), QStringLiteral("Facturas por Cobrar"));
    pagad = makeMenuItem(credd, QStringLiteral("pagad"), QStringLiteral("Regristrar Pagos "));
    reportes = makeMenu(MenuBar, QStringLiteral("reportes"), QStringLiteral("Reportes"));
    cortedia = makeMenuItem(reportes, QStringLiteral("cortedia"), QStringLiteral("Corte Diario"));
    corteintervalo = makeMenuItem(reportes, QStringLiteral("corteintervalo"),
                                  QStringLiteral("Corte por Intervalo de Fechas"));
    FMRVT = makeMenuItem(reportes, QStringLiteral("FMRVT"), QStringLiteral("Reporte de ventas con tarjeta"));
    FMDIRAN =
        makeMenuItem(reportes, QStringLiteral("FMDIRAN"), QStringLiteral("Reporte de facturas anuladas"));
    facxcob =
        makeMenuItem(reportes, QStringLiteral("facxcob"), QStringLiteral("Reporte de Facturas por Cobrar"));
    rcomi = makeMenuItem(reportes, QStringLiteral("rcomi"), QStringLiteral("Reporte de comisiones"));
    segpag = makeMenuItem(reportes, QStringLiteral("segpag"),
                          QStringLiteral("Reporte de Facturas por Seguro Pagadas"));
    repexpa =
        makeMenuItem(reportes, QStringLiteral("repexpa"), QStringLiteral("Reporte de Examenes por Paciente"));
    repexamas = makeMenuItem(reportes, QStringLiteral("repexamas"),
                             QStringLiteral("Reporte de Examenes MAS facturados"));
    SEPA1 = separador(reportes, QStringLiteral("SEPA1"));
    rer = makeMenuItem(reportes, QStringLiteral("rer"), QStringLiteral("Reporte de Examenes Remitidos"));
    cumple = makeMenuItem(reportes, QStringLiteral("cumple"), QStringLiteral("Reportes de cumpleaños"));
    listadoc =
        makeMenuItem(reportes, QStringLiteral("listadoc"), QStringLiteral("Lista de Examenes para Doctores"));
    lista = makeMenuItem(reportes, QStringLiteral("lista"), QStringLiteral("Lista de Examenes y Detalle"));
    membre = makeMenuItem(reportes, QStringLiteral("membre"), QStringLiteral("Papel Membretado"));
    blanc = makeMenuItem(reportes, QStringLiteral("blanc"), QStringLiteral("Factura en Blanco"));
    cam = makeMenu(MenuBar, QStringLiteral("cam"), QStringLiteral("Cambios en Resultados"));
    modifval =
        makeMenuItem(cam, QStringLiteral("modifval"), QStringLiteral("Modificar Boletas de Resultados"));
    histcam = makeMenuItem(cam, QStringLiteral("histcam"), QStringLiteral("Historial de Cambios"));
    FMinv = makeMenu(MenuBar, QStringLiteral("FMinv"), QStringLiteral("Inventario"));
    FMIIP = makeMenuItem(FMinv, QStringLiteral("FMIIP"), QStringLiteral("Proveedores"));
    FMDIIinsumos = makeMenuItem(FMinv, QStringLiteral("FMDIIinsumos"), QStringLiteral("Ingreso de Insumos"));
    FMhemograma = makeMenuItem(FMinv, QStringLiteral("FMhemograma"), QStringLiteral("Hemograma en Blanco"));
    FMpendientes = makeMenuItem(FMinv, QStringLiteral("FMpendientes"),
                                QStringLiteral("Facturas Pendientes de Diagnosticar"));
    FMinsumosexamen =
        makeMenuItem(FMinv, QStringLiteral("FMinsumosexamen"), QStringLiteral("Insumos por Examen"));
    FMagotados = makeMenuItem(FMinv, QStringLiteral("FMagotados"), QStringLiteral("Insumos Agotados"));
    FMganancias = makeMenuItem(FMinv, QStringLiteral("FMganancias"), QStringLiteral("Reporte de Ganancias"));
    backup = makeMenu(MenuBar, QStringLiteral("backup"), QStringLiteral("Mantenimientos del Sistema"));
    contra = makeMenuItem(backup, QStringLiteral("contra"), QStringLiteral("Cambio de Contraseñas"));
    dat = makeMenuItem(backup, QStringLiteral("dat"), QStringLiteral("Configuracion del Sistema"));
    sepa4 = separador(backup, QStringLiteral("sepa4"));
    agreforresul = makeMenuItem(backup, QStringLiteral("agreforresul"),
                                QStringLiteral("Agregar formatos de resultados"));
    parametros = makeMenuItem(backup, QStringLiteral("parametros"),
                              QStringLiteral("Definicion de Parametros para Formatos de Resultado"));
    modresul = makeMenuItem(backup, QStringLiteral("modresul"),
                            QStringLiteral("Modificacion de Formatos de Resultados"));
    LMT = makeMenuItem(backup, QStringLiteral("LMT"), QStringLiteral("Limpieza de mesa de trabajo"));
    sepa5 = separador(backup, QStringLiteral("sepa5"));
    MNMIST = makeMenuItem(backup, QStringLiteral("MNMIST"), QStringLiteral("Definicion % uso de la tarjeta"));
    MNDTE = makeMenuItem(backup, QStringLiteral("MNDTE"), QStringLiteral("Definicion % descuento 3ra Edad"));
    // Ctrl+R starts a database backup, and Ctrl+B above opens the invoice search.
    respaldo =
        makeMenuItem(backup, QStringLiteral("respaldo"),
                     QStringLiteral("Realizar Copia de Respaldo Base de Datos"), QStringLiteral("Ctrl+R"));
    // The inventory menu starts hidden. MDIForm_Load decides after login whether it shows.
    FMinv->menuAction()->setVisible(false);

    // Each menu item is connected to its _Click handler. salir's handler runs only from the menu,
    // because its shortcut is taken by SalirConPregunta.
    on(llenaresul, &QAction::triggered, &MDIForm1::llenaresul_Click);
    on(sesion, &QAction::triggered, &MDIForm1::sesion_Click);
    on(salir, &QAction::triggered, &MDIForm1::salir_Click);
    on(fac, &QAction::triggered, &MDIForm1::fac_Click);
    on(refactura, &QAction::triggered, &MDIForm1::refactura_Click);
    on(anular, &QAction::triggered, &MDIForm1::anular_Click);
    on(busqueda, &QAction::triggered, &MDIForm1::busqueda_Click);
    on(paci, &QAction::triggered, &MDIForm1::paci_Click);
    on(exa, &QAction::triggered, &MDIForm1::exa_Click);
    on(emple, &QAction::triggered, &MDIForm1::emple_Click);
    on(Contseg, &QAction::triggered, &MDIForm1::Contseg_Click);
    on(agreforresul, &QAction::triggered, &MDIForm1::agreforresul_Click);
    on(parametros, &QAction::triggered, &MDIForm1::parametros_Click);
    on(modresul, &QAction::triggered, &MDIForm1::modresul_Click);
    on(PRESEG, &QAction::triggered, &MDIForm1::PRESEG_Click);
    on(contra, &QAction::triggered, &MDIForm1::contra_Click);
    on(modifval, &QAction::triggered, &MDIForm1::modifval_Click);
    on(dat, &QAction::triggered, &MDIForm1::dat_Click);
    on(respaldo, &QAction::triggered, &MDIForm1::respaldo_Click);
    on(rer, &QAction::triggered, &MDIForm1::rer_Click);
    on(cumple, &QAction::triggered, &MDIForm1::cumple_Click);
    on(repexamas, &QAction::triggered, &MDIForm1::repexamas_Click);
    on(cortedia, &QAction::triggered, &MDIForm1::cortedia_Click);
    on(listadoc, &QAction::triggered, &MDIForm1::listadoc_Click);
    on(lista, &QAction::triggered, &MDIForm1::lista_Click);
    on(membre, &QAction::triggered, &MDIForm1::membre_Click);
    on(blanc, &QAction::triggered, &MDIForm1::blanc_Click);
    on(repexpa, &QAction::triggered, &MDIForm1::repexpa_Click);
    on(LMT, &QAction::triggered, &MDIForm1::LMT_Click);
    on(factpar, &QAction::triggered, &MDIForm1::factpar_Click);
    on(pagad, &QAction::triggered, &MDIForm1::pagad_Click);
    on(FMIIP, &QAction::triggered, &MDIForm1::FMIIP_Click);
    on(FMDIIinsumos, &QAction::triggered, &MDIForm1::FMDIIinsumos_Click);
    on(imprere, &QAction::triggered, &MDIForm1::imprere_Click);
    on(impresul, &QAction::triggered, &MDIForm1::impresul_Click);
    on(histcam, &QAction::triggered, &MDIForm1::histcam_Click);
    on(FMhemograma, &QAction::triggered, &MDIForm1::FMhemograma_Click);
    on(Ord, &QAction::triggered, &MDIForm1::Ord_Click);
    on(RIMorden, &QAction::triggered, &MDIForm1::RIMorden_Click);
    on(canord, &QAction::triggered, &MDIForm1::canord_Click);
    on(busord, &QAction::triggered, &MDIForm1::busord_Click);
    on(corteintervalo, &QAction::triggered, &MDIForm1::corteintervalo_Click);
    on(FMRVT, &QAction::triggered, &MDIForm1::FMRVT_Click);
    on(FMDIRAN, &QAction::triggered, &MDIForm1::FMDIRAN_Click);
    on(imprifactanu, &QAction::triggered, &MDIForm1::imprifactanu_Click);
    on(faccob, &QAction::triggered, &MDIForm1::faccob_Click);
    on(facxcob, &QAction::triggered, &MDIForm1::facxcob_Click);
    on(segpag, &QAction::triggered, &MDIForm1::segpag_Click);
    on(MNMIST, &QAction::triggered, &MDIForm1::MNMIST_Click);
    on(MNDTE, &QAction::triggered, &MDIForm1::MNDTE_Click);
    on(FMpendientes, &QAction::triggered, &MDIForm1::FMpendientes_Click);
    on(FMinsumosexamen, &QAction::triggered, &MDIForm1::FMinsumosexamen_Click);
    on(FMagotados, &QAction::triggered, &MDIForm1::FMagotados_Click);
    on(FMganancias, &QAction::triggered, &MDIForm1::FMganancias_Click);
    on(doc, &QAction::triggered, &MDIForm1::doc_Click);
    on(comi, &QAction::triggered, &MDIForm1::comi_Click);
    on(rcomi, &QAction::triggered, &MDIForm1::rcomi_Click);
    // Centred only after the size is set, so the centring uses the final size.
    centrarenpantalla(*this);
}

void MDIForm1::Form_Load() {
    MDIForm_Load();
}

void MDIForm1::MDIForm_Load() {
    // This must run before the panel's showChild below, so that child windows open inside this
    // area.
    tav::forms::setChildHost(Area);
    // Login is over once the main window loads, so the login window is unloaded.
    tav::forms::unload<Form7>();
    Form4& panel = tav::forms::get<Form4>();
    // moveTwips(0, 0) pins the panel to the area's top-left corner.
    panel.moveTwips(0, 0);
    panel.showChild();
    // The card percentage is read once per load and kept in the member. definirporcentajetarjeta
    // updates that member when a new value is saved.
    porcentajetarjeta = laboratorio::porcentajetarjeta();
    bool construido = false;
    // construido turns true as soon as any inventory item is visible and not a separator. With all
    // items created visible, it is true unless some were hidden.
    for (const QAction* item : FMinv->actions())
        construido = construido || (item->isVisible() && !item->isSeparator());
    // For example, a non-administrator gets false whatever construido is, so the menu stays
    // hidden.
    FMinv->menuAction()->setVisible(inventariovisible(sesion::esAdministrador(), construido));
}

void MDIForm1::Form_Unload(int& cancel) {
    // The host is cleared only if it is still this area, so a host set by another window in the
    // meantime is left alone.
    Q_UNUSED(cancel)
    if (tav::forms::childHost() == Area)
        tav::forms::setChildHost(nullptr);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    // The close request is refused here. Whether the program actually ends is left to Form4's
    // confirmarsalida, which runs under the guard.
    event->ignore();
    tav::forms::guard(this, [] { tav::forms::get<Form4>().confirmarsalida(); });
}

// Both conditions are needed. For example, an administrator with no visible inventory item gets
// false.
bool MDIForm1::inventariovisible(bool administrador, bool algunoConstruido) {
    return administrador && algunoConstruido;
}

void MDIForm1::sesion_Click() {
    cerrarsesion();
}

void MDIForm1::salir_Click() {
    salirdelsistema();
}

void MDIForm1::fac_Click() {
    paneles::abrir(paneles::Entrada::Facturacion);
}

void MDIForm1::refactura_Click() {
    tav::forms::get<FImpresion>().showModeless();
}

void MDIForm1::anular_Click() {
    tav::forms::get<Form32>().showModeless();
}

void MDIForm1::busqueda_Click() {
    // The search opens through the panel's own method, not through a form fetched here.
    tav::forms::get<Form4>().mostrarbusquedafactura();
}

void MDIForm1::paci_Click() {
    paneles::abrir(paneles::Entrada::Pacientes);
}

void MDIForm1::exa_Click() {
    paneles::abrir(paneles::Entrada::Examenes);
}

void MDIForm1::emple_Click() {
    paneles::abrir(paneles::Entrada::Empleados);
}

void MDIForm1::agreforresul_Click() {
    // The free-text sheet without a sheet of its own (id 0): it keeps the stored formats and cannot save.
    resultados::abrirhoja(resultados::vistaprevia(plantillas::Plantilla::FormatoEnBlanco, {}));
}

void MDIForm1::parametros_Click() {
    tav::forms::get<mparametros>().showModal();
}

// modresul opens relplapar, while parametros just above opens mparametros, and both are modal.
void MDIForm1::modresul_Click() {
    tav::forms::get<relplapar>().showModal();
}

void MDIForm1::doc_Click() {
    tav::forms::get<Fdoctores>().showModal();
}

void MDIForm1::comi_Click() {
    tav::forms::get<Fpagocomisiones>().showModal();
}

void MDIForm1::rcomi_Click() {
    tav::forms::get<FreporComision>().showModal();
}

void MDIForm1::Contseg_Click() {
    tav::forms::get<Fseguro>().showModal();
}

void MDIForm1::PRESEG_Click() {
    tav::forms::get<FSegurosPrecios>().showModal();
}

void MDIForm1::llenaresul_Click() {
    tav::forms::get<Form3view>().showModal();
}

void MDIForm1::FMIIP_Click() {
    tav::forms::get<Proveedores>().showModal();
}

void MDIForm1::FMDIIinsumos_Click() {
    tav::forms::get<Form16>().showModal();
}

void MDIForm1::imprere_Click() {
    tav::forms::get<FImpresionResult>().showModal();
}

void MDIForm1::impresul_Click() {
    tav::forms::get<Form25>().showModal();
}

void MDIForm1::histcam_Click() {
    tav::forms::get<historial>().showModal();
}

void MDIForm1::FMagotados_Click() {
    tav::forms::get<Form28>().showModal();
}

void MDIForm1::FMganancias_Click() {
    // The menu item and any other caller reach the profit form through mostrarganancias.
    mostrarganancias();
}

void MDIForm1::mostrarganancias() {
    tav::forms::get<Form29>().showModal();
}

void MDIForm1::FMhemograma_Click() {
    tav::forms::get<datosimprimir>().showModal();
}

void MDIForm1::LMT_Click() {
    tav::forms::get<Flimpiatemporales>().showModal();
}

void MDIForm1::factpar_Click() {
    tav::forms::get<Mabonos>().showModal();
}

void MDIForm1::pagad_Click() {
    tav::forms::get<Fpagarfacturas>().showModal();
}

void MDIForm1::FMpendientes_Click() {
    tav::forms::get<Form17>().showModal();
}

void MDIForm1::FMinsumosexamen_Click() {
    tav::forms::get<form14>().showModal();
}

void MDIForm1::contra_Click() {
    tav::forms::get<FcambioContrasena>().showModal();
}

void MDIForm1::modifval_Click() {
    // Shown as a child window inside the area at 3500, 2500 twips, not as a modal dialog, so the
    // rest of the main window stays usable.
    Form342& autorizacion = tav::forms::get<Form342>();
    autorizacion.moveTwips(3500, 2500);
    autorizacion.showChild();
}

void MDIForm1::dat_Click() {
    tav::forms::get<FDatos>().showModal();
}

void MDIForm1::respaldo_Click() {
    tav::forms::get<frmBackup>().showModal();
}

void MDIForm1::rer_Click() {
    tav::forms::get<Form38>().showModal();
}

void MDIForm1::cumple_Click() {
    tav::forms::get<cumples>().showModal();
}

void MDIForm1::repexamas_Click() {
    tav::forms::get<FESTADISTICO>().showModal();
}

void MDIForm1::cortedia_Click() {
    // The day the panel shows, which stays the day of login when the program runs past midnight.
    tav::data::Recordset& corte = amb1().rsrcorte_Grouping;
    // The recordset is closed before its filter is replaced, so the report below reads it under
    // the new filter.
    corte.close();
    // The date is parsed from the panel's label text, so it must be in the format
    // tav::text::dateFromText accepts.
    const QDate dia = tav::text::dateFromText(tav::forms::get<Form4>().Label4->text());
    // The filter keeps only rows with anulada equal to 0 and fecha equal to that day, so voided
    // invoices stay out of the daily cut.
    corte.setFilter(tav::data::Filter::equals(QStringLiteral("anulada"), 0) &&
                    tav::data::Filter::equals(QStringLiteral("fecha"), dia));
    // The 2 pairs with the DataReport2 previewed next, in the same way the number and report are
    // paired in the mostrarreporte calls below.
    funciones::encabezadoreporte(2);
    tav::report::preview(tav::report::instance<DataReport2>());
}

// The leading :: calls the free function of the same name. Without it the call would resolve to
// this member and recurse.
void MDIForm1::mostrarreporte(int numero, tav::report::Layout& layout, bool modal) {
    ::mostrarreporte(numero, layout, modal);
}

void MDIForm1::listadoc_Click() {
    // Of these four reports only the doctors' list is shown modally, as the third argument says.
    mostrarreporte(14, tav::report::instance<DataReport14>(), true);
}

void MDIForm1::lista_Click() {
    mostrarreporte(3, tav::report::instance<DataReport3>(), false);
}

void MDIForm1::membre_Click() {
    mostrarreporte(19, tav::report::instance<DataReport19>(), false);
}

void MDIForm1::blanc_Click() {
    mostrarreporte(4, tav::report::instance<DataReport4>(), false);
}

void MDIForm1::repexpa_Click() {
    tav::forms::get<Form30>().showModal();
}

void MDIForm1::Ord_Click() {
    tav::forms::get<FOrden>().showModal();
}

void MDIForm1::RIMorden_Click() {
    Freimprimir& reimpresion = tav::forms::get<Freimprimir>();
    // Option2 is checked every time before showing, so the choice from an earlier use does not
    // carry over.
    reimpresion.Option2->setChecked(true);
    reimpresion.showModal();
}

void MDIForm1::canord_Click() {
    tav::forms::get<FanularOrden>().showModal();
}

void MDIForm1::busord_Click() {
    // The order search opens through explorar instead of a plain show.
    tav::forms::get<FbuscarOrden>().explorar();
}

void MDIForm1::corteintervalo_Click() {
    tav::forms::get<Form8>().showModeless();
}

void MDIForm1::FMRVT_Click() {
    tav::forms::get<Fcorteventastarjeta>().showModal();
}

void MDIForm1::FMDIRAN_Click() {
    tav::forms::get<interfactanuladas>().showModeless();
}

// This item and FMDIRAN open the same form, modeless.
void MDIForm1::imprifactanu_Click() {
    tav::forms::get<interfactanuladas>().showModeless();
}

void MDIForm1::faccob_Click() {
    tav::forms::get<Fcxc>().showModal();
}

void MDIForm1::facxcob_Click() {
    tav::forms::get<Form33>().showModal();
}

void MDIForm1::segpag_Click() {
    tav::forms::get<Form35>().showModal();
}

void MDIForm1::MNMIST_Click() {
    tav::forms::get<FInpuestoTarjeta>().showModal();
}

void MDIForm1::MNDTE_Click() {
    tav::forms::get<FdescuentoTedad>().showModal();
}

// Closing the session asks first whether every form may close. Only then does it unload them all,
// and it stops if either step fails, leaving the session open. After that the session is closed
// and the login window is shown, if it is loaded.
void MDIForm1::cerrarsesion() {
    if (!tav::forms::mayCloseAll() || !tav::forms::unloadAll())
        return;
    sesion::cerrar();
    Form7& login = tav::forms::get<Form7>();
    if (login.isLoaded())
        login.showModeless();
}

void MDIForm1::definirporcentajetarjeta() {
    const QString aviso = QStringLiteral(
        "Esta a punto de realizar una modificacion critica del sistema, este cambio es irreversible"
        "\r\r  Con este cambio se modificara el porcentaje a cobrar en sus ventas con tarjeta"
        "\r                  Continue solo si esta seguro de la modificacion a realizar");
    // Any answer other than Yes leaves without asking for a value.
    if (dialogs::msgbox(aviso, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    const QString pregunta =
        QStringLiteral("Ingrese el porcentaje que desea aplicar en sus ventas con tarjeta\r\r\rPor ejemplo:\r"
                       "Si aplicara el 17% de descuento, ingrese el numero 17 en la casilla inferior\r\r");
    // The loop asks again until porcentajeescrito accepts the text. For example, typing 17 gives
    // 17 and ends the loop, while text it rejects shows the box once more.
    std::optional<int> porcentaje;
    while (!porcentaje) {
        const std::optional<QString> respuesta = dialogs::inputbox(pregunta, QStringLiteral("Tavirelmon"));
        // Cancelling the input box returns no value and leaves without saving anything.
        if (!respuesta)
            return;
        porcentaje = laboratorio::porcentajeescrito(*respuesta);
    }
    // The value is saved first, then cached in the member, the same member MDIForm_Load fills at
    // load.
    laboratorio::guardarporcentajetarjeta(*porcentaje);
    porcentajetarjeta = *porcentaje;
}
