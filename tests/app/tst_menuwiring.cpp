/*
 * Qt Test cases that trigger the main window's menu actions and click the panel's clickable
 * labels, then check which window, modal dialog or report preview each one brings up. Most tests
 * log in through entrar() and register handlers on the Entorno's forms and dialogs objects before
 * a trigger, because a modal window is shown while the action runs. The data-driven tests iterate
 * recorrido() to build one row per step and per role. Each row is compared as a single joined
 * text: either what appeared, or the focused control's reading after "12" is typed. init() builds
 * a fresh Entorno and cleanup() drops it, so each test function starts from its own data.
 */
#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/fcorteventastarjeta.h"
#include "billing/fcxc.h"
#include "billing/fdescuentotedad.h"
#include "billing/fimpresion.h"
#include "billing/finpuestotarjeta.h"
#include "billing/form32.h"
#include "billing/form33.h"
#include "billing/form35.h"
#include "billing/form8.h"
#include "billing/form9.h"
#include "billing/fpagarfacturas.h"
#include "billing/interfactanuladas.h"
#include "billing/mabonos.h"
#include "entorno.h"
#include "inventory/form14.h"
#include "inventory/form16.h"
#include "inventory/form28.h"
#include "inventory/form29.h"
#include "inventory/proveedores.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "masterdata/fseguro.h"
#include "masterdata/fsegurosprecios.h"
#include "orders/fanularorden.h"
#include "orders/fbuscarorden.h"
#include "orders/fdoctores.h"
#include "orders/forden.h"
#include "orders/fpagocomisiones.h"
#include "orders/freimprimir.h"
#include "orders/freporcomision.h"
#include "platform/widgets/clickablelabel.h"
#include "recorrido.h"
#include "results/form19.h"
#include "results/mparametros.h"
#include "results/relplapar.h"
#include "shell/cumples.h"
#include "shell/fdatos.h"
#include "shell/festadistico.h"
#include "shell/form38.h"
#include "shell/frmbackup.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/form25.h"
#include "storedresults/historial.h"
#include "support/reportpreviews.h"
#include "workqueue/flimpiatemporales.h"
#include "workqueue/form3view.h"

#include "platform/data/db.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>

namespace forms = tav::forms;

// The loaded windows on the screen, by class.
QStringList ventanasvisibles() {
    QStringList out;
    // Every widget in the application is scanned, and only those that are forms::Form, loaded and
    // visible are counted, so hidden or unloaded forms never appear.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<forms::Form*>(w); f && f->isLoaded() && f->isVisible())
            out << QString::fromLatin1(f->metaObject()->className());
    // Sorting makes the order stable, so the walk test reports newly opened windows in class-name
    // order whatever their creation order.
    out.sort();
    return out;
}

// The items of a menu and its submenus, separators and submenus left out.
void hojas(const QMenu* menu, QStringList& out) {
    // Recurses depth-first into submenus, so nested items are listed in the order they appear on
    // screen; each action that is neither a submenu nor a separator contributes its objectName.
    for (const QAction* a : menu->actions()) {
        if (a->menu())
            hojas(a->menu(), out);
        else if (!a->isSeparator())
            out << a->objectName();
    }
}

// Where the keys are as each window of the walk opens, by the step that opens it ("step limited" where
// the limited user finds them elsewhere), and what that control shows once "12" is typed there (see
// eachWindowOpensWithTheKeysInItsFirstBox).
const QHash<QString, QString>& teclasalabrir() {
    // Keys are step names from recorrido(); each value is the focused control's name, followed by
    // "=" and its text after typing when it is a line edit, editable combo or text edit. For
    // example "contra" expects "Text1=12" for the administrator, and its " limited" entry
    // "Text2=12" replaces that for the limited user only. Steps absent here expect "(none)".
    static const QHash<QString, QString> teclas = {
        {"llenaresul", "Option1"},
        {"imprere", "Text1="},
        {"impresul", "Text1=12"},
        {"sesion", "Text1=12"},
        {"Ord", "clinom="},
        {"canord", "Grid1"},
        {"busord", "Textb=12"},
        {"RIMorden", "Text1=12"},
        {"fac", "clinom="},
        {"refactura", "Text1=12"},
        {"anular", "Text1=12"},
        {"imprifactanu", "DT1=12//"},
        {"busqueda", "Text1=12"},
        {"doc", "Command1"},
        {"comi", "DT1=12//"},
        {"paci", "Text1=12"},
        {"exa", "Text1=12"},
        {"emple", "DataGrid1"},
        {"Contseg", "agregar"},
        {"PRESEG", "Text1=12"},
        {"factpar", "DT1=12//"},
        {"faccob", "Option1"},
        {"pagad", "DT=12//"},
        {"corteintervalo", "DT1=12//"},
        {"FMRVT", "DT1=12//"},
        {"FMDIRAN", "DT1=12//"},
        {"facxcob", "Combo1=12"},
        {"rcomi", "DT1=12//"},
        {"segpag", "Combo1=12"},
        {"repexpa", "Option1"},
        {"repexamas", "DT1=12//"},
        {"rer", "DT1=12//"},
        {"cumple", "Combo1=12"},
        {"modifval", "Text1=12"},
        {"histcam", "DT1=12//"},
        {"FMIIP", "agregar"},
        {"FMDIIinsumos", "Command5"},
        {"FMhemograma", "Text1="},
        {"FMpendientes", "Grid1"},
        {"FMinsumosexamen", "Grid1"},
        {"FMagotados", "Grid1"},
        {"FMganancias", "DT1=12//"},
        {"contra", "Text1=12"},
        {"contra limited", "Text2=12"},
        {"dat", "Command1"},
        {"agreforresul", "Rich1=12"},
        {"parametros", "agregar"},
        {"modresul", "Combo1"},
        {"LMT", "Command1"},
        {"MNMIST", "boton2"},
        {"MNDTE", "boton2"},
        {"respaldo", "Command1"},
        {"Form4.Image1", "Text1=12"},
        {"Form4.Label6", "Text1=12"},
        {"Form4.Image2", "Text1=12"},
        {"Form4.Label7", "Text1=12"},
        {"Form4.Image3", "DataGrid1"},
        {"Form4.Label8", "DataGrid1"},
        {"Form4.Image4", "clinom="},
        {"Form4.Label9", "clinom="},
        {"Form4.Image5", "Option1"},
        {"Form4.Label10", "Option1"},
    };
    // The static local is built once on first call and shared by every data function that asks for
    // it.
    return teclas;
}

// The main window's items that open the windows of other areas.
class MenuWiringTest : public QObject {
    Q_OBJECT
private:
    // Created in init() and reset in cleanup(), so modal handlers and message expectations set in
    // one test function never leak into the next.
    std::unique_ptr<Entorno> e_;

    // Logs in, as an administrator or as the limited user, over a laboratory with a row of each kind
    // the menus need.
    MDIForm1& entraralrecorrido(bool administrador) {
        // Rows are inserted before entrar(), so the windows opened during the walk find a doctor,
        // a patient, an exam and a supplier.
        registrarventanas();
        // "maria" with rol 2 is the account logged in when administrador is false; the
        // administrator path uses entrar() with no arguments.
        tavtest::addEmployee({.usuario = QStringLiteral("maria"), .password = QStringLiteral("m"), .rol = 2});
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        tavtest::addPatient();
        tavtest::addExam();
        // Same supplier row, with prvcod 1, that inventoryItems inserts for itself.
        tav::data::exec(QStringLiteral("INSERT INTO proveedor (prvcod, prvnom) VALUES (1, 'DROGUERIA')"));
        return administrador ? entrar() : entrar(QStringLiteral("maria"), QStringLiteral("m"));
    }

    // Takes the step `item` of the walk: runs the menu item, or clicks the panel's shortcut.
    static void tomarpaso(MDIForm1& principal, const QString& item) {
        // Steps prefixed "Form4." name a ClickableLabel on the Form4 panel; mid(6) strips the
        // six-character prefix, so "Form4.Image1" looks up "Image1". Any other step is an action
        // found by objectName under the main window.
        if (item.startsWith(QStringLiteral("Form4.")))
            QTest::mouseClick(forms::get<Form4>().findChild<tav::widgets::ClickableLabel*>(item.mid(6)),
                              Qt::LeftButton);
        else
            principal.findChild<QAction*>(item)->trigger();
    }

    // Triggers `item` and checks that it shows window W modally.
    template <class W> void opensModal(QAction* item) {
        // The handler is registered before trigger() because the window is shown while the action
        // runs; it unloads the window so the test can continue with the next call.
        bool shown = false;
        e_->forms.onModal<W>([&](W& w) {
            shown = true;
            w.unload();
        });
        item->trigger();
        // The objectName in the failure message tells which of the several calls in one test
        // function failed.
        QVERIFY2(shown, qPrintable(item->objectName()));
        QVERIFY(e_->forms.done());
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        // Each test function starts with one employee added with tavtest::addEmployee()'s
        // defaults, before any login.
        tavtest::addEmployee();
    }
    void cleanup() { e_.reset(); }

    void inventoryItems() {
        tav::data::exec(QStringLiteral("INSERT INTO proveedor (prvcod, prvnom) VALUES (1, 'DROGUERIA')"));
        MDIForm1& principal = entrar();
        // The five calls run in sequence over one login, each expecting its own class to be shown
        // modally.
        opensModal<Proveedores>(principal.FMIIP);
        opensModal<Form16>(principal.FMDIIinsumos);
        opensModal<form14>(principal.FMinsumosexamen);
        opensModal<Form28>(principal.FMagotados);
        opensModal<Form29>(principal.FMganancias);
    }

    void insurerItems() {
        MDIForm1& principal = entrar();
        opensModal<Fseguro>(principal.Contseg);
        opensModal<FSegurosPrecios>(principal.PRESEG);
    }

    // The order window opens modally; the reprint dialog with its option "Media Carta" chosen.
    void orderItems() {
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        MDIForm1& principal = entrar();
        opensModal<FOrden>(principal.Ord);
        // The cancel and search windows each report an empty order list on a database with no
        // orders, so each message is expected just before its trigger; the two texts differ in the
        // case of "Ordenes".
        e_->dialogs.expectMessage(QStringLiteral("No hay Ordenes pendientes"));
        opensModal<FanularOrden>(principal.canord);
        e_->dialogs.expectMessage(QStringLiteral("No hay ordenes pendientes"));
        opensModal<FbuscarOrden>(principal.busord);
        bool shown = false;
        e_->forms.onModal<Freimprimir>([&](Freimprimir& w) {
            shown = true;
            // Option2 checked and Option1 unchecked is the state a change to the reprint dialog's
            // default must keep.
            QVERIFY(w.Option2->isChecked());
            QVERIFY(!w.Option1->isChecked());
            w.unload();
        });
        principal.RIMorden->trigger();
        QVERIFY(shown);
    }

    // The doctors and commission items open their windows modally.
    void commissionItems() {
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        MDIForm1& principal = entrar();
        opensModal<Fdoctores>(principal.doc);
        opensModal<Fpagocomisiones>(principal.comi);
        opensModal<FreporComision>(principal.rcomi);
    }

    // The result maintenance items; the format editor is the free-text sheet with no sheet of its own.
    void resultMaintenanceItems() {
        MDIForm1& principal = entrar();
        opensModal<mparametros>(principal.parametros);
        opensModal<relplapar>(principal.modresul);
        bool shown = false;
        e_->forms.onModal<Form19>([&](Form19& w) {
            shown = true;
            // idformato 0 is the value that marks the free-text sheet here, so a change that loads
            // a stored format on opening would fail these checks.
            QVERIFY(!w.guardar->isEnabled());
            QVERIFY(w.admonformats->isEnabled() && w.varios->isEnabled());
            QCOMPARE(w.hoja().idformato, 0);
            w.unload();
        });
        principal.agreforresul->trigger();
        QVERIFY(shown);
        // Checked after the editor has been opened and unloaded, so opening it must leave all
        // three items enabled.
        for (QAction* item : {principal.agreforresul, principal.parametros, principal.modresul})
            QVERIFY(item->isEnabled());
    }

    // Reprint and voiding open modeless; the invoice search modally, from its item (Ctrl+B) and the
    // panel's procedure.
    void billingItems() {
        MDIForm1& principal = entrar();
        // refactura and anular open modeless windows, so no modal handler is set and visibility is
        // checked right after each trigger.
        principal.refactura->trigger();
        QVERIFY(forms::isLoaded<FImpresion>() && forms::get<FImpresion>().isVisible());
        principal.anular->trigger();
        QVERIFY(forms::isLoaded<Form32>() && forms::get<Form32>().isVisible());
        QVERIFY(e_->forms.done());
        QCOMPARE(principal.busqueda->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
        opensModal<Form9>(principal.busqueda);
        bool shown = false;
        // A separate handler is registered for the panel's procedure, so it is checked
        // independently of the menu item above.
        e_->forms.onModal<Form9>([&](Form9& w) {
            shown = true;
            w.unload();
        });
        // The panel's procedure is called directly, not through a click on one of its labels.
        forms::get<Form4>().mostrarbusquedafactura();
        QVERIFY(shown);
    }

    void settingsAndReportItems() {
        MDIForm1& principal = entrar();
        // Each of these five items must show its own window modally on a database holding only the
        // default employee.
        opensModal<FDatos>(principal.dat);
        opensModal<frmBackup>(principal.respaldo);
        opensModal<Form38>(principal.rer);
        opensModal<cumples>(principal.cumple);
        opensModal<FESTADISTICO>(principal.repexamas);
    }

    // The two items of "Facturas al Credito".
    void creditItems() {
        MDIForm1& principal = entrar();
        // Both credit items open modally, one after the other over the same login.
        opensModal<Fpagarfacturas>(principal.pagad);
        opensModal<Mabonos>(principal.factpar);
    }

    // The sales, receivables and rate items; the cut and the voided-invoices report stay modeless.
    void billingReportItems() {
        MDIForm1& principal = entrar();
        opensModal<Fcorteventastarjeta>(principal.FMRVT);
        opensModal<Fcxc>(principal.faccob);
        opensModal<Form33>(principal.facxcob);
        opensModal<Form35>(principal.segpag);
        opensModal<FInpuestoTarjeta>(principal.MNMIST);
        opensModal<FdescuentoTedad>(principal.MNDTE);
        // corteintervalo opens Form8 modeless, so visibility is checked without a handler.
        principal.corteintervalo->trigger();
        QVERIFY(forms::isLoaded<Form8>() && forms::get<Form8>().isVisible());
        // Form8 is unloaded before the panel's call, so the second visibility check cannot pass on
        // the window the menu opened.
        forms::unload<Form8>();
        tavtest::processDeletes();
        forms::get<Form4>().mostrarcorteintervalo();
        QVERIFY(forms::isLoaded<Form8>() && forms::get<Form8>().isVisible());
        // FMDIRAN and imprifactanu both open interfactanuladas modeless; unloading it after each
        // means the second item must open it again.
        for (QAction* item : {principal.FMDIRAN, principal.imprifactanu}) {
            item->trigger();
            QVERIFY2(forms::isLoaded<interfactanuladas>() && forms::get<interfactanuladas>().isVisible(),
                     qPrintable(item->objectName()));
            forms::unload<interfactanuladas>();
            tavtest::processDeletes();
        }
        QVERIFY(e_->forms.done());
    }

    // The work bench opens from its menu item and from both panel shortcuts; the queue clearing
    // from its own item.
    void workQueueItems() {
        MDIForm1& principal = entrar();
        opensModal<Form3view>(principal.llenaresul);
        opensModal<Flimpiatemporales>(principal.LMT);
        Form4& panel = forms::get<Form4>();
        // Both labels are cast to QLabel so the initializer list has a single element type.
        for (QLabel* atajo : {static_cast<QLabel*>(panel.Image5), static_cast<QLabel*>(panel.Label10)}) {
            bool shown = false;
            e_->forms.onModal<Form3view>([&](Form3view& w) {
                shown = true;
                // mesaabierta must read 1 while Form3view is shown and 0 after the click returns,
                // so each shortcut sets it on opening and clears it after the window is unloaded.
                QCOMPARE(mesaabierta, 1);
                w.unload();
            });
            QTest::mouseClick(atajo, Qt::LeftButton);
            QVERIFY2(shown, qPrintable(atajo->objectName()));
            QCOMPARE(mesaabierta, 0);
        }
    }

    // The stored-results items: pending prints, the sheets of an invoice, the change history and the
    // blank blood-count sheet.
    void storedResultItems() {
        MDIForm1& principal = entrar();
        // Only the pending-prints window raises a message on this database, so the single
        // expectation is set before imprere alone.
        e_->dialogs.expectMessage(QStringLiteral("No existen Examenes pendientes creados"));
        opensModal<FImpresionResult>(principal.imprere);
        opensModal<Form25>(principal.impresul);
        opensModal<historial>(principal.histcam);
        opensModal<datosimprimir>(principal.FMhemograma);
    }

    // The daily cut shows the valid invoices of the day on the panel, even after midnight.
    void dailyCutShowsThePanelsDay() {
        tav::data::exec(QStringLiteral("INSERT INTO datos (nombre_lab) VALUES ('Laboratorio Central')"));
        // Invoices are dated 2014-08-11, while the panel's label is expected to show 10/08/2014.
        facturasdelcorte(QStringLiteral("2014-08-11"));
        MDIForm1& principal = entrar();
        // The panel's date is read before the clock moves.
        QCOMPARE(forms::get<Form4>().Label4->text(), QStringLiteral("10/08/2014"));
        // 24 * 3600 * 1000 = 86,400,000 ms advances the Entorno clock one day, so the cut must
        // still take its day from the panel rather than from the current clock.
        e_->clock.advance(24 * 3600 * 1000);
        tavtest::ReportPreviews previews;
        principal.cortedia->trigger();
        QCOMPARE(previews.layouts(), QStringList({QStringLiteral("DataReport2")}));
        QVERIFY(!previews.last().modal());
        const QStringList texts = previews.last().document.texts();
        // Joining every text with '|' in the failure message shows the whole report when an
        // expected text is missing.
        QVERIFY2(texts.contains(QStringLiteral("Laboratorio Central")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("501")), qPrintable(texts.join('|')));
        QVERIFY(!texts.contains(QStringLiteral("502")));
        QVERIFY(!texts.contains(QStringLiteral("503")));
    }

    // Each list report fills its header and reads its command afresh, so rows added since show.
    void listReportsShowCurrentRows() {
        MDIForm1& principal = entrar();
        tavtest::ReportPreviews previews;
        // The first preview is built before the exam is added, so the new exam missing from it but
        // present in the last preview shows the command is read again on each trigger.
        principal.lista->trigger();
        tavtest::addExam({.examen = QStringLiteral("Glucosa en ayunas")});
        principal.lista->trigger();
        QVERIFY(!previews.shown().first().document.texts().contains(QStringLiteral("Glucosa en ayunas")));
        QVERIFY(previews.last().document.texts().contains(QStringLiteral("Glucosa en ayunas")));
        principal.listadoc->trigger();
        QVERIFY(previews.last().modal());
        principal.membre->trigger();
        principal.blanc->trigger();
        // lista twice, then listadoc, membre and blanc, give the five layouts in trigger order.
        QCOMPARE(previews.layouts(),
                 QStringList({"DataReport3", "DataReport3", "DataReport14", "DataReport19", "DataReport4"}));
    }
    // Every item of the menus and every panel shortcut has its step in the walk.
    void walkCoversEveryItemAndShortcut() {
        MDIForm1& principal = entrar();
        QStringList items;
        // Each menu bar action's menu is walked, and its leaf items are collected through hojas.
        for (const QAction* a : principal.MenuBar->actions())
            hojas(a->menu(), items);
        // Panel shortcuts get the same "Form4." prefix that tomarpaso and the walk's steps use.
        for (const QLabel* atajo : forms::get<Form4>().findChildren<tav::widgets::ClickableLabel*>())
            items << QStringLiteral("Form4.") + atajo->objectName();
        QStringList pasos;
        for (const PasoMenu& p : recorrido())
            pasos << QString::fromLatin1(p.item);
        // Both lists are sorted, so the comparison ignores order but still catches a missing,
        // extra or duplicated step.
        items.sort();
        pasos.sort();
        QCOMPARE(pasos, items);
    }

    // The whole menu and panel walked by an administrator and by a limited user: each step opens
    // its own window or report, or the user cannot take it; none does nothing.
    void walkOpensEachItsWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QString>("abre");
        QTest::addColumn<QStringList>("mensajes");
        for (const PasoMenu& p : recorrido()) {
            // Two rows are made per step: the administrator expects p.administrador, and the
            // limited user expects p.limitado when it is set, or else the same text.
            QTest::addRow("administrator %s", p.item)
                << QString::fromLatin1(p.item) << true << QString::fromLatin1(p.administrador) << p.mensajes;
            const QString limitado = QString::fromLatin1(p.limitado ? p.limitado : p.administrador);
            // The limited user's messages are dropped when the step is "deshabilitado" or
            // "oculto", since the step then runs no code that could raise them.
            const bool llega =
                limitado != QLatin1String("deshabilitado") && limitado != QLatin1String("oculto");
            QTest::addRow("limited user %s", p.item)
                << QString::fromLatin1(p.item) << false << limitado << (llega ? p.mensajes : QStringList());
        }
    }
    void walkOpensEachItsWindow() {
        QFETCH(QString, item);
        QFETCH(bool, administrador);
        QFETCH(QString, abre);
        QFETCH(QStringList, mensajes);
        MDIForm1& principal = entraralrecorrido(administrador);
        Form4& panel = forms::get<Form4>();

        QAction* accion = nullptr;
        QWidget* atajo = nullptr;
        bool oculto = false;
        // A shortcut is found among Form4's ClickableLabels by the name after "Form4."; a menu
        // item by its objectName under the main window.
        if (item.startsWith(QStringLiteral("Form4."))) {
            atajo = panel.findChild<tav::widgets::ClickableLabel*>(item.mid(6));
            QVERIFY2(atajo, qPrintable(item));
        } else {
            accion = principal.findChild<QAction*>(item);
            QVERIFY2(accion, qPrintable(item));
            // The walk climbs every QMenu ancestor, so an action counts as hidden when any
            // enclosing menu's menuAction is hidden, not only when the action itself is.
            for (QObject* p = accion->parent(); p; p = p->parent())
                if (auto* menu = qobject_cast<QMenu*>(p))
                    oculto = oculto || !menu->menuAction()->isVisible();
            oculto = oculto || !accion->isVisible();
        }
        if (oculto) {
            // A hidden step ends here and passes only if the expected text is exactly "oculto".
            QCOMPARE(QStringLiteral("oculto"), abre);
            return;
        }
        // The enabled state is read before the trigger, and a disabled step is still triggered so
        // its result is recorded too.
        const bool habilitado = accion ? accion->isEnabled() : atajo->isEnabled();

        for (const QString& m : mensajes)
            e_->dialogs.expectMessage(m);
        QStringList abiertas;
        // Modal windows are caught only when the expected text starts with "modal "; each one
        // caught is recorded as "modal <class>" and unloaded.
        if (abre.startsWith(QStringLiteral("modal ")))
            e_->forms.onAnyModal([&abiertas](forms::Form& w) {
                abiertas << QStringLiteral("modal ") + QString::fromLatin1(w.metaObject()->className());
                w.unload();
            });
        tavtest::ReportPreviews previews;
        // Snapshot of the visible forms, so that only those appearing after the step are reported.
        const QStringList antes = ventanasvisibles();
        if (accion)
            accion->trigger();
        else
            QTest::mouseClick(atajo, Qt::LeftButton);
        tavtest::processDeletes();

        // New windows are recorded as "ventana <class>" after any modal ones and in sorted class
        // order, followed by report layouts.
        for (const QString& w : ventanasvisibles())
            if (!antes.contains(w))
                abiertas << QStringLiteral("ventana ") + w;
        for (const QString& layout : previews.layouts())
            abiertas << QStringLiteral("reporte ") + layout;
        // "sin sesion" is appended when the step leaves no active session.
        if (!sesion::activa())
            abiertas << QStringLiteral("sin sesion");
        // "deshabilitado" goes first, so a disabled action that opens nothing reads
        // "deshabilitado" and one that still opens a modal form reads "deshabilitado, modal
        // <class>".
        if (!habilitado)
            abiertas.prepend(QStringLiteral("deshabilitado"));
        QCOMPARE(abiertas.join(QStringLiteral(", ")), abre);
        QVERIFY(e_->forms.done());
        QVERIFY(e_->dialogs.done());
    }

    // Each window of the menus and the panel opens with the keys in the box a clerk types in first
    // (the first of its tab order that takes typing, its value selected), else in its first control,
    // or where its load put them: "12" typed as it opens replaces what that box showed. Each step
    // reads "control=text once 12 is typed" ("control" alone for one that is no box).
    void eachWindowOpensWithTheKeysInItsFirstBox_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("teclas");
        const QHash<QString, QString>& esperado = teclasalabrir();
        for (const PasoMenu& p : recorrido()) {
            for (const bool administrador : {true, false}) {
                // The limited user's expectation falls back to the administrator's when p.limitado
                // is null.
                const char* abre = administrador || !p.limitado ? p.administrador : p.limitado;
                const QString ventana = QString::fromLatin1(abre);
                // Only steps that open a window, modal or modeless, get a row for that role;
                // reports, "deshabilitado" and "oculto" are skipped.
                if (!ventana.startsWith(QStringLiteral("modal ")) &&
                    !ventana.startsWith(QStringLiteral("ventana ")))
                    continue;
                const QString item = QString::fromLatin1(p.item);
                // The " limited" entry is looked up first and used only for the limited user's
                // row, and only when non-empty.
                const QString suyo = esperado.value(item + QStringLiteral(" limited"));
                QTest::addRow("%s %s", administrador ? "administrator" : "limited user", p.item)
                    << item << administrador << p.mensajes << ventana.startsWith(QStringLiteral("modal "))
                    << (!administrador && !suyo.isEmpty() ? suyo
                                                          : esperado.value(item, QStringLiteral("(none)")));
            }
        }
    }
    void eachWindowOpensWithTheKeysInItsFirstBox() {
        QFETCH(QString, item);
        QFETCH(bool, administrador);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, modal);
        QFETCH(QString, teclas);
        MDIForm1& principal = entraralrecorrido(administrador);
        for (const QString& m : mensajes)
            e_->dialogs.expectMessage(m);
        QString visto;
        // Waits until the window takes keys, records the focused control's name, types "12", then
        // appends "=" and that control's text when it is a line edit, an editable combo or a text
        // edit; any other control stays as its bare name.
        auto alabrir = [&visto](QWidget& ventana) {
            tavtest::esperarteclas(ventana);
            visto = tavtest::foco();
            tavtest::teclearaqui(QStringLiteral("12"));
            // The control is looked up by the recorded name among all of the window's descendants,
            // and the first match is used.
            const QWidget* control = ventana.findChild<QWidget*>(visto);
            if (const auto* caja = qobject_cast<const QLineEdit*>(control))
                visto += QLatin1Char('=') + caja->text();
            else if (const auto* combo = qobject_cast<const QComboBox*>(control);
                     combo && combo->isEditable())
                visto += QLatin1Char('=') + combo->currentText();
            else if (const auto* texto = qobject_cast<const QTextEdit*>(control))
                visto += QLatin1Char('=') + texto->toPlainText();
        };
        if (modal)
            e_->forms.onAnyModal([&alabrir](forms::Form& w) {
                alabrir(w);
                w.unload();
            });
        const QStringList antes = ventanasvisibles();
        tomarpaso(principal, item);
        tavtest::processDeletes();
        // QPointer lets a form that was deleted while another form was read be skipped instead of
        // used.
        QList<QPointer<forms::Form>> abiertas;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<forms::Form*>(w);
                f && f->isLoaded() && f->isVisible() &&
                !antes.contains(QString::fromLatin1(f->metaObject()->className())))
                abiertas << f;
        for (const QPointer<forms::Form>& f : abiertas)
            if (f)
                alabrir(*f);
        // When several windows open, visto holds the reading of the last one read.
        QCOMPARE(visto, teclas);
        QVERIFY(e_->forms.done());
        QVERIFY(e_->dialogs.done());
    }

    // "Buscar Orden...", "Control Pacientes" and "Control Examenes" open with the keys in the box a
    // clerk types in first, from the menu and the panel, whether the list they open on is empty (they
    // say so first) or not: "12" typed at once is the order number or the text searched.
    void searchWindowsTakeWhatIsTypedAsTheyOpen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("vacio");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("caja");
        const struct {
            const char* item;
            const char* mensaje;
            const char* caja;
        } pasos[] = {
            {"busord", "No hay ordenes pendientes", "Textb"},
            {"paci", "no existe ningun paciente creado hasta el momento", "Text1"},
            {"Form4.Image1", "no existe ningun paciente creado hasta el momento", "Text1"},
            {"exa", "no existe ningun examen creado hasta el momento", "Text1"},
            {"Form4.Image2", "no existe ningun examen creado hasta el momento", "Text1"},
        };
        // Each of the five steps gets two rows: one with a patient, an exam and order 12 in the
        // database, and one with none, where the window's message is expected first.
        for (const auto& p : pasos)
            for (const bool vacio : {false, true})
                QTest::addRow("%s, %s", p.item, vacio ? "after its message" : "with rows")
                    << p.item << vacio << QString::fromLatin1(p.mensaje) << p.caja;
    }
    void searchWindowsTakeWhatIsTypedAsTheyOpen() {
        QFETCH(QString, item);
        QFETCH(bool, vacio);
        QFETCH(QString, mensaje);
        QFETCH(QString, caja);
        registrarventanas();
        // Order 12 matches the "12" typed, so the search grid must list exactly that order.
        if (!vacio) {
            const qint64 paciente = tavtest::addPatient();
            tavtest::addExam();
            tav::data::exec(
                QStringLiteral("INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, "
                               "total, anulada) VALUES (12, '2014-08-09', 'jose', ?, 90, 90, 0)"),
                {paciente});
        }
        MDIForm1& principal = entrar();
        if (vacio)
            e_->dialogs.expectMessage(mensaje);
        QString visto;
        QString tecleado;
        auto alabrir = [&](QWidget& ventana) {
            tavtest::esperarteclas(ventana);
            visto = tavtest::foco();
            tavtest::teclearaqui(QStringLiteral("12"));
            if (auto* c = ventana.findChild<QLineEdit*>(caja))
                tecleado = c->text();
        };
        // Only busord opens modally; Form5 or Form6, opened by the other steps, is read after
        // tomarpaso returns.
        const bool modal = item == QLatin1String("busord");
        if (modal)
            e_->forms.onModal<FbuscarOrden>([&](FbuscarOrden& b) {
                alabrir(b);
                // The order typed is the one listed.
                QCOMPARE(tavtest::column(b.Grid1, 0), vacio ? QStringList() : QStringList{"12"});
                b.unload();
            });
        tomarpaso(principal, item);
        if (forms::isLoaded<Form5>())
            alabrir(forms::get<Form5>());
        if (forms::isLoaded<Form6>())
            alabrir(forms::get<Form6>());
        QVERIFY(e_->forms.done());
        QVERIFY(e_->dialogs.done());
        // Both the focused control's name and the text of the box named caja must match, so focus
        // landing on another box fails even if the typing shows up.
        QCOMPARE(visto, caja);
        QCOMPARE(tecleado, QStringLiteral("12"));
    }

    // "Seleccion de Criterios", its sister by insurer and "Saludos para clientes..." open with the keys
    // in their box, its opening text selected whole as after Tab: "12" typed at once replaces it.
    void criteriaWindowsReplaceTheirOpeningText_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Seleccion de Criterios") << "segpag"
                                                << "Form35"
                                                << ">>>Seleccione una<<<";
        QTest::newRow("by insurer") << "facxcob"
                                    << "Form33"
                                    << ">>>Seleccione una<<<";
        QTest::newRow("Saludos para clientes") << "cumple"
                                               << "cumples"
                                               << "ENERO";
    }
    void criteriaWindowsReplaceTheirOpeningText() {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, texto);
        registrarventanas();
        // The insurer row is added before login for every row of this test.
        tavtest::addInsurer(3, QStringLiteral("Seguros Atlas"));
        MDIForm1& principal = entrar();
        QString abierta;
        QString foco;
        QString alabrir;
        QString seleccion;
        QString tecleado;
        // One handler catches whichever modal form opens, and records its class, the focused
        // control, and Combo1's text and selection both before and after typing.
        e_->forms.onAnyModal([&](forms::Form& w) {
            abierta = QString::fromLatin1(w.metaObject()->className());
            tavtest::esperarteclas(w);
            foco = tavtest::foco();
            auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
            // Combo1 must be editable, since the selection and the typing both go through its line
            // edit.
            QVERIFY(combo && combo->lineEdit());
            alabrir = combo->currentText();
            seleccion = combo->lineEdit()->selectedText();
            tavtest::teclearaqui(QStringLiteral("12"));
            tecleado = combo->currentText();
            w.unload();
        });
        tomarpaso(principal, item);
        QVERIFY(e_->forms.done());
        QCOMPARE(abierta, ventana);
        QCOMPARE(foco, QStringLiteral("Combo1"));
        QCOMPARE(alabrir, texto);
        // The selection covering the whole opening text is what makes the typed "12" replace that
        // text rather than add to it.
        QCOMPARE(seleccion, texto);
        QCOMPARE(tecleado, QStringLiteral("12"));
    }
};

// The test class is declared in this .cpp, so its moc output is included at the end of the file.
TAV_TEST(MenuWiringTest);
#include "tst_menuwiring.moc"
