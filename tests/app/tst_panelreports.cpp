/*
 * Tests the panel's report procedures against a fresh environment whose day, set up before any
 * login, holds invoices. Each test opens the panel, collects the report previews it produces, and
 * checks which layout was shown and what text it carried. The reprint tests feed typed input
 * through scripted dialogs and expect a refusal message for input that is not a usable number.
 */
#include "app/form4.h"
#include "app/mdiform1.h"
#include "entorno.h"
#include "platform/data/db.h"
#include "support/reportpreviews.h"

#include <QLabel>

namespace forms = tav::forms;

// The panel's report procedures, which no window calls yet.
class PanelReportsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

    // Logs in first, then returns the panel that the login leaves loaded.
    Form4& panel() {
        entrar();
        return forms::get<Form4>();
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        tavtest::addEmployee();
        // Seeds the invoices that the cut reads, for 2014-08-09, before any test logs in.
        facturasdelcorte(QStringLiteral("2014-08-09"));
    }
    void cleanup() { e_.reset(); }

    void dailyCutTakesEveryInvoiceOfThePanelsDay() {
        Form4& p = panel();
        tavtest::ReportPreviews previews;
        p.imprimircortediario();
        QCOMPARE(previews.layouts(), QStringList({QStringLiteral("DataReport2")}));
        const QStringList texts = previews.last().document.texts();
        QVERIFY2(texts.contains(QStringLiteral("501")) && texts.contains(QStringLiteral("502")),
                 qPrintable(texts.join('|')));
        // 503 must be left out, so the cut takes only the panel's day and not every stored
        // invoice.
        QVERIFY(!texts.contains(QStringLiteral("503")));
    }

    void examListWithoutHeader() {
        Form4& p = panel();
        tavtest::ReportPreviews previews;
        p.imprimirlistaexamenes();
        QCOMPARE(previews.layouts(), QStringList({QStringLiteral("DataReport3")}));
    }

    // Each of the three inputs ("0", letters, empty) has no usable number and must end in the same
    // refusal, with no preview.
    void reprintRefusesNumberZero_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("empty") << "";
    }
    void reprintRefusesNumberZero() {
        QFETCH(QString, typed);
        Form4& p = panel();
        tavtest::ReportPreviews previews;
        e_->dialogs.expectInput(typed);
        e_->dialogs.expectMessage(QStringLiteral("El numero de factura no puede ser Cero"),
                                  tav::dialogs::Answer::Ok);
        p.reimprimirfactura();
        QVERIFY(previews.shown().isEmpty());
    }

    void reprintShowsTheNumberTyped() {
        Form4& p = panel();
        tavtest::ReportPreviews previews;
        e_->dialogs.expectInput(QStringLiteral("501"));
        p.reimprimirfactura();
        QCOMPARE(previews.layouts(), QStringList({QStringLiteral("DataReport4")}));
        // The reprint preview opens without waiting, not as a modal window.
        QVERIFY(!previews.last().modal());
    }
};

TAV_TEST(PanelReportsTest);
#include "tst_panelreports.moc"
