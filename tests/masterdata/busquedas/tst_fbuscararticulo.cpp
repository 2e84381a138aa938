/*
 * Exercises the exam search window against a fresh test world per test: init seeds two insurers,
 * ten catalogue exams and insurer 3's prices for exams 1, 10 and 100, and cleanup drops the world.
 * Each test first loads the caller doubles through invoiceCaller and then opens the search for a
 * caller code, either without waiting or modally. Insurer 0 sees the whole catalogue, insurer 3
 * only its priced exams, and insurer 4, which has no prices, an empty list and a message. A pick
 * is checked by comparing every caller double's estado() before and after it, so only the expected
 * line may change.
 */
#include "dobles.h"
#include "masterdata/fbuscararticulo.h"
#include "platform/dialogs/dialogs.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

// The exam search: the list at the prices of the caller's patient, its prefix searches, and the
// exam code it puts into the caller's current line.
class TstFBuscarArticulo : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

    // The invoice and order doubles as the callers, their patients of insurer `insurer`.
    static void invoiceCaller(qint64 insurer) {
        // The insurers are set after loading, on the windows loadCallers has just brought up; the
        // last double loaded leaves its caller code in llamadorbusqueda, so the search must not
        // depend on that global.
        loadCallers();
        tav::forms::get<DobleFactura3>().varseg() = insurer;
        tav::forms::get<DobleFOrden>().varsego() = insurer;
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        // Insurer 4 is given no price rows, so an invoice or order patient of insurer 4 gets an
        // empty list.
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        addInsurer(4, QStringLiteral("Sin Lista SA"));
        tavtest::addExamType();
        // Codes and descriptions are chosen for the prefix tests: 1, 10, 15 and 100 all begin with
        // 1, 2 and 21 to 24 begin with 2, and "T_4 libre" beside "T4 total" shows whether _ acts
        // as a wildcard.
        addExamCode(1, QStringLiteral("Hemograma"), 150);
        addExamCode(2, QStringLiteral("Heces"), 60);
        addExamCode(7, QStringLiteral("Creatinina"), 90);
        addExamCode(10, QStringLiteral("Glucosa"), 80);
        addExamCode(15, QStringLiteral("Acido urico"), 120);
        addExamCode(21, QStringLiteral("Orina"), 1234.5);
        addExamCode(22, QStringLiteral("T_4 libre"), 300);
        addExamCode(23, QStringLiteral("T4 total"), 310);
        addExamCode(24, QStringLiteral("Prueba 'B'"), 45);
        addExamCode(100, QStringLiteral("Colesterol"), 95.5);
        // Only exams 1, 10 and 100 carry insurer 3 prices, at 140, 75 and 90.25 rather than their
        // catalogue 150, 80 and 95.5.
        addInsurerPrice(3, 1, 140);
        addInsurerPrice(3, 10, 75);
        addInsurerPrice(3, 100, 90.25);
    }
    void cleanup() { env.reset(); }

    void loadListsTheCatalogue() {
        // Insurer 0 stands for no insurer here, so caller 1 gets every exam at catalogue prices.
        invoiceCaller(0);
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        QCOMPARE(f.windowTitle(), QStringLiteral("EXAMENES"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Busqueda de Examenes"));
        QCOMPARE(f.Label3->text(), QString());
        QCOMPARE(f.Label1->text(), QStringLiteral("Nombre del articulo:"));
        QCOMPARE(f.Frame1->title(), QStringLiteral("Opciones"));
        QCOMPARE(f.Option1->text(), QStringLiteral("Por Codigo"));
        QCOMPARE(f.Option2->text(), QStringLiteral("Por Descripcion"));
        QVERIFY(f.Option2->isChecked());
        QCOMPARE(f.Command4->text(), QStringLiteral("Salir"));
        QCOMPARE(
            (QStringList{f.Grid1->textMatrix(0, 0), f.Grid1->textMatrix(0, 1), f.Grid1->textMatrix(0, 2)}),
            (QStringList{"CÓDIGO", "DESCRIPCION", "PRECIO"}));
        QCOMPARE((QList<int>{f.Grid1->colWidth(0), f.Grid1->colWidth(1), f.Grid1->colWidth(2)}),
                 (QList<int>{1000, 4800, 1500}));
        // On loading, the list is in description order, not code order; for example, Acido urico
        // (15) comes before Colesterol (100).
        QCOMPARE(column(f.Grid1, 1),
                 (QStringList{"Acido urico", "Colesterol", "Creatinina", "Glucosa", "Heces", "Hemograma",
                              "Orina", "Prueba 'B'", "T4 total", "T_4 libre"}));
        const int orina = rowOf(f.Grid1, QStringLiteral("21"));
        // Prices are shown with a "L. " prefix, thousands separators and two decimals, so 1234.5
        // reads "L. 1,234.50".
        QCOMPARE(f.Grid1->textMatrix(orina, 2), QStringLiteral("L. 1,234.50"));
        QCOMPARE(f.Grid1->textMatrix(rowOf(f.Grid1, QStringLiteral("100")), 2), QStringLiteral("L. 95.50"));
        // The three header cells are checked one by one because cellFontBold reads the current
        // cell.
        f.Grid1->setRow(0);
        for (int c = 0; c < 3; ++c) {
            f.Grid1->setCol(c);
            QVERIFY(f.Grid1->cellFontBold());
        }
        f.Grid1->setRow(orina);
        f.Grid1->setCol(1);
        QCOMPARE(f.Grid1->cellAlignment(), tav::widgets::alignmentFromCode(2));
        f.Grid1->setCol(2);
        QCOMPARE(f.Grid1->cellAlignment(), tav::widgets::alignmentFromCode(6));
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // An insured patient sees only the exams of the insurer's price list, at its prices.
    void insuredPatientSeesTheInsurersList_data() {
        QTest::addColumn<int>("caller");
        QTest::newRow("invoice") << 1;
        QTest::newRow("order") << 2;
    }
    // Both caller 1 and caller 2 read the insurer from their own variable; each is set to 3 by
    // invoiceCaller.
    void insuredPatientSeesTheInsurersList() {
        QFETCH(int, caller);
        invoiceCaller(3);
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(caller);
        QCOMPARE(column(f.Grid1, 1), (QStringList{"Colesterol", "Glucosa", "Hemograma"}));
        QCOMPARE(column(f.Grid1, 2), (QStringList{"L. 90.25", "L. 75.00", "L. 140.00"}));
        tavtest::typeText(f.Text1, QStringLiteral("He"));
        QCOMPARE(column(f.Grid1, 1), QStringList{"Hemograma"});
        // Re-filling the list on a keystroke writes the header as "CODIGO", while loading writes
        // "CÓDIGO".
        QCOMPARE(f.Grid1->textMatrix(0, 0), QStringLiteral("CODIGO"));
    }

    void insurerWithoutPricesListsNothing() {
        invoiceCaller(4);
        env->dialogs.expectMessage(QStringLiteral("No existen examenes creados"));
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(f.Grid1->rows(), 1);
        // "H" then backspace leaves the box empty; the list stays empty and no second message is
        // expected.
        tavtest::typeText(f.Text1, QStringLiteral("H\b"));
        QCOMPARE(f.Grid1->rows(), 1);
        clickOption(f.Option1);
        tavtest::typeText(f.Text1, QStringLiteral("1"));
        QCOMPARE(f.Grid1->rows(), 1);
    }

    void emptyCatalogueSaysSo() {
        tav::data::exec(QStringLiteral("DELETE FROM Examenes"));
        invoiceCaller(0);
        env->dialogs.expectMessage(QStringLiteral("No existen examenes creados"));
        QCOMPARE(openModeless<FBuscarArticulo>(1).Grid1->rows(), 1);
    }

    // Searches match the beginning of the description or of the code's digits; typed quotes, % and _
    // are themselves.
    void searchMatchesTheBeginning_data() {
        QTest::addColumn<qint64>("insurer");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("description") << qint64(0) << false << "gl" << QStringList{"10"};
        // A code search compares the leading digits of the code as text, so "1" finds 1, 10, 15
        // and 100, listed in code order.
        QTest::newRow("code 1: 1, 10-19, 100...")
            << qint64(0) << true << "1" << QStringList{"1", "10", "15", "100"};
        QTest::newRow("code 10") << qint64(0) << true << "10" << QStringList{"10", "100"};
        QTest::newRow("code with a letter") << qint64(0) << true << "1a" << QStringList{};
        QTest::newRow("code with a wildcard") << qint64(0) << true << "1%" << QStringList{};
        // "T_" finds only "T_4 libre" (22); if _ were a wildcard it would also find "T4 total"
        // (23).
        QTest::newRow("underscore is no wildcard") << qint64(0) << false << "T_" << QStringList{"22"};
        QTest::newRow("percent is no wildcard") << qint64(0) << false << "%" << QStringList{};
        QTest::newRow("quote") << qint64(0) << false << "Prueba '" << QStringList{"24"};
        // With insurer 3, code 15 begins with 1 but has no insurer price, so it is left out.
        QTest::newRow("insurer, code 1") << qint64(3) << true << "1" << QStringList{"1", "10", "100"};
        QTest::newRow("insurer, exam without price") << qint64(3) << false << "Ac" << QStringList{};
        QTest::newRow("insurer, code without price") << qint64(3) << true << "2" << QStringList{};
    }
    void searchMatchesTheBeginning() {
        QFETCH(qint64, insurer);
        QFETCH(bool, byCode);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        invoiceCaller(insurer);
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        if (byCode)
            clickOption(f.Option1);
        tavtest::typeText(f.Text1, typed);
        QCOMPARE(column(f.Grid1, 0), codes);
    }

    void emptyingTheBox_data() {
        QTest::addColumn<qint64>("insurer");
        QTest::addColumn<int>("rows");
        QTest::newRow("catalogue: 60 exams") << qint64(0) << 61;
        QTest::newRow("insurer: the whole list") << qint64(3) << 74;
    }
    void emptyingTheBox() {
        QFETCH(qint64, insurer);
        QFETCH(int, rows);
        tav::data::Transaction t;
        // Each of the 70 "Perfil" exams gets an insurer 3 price of 10, giving 80 catalogue exams
        // and 73 priced ones.
        for (int i = 0; i < 70; ++i)
            addInsurerPrice(3, tavtest::addExam({1, QStringLiteral("Perfil %1").arg(i)}), 10);
        t.commit();
        invoiceCaller(insurer);
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        tavtest::typeText(f.Text1, QStringLiteral("P\b"));
        // Emptying the box caps the catalogue at 60 rows plus the header, 61, but lists all 73
        // insurer exams plus the header, 74.
        QCOMPARE(f.Grid1->rows(), rows);
    }

    void switchingOptionsWaitsForTheNextKey() {
        invoiceCaller(0);
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        tavtest::typeText(f.Text1, QStringLiteral("H"));
        // Searching by description for "H" gives Heces (2) before Hemograma (1).
        QCOMPARE(column(f.Grid1, 0), (QStringList{"2", "1"}));
        clickOption(f.Option1);
        // Clicking the option alone does not search again; the list keeps the description results.
        QCOMPARE(column(f.Grid1, 0), (QStringList{"2", "1"}));
        tavtest::typeText(f.Text1, QStringLiteral("\b2"));
        // Backspace then "2" searches by code: 2 and 21 to 24.
        QCOMPARE(column(f.Grid1, 0), (QStringList{"2", "21", "22", "23", "24"}));
    }

    // A pick writes the code into the code column of the caller's current line, nothing else, even a
    // code that another line holds already; a caller code other than 1 and 2 writes nowhere.
    void pickWritesTheCodeIntoTheCurrentLine_data() {
        QTest::addColumn<int>("caller");
        QTest::addColumn<int>("changed");
        QTest::newRow("1 invoice") << 1 << 0;
        QTest::newRow("2 order") << 2 << 1;
        QTest::newRow("3 pending prints") << 3 << -1;
        QTest::newRow("0 nobody") << 0 << -1;
    }
    void pickWritesTheCodeIntoTheCurrentLine() {
        QFETCH(int, caller);
        QFETCH(int, changed);
        invoiceCaller(0);
        const QStringList before = callerStates();
        openModal<FBuscarArticulo>(*env, caller, [](FBuscarArticulo& f) {
            // A click in the price column picks as well; the whole row is the target.
            clickCell(f.Grid1, rowOf(f.Grid1, QStringLiteral("7")), 2);
        });
        QVERIFY(!tav::forms::isLoaded<FBuscarArticulo>());
        QStringList after = before;
        if (changed >= 0)
            after[changed].replace(QStringLiteral("grid current 2,0 [1,0=1 1,1=7 2,0=2]"),
                                   QStringLiteral("grid current 2,1 [1,0=1 1,1=7 2,0=2 2,1=7]"));
        QCOMPARE(callerStates(), after);
    }

    // Shown without waiting from the invoice window, the search writes into whichever line is current
    // when the user clicks.
    void modelessPickFollowsTheCurrentLine() {
        invoiceCaller(0);
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        // The invoice's current row is moved after the search opens; the pick writes to row 1,
        // replacing its 7 with 100.
        tav::forms::get<DobleFactura3>().Factura->setRow(1);
        clickCell(f.Grid1, rowOf(f.Grid1, QStringLiteral("100")));
        QVERIFY(!tav::forms::isLoaded<FBuscarArticulo>());
        QCOMPARE(gridState(*tav::forms::get<DobleFactura3>().Factura),
                 QStringLiteral("current 1,1 [1,0=1 1,1=100 2,0=2]"));
    }

    // Shown without waiting for the invoice, the search lists and delivers for the invoice while
    // another caller loads and sets its code; opened for that caller, it starts afresh for it.
    void modelessSearchServesTheWindowThatOpenedIt() {
        invoiceCaller(0);
        tav::forms::get<DobleFOrden>().varsego() = 3;
        // The order double is unloaded with insurer 3 in its variable; that value is still in
        // place when the search is later opened for it.
        tav::forms::unload<DobleFOrden>();
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        // The header plus the ten catalogue exams: the invoice has insurer 0.
        QCOMPARE(f.Grid1->rows(), 11);
        tav::forms::get<DobleFOrden>();
        // Loading the order double sets the global caller code to 2 while the search is still open
        // for the invoice.
        QCOMPARE(llamadorbusqueda, 2);
        tavtest::typeText(f.Text1, QStringLiteral("Ac"));
        // "Ac" still finds Acido urico, which insurer 3 does not price, so the open search keeps
        // listing for the invoice.
        QCOMPARE(column(f.Grid1, 0), QStringList{"15"});
        const QStringList before = callerStates();
        clickCell(f.Grid1, 1);
        QVERIFY(!tav::forms::isLoaded<FBuscarArticulo>());
        QStringList after = before;
        after[0].replace(QStringLiteral("grid current 2,0 [1,0=1 1,1=7 2,0=2]"),
                         QStringLiteral("grid current 2,1 [1,0=1 1,1=7 2,0=2 2,1=15]"));
        QCOMPARE(callerStates(), after);

        openModeless<FBuscarArticulo>(1);
        FBuscarArticulo& orden = openModeless<FBuscarArticulo>(2);
        QCOMPARE(column(orden.Grid1, 1), (QStringList{"Colesterol", "Glucosa", "Hemograma"}));
        clickCell(orden.Grid1, 1);
        QCOMPARE(tav::forms::get<DobleFOrden>().Factura->textMatrix(2, 1), QStringLiteral("100"));
        QCOMPARE(tav::forms::get<DobleFactura3>().Factura->textMatrix(2, 1), QStringLiteral("15"));
    }

    void salirAndStrayClicksLeaveTheLinesAsTheyWere() {
        invoiceCaller(0);
        const QStringList before = callerStates();
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(1);
        // A header click neither picks nor closes the window.
        clickCell(f.Grid1, 0, 1);
        QVERIFY(f.isLoaded());
        tavtest::typeText(f.Text1, QStringLiteral("Zz"));
        // "Zz" matches nothing, so this click lands on the empty list and must not pick.
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(f.isLoaded());
        QTest::mouseClick(f.Command4, Qt::LeftButton);
        // Salir closes the search without writing anything to any caller.
        QVERIFY(!tav::forms::isLoaded<FBuscarArticulo>());
        QCOMPARE(callerStates(), before);
    }
};

TAV_TEST(TstFBuscarArticulo);
#include "tst_fbuscararticulo.moc"
