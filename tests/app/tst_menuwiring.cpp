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
#include "inventory/proveedores.h"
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

#include <QLabel>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRadioButton>

namespace forms = tav::forms;

// The main window's items that open the windows of other areas.
class MenuWiringTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

    // Triggers `item` and checks that it shows window W modally.
    template <class W> void opensModal(QAction* item) {
        bool shown = false;
        e_->forms.onModal<W>([&](W& w) {
            shown = true;
            w.unload();
        });
        item->trigger();
        QVERIFY2(shown, qPrintable(item->objectName()));
        QVERIFY(e_->forms.done());
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        tavtest::addEmployee();
    }
    void cleanup() { e_.reset(); }

    void inventoryItems() {
        tav::data::exec(QStringLiteral("INSERT INTO proveedor (prvcod, prvnom) VALUES (1, 'DROGUERIA')"));
        MDIForm1& principal = entrar();
        opensModal<Proveedores>(principal.FMIIP);
        opensModal<Form16>(principal.FMDIIinsumos);
        opensModal<form14>(principal.FMinsumosexamen);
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
        e_->dialogs.expectMessage(QStringLiteral("No hay Ordenes pendientes"));
        opensModal<FanularOrden>(principal.canord);
        e_->dialogs.expectMessage(QStringLiteral("No hay ordenes pendientes"));
        opensModal<FbuscarOrden>(principal.busord);
        bool shown = false;
        e_->forms.onModal<Freimprimir>([&](Freimprimir& w) {
            shown = true;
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
            QVERIFY(!w.guardar->isEnabled());
            QVERIFY(w.admonformats->isEnabled() && w.varios->isEnabled());
            QCOMPARE(w.hoja().idformato, 0);
            w.unload();
        });
        principal.agreforresul->trigger();
        QVERIFY(shown);
        for (QAction* item : {principal.agreforresul, principal.parametros, principal.modresul})
            QVERIFY(item->isEnabled());
    }

    // Reprint and voiding open modeless; the invoice search modally, from its item (Ctrl+B) and the
    // panel's procedure.
    void billingItems() {
        MDIForm1& principal = entrar();
        principal.refactura->trigger();
        QVERIFY(forms::isLoaded<FImpresion>() && forms::get<FImpresion>().isVisible());
        principal.anular->trigger();
        QVERIFY(forms::isLoaded<Form32>() && forms::get<Form32>().isVisible());
        QVERIFY(e_->forms.done());
        QCOMPARE(principal.busqueda->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
        opensModal<Form9>(principal.busqueda);
        bool shown = false;
        e_->forms.onModal<Form9>([&](Form9& w) {
            shown = true;
            w.unload();
        });
        forms::get<Form4>().mostrarbusquedafactura();
        QVERIFY(shown);
    }

    void settingsAndReportItems() {
        MDIForm1& principal = entrar();
        opensModal<FDatos>(principal.dat);
        opensModal<frmBackup>(principal.respaldo);
        opensModal<Form38>(principal.rer);
        opensModal<cumples>(principal.cumple);
        opensModal<FESTADISTICO>(principal.repexamas);
    }

    // The two items of "Facturas al Credito".
    void creditItems() {
        MDIForm1& principal = entrar();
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
        principal.corteintervalo->trigger();
        QVERIFY(forms::isLoaded<Form8>() && forms::get<Form8>().isVisible());
        forms::unload<Form8>();
        tavtest::processDeletes();
        forms::get<Form4>().mostrarcorteintervalo();
        QVERIFY(forms::isLoaded<Form8>() && forms::get<Form8>().isVisible());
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
        for (QLabel* atajo : {static_cast<QLabel*>(panel.Image5), static_cast<QLabel*>(panel.Label10)}) {
            bool shown = false;
            e_->forms.onModal<Form3view>([&](Form3view& w) {
                shown = true;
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
        e_->dialogs.expectMessage(QStringLiteral("No existen Examenes pendientes creados"));
        opensModal<FImpresionResult>(principal.imprere);
        opensModal<Form25>(principal.impresul);
        opensModal<historial>(principal.histcam);
        opensModal<datosimprimir>(principal.FMhemograma);
    }

    // The daily cut shows the valid invoices of the day on the panel, even after midnight.
    void dailyCutShowsThePanelsDay() {
        tav::data::exec(QStringLiteral("INSERT INTO datos (nombre_lab) VALUES ('Laboratorio Central')"));
        facturasdelcorte(QStringLiteral("2014-08-11"));
        MDIForm1& principal = entrar();
        QCOMPARE(forms::get<Form4>().Label4->text(), QStringLiteral("10/08/2014"));
        e_->clock.advance(24 * 3600 * 1000);
        tavtest::ReportPreviews previews;
        principal.cortedia->trigger();
        QCOMPARE(previews.layouts(), QStringList({QStringLiteral("DataReport2")}));
        QVERIFY(!previews.last().modal);
        const QStringList texts = previews.last().document.texts();
        QVERIFY2(texts.contains(QStringLiteral("Laboratorio Central")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("501")), qPrintable(texts.join('|')));
        QVERIFY(!texts.contains(QStringLiteral("502")));
        QVERIFY(!texts.contains(QStringLiteral("503")));
    }

    // Each list report fills its header and reads its command afresh, so rows added since show.
    void listReportsShowCurrentRows() {
        MDIForm1& principal = entrar();
        tavtest::ReportPreviews previews;
        principal.lista->trigger();
        tavtest::addExam({.examen = QStringLiteral("Glucosa en ayunas")});
        principal.lista->trigger();
        QVERIFY(!previews.shown().first().document.texts().contains(QStringLiteral("Glucosa en ayunas")));
        QVERIFY(previews.last().document.texts().contains(QStringLiteral("Glucosa en ayunas")));
        principal.listadoc->trigger();
        QVERIFY(previews.last().modal);
        principal.membre->trigger();
        principal.blanc->trigger();
        QCOMPARE(previews.layouts(),
                 QStringList({"DataReport3", "DataReport3", "DataReport14", "DataReport19", "DataReport4"}));
    }
};

TAV_TEST(MenuWiringTest);
#include "tst_menuwiring.moc"
