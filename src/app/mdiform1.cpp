#include "app/mdiform1.h"

#include "masterdata/form30.h"
#include "masterdata/fseguro.h"
#include "masterdata/fsegurosprecios.h"

#include "app/form4.h"
#include "app/form7.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "results/hoja.h"
#include "results/mparametros.h"
#include "results/relplapar.h"
#include "shared/amb1.h"
#include "shared/centrar.h"
#include "shared/encabezadoreporte.h"
#include "shared/paneles.h"
#include "shared/reportes/datareport14.h"
#include "shared/reportes/datareport19.h"
#include "shared/reportes/datareport2.h"
#include "shared/reportes/datareport3.h"
#include "shared/reportes/datareport4.h"
#include "shared/sesion.h"
#include "shell/cumples.h"
#include "shell/fcambiocontrasena.h"
#include "shell/fdatos.h"
#include "shell/festadistico.h"
#include "shell/form342.h"
#include "shell/form38.h"
#include "shell/frmbackup.h"
#include "shell/imagenes.h"
#include "workqueue/flimpiatemporales.h"
#include "workqueue/form3view.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>

namespace dialogs = tav::dialogs;

namespace {

// The inventory windows belong to a later part of the system; their menu stays hidden until then.
constexpr bool kInventarioConstruido = false;

// The client area, its background picture drawn to its size.
class AreaConFondo : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

protected:
    void resizeEvent(QResizeEvent* event) override {
        setBackground(QBrush(imagenes::fondo(qMax(width(), 1), qMax(height(), 1))));
        QMdiArea::resizeEvent(event);
    }
};

// The shortcut of "Salir" asks before it leaves, so that a stray Ctrl+X on a button or a grid does
// not lose what the user was typing; in a text box Ctrl+X stays "cut". The menu item leaves at once.
class SalirConPregunta : public QObject {
public:
    SalirConPregunta(tav::forms::Form* principal, QAction* salir) : QObject(salir), principal_(principal) {
        salir->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Shortcut)
            return false;
        tav::forms::guard(principal_, [] { tav::forms::get<Form4>().confirmarsalida(); });
        return true;
    }

private:
    QPointer<tav::forms::Form> principal_;
};

} // namespace

MDIForm1::MDIForm1() {
    setWindowTitle(QStringLiteral("Tavirelmon 4.0 - Sistema de Gestion de Laboratorios Clinicos"));
    setWindowIcon(QIcon(imagenes::logo(64, 64)));
    resizeTwips(14175, 9150);

    MenuBar = make<QMenuBar>(QStringLiteral("MenuBar"));
    Area = make<AreaConFondo>(QStringLiteral("Area"));
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->setMenuBar(MenuBar);
    todo->addWidget(Area);

    auto menu = [this](const QString& nombre, const QString& texto) {
        QMenu* m = MenuBar->addMenu(texto);
        m->setObjectName(nombre);
        m->menuAction()->setObjectName(nombre);
        return m;
    };
    auto submenu = [](QMenu* padre, const QString& nombre, const QString& texto) {
        QMenu* m = padre->addMenu(texto);
        m->setObjectName(nombre);
        m->menuAction()->setObjectName(nombre);
        return m;
    };
    auto separador = [](QMenu* padre, const QString& nombre) {
        QAction* a = padre->addSeparator();
        a->setObjectName(nombre);
        return a;
    };
    auto item = [this](QMenu* padre, const QString& nombre, const QString& texto, const QString& atajo = {}) {
        QAction* a = padre->addAction(texto);
        a->setObjectName(nombre);
        if (!atajo.isEmpty()) {
            a->setShortcut(QKeySequence(atajo));
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        return a;
    };

    archivo = menu(QStringLiteral("archivo"), QStringLiteral("Archivo"));
    llenaresul = item(archivo, QStringLiteral("llenaresul"), QStringLiteral("Llenado de Resultados"));
    sepa8 = separador(archivo, QStringLiteral("sepa8"));
    imprere = item(archivo, QStringLiteral("imprere"), QStringLiteral("Impresion de Resultados"));
    impresul = item(archivo, QStringLiteral("impresul"), QStringLiteral("Re-impresion de Resultados"));
    sepa9 = separador(archivo, QStringLiteral("sepa9"));
    sesion = item(archivo, QStringLiteral("sesion"), QStringLiteral("Cerrar Sesion"));
    salir = item(archivo, QStringLiteral("salir"), QStringLiteral("Salir"), QStringLiteral("Ctrl+X"));
    new SalirConPregunta(this, salir);
    control = menu(QStringLiteral("control"), QStringLiteral("Control de Clinica"));
    Ord = item(control, QStringLiteral("Ord"), QStringLiteral("Ordenes/Cotizaciones"));
    canord = item(control, QStringLiteral("canord"), QStringLiteral("Cancelar Orden/Cotizacion"));
    busord = item(control, QStringLiteral("busord"), QStringLiteral("Buscar Orden/Cotizacion"));
    RIMorden = item(control, QStringLiteral("RIMorden"), QStringLiteral("Reimprimir Orden/Cotizacion"));
    sepa7 = separador(control, QStringLiteral("sepa7"));
    fac = item(control, QStringLiteral("fac"), QStringLiteral("Facturacion"));
    refactura = item(control, QStringLiteral("refactura"), QStringLiteral("Reimpresion de Factura"));
    anular = item(control, QStringLiteral("anular"), QStringLiteral("Anular Factura"));
    imprifactanu =
        item(control, QStringLiteral("imprifactanu"), QStringLiteral("Impresion de facturas anuladas"));
    busqueda = item(control, QStringLiteral("busqueda"), QStringLiteral("Busqueda de Factura"),
                    QStringLiteral("Ctrl+B"));
    sepa6 = separador(control, QStringLiteral("sepa6"));
    doc = item(control, QStringLiteral("doc"), QStringLiteral("Control Doctores"));
    comi = item(control, QStringLiteral("comi"), QStringLiteral("Pago Comisiones"));
    SEPA2 = separador(control, QStringLiteral("SEPA2"));
    paci = item(control, QStringLiteral("paci"), QStringLiteral("Control Pacientes"));
    exa = item(control, QStringLiteral("exa"), QStringLiteral("Control Examenes"));
    emple = item(control, QStringLiteral("emple"), QStringLiteral("Control Empleados"));
    Contseg = item(control, QStringLiteral("Contseg"), QStringLiteral("Control Seguros"));
    PRESEG = item(control, QStringLiteral("PRESEG"), QStringLiteral("Precios x Seguros"));
    sepa3 = separador(control, QStringLiteral("sepa3"));
    credd = submenu(control, QStringLiteral("credd"), QStringLiteral("Facturas al Credito"));
    factpar = item(credd, QStringLiteral("factpar"), QStringLiteral("Facturas con Pagos Parciales"));
    faccob = item(credd, QStringLiteral("faccob"), QStringLiteral("Facturas por Cobrar"));
    pagad = item(credd, QStringLiteral("pagad"), QStringLiteral("Regristrar Pagos "));
    reportes = menu(QStringLiteral("reportes"), QStringLiteral("Reportes"));
    cortedia = item(reportes, QStringLiteral("cortedia"), QStringLiteral("Corte Diario"));
    corteintervalo =
        item(reportes, QStringLiteral("corteintervalo"), QStringLiteral("Corte por Intervalo de Fechas"));
    FMRVT = item(reportes, QStringLiteral("FMRVT"), QStringLiteral("Reporte de ventas con tarjeta"));
    FMDIRAN = item(reportes, QStringLiteral("FMDIRAN"), QStringLiteral("Reporte de facturas anuladas"));
    facxcob = item(reportes, QStringLiteral("facxcob"), QStringLiteral("Reporte de Facturas por Cobrar"));
    rcomi = item(reportes, QStringLiteral("rcomi"), QStringLiteral("Reporte de comisiones"));
    segpag =
        item(reportes, QStringLiteral("segpag"), QStringLiteral("Reporte de Facturas por Seguro Pagadas"));
    repexpa = item(reportes, QStringLiteral("repexpa"), QStringLiteral("Reporte de Examenes por Paciente"));
    repexamas =
        item(reportes, QStringLiteral("repexamas"), QStringLiteral("Reporte de Examenes MAS facturados"));
    SEPA1 = separador(reportes, QStringLiteral("SEPA1"));
    rer = item(reportes, QStringLiteral("rer"), QStringLiteral("Reporte de Examenes Remitidos"));
    cumple = item(reportes, QStringLiteral("cumple"), QStringLiteral("Reportes de cumpleaños"));
    listadoc = item(reportes, QStringLiteral("listadoc"), QStringLiteral("Lista de Examenes para Doctores"));
    lista = item(reportes, QStringLiteral("lista"), QStringLiteral("Lista de Examenes y Detalle"));
    membre = item(reportes, QStringLiteral("membre"), QStringLiteral("Papel Membretado"));
    blanc = item(reportes, QStringLiteral("blanc"), QStringLiteral("Factura en Blanco"));
    cam = menu(QStringLiteral("cam"), QStringLiteral("Cambios en Resultados"));
    modifval = item(cam, QStringLiteral("modifval"), QStringLiteral("Modificar Boletas de Resultados"));
    histcam = item(cam, QStringLiteral("histcam"), QStringLiteral("Historial de Cambios"));
    FMinv = menu(QStringLiteral("FMinv"), QStringLiteral("Inventario"));
    FMIIP = item(FMinv, QStringLiteral("FMIIP"), QStringLiteral("Proveedores"));
    FMDIIinsumos = item(FMinv, QStringLiteral("FMDIIinsumos"), QStringLiteral("Ingreso de Insumos"));
    backup = menu(QStringLiteral("backup"), QStringLiteral("Mantenimientos del Sistema"));
    contra = item(backup, QStringLiteral("contra"), QStringLiteral("Cambio de Contraseñas"));
    dat = item(backup, QStringLiteral("dat"), QStringLiteral("Configuracion del Sistema"));
    sepa4 = separador(backup, QStringLiteral("sepa4"));
    agreforresul =
        item(backup, QStringLiteral("agreforresul"), QStringLiteral("Agregar formatos de resultados"));
    parametros = item(backup, QStringLiteral("parametros"),
                      QStringLiteral("Definicion de Parametros para Formatos de Resultado"));
    modresul =
        item(backup, QStringLiteral("modresul"), QStringLiteral("Modificacion de Formatos de Resultados"));
    LMT = item(backup, QStringLiteral("LMT"), QStringLiteral("Limpieza de mesa de trabajo"));
    sepa5 = separador(backup, QStringLiteral("sepa5"));
    MNMIST = item(backup, QStringLiteral("MNMIST"), QStringLiteral("Definicion % uso de la tarjeta"));
    MNDTE = item(backup, QStringLiteral("MNDTE"), QStringLiteral("Definicion % descuento 3ra Edad"));
    respaldo = item(backup, QStringLiteral("respaldo"),
                    QStringLiteral("Realizar Copia de Respaldo Base de Datos"), QStringLiteral("Ctrl+R"));
    FMinv->menuAction()->setVisible(false);

    on(llenaresul, &QAction::triggered, &MDIForm1::llenaresul_Click);
    on(sesion, &QAction::triggered, &MDIForm1::sesion_Click);
    on(salir, &QAction::triggered, &MDIForm1::salir_Click);
    on(fac, &QAction::triggered, &MDIForm1::fac_Click);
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
    centrarenpantalla(*this);
}

void MDIForm1::Form_Load() {
    MDIForm_Load();
}

void MDIForm1::MDIForm_Load() {
    tav::forms::setChildHost(Area);
    tav::forms::unload<Form7>();
    Form4& panel = tav::forms::get<Form4>();
    panel.moveTwips(0, 0);
    panel.showChild();
    porcentajetarjeta = tav::data::scalar(QStringLiteral("SELECT tarjeta FROM tarjeta")).toInt();
    FMinv->menuAction()->setVisible(inventariovisible(sesion::esAdministrador(), kInventarioConstruido));
}

void MDIForm1::Form_Unload(int& cancel) {
    Q_UNUSED(cancel)
    if (tav::forms::childHost() == Area)
        tav::forms::setChildHost(nullptr);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    event->ignore();
    tav::forms::guard(this, [] { salirdelsistema(); });
}

bool MDIForm1::inventariovisible(bool administrador, bool ventanasConstruidas) {
    return administrador && ventanasConstruidas;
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
    resultados::abrirhoja(resultados::vistaprevia(1, {}));
}

void MDIForm1::parametros_Click() {
    tav::forms::get<mparametros>().showModal();
}

void MDIForm1::modresul_Click() {
    tav::forms::get<relplapar>().showModal();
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

void MDIForm1::LMT_Click() {
    tav::forms::get<Flimpiatemporales>().showModal();
}

void MDIForm1::contra_Click() {
    tav::forms::get<FcambioContrasena>().showModal();
}

void MDIForm1::modifval_Click() {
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
    corte.close();
    const QDate dia = tav::text::dateFromText(tav::forms::get<Form4>().Label4->text());
    corte.setFilter(tav::data::Filter::equals(QStringLiteral("anulada"), 0) &&
                    tav::data::Filter::equals(QStringLiteral("fecha"), dia));
    funciones::encabezadoreporte(2);
    tav::report::preview(tav::report::instance<DataReport2>());
}

void MDIForm1::mostrarreporte(int numero, tav::report::Layout& layout, bool modal) {
    // Rows written since an earlier preview must show: the layout reopens its closed command.
    if (tav::data::Recordset* datos = layout.dataSource())
        datos->close();
    funciones::encabezadoreporte(numero);
    tav::report::preview(layout, {QString(), modal, std::nullopt});
}

void MDIForm1::listadoc_Click() {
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

void MDIForm1::salirdelsistema() {
    if (!tav::forms::unloadAll())
        return;
    sesion::cerrar();
}

void MDIForm1::cerrarsesion() {
    if (!tav::forms::unloadAll())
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
    if (dialogs::msgbox(aviso, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    const QString pregunta =
        QStringLiteral("Ingrese el porcentaje que desea aplicar en sus ventas con tarjeta\r\r\rPor ejemplo:\r"
                       "Si aplicara el 17% de descuento, ingrese el numero 17 en la casilla inferior\r\r");
    long porcentaje = 0;
    for (;;) {
        const std::optional<QString> respuesta = dialogs::inputbox(pregunta, QStringLiteral("Tavirelmon"));
        if (!respuesta)
            return;
        bool numero = false;
        const double valor = respuesta->trimmed().toDouble(&numero);
        if (numero && std::isfinite(valor) && valor >= 0 && valor <= 100) {
            porcentaje = std::lround(valor);
            break;
        }
    }
    tav::data::Transaction transaccion;
    if (tav::data::exec(QStringLiteral("UPDATE tarjeta SET tarjeta = ?"), {qint64(porcentaje)})
            .numRowsAffected() == 0)
        tav::data::exec(QStringLiteral("INSERT INTO tarjeta (tarjeta) VALUES (?)"), {qint64(porcentaje)});
    transaccion.commit();
    porcentajetarjeta = static_cast<int>(porcentaje);
}
