/*
 * Drives the commission payment window Fpagocomisiones through its widgets as a clerk would, and
 * checks what it writes to Factura. init gives each slot a fresh Mundo with a doctor Rosa, and
 * cleanup drops it. Invoices come from the fixture's facturadoctor, and rates come from tasa; a
 * doctor whose rate is never set has 0. Rosa is chosen in Combo1, pending rows move from Grid1
 * into Grid2 with Command1 and leave it with Command2, and Command3 pays what Grid2 holds. Each
 * expected message is queued on mundo->dialogs before the click that raises it, and some tests
 * change the invoices between choosing and paying, through comisiones::pagar or anulacion::anular,
 * to play another desk.
 */
#include "billing/reglas/anulacion.h"
#include "fixture.h"
#include "orders/fdoctores.h"
#include "orders/fpagocomisiones.h"
#include "orders/reglas/comisiones.h"
#include "platform/widgets/flexgrid.h"
#include "support/gestos.h"
#include "support/queryplan.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tav::data::scalar;
using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tavtest::click;
using tavtest::clickCell;
using tavtest::column;

namespace {

// Counts paid invoices across every doctor. paysTheShownCommission expects 2 after paying rows 1
// and 3, and the test of an invoice voided meanwhile expects 0.
qint64 pagadas() {
    return tavtest::count(QStringLiteral("SELECT count(*) FROM Factura WHERE pagada_doc = 1"));
}

// Column `columna` of invoice `factura`.
QVariant campo(const char* columna, qint64 factura) {
    // The column name is pasted into the SQL text while the invoice number is bound, so only
    // literal column names from these tests go in.
    return scalar(QStringLiteral("SELECT %1 FROM Factura WHERE factura = ?").arg(QLatin1String(columna)),
                  {factura});
}

} // namespace

// The commission payment window driven as a user would.
class TstFpagocomisiones : public QObject {
    Q_OBJECT

    std::unique_ptr<tavtest::Mundo> mundo;
    // Code of the doctor that init adds for each test; the combo text and the facturadoctor calls
    // use it.
    qint64 rosa = 0;

    // Rosa is picked by the combo's text "<code> - Rosa Mejia", so any change to how the window
    // labels doctors breaks every test that calls this. A message raised while her pending list
    // loads, such as "No hay facturas pendientes", must be queued before the call.
    Fpagocomisiones& elegirrosa() {
        Fpagocomisiones& w = tavtest::showWindow<Fpagocomisiones>();
        tavtest::elegir(w.Combo1, QStringLiteral("%1 - Rosa Mejia").arg(rosa));
        return w;
    }

    // Takes the pending rows `filas` into the chosen list, one ">" each.
    static void agregar(Fpagocomisiones& w, std::initializer_list<int> filas) {
        for (int fila : filas) {
            // Row 0 of Grid1 is its header, since an empty list has rows() == 1, so the first
            // pending invoice is row 1. Rows are added in the order filas gives them.
            clickCell(w.Grid1, fila, 0);
            click(w.Command1);
        }
    }

    // "Cancelar" confirmed, answered by `respuesta`.
    void pagar(Fpagocomisiones& w, const QString& respuesta) {
        // The confirmation is answered Yes so the payment goes ahead. The second message is the
        // outcome, either success or a critical refusal.
        mundo->dialogs.expectMessage(QStringLiteral("Confirma el pago de las facturas"), Answer::Yes);
        mundo->dialogs.expectMessage(respuesta);
        click(w.Command3);
    }

private slots:
    // QtTest calls init before every test slot, so no invoice, rate or choice carries over from
    // one test to the next.
    void init() {
        mundo = std::make_unique<tavtest::Mundo>();
        rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
    }
    void cleanup() { mundo.reset(); }

    void noDoctorsSaysSo() {
        // With doctores emptied, Combo1 gets no entries and the chosen total reads "0" after the
        // load message.
        tav::data::exec(QStringLiteral("DELETE FROM doctores"));
        mundo->dialogs.expectMessage(QStringLiteral("no hay familias creadas"));
        Fpagocomisiones& w = tavtest::showWindow<Fpagocomisiones>();
        QCOMPARE(w.Combo1->count(), 0);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
    }

    void noPendingInvoicesSaysSo() {
        // The only invoice is marked paid by hand, so Rosa has nothing pending. Grid1 keeps just
        // its header, and the invoice total Text1 reads "0".
        facturadoctor(rosa, 50, QStringLiteral("2014-08-01"));
        tav::data::exec(QStringLiteral("UPDATE Factura SET pagada_doc = 1"));
        mundo->dialogs.expectMessage(QStringLiteral("No hay facturas pendientes"));
        Fpagocomisiones& w = elegirrosa();
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
    }

    // The doctor's unpaid invoices not voided, oldest first, each commission to the cent.
    void listsTheUnpaidInvoicesOldestFirst() {
        // A rate of 33.333 makes the rounding visible: 10.01 × 0.33333 = 3.3366 is listed as L.
        // 3.34, and 100 × 0.33333 = 33.333 is listed as L. 33.33.
        tasa(rosa, 33.333);
        const qint64 juan = tavtest::addDoctor(QStringLiteral("Juan"), QStringLiteral("Perez"));
        const qint64 tarde = facturadoctor(rosa, 100, QStringLiteral("2014-08-05"));
        // This invoice is voided and dated before every other invoice of Rosa's, so it would head
        // the list if voided invoices were listed.
        facturadoctor(rosa, 10.01, QStringLiteral("2014-08-01"), true);
        const qint64 temprano = facturadoctor(rosa, 10.01, QStringLiteral("2014-08-02"));
        // Juan's invoice and one with no doctor share the earliest date, and neither may appear in
        // Rosa's list.
        facturadoctor(juan, 70, QStringLiteral("2014-08-01"));
        facturadoctor(0, 70, QStringLiteral("2014-08-01"));
        Fpagocomisiones& w = elegirrosa();
        QCOMPARE(w.Combo1->currentData().toLongLong(), rosa);
        QCOMPARE(w.Label7->text(), QStringLiteral("33.333%"));
        // tarde was created first, yet temprano (2 August) is listed first, so the order follows
        // the date, not the invoice number.
        QCOMPARE(column(w.Grid1, 0), (QStringList{QString::number(temprano), QString::number(tarde)}));
        QCOMPARE(column(w.Grid1, 1),
                 (QStringList{QStringLiteral("02/08/2014"), QStringLiteral("05/08/2014")}));
        QCOMPARE(column(w.Grid1, 3), (QStringList{QStringLiteral("L. 3.34"), QStringLiteral("L. 33.33")}));
        // Summed in cents as shown: 3.34 + 33.33.
        QCOMPARE(w.Text2->text(), QStringLiteral("L. 36.67"));
        // Text1 adds the totals of the listed rows, 100 + 10.01; the voided 10.01 is left out.
        QCOMPARE(w.Text1->text(), QStringLiteral("L. 110.01"));
    }

    // The unpaid ones are read from their own index in the list's order: however many invoices a
    // doctor has had paid, none of them is read, and nothing is sorted.
    void theUnpaidAreReadFromTheirIndex() {
        // The plan must be a single search on index Factura_comisionporpagar keyed by cod_doctor,
        // with no separate sort step. Any change to consultapendientes or to that index that
        // alters the plan breaks this test.
        const QString plan = tavtest::queryPlan(comisiones::consultapendientes(rosa));
        QCOMPARE(plan, QStringLiteral("SEARCH Factura USING INDEX Factura_comisionporpagar (cod_doctor=?)"));
    }

    // The rate "Control Doctores" stores is the share of the invoice "Pago Comisiones" pays: 150 is
    // refused there, so a commission never exceeds its invoice; 100 pays the whole of it.
    void aCommissionIsAtMostItsInvoice() {
        const qint64 factura = facturadoctor(rosa, 350.50, QStringLiteral("2014-08-01"));
        Fdoctores& d = tavtest::showWindow<Fdoctores>();
        // Fdoctores opens on Rosa, its only doctor, so Modificar edits her rate, which is still 0.
        click(d.modificar);
        tavtest::escribir(d.Text6, QStringLiteral("150"));
        mundo->dialogs.expectMessage(
            QStringLiteral("El porsentaje de comision debe ser un numero de 0 a 100"));
        click(d.guardar);
        QCOMPARE(
            scalar(QStringLiteral("SELECT porsentaje FROM doctores WHERE cod_doctor = ?"), {rosa}).toDouble(),
            0.0);
        tavtest::escribir(d.Text6, QStringLiteral("100"));
        mundo->dialogs.expectMessage(QStringLiteral("El registro ha sido modificado satisfactoriamente"));
        click(d.guardar);
        // Fdoctores is unloaded before the payment window opens, and that window then reads the
        // stored rate of 100.
        tav::forms::unload<Fdoctores>();

        Fpagocomisiones& w = elegirrosa();
        QCOMPARE(w.Label7->text(), QStringLiteral("100%"));
        // At 100 % the commission equals the invoice: 350.50 × 1 gives L. 350.50.
        QCOMPARE(column(w.Grid1, 3), QStringList{QStringLiteral("L. 350.50")});
        agregar(w, {1});
        pagar(w, QStringLiteral("Las facturas se pagaron exitosamente"));
        QCOMPARE(campo("comision_pagada", factura).toDouble(), 350.50);
    }

    // 100.00 at 33.333 % is listed and paid as 33.33, on the picker's date.
    void paysTheShownCommission() {
        tasa(rosa, 33.333);
        // At 33.333 % the commissions are 100 → 33.33, 200 → 66.666 → 66.67 and 300 → 99.999 →
        // 100.00.
        const qint64 a = facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        const qint64 b = facturadoctor(rosa, 200, QStringLiteral("2014-08-02"));
        const qint64 c = facturadoctor(rosa, 300, QStringLiteral("2014-08-03"));
        Fpagocomisiones& w = elegirrosa();
        w.DT1->setDate(QDate(2014, 8, 20));
        // Rows 1 and 3 are a and c, the oldest and the newest invoice: 33.33 + 100.00 = 133.33,
        // shown without the "L." prefix that Grid1 uses.
        agregar(w, {1, 3});
        QCOMPARE(w.txttotal->text(), QStringLiteral("133.33"));
        pagar(w, QStringLiteral("Las facturas se pagaron exitosamente"));
        QCOMPARE(campo("comision_pagada", a).toDouble(), 33.33);
        QCOMPARE(campo("comision_pagada", c).toDouble(), 100.0);
        // The paid date comes from the picker (20 August), not from the invoice (1 August).
        QCOMPARE(campo("fecha_pag_doc", a).toString(), QStringLiteral("2014-08-20"));
        // b stayed in Grid1 and was never chosen, so it is not paid.
        QCOMPARE(campo("pagada_doc", b).toInt(), 0);
        QCOMPARE(pagadas(), 2);
        // Reset: both lists empty, the doctor stays.
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        // Label7 falls back to 0% even though Rosa stays chosen, and Grid1 is emptied although b
        // is still unpaid.
        QCOMPARE(w.Label7->text(), QStringLiteral("0%"));
        QCOMPARE(w.Combo1->currentData().toLongLong(), rosa);
    }

    // A rate of 0 gives a zero chosen total: "Cancelar" asks nothing and pays nothing.
    void aZeroTotalPaysNothing() {
        // There is no tasa call, so Rosa's rate is 0 and both the chosen row's commission and the
        // total are zero.
        facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        Fpagocomisiones& w = elegirrosa();
        agregar(w, {1});
        QCOMPARE(w.Grid2->rows(), 2);
        // No message is queued before this click, and the checks that follow show that no invoice
        // was marked paid.
        click(w.Command3);
        QCOMPARE(pagadas(), 0);
        QVERIFY(mundo->dialogs.done());
    }

    void aDuplicateChoiceIsRefused() {
        // 10 % of 100 gives 10.00 for the single row.
        tasa(rosa, 10);
        facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        Fpagocomisiones& w = elegirrosa();
        agregar(w, {1});
        mundo->dialogs.expectMessage(QStringLiteral("No puede agregar dos veces el mismo Item"));
        // The second ">" on the same Grid1 row is refused, which leaves Grid2 with its header plus
        // one row and the total at 10.00.
        agregar(w, {1});
        QCOMPARE(w.Grid2->rows(), 2);
        QCOMPARE(w.txttotal->text(), QStringLiteral("10.00"));
    }

    void removingTheOnlyChosenRowEmptiesTheList() {
        tasa(rosa, 10);
        facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        Fpagocomisiones& w = elegirrosa();
        agregar(w, {1});
        // Row 1 is Grid2's only chosen row. Command2 removes it, and the total goes back to "0",
        // written with no decimals as on load.
        clickCell(w.Grid2, 1, 0);
        click(w.Command2);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        // With Grid2 empty, Command3 pays nothing.
        click(w.Command3);
        QCOMPARE(pagadas(), 0);
    }

    // Another desk paid one of the chosen invoices: nothing is written and the list is read again.
    void twoDesksPayingOneCommission() {
        tasa(rosa, 10);
        // At 10 %, a and b carry commissions of 10.00 and 20.00.
        const qint64 a = facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        const qint64 b = facturadoctor(rosa, 200, QStringLiteral("2014-08-02"));
        Fpagocomisiones& w = elegirrosa();
        agregar(w, {1, 2});
        // After both rows were chosen in the window, b is paid directly through the rule for 2000
        // cents (20.00), dated 9 August.
        QCOMPARE(comisiones::pagar(rosa, {{b, tav::text::Money::fromCents(2000)}}, QDate(2014, 8, 9)),
                 comisiones::Pagado::Pagado);
        pagar(w, QStringLiteral(
                     "Una de las facturas ya fue pagada en otra estacion. No se guardo ningun cambio."));
        QCOMPARE(mundo->dialogs.last().icon, Icon::Critical);
        // The payment is all or nothing: a, which could be paid on its own, stays unpaid.
        QCOMPARE(campo("pagada_doc", a).toInt(), 0);
        // b keeps the date the other desk gave it.
        QCOMPARE(campo("fecha_pag_doc", b).toString(), QStringLiteral("2014-08-09"));
        // Grid1 is read again from the database, so only a is listed as pending, and Grid2 is
        // emptied.
        QCOMPARE(column(w.Grid1, 0), QStringList{QString::number(a)});
        QCOMPARE(w.Grid2->rows(), 1);
    }

    // Another desk's payment is no fault of what the clerk typed: after the report the focus stays on
    // the button pressed, and the date typed before is neither focused nor selected.
    void aFailureReportLeavesTheKeysAlone_data() { tavtest::filasdeclic(); }
    void aFailureReportLeavesTheKeysAlone() {
        // clic is the kind of click, by hand or instant, that each data row from filasdeclic sets.
        QFETCH(tavtest::Clic, clic);
        tasa(rosa, 10);
        facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        const qint64 b = facturadoctor(rosa, 200, QStringLiteral("2014-08-02"));
        Fpagocomisiones& w = elegirrosa();
        agregar(w, {1, 2});
        // The window must be active for the typed keys to reach DT1.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tavtest::clic(w.DT1, clic);
        // Ctrl+A selects the whole date so that the eight typed digits replace it; they then show
        // as day/month/year.
        QTest::keyClick(w.DT1, Qt::Key_A, Qt::ControlModifier);
        tavtest::teclearaqui(QStringLiteral("09082014"));
        QCOMPARE(w.DT1->text(), QStringLiteral("09/08/2014"));
        QCOMPARE(comisiones::pagar(rosa, {{b, tav::text::Money::fromCents(2000)}}, QDate(2014, 8, 9)),
                 comisiones::Pagado::Pagado);
        mundo->dialogs.expectMessage(QStringLiteral("Confirma el pago de las facturas"), Answer::Yes);
        mundo->dialogs.expectMessage(QStringLiteral(
            "Una de las facturas ya fue pagada en otra estacion. No se guardo ningun cambio."));
        // Command3 is pressed with the same kind of click that was used on DT1.
        tavtest::clic(w.Command3, clic);
        QVERIFY(mundo->dialogs.done());
        QCOMPARE(mundo->dialogs.last().about, QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Command3));
        QCOMPARE(w.DT1->selectedText(), QString());
    }

    // A doctor whose only unpaid invoice is voided has nothing pending.
    void aVoidedInvoiceAloneIsNothingPending() {
        tasa(rosa, 10);
        facturadoctor(rosa, 100, QStringLiteral("2014-08-01"), true);
        mundo->dialogs.expectMessage(QStringLiteral("No hay facturas pendientes"));
        Fpagocomisiones& w = elegirrosa();
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        // Text2, the commission total, also reads "0".
        QCOMPARE(w.Text2->text(), QStringLiteral("0"));
    }

    // Another desk voided one of the chosen invoices: the pay step refuses it, nothing is written and
    // the list is read again without it.
    void anInvoiceVoidedMeanwhileIsNotPaid() {
        tasa(rosa, 10);
        const qint64 a = facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        const qint64 b = facturadoctor(rosa, 200, QStringLiteral("2014-08-02"));
        Fpagocomisiones& w = elegirrosa();
        agregar(w, {1, 2});
        // 10.00 + 20.00 for a and b at 10 %.
        QCOMPARE(w.txttotal->text(), QStringLiteral("30.00"));
        // b is voided through the billing rule, dated 9 August, after it was chosen in the window.
        QCOMPARE(anulacion::anular(b, QStringLiteral("Error"), QDate(2014, 8, 9)),
                 anulacion::Resultado::Anulada);
        pagar(w, QStringLiteral(
                     "Una de las facturas fue anulada en otra estacion. No se guardo ningun cambio."));
        QCOMPARE(mundo->dialogs.last().icon, Icon::Critical);
        QCOMPARE(pagadas(), 0);
        // a's paid date stays null because nothing was written to it.
        QVERIFY(campo("fecha_pag_doc", a).isNull());
        QCOMPARE(column(w.Grid1, 0), QStringList{QString::number(a)});
        QCOMPARE(w.Grid2->rows(), 1);
        // The rule alone refuses it too, whoever calls it.
        QCOMPARE(comisiones::pagar(rosa, {{b, tav::text::Money::fromCents(2000)}}, QDate(2014, 8, 9)),
                 comisiones::Pagado::Anulada);
        // The direct call on the voided b returned Anulada instead of Pagado, and still no invoice
        // is marked paid.
        QCOMPARE(pagadas(), 0);
    }

    // A commission paid before its invoice was voided stays recorded as paid.
    void aCommissionPaidBeforeVoidingStaysPaid() {
        tasa(rosa, 10);
        const qint64 a = facturadoctor(rosa, 100, QStringLiteral("2014-08-01"));
        facturadoctor(rosa, 200, QStringLiteral("2014-08-02"));
        Fpagocomisiones& w = elegirrosa();
        w.DT1->setDate(QDate(2014, 8, 20));
        agregar(w, {1});
        // a is paid at 10 % of 100 = 10.00, dated 20 August from DT1.
        pagar(w, QStringLiteral("Las facturas se pagaron exitosamente"));
        // Voiding a a day later leaves its pagada_doc, comision_pagada and fecha_pag_doc exactly
        // as the payment wrote them.
        QCOMPARE(anulacion::anular(a, QStringLiteral("Error"), QDate(2014, 8, 21)),
                 anulacion::Resultado::Anulada);
        QCOMPARE(campo("pagada_doc", a).toInt(), 1);
        QCOMPARE(campo("comision_pagada", a).toDouble(), 10.0);
        QCOMPARE(campo("fecha_pag_doc", a).toString(), QStringLiteral("2014-08-20"));
    }

    void typingIntoTheDoctorListIsDiscarded() {
        // No doctor is picked before the key press.
        Fpagocomisiones& w = tavtest::showWindow<Fpagocomisiones>();
        w.Combo1->setFocus();
        QTest::keyClicks(w.Combo1, QStringLiteral("1"));
        // Typing "1" chooses no doctor, and currentIndex stays at -1.
        QCOMPARE(w.Combo1->currentIndex(), -1);
    }
};

TAV_TEST(TstFpagocomisiones);
#include "tst_fpagocomisiones.moc"
