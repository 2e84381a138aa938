/*
 * Exercises the main window after login with Qt Test: the menu tree it builds, the inventory menu
 * rule, keyboard shortcuts, the rule that picks which panel window to close when another opens,
 * ending the session or leaving the program, and the card percentage editor. Each test gets a
 * fresh Entorno from init with two employees added, logs in through entrar, and drives the window
 * through menu actions, clicks on the Form4 panel or direct calls. Panel tests register template
 * doubles in forms::Registry<VentanaPanel>; the doubles record in g_log what the rule showed or
 * closed and count their loads in g_cargas. Expected message boxes and input boxes are queued on
 * e_->dialogs before the action that shows them.
 */
#include "entorno.h"

#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/form9.h"
#include "masterdata/form5.h"
#include "platform/data/db.h"
#include "platform/widgets/clickablelabel.h"
#include "shared/interfaces.h"
#include "shared/paneles.h"
#include "shell/frmbackup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>

#include <algorithm>
#include <iterator>

using namespace tav;

namespace {

// Entries are "muestra <code> en <left>,<top>" or "cierra <code>" from PanelDoble, and "pregunta"
// from VentanaConTrabajo; tests compare the whole list, so both the order and the count of steps
// matter.
QStringList g_log; // what the panel rule did to the panel doubles, in order
// Indexed by panel code, so its size must stay above the highest code registered; billing uses
// index 10 here, hence 11 slots.
int g_cargas[11];  // loads of each panel double by panel code

// A panel window as the rule sees it: it logs what the rule does to it, and its load sets the panel
// code as the patients, exams and invoice windows do (the employees window leaves it).
template <int codigo> class PanelDoble : public VentanaPanel {
public:
    // Counting loads lets a test tell a window reused by the rule (count stays 1) from one
    // unloaded and built again (count 2).
    void Form_Load() override {
        ++g_cargas[codigo];
        // The employees double leaves pantallaactual alone, so when a test later reads 1 it shows
        // that the rule set the code, not this load.
        if (codigo != paneles::Empleados)
            pantallaactual = codigo;
    }
    // Logs before unloading, so the close is recorded even though the window goes away; only the
    // billing double clears pantallaactual to 0, the others leave it for the rule to overwrite.
    void cerrarpanel() override {
        g_log << QStringLiteral("cierra %1").arg(codigo);
        unload();
        if (codigo == paneles::Facturacion)
            pantallaactual = 0;
    }
    // Records the coordinates the rule passes in; every test here expects 0,1120, so any change to
    // where panels are placed shows up as a g_log mismatch.
    void mostrarpanel(int left, int top) override {
        g_log << QStringLiteral("muestra %1 en %2,%3").arg(codigo).arg(left).arg(top);
    }
};

// A modeless window of another part of the program, open when the session ends.
class VentanaSuelta : public forms::Form {};

// An invoice window holding lines not saved: it refuses to go while `retiene` holds.
class VentanaConTrabajo : public VentanaPanel {
public:
    // Set by a test after the window is loaded; while true, the close box, "Salir", "Cerrar
    // Sesion" and a panel replacement are all expected to stop at this window.
    bool retiene = false;
    // Claims the billing code at load, so the rule treats this window as the open invoice window.
    void Form_Load() override { pantallaactual = paneles::Facturacion; }
    // Logs each time it is asked, so a test can check it was asked exactly once and before any
    // panel was shown.
    bool puedecerrar() override {
        g_log << QStringLiteral("pregunta");
        return !retiene;
    }
};

// A real window in the panel's place, to see where the rule puts it in the main window.
class VentanaDePanel : public VentanaPanel {
public:
    // Gives the window a real size in twips so its position inside the main window's area can be
    // measured.
    VentanaDePanel() { resizeTwips(13995, 7560); }
    void Form_Load() override { pantallaactual = paneles::Pacientes; }
};

// Gives a suffix such as "|Ctrl+X" for salir, or an empty string when the action has no shortcut,
// so lines of plain items end at their caption.
QString atajoTexto(const QAction* a) {
    return a->shortcut().isEmpty() ? QString() : QLatin1Char('|') + a->shortcut().toString();
}

// Flattens a menu depth first into one line per action, each submenu's items indented two more
// spaces than its own line; submenu lines end in "|>" and separators show "-" in place of their
// text. For example credd under control yields "  credd|Facturas al Credito|>" and then its three
// items at four spaces.
void describir(const QMenu* menu, const QString& sangria, QStringList& out) {
    for (const QAction* a : menu->actions()) {
        if (a->menu()) {
            out << sangria + a->objectName() + QLatin1Char('|') + a->text() + QStringLiteral("|>");
            describir(a->menu(), sangria + QStringLiteral("  "), out);
        } else {
            out << sangria + a->objectName() + QLatin1Char('|') +
                       (a->isSeparator() ? QStringLiteral("-") : a->text()) + atajoTexto(a);
        }
    }
}

} // namespace

// Qt Test calls init before and cleanup after each test function, so every test starts with a new
// environment, an empty g_log and zeroed load counts.
class MainWindowTest : public QObject {
    Q_OBJECT
private:
    // Owns the environment of one test; its forms member answers modal windows and its dialogs
    // member scripts and records message and input boxes.
    std::unique_ptr<Entorno> e_;

    // Binds the four codes the panel rule opens to logging doubles; tests that need another window
    // for a code register that one themselves in place of calling this.
    static void registrarDobles() {
        forms::Registry<VentanaPanel>::add<PanelDoble<paneles::Empleados>>(paneles::Empleados);
        forms::Registry<VentanaPanel>::add<PanelDoble<paneles::Pacientes>>(paneles::Pacientes);
        forms::Registry<VentanaPanel>::add<PanelDoble<paneles::Examenes>>(paneles::Examenes);
        forms::Registry<VentanaPanel>::add<PanelDoble<paneles::Facturacion>>(paneles::Facturacion);
    }

private slots:
    // The environment is built before the globals are cleared and employees added, so the
    // employees land in the new environment; maria with role 2 is the account the tests use as a
    // limited user.
    void init() {
        e_ = std::make_unique<Entorno>();
        g_log.clear();
        std::fill(std::begin(g_cargas), std::end(g_cargas), 0);
        tavtest::addEmployee();
        tavtest::addEmployee({.usuario = QStringLiteral("maria"), .password = QStringLiteral("m"), .rol = 2});
    }
    void cleanup() { e_.reset(); }

    // Each expected line is objectName|caption, plus |shortcut when the item has one and |> for a
    // submenu, indented by depth, in menu order; renaming, reordering or dropping a separator all
    // fail here.
    void menusAsDesigned() {
        const QStringList esperado = {
            QStringLiteral("archivo|Archivo|>"),
            QStringLiteral("  llenaresul|Llenado de Resultados"),
            QStringLiteral("  sepa8|-"),
            QStringLiteral("  imprere|Impresion de Resultados"),
            QStringLiteral("  impresul|Re-impresion de Resultados"),
            QStringLiteral("  sepa9|-"),
            QStringLiteral("  sesion|Cerrar Sesion"),
            QStringLiteral("  salir|Salir|Ctrl+X"),
            QStringLiteral("control|Control de Clinica|>"),
            QStringLiteral("  Ord|Ordenes/Cotizaciones"),
            QStringLiteral("  canord|Cancelar Orden/Cotizacion"),
            QStringLiteral("  busord|Buscar Orden/Cotizacion"),
            QStringLiteral("  RIMorden|Reimprimir Orden/Cotizacion"),
            QStringLiteral("  sepa7|-"),
            QStringLiteral("  fac|Facturacion"),
            QStringLiteral("  refactura|Reimpresion de Factura"),
            QStringLiteral("  anular|Anular Factura"),
            QStringLiteral("  imprifactanu|Impresion de facturas anuladas"),
            QStringLiteral("  busqueda|Busqueda de Factura|Ctrl+B"),
            QStringLiteral("  sepa6|-"),
            QStringLiteral("  doc|Control Doctores"),
            QStringLiteral("  comi|Pago Comisiones"),
            QStringLiteral("  SEPA2|-"),
            QStringLiteral("  paci|Control Pacientes"),
            QStringLiteral("  exa|Control Examenes"),
            QStringLiteral("  emple|Control Empleados"),
            QStringLiteral("  Contseg|Control Seguros"),
            QStringLiteral("  PRESEG|Precios x Seguros"),
            QStringLiteral("  sepa3|-"),
            QStringLiteral("  credd|Facturas al Credito|>"),
            QStringLiteral("    factpar|Facturas con Pagos Parciales"),
            QStringLiteral("    faccob|Facturas por Cobrar"),
            QStringLiteral("    pagad|Regristrar Pagos "),
            QStringLiteral("reportes|Reportes|>"),
            QStringLiteral("  cortedia|Corte Diario"),
            QStringLiteral("  corteintervalo|Corte por Intervalo de Fechas"),
            QStringLiteral("  FMRVT|Reporte de ventas con tarjeta"),
            QStringLiteral("  FMDIRAN|Reporte de facturas anuladas"),
            QStringLiteral("  facxcob|Reporte de Facturas por Cobrar"),
            QStringLiteral("  rcomi|Reporte de comisiones"),
            QStringLiteral("  segpag|Reporte de Facturas por Seguro Pagadas"),
            QStringLiteral("  repexpa|Reporte de Examenes por Paciente"),
            QStringLiteral("  repexamas|Reporte de Examenes MAS facturados"),
            QStringLiteral("  SEPA1|-"),
            QStringLiteral("  rer|Reporte de Examenes Remitidos"),
            QStringLiteral("  cumple|Reportes de cumpleaños"),
            QStringLiteral("  listadoc|Lista de Examenes para Doctores"),
            QStringLiteral("  lista|Lista de Examenes y Detalle"),
            QStringLiteral("  membre|Papel Membretado"),
            QStringLiteral("  blanc|Factura en Blanco"),
            QStringLiteral("cam|Cambios en Resultados|>"),
            QStringLiteral("  modifval|Modificar Boletas de Resultados"),
            QStringLiteral("  histcam|Historial de Cambios"),
            QStringLiteral("FMinv|Inventario|>"),
            QStringLiteral("  FMIIP|Proveedores"),
            QStringLiteral("  FMDIIinsumos|Ingreso de Insumos"),
            QStringLiteral("  FMhemograma|Hemograma en Blanco"),
            QStringLiteral("  FMpendientes|Facturas Pendientes de Diagnosticar"),
            QStringLiteral("  FMinsumosexamen|Insumos por Examen"),
            QStringLiteral("  FMagotados|Insumos Agotados"),
            QStringLiteral("  FMganancias|Reporte de Ganancias"),
            QStringLiteral("backup|Mantenimientos del Sistema|>"),
            QStringLiteral("  contra|Cambio de Contraseñas"),
            QStringLiteral("  dat|Configuracion del Sistema"),
            QStringLiteral("  sepa4|-"),
            QStringLiteral("  agreforresul|Agregar formatos de resultados"),
            QStringLiteral("  parametros|Definicion de Parametros para Formatos de Resultado"),
            QStringLiteral("  modresul|Modificacion de Formatos de Resultados"),
            QStringLiteral("  LMT|Limpieza de mesa de trabajo"),
            QStringLiteral("  sepa5|-"),
            QStringLiteral("  MNMIST|Definicion % uso de la tarjeta"),
            QStringLiteral("  MNDTE|Definicion % descuento 3ra Edad"),
            QStringLiteral("  respaldo|Realizar Copia de Respaldo Base de Datos|Ctrl+R"),
        };
        // entrar logs in with the default account and returns the main window it opened.
        MDIForm1& principal = entrar();
        QStringList real;
        // Top-level entries are written here because describir starts at a menu's items; every
        // top-level entry in this window is a submenu, so each gets "|>".
        for (const QAction* a : principal.MenuBar->actions()) {
            real << a->objectName() + QLatin1Char('|') + a->text() + QStringLiteral("|>");
            describir(a->menu(), QStringLiteral("  "), real);
        }
        QCOMPARE(real, esperado);
        // Separators draw as lines: no caption for a style to show.
        for (const QAction* a : principal.findChildren<QAction*>())
            QVERIFY2(!a->isSeparator() || a->text().isEmpty(), qPrintable(a->objectName()));
        // Every visible action must be enabled: items a user may not use are expected to be
        // hidden, not greyed out.
        for (const QAction* a : principal.findChildren<QAction*>())
            QVERIFY2(a->isEnabled() || !a->isVisible(), qPrintable(a->objectName()));
    }

    // The three cases checked show inventariovisible true only when both arguments hold and false
    // when either one is false.
    void inventoryMenuRule() {
        QVERIFY(MDIForm1::inventariovisible(true, true));
        QVERIFY(!MDIForm1::inventariovisible(false, true));
        QVERIFY(!MDIForm1::inventariovisible(true, false));
        // Administrators see it with the items whose windows are built; limited users never.
        MDIForm1& principal = entrar();
        // The default login sees the inventory menu, and visibleItems must list exactly these
        // seven captions in this order.
        QVERIFY(principal.FMinv->menuAction()->isVisible());
        QCOMPARE(tavtest::visibleItems(principal.FMinv),
                 (QStringList{QStringLiteral("Proveedores"), QStringLiteral("Ingreso de Insumos"),
                              QStringLiteral("Hemograma en Blanco"),
                              QStringLiteral("Facturas Pendientes de Diagnosticar"),
                              QStringLiteral("Insumos por Examen"), QStringLiteral("Insumos Agotados"),
                              QStringLiteral("Reporte de Ganancias")}));
        // Ends the session and logs in again as maria; the old main window is gone by then, so the
        // check fetches the new one through forms::get.
        principal.sesion_Click();
        ingresar(QStringLiteral("maria"), QStringLiteral("m"));
        QVERIFY(!forms::get<MDIForm1>().FMinv->menuAction()->isVisible());
    }

    // Ctrl+B and Ctrl+R must each fire their action once; the search and backup windows they open
    // are unloaded as soon as they appear so the key click returns.
    void shortcutsReachItems() {
        MDIForm1& principal = entrar();
        QSignalSpy busqueda(principal.busqueda, &QAction::triggered);
        QSignalSpy respaldo(principal.respaldo, &QAction::triggered);
        // The shortcuts only reach the menu actions while the main window is the active window, so
        // it is made active before any key is sent.
        QApplication::setActiveWindow(&principal);
        e_->forms.onModal<frmBackup>([](frmBackup& w) { w.unload(); });
        e_->forms.onModal<Form9>([](Form9& w) { w.unload(); });
        QTest::keyClick(&principal, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(&principal, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(busqueda.count(), 1);
        QCOMPARE(respaldo.count(), 1);
        // The exit question for Ctrl+X is queued with Yes before the key, so the program leaves
        // and the session ends.
        e_->dialogs.expectMessage(QStringLiteral("Esta Seguro que Desea Salir del Sistema"),
                                  dialogs::Answer::Yes);
        QTest::keyClick(&principal, Qt::Key_X, Qt::ControlModifier);
        // Runs pending deferred deletes so isLoaded reflects the windows the exit unloaded.
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
    }

    // Ctrl+X away from a text box asks before it leaves; the menu item leaves at once.
    void salirShortcutAsksFirst_data() { exitAsksFirstAndLeavesOnlyOnYes_data(); }
    // Shares the yes/no rows of exitAsksFirstAndLeavesOnlyOnYes; after a No, the "Salir" item must
    // leave without a second question, which the count of one shown dialog proves.
    void salirShortcutAsksFirst() {
        QFETCH(int, respuesta);
        QFETCH(bool, sale);
        MDIForm1& principal = entrar();
        QApplication::setActiveWindow(&principal);
        e_->dialogs.expectMessage(QStringLiteral("Esta Seguro que Desea Salir del Sistema"),
                                  dialogs::Answer(respuesta));
        QTest::keyClick(&principal, Qt::Key_X, Qt::ControlModifier);
        tavtest::processDeletes();
        // The question must offer Yes and No buttons, whichever answer is given.
        QCOMPARE(e_->dialogs.last().buttons, dialogs::Buttons::YesNo);
        QCOMPARE(forms::isLoaded<MDIForm1>(), !sale);
        QCOMPARE(sesion::activa(), !sale);
        if (sale)
            return;
        principal.salir->trigger();
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QCOMPARE(e_->dialogs.shown().size(), 1);
    }

    // With focus in a text box, Ctrl+X must cut the selected text rather than ask to leave: the
    // box ends empty, the main window stays and no dialog is shown.
    void ctrlXInATextBoxCuts() {
        MDIForm1& principal = entrar();
        auto* caja = new QLineEdit(principal.Area);
        caja->show();
        QApplication::setActiveWindow(&principal);
        caja->setFocus();
        // A non-ASCII name checks that typed text with accents is cut along with the rest.
        tavtest::typeText(caja, QStringLiteral("Peña"));
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(caja->text(), QString());
        QVERIFY(forms::isLoaded<MDIForm1>());
        QVERIFY(e_->dialogs.shown().isEmpty());
    }

    // Each row lists what panelacerrar returns for current codes 0, 1, 5, 6, 7 and 10 under one
    // entry; 0 means nothing is closed.
    void panelCodeToClose_data() {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QList<int>>("cerrados"); // the code closed for codes 0, 1, 5, 6, 7, 10
        using E = paneles::Entrada;
        // Under the employees entry an open employees window (1) yields 0 so it is kept, while
        // open patients or exams windows (5, 6) and an invoice window (10) are closed; codes 0 and
        // 7 close nothing in every row.
        QTest::newRow("employees") << int(E::Empleados) << QList<int>{0, 0, 5, 6, 0, 10};
        QTest::newRow("exams") << int(E::Examenes) << QList<int>{0, 1, 5, 0, 0, 10};
        QTest::newRow("patients") << int(E::Pacientes) << QList<int>{0, 1, 0, 6, 0, 10};
        QTest::newRow("billing item") << int(E::Facturacion) << QList<int>{0, 1, 5, 6, 0, 0};
        // The billing shortcut closes only an open invoice window and keeps every other one, which
        // is why patients stays open in billingShortcutLeavesPatientsOpen.
        QTest::newRow("billing shortcut") << int(E::FacturacionPanel) << QList<int>{0, 0, 0, 0, 0, 10};
        // The payment chooser entry closes the same codes as the billing item.
        QTest::newRow("payment chooser") << int(E::FacturacionElegidor) << QList<int>{0, 1, 5, 6, 0, 0};
    }
    void panelCodeToClose() {
        QFETCH(int, entrada);
        QFETCH(QList<int>, cerrados);
        const QList<int> codigos = {0, 1, 5, 6, 7, 10};
        QList<int> real;
        for (int c : codigos)
            real << paneles::panelacerrar(c, paneles::Entrada(entrada));
        QCOMPARE(real, cerrados);
    }

    // Patients then exams from the menu: the patients window is shown, then closed, then exams
    // shown at the same place, and pantallaactual follows each step.
    void patientsThenExamsFromMenu() {
        registrarDobles();
        MDIForm1& principal = entrar();
        principal.paci->trigger();
        QCOMPARE(pantallaactual, 5);
        principal.exa->trigger();
        QCOMPARE(g_log, (QStringList{"muestra 5 en 0,1120", "cierra 5", "muestra 6 en 0,1120"}));
        QCOMPARE(pantallaactual, 6);
        // The closed patients double must be unloaded, not merely hidden.
        QVERIFY(!forms::isLoaded<PanelDoble<5>>());
    }

    // Triggering the billing item twice shows the same invoice window twice with a single load,
    // since the rule maps an open code 10 to nothing to close for this entry.
    void billingItemKeepsInvoiceShortcutRenewsIt() {
        registrarDobles();
        MDIForm1& principal = entrar();
        principal.fac->trigger();
        principal.fac->trigger();
        QCOMPARE(g_cargas[10], 1);
        QCOMPARE(g_log, (QStringList{"muestra 10 en 0,1120", "muestra 10 en 0,1120"}));
        g_log.clear();
        // Label9 on the panel, by contrast, closes the invoice window and builds a new one: the
        // log shows a close then a show, and the load count reaches 2.
        QTest::mouseClick(forms::get<Form4>().Label9, Qt::LeftButton);
        QCOMPARE(g_log, (QStringList{"cierra 10", "muestra 10 en 0,1120"}));
        QCOMPARE(g_cargas[10], 2);
        QCOMPARE(pantallaactual, 10);
    }

    // Image1 opens patients and Image4 opens the invoice window without closing patients.
    void billingShortcutLeavesPatientsOpen() {
        registrarDobles();
        entrar();
        Form4& panel = forms::get<Form4>();
        QTest::mouseClick(panel.Image1, Qt::LeftButton);
        QTest::mouseClick(panel.Image4, Qt::LeftButton);
        QCOMPARE(g_log, (QStringList{"muestra 5 en 0,1120", "muestra 10 en 0,1120"}));
        QVERIFY(forms::isLoaded<PanelDoble<5>>());
        QCOMPARE(pantallaactual, 10);
        // From then on the code names only the invoice window: the employees item closes that one.
        forms::get<MDIForm1>().emple->trigger();
        // mid(2) skips the two show entries logged before the employees item.
        QCOMPARE(g_log.mid(2), (QStringList{"cierra 10", "muestra 1 en 0,1120"}));
        QVERIFY(forms::isLoaded<PanelDoble<5>>());
        QCOMPARE(pantallaactual, 1);
    }

    // When a window is closed by other means, pantallaactual keeps its old code; the rule must
    // then close nothing, since the window it names is no longer loaded.
    void staleCodeClosesNothing() {
        registrarDobles();
        MDIForm1& principal = entrar();
        principal.paci->trigger();
        // Unloading directly skips cerrarpanel, so no "cierra 5" is logged and the code stays 5.
        forms::unload<PanelDoble<5>>(); // closed with its own button: the code stays 5
        QCOMPARE(pantallaactual, 5);
        QTest::mouseClick(forms::get<Form4>().Label8, Qt::LeftButton);
        // Label8 opens employees; no close appears for the stale 5, and pantallaactual becomes 1
        // through the rule because the employees double leaves it.
        QCOMPARE(g_log, (QStringList{"muestra 5 en 0,1120", "muestra 1 en 0,1120"}));
        QCOMPARE(pantallaactual, 1);
    }

    // For the limited user, Image2, Label7, Image3 and Label8 must open nothing, while Label6
    // still opens patients.
    void limitedUserShortcutsDoNothing() {
        registrarDobles();
        entrar(QStringLiteral("maria"), QStringLiteral("m"));
        Form4& panel = forms::get<Form4>();
        for (QWidget* w :
             std::initializer_list<QWidget*>{panel.Image2, panel.Label7, panel.Image3, panel.Label8})
            QTest::mouseClick(w, Qt::LeftButton);
        QCOMPARE(g_log, QStringList());
        QTest::mouseClick(panel.Label6, Qt::LeftButton);
        QCOMPARE(g_log, QStringList{"muestra 5 en 0,1120"});
    }

    // With a real window under the patients code, the rule must place it inside the main window's
    // area at left 0 and top 1120 twips, and must move it back there when the entry is taken
    // again.
    void panelWindowStandsBelowPanel() {
        forms::Registry<VentanaPanel>::add<VentanaDePanel>(paneles::Pacientes);
        MDIForm1& principal = entrar();
        principal.paci->trigger();
        VentanaDePanel& ventana = forms::get<VentanaDePanel>();
        QVERIFY(ventana.isVisible());
        QVERIFY(principal.Area->isAncestorOf(&ventana));
        QCOMPARE(ventana.leftTwips(), 0);
        // Positions are kept in pixels, so the expected top goes through a
        // twips-to-pixels-to-twips round trip to match the same rounding.
        QCOMPARE(ventana.topTwips(), forms::toTwips(forms::toPixels(1120)));
        ventana.moveTwips(300, 2000);
        QTest::mouseClick(forms::get<Form4>().Label6, Qt::LeftButton);
        // The second entry must reuse the same window object, not build a new one.
        QCOMPARE(&forms::get<VentanaDePanel>(), &ventana);
        QCOMPARE(ventana.topTwips(), forms::toTwips(forms::toPixels(1120)));
        // Cerrar Sesion must unload the panel window along with the rest.
        principal.sesion->trigger();
        QVERIFY(!forms::isLoaded<VentanaDePanel>());
    }

    // With no doubles registered, the employees item and Image3 find no window for their codes;
    // nothing opens and pantallaactual stays 0.
    void unregisteredTargetDoesNothing() {
        MDIForm1& principal = entrar();
        principal.emple->trigger();
        QTest::mouseClick(forms::get<Form4>().Image3, Qt::LeftButton);
        QCOMPARE(pantallaactual, 0);
    }

    // The "Cerrar Sesion" of another window ends the session through the main window, while one is open.
    void otherWindowsEndTheSessionThroughTheMainWindow() {
        // Before login no CierreSesion is loaded; after login the main window is the one
        // registered, and calling it closes loose windows, the main window and the session, shows
        // the login window and leaves the registry empty.
        registrarventanas();
        QVERIFY(!forms::Registry<CierreSesion>::loaded());
        MDIForm1& principal = entrar();
        QCOMPARE(forms::Registry<CierreSesion>::loaded(), static_cast<CierreSesion*>(&principal));
        forms::get<VentanaSuelta>().showModeless();
        forms::Registry<CierreSesion>::loaded()->cerrarsesion();
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<VentanaSuelta>());
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
        QVERIFY(forms::get<Form7>().isVisible());
        QVERIFY(!forms::Registry<CierreSesion>::loaded());
    }

    // Cerrar Sesion must unload every window, clear the user name, show the login window with an
    // empty Text1 and set pantallaactual to 7.
    void cerrarSesionClosesEveryWindow() {
        MDIForm1& principal = entrar();
        forms::get<VentanaSuelta>().showModeless();
        principal.sesion->trigger();
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<VentanaSuelta>());
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!forms::isLoaded<Form4>());
        QVERIFY(!sesion::activa());
        QCOMPARE(sesion::usuario(), QString());
        Form7& login = forms::get<Form7>();
        QVERIFY(login.isVisible());
        QCOMPARE(login.Text1->text(), QString());
        QCOMPARE(pantallaactual, 7);
        // A new login builds a new main window and panel.
        ingresar(QStringLiteral("maria"), QStringLiteral("m"));
        QCOMPARE(forms::get<Form4>().Label2->text(), QStringLiteral("maria"));
        QCOMPARE(forms::get<Form4>().Label4->text(), QStringLiteral("10/08/2014"));
    }

    // The main window fills the screen at every login, whatever the clerk left it at before.
    void mainWindowOpensMaximizedAtEveryLogin_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("password");
        QTest::newRow("administrator") << QStringLiteral("admin") << QStringLiteral("clave");
        QTest::newRow("limited user") << QStringLiteral("maria") << QStringLiteral("m");
    }
    // Run for an administrator and a limited user: the main window opens maximized, and after
    // showNormal and a logout it opens maximized again.
    void mainWindowOpensMaximizedAtEveryLogin() {
        QFETCH(QString, usuario);
        QFETCH(QString, password);
        MDIForm1& principal = entrar(usuario, password);
        QVERIFY(principal.isVisible());
        QVERIFY(principal.windowState().testFlag(Qt::WindowMaximized));
        // The window manager fills the available area with the frame once it has the window.
        QTRY_COMPARE(principal.frameGeometry(), principal.screen()->availableGeometry());
        principal.showNormal();
        QVERIFY(!principal.windowState().testFlag(Qt::WindowMaximized));
        principal.sesion->trigger();
        tavtest::processDeletes();
        ingresar(usuario, password);
        MDIForm1& otra = forms::get<MDIForm1>();
        QVERIFY(otra.isVisible());
        QVERIFY(otra.windowState().testFlag(Qt::WindowMaximized));
        QTRY_COMPARE(otra.frameGeometry(), otra.screen()->availableGeometry());
    }

    void salirClosesEveryWindow() {
        MDIForm1& principal = entrar();
        forms::get<VentanaSuelta>().showModeless();
        principal.salir->trigger();
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<VentanaSuelta>());
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!forms::isLoaded<Form4>());
        QVERIFY(!forms::isLoaded<Form7>());
        QVERIFY(!sesion::activa());
        QVERIFY(forms::programCanEnd());
    }

    // The close box asks the question of Ctrl+X; Yes leaves as "Salir" does, No keeps everything.
    void closeBoxAsksThenLeavesLikeSalir_data() { exitAsksFirstAndLeavesOnlyOnYes_data(); }
    // close() returns false for both answers; on Yes the loose window, the main window and the
    // session are gone once deferred deletes run and the program may end, on No all stay and the
    // main window is still visible.
    void closeBoxAsksThenLeavesLikeSalir() {
        QFETCH(int, respuesta);
        QFETCH(bool, sale);
        MDIForm1& principal = entrar();
        forms::get<VentanaSuelta>().showModeless();
        e_->dialogs.expectMessage(QStringLiteral("Esta Seguro que Desea Salir del Sistema"),
                                  dialogs::Answer(respuesta));
        QCOMPARE(principal.close(), false);
        tavtest::processDeletes();
        QCOMPARE(e_->dialogs.last().buttons, dialogs::Buttons::YesNo);
        QCOMPARE(forms::isLoaded<VentanaSuelta>(), !sale);
        QCOMPARE(forms::isLoaded<MDIForm1>(), !sale);
        QCOMPARE(sesion::activa(), !sale);
        QCOMPARE(forms::programCanEnd(), sale);
        if (!sale)
            QVERIFY(principal.isVisible());
    }

    // Leaving drops the patient being added without another question, so the question defaults to
    // No: Enter keeps everything, asked twice; a letter typed alone answers nothing; a click on "Sí"
    // leaves. Asked from the main window's close box or from the panel.
    void exitQuestionDefaultsToNo_data() {
        QTest::addColumn<bool>("cierre"); // the main window's close box, else the panel's question
        QTest::newRow("close box") << true;
        QTest::newRow("panel") << false;
    }
    // Uses a real patients window via registrarventanas, with a patient being added and "Rosa"
    // typed in, to show that leaving is asked through a real QMessageBox whose default is No.
    void exitQuestionDefaultsToNo() {
        QFETCH(bool, cierre);
        registrarventanas();
        tavtest::addPatient();
        MDIForm1& principal = entrar();
        QApplication::setActiveWindow(&principal);
        // The main window must really be active before the panel click, so key presses later reach
        // the message box.
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QTest::mouseClick(forms::get<Form4>().Label6, Qt::LeftButton);
        Form5& pacientes = forms::get<Form5>();
        tavtest::click(pacientes.agregar);
        tavtest::typeText(pacientes.Text2, QStringLiteral("Rosa"));
        // One lambda for both rows, so the same steps check the main window's close box and the
        // panel's confirmarsalida.
        auto salir = [&] {
            if (cierre)
                principal.close();
            else
                forms::get<Form4>().confirmarsalida();
        };
        const QString pregunta = QStringLiteral("Esta Seguro que Desea Salir del Sistema");
        // Enter is pressed twice: each time the box returns the question text, keeps every window,
        // the typed name and the session, which shows the question can be asked again after a No.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(tavtest::enterOnQtMessageBox(salir), pregunta);
            tavtest::processDeletes();
            QVERIFY(forms::isLoaded<MDIForm1>() && principal.isVisible());
            QVERIFY(forms::isLoaded<Form5>() && pacientes.isVisible());
            QCOMPARE(pacientes.Text2->text(), QStringLiteral("Rosa"));
            QVERIFY(sesion::activa());
        }
        bool abierta = false;
        QCOMPARE(tavtest::onQtMessageBox(salir,
                                         [&](QMessageBox& box) {
                                             // A lone "s" must not answer the box: it has to still
                                             // be visible after the keystroke, and only the click
                                             // on the Yes button leaves.
                                             QTest::keyClicks(box.focusWidget(), QStringLiteral("s"));
                                             abierta = box.isVisible();
                                             QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
                                         }),
                 pregunta);
        QVERIFY(abierta);
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<Form5>());
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
    }

    // A window holding unsaved work that refuses to go keeps every window and the session, whether
    // the user leaves by the close box, "Salir" or "Cerrar Sesion"; asked once, it is asked first.
    void windowWithUnsavedWorkKeepsTheSession_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("close box") << "close box";
        QTest::newRow("Salir") << "Salir";
        QTest::newRow("Cerrar Sesion") << "Cerrar Sesion";
    }
    // Whether the user leaves by the close box, "Salir" or "Cerrar Sesion", the window holding
    // work is asked exactly once and its refusal keeps every window, the panel and the session;
    // the login window is not shown.
    void windowWithUnsavedWorkKeepsTheSession() {
        QFETCH(QString, como);
        forms::Registry<VentanaPanel>::add<VentanaConTrabajo>(paneles::Facturacion);
        MDIForm1& principal = entrar();
        principal.fac->trigger();
        VentanaConTrabajo& trabajo = forms::get<VentanaConTrabajo>();
        trabajo.retiene = true;
        forms::get<VentanaSuelta>().showModeless();
        if (como == QLatin1String("close box")) {
            // Only the close box asks the exit question; "Salir" and "Cerrar Sesion" go straight
            // to asking the windows.
            e_->dialogs.expectMessage(QStringLiteral("Esta Seguro que Desea Salir del Sistema"),
                                      dialogs::Answer::Yes);
            principal.close();
        } else {
            (como == QLatin1String("Salir") ? principal.salir : principal.sesion)->trigger();
        }
        tavtest::processDeletes();
        QCOMPARE(g_log, QStringList{"pregunta"});
        QVERIFY(forms::isLoaded<VentanaConTrabajo>() && trabajo.isVisible());
        QVERIFY(forms::isLoaded<VentanaSuelta>());
        QVERIFY(forms::isLoaded<Form4>());
        QVERIFY(principal.isVisible());
        QVERIFY(sesion::activa());
        QVERIFY(!forms::isLoaded<Form7>());

        // Once it lets go, the same action leaves.
        trabajo.retiene = false;
        // Once retiene is cleared, "Salir" unloads the window and ends the session.
        principal.salir->trigger();
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<VentanaConTrabajo>());
        QVERIFY(!forms::isLoaded<MDIForm1>());
        QVERIFY(!sesion::activa());
    }

    // A panel entry that would replace a window holding unsaved work asks it: a refusal keeps it and
    // opens nothing; letting go replaces it as before.
    void panelReplacementAsksTheWindow_data() {
        QTest::addColumn<bool>("retiene");
        QTest::newRow("keeps its work") << true;
        QTest::newRow("lets go") << false;
    }
    // Image1 opens patients while the invoice window holds work; a refusal keeps it, loads no
    // patients window and leaves the billing code, while letting go unloads it and loads patients
    // once.
    void panelReplacementAsksTheWindow() {
        QFETCH(bool, retiene);
        forms::Registry<VentanaPanel>::add<VentanaConTrabajo>(paneles::Facturacion);
        forms::Registry<VentanaPanel>::add<PanelDoble<paneles::Pacientes>>(paneles::Pacientes);
        MDIForm1& principal = entrar();
        principal.fac->trigger();
        VentanaConTrabajo* trabajo = &forms::get<VentanaConTrabajo>();
        trabajo->retiene = retiene;
        QTest::mouseClick(forms::get<Form4>().Image1, Qt::LeftButton);
        tavtest::processDeletes();
        // The question must come first in the log, before any panel is shown.
        QCOMPARE(g_log.first(), QStringLiteral("pregunta"));
        QCOMPARE(forms::isLoaded<VentanaConTrabajo>(), retiene);
        QCOMPARE(g_cargas[paneles::Pacientes], retiene ? 0 : 1);
        QCOMPARE(pantallaactual, retiene ? int(paneles::Facturacion) : int(paneles::Pacientes));
    }

    // Shared rows for the three exit tests: Yes leaves, No stays.
    void exitAsksFirstAndLeavesOnlyOnYes_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("sale");
        QTest::newRow("yes") << int(dialogs::Answer::Yes) << true;
        QTest::newRow("no") << int(dialogs::Answer::No) << false;
    }
    // confirmarsalida on the panel must ask with Yes and No buttons and close the main window and
    // the session only on Yes.
    void exitAsksFirstAndLeavesOnlyOnYes() {
        QFETCH(int, respuesta);
        QFETCH(bool, sale);
        entrar();
        e_->dialogs.expectMessage(QStringLiteral("Esta Seguro que Desea Salir del Sistema"),
                                  dialogs::Answer(respuesta));
        forms::get<Form4>().confirmarsalida();
        QCOMPARE(e_->dialogs.last().buttons, dialogs::Buttons::YesNo);
        QCOMPARE(forms::isLoaded<MDIForm1>(), !sale);
        QCOMPARE(sesion::activa(), !sale);
    }

    // Login reads the value of the tarjeta table into porcentajetarjeta.
    void cardPercentageReadAtLoad() {
        data::exec(QStringLiteral("UPDATE tarjeta SET tarjeta = ?"), {17});
        entrar();
        QCOMPARE(porcentajetarjeta, 17);
    }

    // The global is set to 5 first, so the test shows an empty table resets it to 0 and does not
    // leave the old value.
    void cardPercentageWithoutRowIsZero() {
        porcentajetarjeta = 5;
        data::exec(QStringLiteral("DELETE FROM tarjeta"));
        entrar();
        QCOMPARE(porcentajetarjeta, 0);
    }

    // Each row gives the answer to the warning, the texts typed into the input box in order, and
    // the value expected in the table afterwards.
    void cardPercentageEditor_data() {
        QTest::addColumn<int>("confirma");
        QTest::addColumn<QStringList>("respuestas"); // "<cancel>" cancels the input box
        QTest::addColumn<int>("guardado");
        QTest::newRow("number") << int(dialogs::Answer::Yes) << QStringList{"17"} << 17;
        // Empty, non-numeric, 150 and -1 are rejected and asked again, while " 12 " is accepted as
        // 12 despite its spaces.
        QTest::newRow("asks until numeric")
            << int(dialogs::Answer::Yes) << QStringList{"", "abc", "150", "-1", " 12 "} << 12;
        // A fraction is accepted and rounded: 3.5 is stored as 4.
        QTest::newRow("fraction rounds") << int(dialogs::Answer::Yes) << QStringList{"3.5"} << 4;
        // Numbers too large for an int, including 2147483648, are asked again instead of wrapping,
        // as is 100.5; 100 itself is accepted.
        QTest::newRow("asks again after numbers beyond any integer")
            << int(dialogs::Answer::Yes)
            << QStringList{"100000000000000000000", "1" + QString(400, u'0'), "2147483648", "100.5", "100"}
            << 100;
        // Cancelling the input box after a rejected entry writes nothing, so the starting 9
        // remains.
        QTest::newRow("cancel writes nothing")
            << int(dialogs::Answer::Yes) << QStringList{"x", "<cancel>"} << 9;
        // Answering No to the warning asks for no input and keeps 9.
        QTest::newRow("not confirmed") << int(dialogs::Answer::No) << QStringList{} << 9;
    }
    void cardPercentageEditor() {
        QFETCH(int, confirma);
        QFETCH(QStringList, respuestas);
        QFETCH(int, guardado);
        // A known starting value of 9 lets the rows that write nothing prove the table was left
        // alone.
        data::exec(QStringLiteral("UPDATE tarjeta SET tarjeta = ?"), {9});
        MDIForm1& principal = entrar();
        // The warning is queued first because the editor shows it before any input box.
        e_->dialogs.expectMessage(
            QStringLiteral("Esta a punto de realizar una modificacion critica del sistema, este "
                           "cambio es irreversible\r\r  Con este cambio se modificara el "
                           "porcentaje a cobrar en sus ventas con tarjeta\r                  "
                           "Continue solo si esta seguro de la modificacion a realizar"),
            dialogs::Answer(confirma));
        // One input answer is queued per entry, in order; "<cancel>" becomes nullopt, which
        // cancels the box.
        for (const QString& r : respuestas)
            e_->dialogs.expectInput(r == QLatin1String("<cancel>") ? std::nullopt
                                                                   : std::optional<QString>(r));
        principal.definirporcentajetarjeta();
        QCOMPARE(data::scalar(QStringLiteral("SELECT tarjeta FROM tarjeta")).toInt(), guardado);
        // The row count stays 1, so the editor updates the single row and never inserts another.
        QCOMPARE(data::scalar(QStringLiteral("SELECT COUNT(*) FROM tarjeta")).toInt(), 1);
        QCOMPARE(porcentajetarjeta, guardado);
        if (!respuestas.isEmpty()) {
            // Index 1 is the first input prompt, after the warning at index 0; it is checked only
            // when an input box was shown.
            const auto pregunta = e_->dialogs.shown().at(1);
            QCOMPARE(pregunta.title, QStringLiteral("Tavirelmon"));
            QCOMPARE(pregunta.text,
                     QStringLiteral("Ingrese el porcentaje que desea aplicar en sus ventas con "
                                    "tarjeta\r\r\rPor ejemplo:\rSi aplicara el 17% de descuento, "
                                    "ingrese el numero 17 en la casilla inferior\r\r"));
        }
    }
};

TAV_TEST(MainWindowTest);
#include "tst_mainwindow.moc"
