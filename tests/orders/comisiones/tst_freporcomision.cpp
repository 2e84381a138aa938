/*
 * Checks which invoices the commission report window FreporComision puts into its preview. Each
 * invoice gets a total that no other text of the report holds, and the test searches the preview's
 * joined texts for that total with two decimals. Each test builds its own Mundo that records
 * previews, so the last PreviewRequest carries the layout and document of the latest run.
 * filterForms crosses pending or paid (Option1, Option2) with all doctors or one (Combo1).
 * secondRunShowsTheChange runs the report, changes the invoices, then runs it again. The
 * backward-range tests check the refusal when DT1 falls after DT2.
 */
#include "billing/reglas/anulacion.h"
#include "fixture.h"
#include "orders/fpagocomisiones.h"
#include "orders/freporcomision.h"
#include "platform/report/preview.h"
#include "platform/widgets/flexgrid.h"
#include "support/gestos.h"
#include "support/rangos.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using tavtest::click;

namespace {

// What a change between two runs of the report does to the doctor's invoices.
enum class Cambio { Anular, Pagar, Facturar };

} // namespace

// Lets Cambio be used as a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(Cambio)

// The commission report window: which invoices its four filter forms leave in the report.
class TstFreporComision : public QObject {
    Q_OBJECT

private slots:
    void filterForms_data() {
        QTest::addColumn<bool>("pagadas");
        QTest::addColumn<bool>("undoctor");
        // Tags whose totals must be in the report; the total of every other tag must be absent.
        QTest::addColumn<QStringList>("facturas"); // invoice tags expected in the report
        // The four rows cross Option1/Option2 (pending or paid) with all doctors or only Ana.
        QTest::newRow("pending, all doctors") << false << false << QStringList{"A1", "J1"};
        QTest::newRow("pending, one doctor") << false << true << QStringList{"A1"};
        QTest::newRow("paid, all doctors") << true << false << QStringList{"A2", "J2"};
        QTest::newRow("paid, one doctor") << true << true << QStringList{"A2"};
    }
    void filterForms() {
        QFETCH(bool, pagadas);
        QFETCH(bool, undoctor);
        QFETCH(QStringList, facturas);
        tavtest::Mundo mundo({.previews = true});
        const qint64 ana = tavtest::addDoctor(QStringLiteral("Ana"), QStringLiteral("Rivas"));
        const qint64 jose = tavtest::addDoctor(QStringLiteral("Jose"), QStringLiteral("Lara"));
        // Totals no other text of the report holds.
        const QMap<QString, double> totales{{"A1", 131.17},        {"A2", 242.29},    {"J1", 353.31},
                                            {"J2", 464.43},        {"fuera", 575.57}, {"anulada", 686.69},
                                            {"sin doctor", 797.79}};
        QMap<QString, qint64> n;
        n["A1"] = facturadoctor(ana, totales["A1"], QStringLiteral("2014-08-03"));
        n["A2"] = facturadoctor(ana, totales["A2"], QStringLiteral("2014-08-04"));
        // J1 and J2 fall on 5 August, which is DT2 itself, so the last day of the range is
        // included.
        n["J1"] = facturadoctor(jose, totales["J1"], QStringLiteral("2014-08-05"));
        n["J2"] = facturadoctor(jose, totales["J2"], QStringLiteral("2014-08-05"));
        // "fuera" is dated 31 July, a day before DT1; "anulada" is voided, and "sin doctor" names
        // no doctor. No filter form lists any of them.
        n["fuera"] = facturadoctor(ana, totales["fuera"], QStringLiteral("2014-07-31"));
        n["anulada"] = facturadoctor(ana, totales["anulada"], QStringLiteral("2014-08-04"), true);
        n["sin doctor"] = facturadoctor(0, totales["sin doctor"], QStringLiteral("2014-08-04"));
        // A2 and J2 are marked paid so that each paid form has one invoice per doctor.
        tav::data::exec(QStringLiteral("UPDATE Factura SET pagada_doc = 1 WHERE factura IN (?, ?)"),
                        {n["A2"], n["J2"]});

        FreporComision& w = tavtest::showWindow<FreporComision>();
        // Pending (Option1) is the form the window opens with.
        QVERIFY(w.Option1->isChecked());
        if (pagadas)
            tavtest::clickOption(w.Option2);
        if (undoctor)
            tavtest::elegir(w.Combo1, QStringLiteral("%1 - Ana Rivas").arg(ana));
        w.DT1->setDate(QDate(2014, 8, 1));
        w.DT2->setDate(QDate(2014, 8, 5));
        click(w.Command1);
        const tav::report::PreviewRequest p = mundo.previews->last();
        QCOMPARE(p.layout, QStringLiteral("ReporComision"));
        QVERIFY(p.modal());
        const QString texto = p.document.texts().join(u'\n');
        // Each total is searched with two decimals, for example 131.17 for A1. Its presence must
        // match its tag's membership in facturas, and a failure prints the tag together with the
        // whole text.
        for (auto it = totales.cbegin(); it != totales.cend(); ++it)
            QVERIFY2(texto.contains(QString::number(it.value(), 'f', 2)) == facturas.contains(it.key()),
                     qPrintable(it.key() + QStringLiteral(":\n") + texto));
        // A successful run unloads the window.
        QVERIFY(!tav::forms::isLoaded<FreporComision>());
    }

    // The same report run twice in one session shows the invoices as they stand at each run.
    void secondRunShowsTheChange_data() {
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QStringList>("segunda"); // invoice tags in the second run
        QTest::newRow("invoice voided") << Cambio::Anular << QStringList{"B"};
        QTest::newRow("commission paid") << Cambio::Pagar << QStringList{"B"};
        QTest::newRow("invoice billed") << Cambio::Facturar << QStringList{"A", "B", "C"};
    }
    void secondRunShowsTheChange() {
        QFETCH(Cambio, cambio);
        QFETCH(QStringList, segunda);
        tavtest::Mundo mundo({.previews = true});
        const qint64 ana = tavtest::addDoctor(QStringLiteral("Ana"), QStringLiteral("Rivas"));
        // The rate is 10 %; A (3 August) and B (4 August) both fall inside the 1–10 August range
        // used below.
        tasa(ana, 10);
        const QMap<QString, double> totales{{"A", 131.17}, {"B", 242.29}, {"C", 353.31}};
        const qint64 a = facturadoctor(ana, totales["A"], QStringLiteral("2014-08-03"));
        facturadoctor(ana, totales["B"], QStringLiteral("2014-08-04"));
        // Each call opens the window anew, picks Ana, runs the report and returns the tags whose
        // totals appear, in the map's key order A, B, C.
        auto pendientes = [&] {
            FreporComision& w = tavtest::showWindow<FreporComision>();
            tavtest::elegir(w.Combo1, QStringLiteral("%1 - Ana Rivas").arg(ana));
            w.DT1->setDate(QDate(2014, 8, 1));
            w.DT2->setDate(QDate(2014, 8, 10));
            click(w.Command1);
            const QString texto = mundo.previews->last().document.texts().join(u'\n');
            QStringList listadas;
            for (auto it = totales.cbegin(); it != totales.cend(); ++it)
                if (texto.contains(QString::number(it.value(), 'f', 2)))
                    listadas << it.key();
            return listadas;
        };
        QCOMPARE(pendientes(), (QStringList{"A", "B"}));

        switch (cambio) {
        case Cambio::Anular:
            QCOMPARE(anulacion::anular(a, QStringLiteral("Error"), QDate(2014, 8, 10)),
                     anulacion::Resultado::Anulada);
            break;
        case Cambio::Pagar: {
            // Row 1 of Grid1 is A, the older invoice, so A's commission is the one paid.
            Fpagocomisiones& pago = tavtest::showWindow<Fpagocomisiones>();
            tavtest::elegir(pago.Combo1, QStringLiteral("%1 - Ana Rivas").arg(ana));
            tavtest::clickCell(pago.Grid1, 1, 0);
            click(pago.Command1);
            mundo.dialogs.expectMessage(QStringLiteral("Confirma el pago de las facturas"),
                                        tav::dialogs::Answer::Yes);
            mundo.dialogs.expectMessage(QStringLiteral("Las facturas se pagaron exitosamente"));
            click(pago.Command3);
            QVERIFY(mundo.dialogs.done());
            break;
        }
        case Cambio::Facturar:
            // C is dated 5 August, inside the range, so the second run lists all three.
            facturadoctor(ana, totales["C"], QStringLiteral("2014-08-05"));
            break;
        }
        QCOMPARE(pendientes(), segunda);
        // Each run makes exactly one preview, two in all.
        QCOMPARE(mundo.previews->shown().size(), 2);
    }

    void aBackwardRangeStaysOpen() {
        tavtest::Mundo mundo({.previews = true});
        // With no doctors, the window says so on load.
        mundo.dialogs.expectMessage(QStringLiteral("no hay familias creadas"));
        FreporComision& w = tavtest::showWindow<FreporComision>();
        // DT1 (2 August) falls after DT2 (1 August).
        w.DT1->setDate(QDate(2014, 8, 2));
        w.DT2->setDate(QDate(2014, 8, 1));
        mundo.dialogs.expectMessage(QStringLiteral("La primera fecha no puede ser mayor que la segunda"));
        click(w.Command1);
        // No preview is made, and unlike after a successful run the window stays loaded so the
        // dates can be corrected.
        QVERIFY(mundo.previews->shown().isEmpty());
        QVERIFY(tav::forms::isLoaded<FreporComision>());
    }

    // "Fecha Inicial" typed after "Fecha Final" is refused at every press, by a hand's click or an
    // instant one, and leaves the keys in "Fecha Inicial" with its whole date selected: the date typed
    // next replaces it and the report runs from it.
    void aBackwardRangeIsCorrectedInTheFirstDate_data() { tavtest::filasdeclic(); }
    void aBackwardRangeIsCorrectedInTheFirstDate() {
        QFETCH(tavtest::Clic, clic);
        tavtest::Mundo mundo({.previews = true});
        const qint64 ana = tavtest::addDoctor(QStringLiteral("Ana"), QStringLiteral("Rivas"));
        // Dated 31 July, this invoice is in the report only if the run starts from the corrected
        // 31/07/2014.
        facturadoctor(ana, 131.17, QStringLiteral("2014-07-31"));
        facturadoctor(ana, 242.29, QStringLiteral("2014-08-03"));
        FreporComision& w = tavtest::showWindow<FreporComision>();
        tavtest::corregirDesde(mundo.dialogs, w.DT1, w.DT2, w.Command1, clic,
                               QStringLiteral("La primera fecha no puede ser mayor que la segunda"),
                               QStringLiteral("05082014"), QStringLiteral("04082014"),
                               QStringLiteral("31072014"));
        QVERIFY(mundo.previews->shown().isEmpty());
        tavtest::clic(w.Command1, clic);
        QVERIFY(mundo.dialogs.done());
        // Only the last press made a preview; the refused presses made none.
        QCOMPARE(mundo.previews->layouts(), QStringList{QStringLiteral("ReporComision")});
        const QString texto = mundo.previews->last().document.texts().join(u'\n');
        QVERIFY2(texto.contains(QStringLiteral("131.17")) && texto.contains(QStringLiteral("242.29")),
                 qPrintable(texto));
    }
};

TAV_TEST(TstFreporComision);
#include "tst_freporcomision.moc"
