/*
 * Exercises Form18's supply decrement end to end. Each test row gets a new Entorno in which init
 * bills one invoice with a Hemograma unit and a Glucosa unit and reads their queue correlatives
 * into cola_. A test then clicks a unit in List1, edits quantities in column 3 of Grid2 and
 * presses Command2. Before each click it registers the expected message with e_->dialogs.
 * Afterwards it checks the recorded messages, stocks via ruta::stock, rows in decremento and
 * decrementodetalle, and the unit's decrementado flag in EvaluadoTemporal. One test calls
 * rutapendiente::decrementar directly, so the range rule is checked without the form.
 */
#include "ruta.h"
#include "shared/reglas/cantidades.h"
#include "workqueue/form18.h"
#include "workqueue/reglas/rutapendiente.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using tav::dialogs::Answer;
using tavtest::clickCell;

namespace {

// Compared whole against the recorded message, so the leading spaces and the carriage return must
// match exactly.
const QString kInsuficiente =
    QStringLiteral("                      No hay suficientes Insumos para realizar dicha transaccion\r"
                   "Por favor verifique si la cantidad ingresada es correcta puesto que no coincide con la "
                   "existencia de su insumo");
// Success text, compared with its leading space.
const QString kGuardado = QStringLiteral(" Registros Guardados Satistactoriamente");

} // namespace

// The supply decrement: every supply checked before anything is written, then one save.
class SupplyDecrementTest : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init and released in cleanup, so each data row has its own Entorno; its dialogs
    // member records shown messages and queued answers.
    std::unique_ptr<Entorno> e_;
    // Exam and invoice ids created in init, read by the tests and by elegir.
    qint64 hemograma_ = 0;
    qint64 glucosa_ = 0;
    qint64 factura_ = 0;
    // Correlatives of the invoice's queue units: index 0 is the Hemograma unit (Text1 shows it
    // after clicking entry 0) and index 1 the Glucosa unit (Label8 shows glucosa_/cola_[1]).
    QList<qint64> cola_;

    // Shows the decrement of the invoice and clicks the unit of `entrada`.
    Form18& elegir(int entrada) {
        // Filled as the pending list fills it, shown modeless so the test acts in it.
        Form18& f = tavtest::showWindow<Form18>();
        // The date passed here is not the one logged: savesTheLogAndTheLastUnitEvaluatesTheInvoice
        // reads 2014-08-01 back from decremento.
        f.cargar(factura_, QStringLiteral("Ana Lopez"), QStringLiteral("30/07/2014"));
        QListWidgetItem* item = f.List1->item(entrada);
        // Scrolling first keeps the item's rect inside the viewport, so the click lands on it.
        f.List1->scrollToItem(item);
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, f.List1->visualItemRect(item).center());
        return f;
    }

    // Replaces the quantity of row `fila` by `texto` as the user types it.
    void cantidad(Form18& f, int fila, const QString& texto) {
        // The click on column 3 arms the cell for keys; four Backspaces shorten the proposal,
        // emptying any proposal of up to four characters before texto is typed.
        clickCell(f.Grid2, fila, 3);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.Grid2, Qt::Key_Backspace);
        tavtest::typeText(f.Grid2, texto);
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        // Two exams, one unit of each on one invoice, so List1 starts with two entries.
        hemograma_ = tavtest::addExam({0, QStringLiteral("Hemograma"), 150, true});
        glucosa_ = tavtest::addExam({0, QStringLiteral("Glucosa"), 80, true});
        factura_ = facturar(tavtest::addPatient(), {{hemograma_, 1, 0}, {glucosa_, 1, 0}});
        cola_ = cola(factura_);
    }
    void cleanup() { e_.reset(); }

    // hecho says whether the save succeeds and queda is the Tubo stock afterwards. The check is on
    // the sum of the rows and needs it strictly below the stock: 4 of 5 saves and leaves 1, while
    // 5, or 2 + 3, is refused. An empty quantity takes nothing; it is saved with stock 3 but
    // refused with stock 0.
    void stockChecks_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QStringList>("cantidades"); // one row of the supply each
        QTest::addColumn<bool>("hecho");
        QTest::addColumn<double>("queda");
        QTest::newRow("equal to the stock") << 5.0 << QStringList{QStringLiteral("5")} << false << 5.0;
        QTest::newRow("below the stock") << 5.0 << QStringList{QStringLiteral("4")} << true << 1.0;
        QTest::newRow("two rows by their sum")
            << 5.0 << QStringList{QStringLiteral("2"), QStringLiteral("3")} << false << 5.0;
        QTest::newRow("two rows below")
            << 5.0 << QStringList{QStringLiteral("2"), QStringLiteral("2")} << true << 1.0;
        QTest::newRow("empty quantity, no stock") << 0.0 << QStringList{QString()} << false << 0.0;
        QTest::newRow("empty quantity") << 3.0 << QStringList{QString()} << true << 3.0;
    }
    void stockChecks() {
        QFETCH(double, stock);
        QFETCH(QStringList, cantidades);
        QFETCH(bool, hecho);
        QFETCH(double, queda);
        // A second supply with plenty of stock comes first: a refusal must not lower it either.
        const qint64 alcohol = ruta::insumo(QStringLiteral("Alcohol"), 100);
        // Tubo is listed once per entry of cantidades, so each entry gets its own grid row.
        const qint64 tubo = ruta::insumo(QStringLiteral("Tubo"), stock);
        // Alcohol is listed first and takes grid row 1, which is why the Tubo rows start at row 2
        // below.
        ruta::usa(hemograma_, alcohol, 1);
        for (int i = 0; i < cantidades.size(); ++i)
            ruta::usa(hemograma_, tubo, 1);
        Form18& f = elegir(0);
        QCOMPARE(f.Text1->text(), QString::number(cola_[0]));
        // The unit's correlative is shown and cannot be edited.
        QVERIFY(f.Text1->isReadOnly());
        for (int i = 0; i < cantidades.size(); ++i)
            cantidad(f, i + 2, cantidades[i]);
        e_->dialogs.expectMessage();
        tavtest::click(f.Command2);
        // Exactly one message per save attempt, either the success or the shortage text.
        QCOMPARE(e_->dialogs.messages(), QStringList{hecho ? kGuardado : kInsuficiente});
        QCOMPARE(ruta::stock(tubo), queda);
        // Alcohol loses its 1 only when the whole save succeeds, never on a refusal caused by
        // Tubo.
        QCOMPARE(ruta::stock(alcohol), hecho ? 99.0 : 100.0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decremento")), hecho ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decrementodetalle")),
                 hecho ? 1 + cantidades.size() : 0);
        QCOMPARE(count(QStringLiteral("SELECT decrementado FROM EvaluadoTemporal WHERE correlativo = ?"),
                       {cola_[0]}),
                 hecho ? 1 : 0);
        // A saved unit leaves List1 (2 to 1) and the save button is disabled until another unit is
        // chosen.
        QCOMPARE(f.Command2->isEnabled(), !hecho);
        QCOMPARE(f.List1->count(), hecho ? 1 : 2);
    }

    // One unit after another takes the proposed quantity off the stock, each stored to the hundredth
    // and compared in hundredths: a stock left unrounded by earlier sums is not above its own value.
    void aDecrementSeriesKeepsTheStockToTheHundredth_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("propuesta"); // what each unit uses
        QTest::addColumn<int>("unidades");
        QTest::addColumn<int>("hechas"); // the units saved before the first refusal
        QTest::addColumn<double>("queda");
        // Each save stores the stock rounded to hundredths: 0.7 becomes 0.6, 0.5 and so on, down
        // to exactly 0.1 after six saves. The seventh unit then asks 0.1 of 0.1, which is equal
        // and refused.
        QTest::newRow("0.7 less 0.1 six times") << 0.7 << 0.1 << 7 << 6 << 0.1;
        // The stock differs from 0.3 only beyond the hundredths, so in hundredths it equals the
        // 0.3 asked: refused, and the stored value stays unrounded.
        QTest::newRow("0.1 + 0.2 stored unrounded, less 0.3")
            << 0.30000000000000004 << 0.3 << 1 << 0 << 0.30000000000000004;
        // Two saves leave exactly 1.1 (3.3, then 2.2, then 1.1 stored rounded). The third unit
        // asks 1.1 of 1.1 and is refused.
        QTest::newRow("3 x 1.1 stored unrounded, less 1.1") << 3.3000000000000003 << 1.1 << 3 << 2 << 1.1;
        QTest::newRow("0.3 less 0.1 and 0.1") << 0.3 << 0.1 << 3 << 2 << 0.1;
    }
    void aDecrementSeriesKeepsTheStockToTheHundredth() {
        QFETCH(double, stock);
        QFETCH(double, propuesta);
        QFETCH(int, unidades);
        QFETCH(int, hechas);
        QFETCH(double, queda);
        const qint64 reactivo = ruta::insumo(QStringLiteral("Reactivo"), stock);
        const qint64 examen = tavtest::addExam({0, QStringLiteral("Perfil"), 50, true});
        ruta::usa(examen, reactivo, 1);
        // Overrides the whole quantity given by ruta::usa with a fractional one, for this exam's
        // rows only.
        tav::data::exec(QStringLiteral("UPDATE Relacion SET cantidad = ? WHERE cod_descripcionexamen = ?"),
                        {propuesta, examen});
        const qint64 factura = facturar(tavtest::addPatient(), {{examen, unidades, 0}});
        Form18& f = tavtest::showWindow<Form18>();
        f.cargar(factura, QStringLiteral("Ana Lopez"), QStringLiteral("30/07/2014"));
        QCOMPARE(f.List1->count(), unidades);
        // Always item 0, because each saved unit leaves the list and the next one moves up.
        for (int i = 0; i < unidades; ++i) {
            QListWidgetItem* item = f.List1->item(0);
            QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {},
                              f.List1->visualItemRect(item).center());
            e_->dialogs.expectMessage();
            tavtest::click(f.Command2);
            QCOMPARE(e_->dialogs.last().text, i < hechas ? kGuardado : kInsuficiente);
            // Stops at the first refusal. The refused unit stays listed, hence unidades - hechas
            // at the end.
            if (i >= hechas)
                break;
        }
        const double guardado = ruta::stock(reactivo);
        // An exact ==, since QCOMPARE on doubles is fuzzy and would accept a stock off in its last
        // bits; the failure prints 17 digits.
        QVERIFY2(guardado == queda, qPrintable(QString::number(guardado, 'g', 17)));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decremento WHERE factura = ?"), {factura}),
                 hechas);
        QCOMPARE(f.List1->count(), unidades - hechas);
    }

    // The log: one head per save, one line per supply row, an empty quantity stored as nothing.
    void savesTheLogAndTheLastUnitEvaluatesTheInvoice() {
        const qint64 tubo = ruta::insumo(QStringLiteral("Tubo"), 10);
        // Tubo is proposed as 2 for Hemograma and 1 for Glucosa.
        ruta::usa(hemograma_, tubo, 2);
        ruta::usa(glucosa_, tubo, 1);
        Form18& f = elegir(0);
        // Row 1 is emptied; the save still succeeds and logs the quantity as NULL.
        cantidad(f, 1, QString());
        e_->dialogs.expectMessage();
        tavtest::click(f.Command2);
        QSqlQuery q = tav::data::exec(QStringLiteral("SELECT factura, fecha FROM decremento"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), factura_);
        QCOMPARE(q.value(1).toString(), QStringLiteral("2014-08-01"));
        QSqlQuery l =
            tav::data::exec(QStringLiteral("SELECT factura, cod_item, cantidad FROM decrementodetalle"));
        QVERIFY(l.next());
        QCOMPARE(l.value(1).toLongLong(), tubo);
        QVERIFY(l.value(2).isNull());
        // The invoice is not yet evaluated while another of its units is still pending.
        QCOMPARE(ruta::evaluada(factura_), 0);
        QCOMPARE(tavtest::listItems(f.List1),
                 QStringList{QStringLiteral("%1/%2   Glucosa").arg(glucosa_).arg(cola_[1])});
        // After the save the grid no longer shows the saved unit's supply row.
        QCOMPARE(f.Grid2->textMatrix(1, 1), QString());

        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {},
                          f.List1->visualItemRect(f.List1->item(0)).center());
        e_->dialogs.expectMessage();
        tavtest::click(f.Command2);
        // Saving the last pending unit marks the invoice evaluated.
        QCOMPARE(ruta::evaluada(factura_), 1);
        // 10 less nothing for the emptied Hemograma row, less 1 for Glucosa, gives 9.
        QCOMPARE(ruta::stock(tubo), 9.0);
        QCOMPARE(f.List1->count(), 0);
    }

    // Quantities take keys only after a click on them: the first digit replaces the proposed one,
    // the next digits and one point append, and Backspace shortens.
    void quantityKeys() {
        ruta::usa(hemograma_, ruta::insumo(QStringLiteral("Tubo"), 10), 2);
        Form18& f = elegir(0);
        QCOMPARE(f.Grid2->textMatrix(0, 2), QStringLiteral("NOMBRE_INSUMO"));
        QCOMPARE(f.Grid2->textMatrix(1, 2), QStringLiteral("Tubo"));
        // A click on the name column does not arm the grid, so the 7 is ignored and the proposal
        // stays 2.
        clickCell(f.Grid2, 1, 2);
        tavtest::typeText(f.Grid2, QStringLiteral("7"));
        QCOMPARE(f.Grid2->textMatrix(1, 3), QStringLiteral("2"));
        clickCell(f.Grid2, 1, 3);
        // The first digit replaces the proposal; the letter and the minus sign are ignored.
        tavtest::typeText(f.Grid2, QStringLiteral("3a-"));
        QCOMPARE(f.Grid2->textMatrix(1, 3), QStringLiteral("3"));
        tavtest::typeText(f.Grid2, QStringLiteral("5.7"));
        QCOMPARE(f.Grid2->textMatrix(1, 3), QStringLiteral("35.7"));
        QTest::keyClick(f.Grid2, Qt::Key_Backspace);
        QCOMPARE(f.Grid2->textMatrix(1, 3), QStringLiteral("35."));
        // Clicked again, the cell takes a new quantity.
        clickCell(f.Grid2, 1, 3);
        tavtest::typeText(f.Grid2, QStringLiteral("4"));
        QCOMPARE(f.Grid2->textMatrix(1, 3), QStringLiteral("4"));
    }

    // A quantity typed over the proposed 12 is the one lowered and logged, decimals included.
    void typedQuantityIsTheOneDecremented_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<double>("queda");
        QTest::addColumn<double>("registrada");
        // Stock 100 and proposal 12, so queda is 100 less registrada: 3 leaves 97 and 1.25 leaves
        // 98.75.
        QTest::newRow("a digit replaces the proposal") << "3"
                                                       << "3" << 97.0 << 3.0;
        QTest::newRow("half a unit") << "0.5"
                                     << "0.5" << 99.5 << 0.5;
        QTest::newRow("two decimals") << "1.25"
                                      << "1.25" << 98.75 << 1.25;
        // The second point is ignored and the 5 appended, giving 1.25. A third decimal is likewise
        // dropped in the next row.
        QTest::newRow("a second point dropped") << "1.2.5"
                                                << "1.25" << 98.75 << 1.25;
        QTest::newRow("a third decimal dropped") << "1.255"
                                                 << "1.25" << 98.75 << 1.25;
        // A Backspace as the first key shortens 12 to 1, and the 5 is then appended instead of
        // replacing: 15.
        QTest::newRow("backspace first edits the proposal") << "\b5"
                                                            << "15" << 85.0 << 15.0;
        QTest::newRow("nothing typed") << ""
                                       << "12" << 88.0 << 12.0;
    }
    void typedQuantityIsTheOneDecremented() {
        QFETCH(QString, tecleado);
        QFETCH(QString, celda);
        QFETCH(double, queda);
        QFETCH(double, registrada);
        const qint64 tubo = ruta::insumo(QStringLiteral("Tubo"), 100);
        ruta::usa(hemograma_, tubo, 12);
        Form18& f = elegir(0);
        QCOMPARE(f.Grid2->textMatrix(1, 3), QStringLiteral("12"));
        clickCell(f.Grid2, 1, 3);
        tavtest::typeText(f.Grid2, tecleado);
        QCOMPARE(f.Grid2->textMatrix(1, 3), celda);
        // Passing the text makes the recorder check it; done() below confirms every expected
        // message was shown.
        e_->dialogs.expectMessage(kGuardado);
        tavtest::click(f.Command2);
        QVERIFY(e_->dialogs.done());
        QCOMPARE(ruta::stock(tubo), queda);
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT cantidad FROM decrementodetalle")).toDouble(),
                 registrada);
    }

    // Every decrement cell is one number from 0 to 99999.99 with two decimals at most, an emptied cell
    // 0: anything else, typed or proposed, is refused naming the range, that cell current with the
    // focus, and nothing is written. Here one supply is listed twice for the exam.
    void quantityBounds_data() {
        QTest::addColumn<double>("propuesta");      // what the exam uses, proposed in both cells
        QTest::addColumn<QStringList>("tecleadas"); // typed in each cell; "*" keeps the proposal
        QTest::addColumn<int>("mala");              // the row refused; 0 when saved
        QTest::addColumn<double>("queda");
        const QString nueve20(20, QLatin1Char('9'));
        // Both cells keep 99999.99: 200000 less 199999.98 leaves 0.02. In the next row 2.25 twice
        // leaves 200000 less 4.5.
        QTest::newRow("largest, proposed") << 99999.99 << QStringList{"*", "*"} << 0 << 0.02;
        QTest::newRow("two decimals, proposed") << 2.25 << QStringList{"*", "*"} << 0 << 200000 - 4.5;
        QTest::newRow("0 typed") << 1.0 << QStringList{"0", "0"} << 0 << 200000.0;
        QTest::newRow("an emptied cell counts as 0") << 1.0 << QStringList{"", "3"} << 0 << 200000 - 3.0;
        // mala is the grid row reported. When both cells are bad, as with 19 digits or a negative
        // proposal, row 1 is the one named.
        QTest::newRow("100000") << 1.0 << QStringList{"100000", "*"} << 1 << 200000.0;
        QTest::newRow("19 digits in both")
            << 1.0 << QStringList{"5000000000000000000", "5000000000000000000"} << 1 << 200000.0;
        QTest::newRow("20 nines") << 1.0 << QStringList{"*", nueve20} << 2 << 200000.0;
        QTest::newRow("309 digits") << 1.0
                                    << QStringList{QStringLiteral("1") + QString(308, QLatin1Char('0')), "*"}
                                    << 1 << 200000.0;
        QTest::newRow("401 digits") << 1.0 << QStringList{"*", QString(401, QLatin1Char('9'))} << 2
                                    << 200000.0;
        QTest::newRow("three decimals, proposed") << 1.005 << QStringList{"*", "*"} << 1 << 200000.0;
        QTest::newRow("negative, proposed") << -5.0 << QStringList{"*", "*"} << 1 << 200000.0;
    }
    void quantityBounds() {
        QFETCH(double, propuesta);
        QFETCH(QStringList, tecleadas);
        QFETCH(int, mala);
        QFETCH(double, queda);
        // A stock of 200000 covers any pair within the range, so only the range can cause a
        // refusal here.
        const qint64 tubo = ruta::insumo(QStringLiteral("Tubo"), 200000);
        ruta::usa(hemograma_, tubo, 1);
        ruta::usa(hemograma_, tubo, 1);
        // Without a WHERE this sets every Relacion row, so both Tubo rows propose the same
        // quantity.
        tav::data::exec(QStringLiteral("UPDATE Relacion SET cantidad = ?"), {propuesta});
        Form18& f = elegir(0);
        // Proposals are shown to 15 significant digits, e.g. 1.005 as "1.005" and -5 as "-5".
        QCOMPARE(f.Grid2->textMatrix(1, 3), QString::number(propuesta, 'g', 15));
        for (int i = 0; i < tecleadas.size(); ++i) {
            if (tecleadas[i] == QStringLiteral("*"))
                continue;
            clickCell(f.Grid2, i + 1, 3);
            // Backspace runs until the cell is empty, because proposals such as 99999.99 exceed
            // the four characters the cantidad helper clears.
            while (!f.Grid2->textMatrix(i + 1, 3).isEmpty())
                QTest::keyClick(f.Grid2, Qt::Key_Backspace);
            tavtest::typeText(f.Grid2, tecleadas[i]);
            // The grid keeps every digit typed, even 401 of them; the range is only enforced at
            // save.
            QCOMPARE(f.Grid2->textMatrix(i + 1, 3), tecleadas[i]);
        }
        // Another cell current: the refusal brings the wrong one back.
        clickCell(f.Grid2, mala == 1 ? 2 : 1, 2);
        const QString rango = QStringLiteral(
            "La cantidad debe ser un numero entre 0 y 99999.99, con dos decimales como maximo");
        e_->dialogs.expectMessage();
        tavtest::click(f.Command2);
        QCOMPARE(e_->dialogs.messages(), QStringList{mala ? rango : kGuardado});
        // The refusal names Grid2; a success carries no such name.
        QCOMPARE(e_->dialogs.last().about, mala ? QStringLiteral("Grid2") : QString());
        QCOMPARE(ruta::stock(tubo), queda);
        // The unit is flagged decremented only when the save goes through.
        QCOMPARE(count(QStringLiteral("SELECT decrementado FROM EvaluadoTemporal WHERE correlativo = ?"),
                       {cola_[0]}),
                 mala ? 0 : 1);
        if (!mala) {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decrementodetalle")), 2);
            // Each emptied cell is stored as NULL, so the NULL count equals the empty entries in
            // tecleadas.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decrementodetalle WHERE cantidad IS NULL")),
                     tecleadas.count(QString()));
            return;
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decremento")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decrementodetalle")), 0);
        QVERIFY(f.Command2->isEnabled());
        // The refusal makes the bad row's quantity cell current, moving away from the cell clicked
        // before.
        QCOMPARE(f.Grid2->row(), mala);
        QCOMPARE(f.Grid2->col(), 3);
        QWidget* foco = f.focusWidget();
        QVERIFY(foco == f.Grid2 || f.Grid2->isAncestorOf(foco));
        // The cell takes the keys at once, to be corrected.
        const QString antes = f.Grid2->textMatrix(mala, 3);
        // No new click is needed: the cell is already armed, and Backspace shortens it at once.
        QTest::keyClick(f.Grid2, Qt::Key_Backspace);
        QCOMPARE(f.Grid2->textMatrix(mala, 3), antes.left(antes.size() - 1));
    }

    // The save takes only quantities the rule takes, whoever calls it: nothing written otherwise.
    void theSaveRefusesAQuantityOutOfTheRange_data() {
        QTest::addColumn<double>("cantidad");
        QTest::newRow("negative") << -1.0;
        QTest::newRow("three decimals") << 1.005;
        QTest::newRow("above the range") << 100000.0;
        QTest::newRow("19 digits") << 5e18;
    }
    void theSaveRefusesAQuantityOutOfTheRange() {
        QFETCH(double, cantidad);
        // A stock of 1e300 leaves the range as the only possible reason for the exception.
        const qint64 tubo = ruta::insumo(QStringLiteral("Tubo"), 1e300);
        // The first pair is valid, so the exception must come before any writes: the stock, both
        // log tables and the flag are checked unchanged below.
        QVERIFY_THROWS_EXCEPTION(cantidades::FueraDeRango,
                                 rutapendiente::decrementar(
                                     factura_, cola_[0], {{tubo, 1.0}, {tubo, cantidad}}, QDate(2014, 8, 1)));
        QCOMPARE(ruta::stock(tubo), 1e300);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decremento")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decrementodetalle")), 0);
        QCOMPARE(count(QStringLiteral("SELECT decrementado FROM EvaluadoTemporal WHERE correlativo = ?"),
                       {cola_[0]}),
                 0);
    }

    // An exam without supplies shows the heading row alone, cannot be saved and stays listed.
    void examWithoutSupplies() {
        // Only Hemograma uses a supply, so its grid has the heading and one row while Glucosa has
        // the heading alone.
        ruta::usa(hemograma_, ruta::insumo(QStringLiteral("Tubo"), 10), 2);
        Form18& f = elegir(0);
        QCOMPARE(f.Grid2->rows(), 2);
        QListWidgetItem* glucosa = f.List1->item(1);
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, f.List1->visualItemRect(glucosa).center());
        QCOMPARE(f.Label8->text(), QStringLiteral("%1/%2   Glucosa").arg(glucosa_).arg(cola_[1]));
        QVERIFY(!f.Command2->isEnabled());
        QCOMPARE(f.Grid2->rows(), 1);
        QCOMPARE(tavtest::gridRows(f.Grid2), QStringList());
        QCOMPARE(f.Grid2->textMatrix(0, 1), QStringLiteral("CODIGO"));
        QCOMPARE(f.Grid2->textMatrix(0, 3), QStringLiteral("CANTIDAD"));
        // The heading takes no quantity.
        tavtest::typeCell(f.Grid2, 0, 3, QStringLiteral("5"));
        QCOMPARE(f.Grid2->rows(), 1);
        QCOMPARE(f.Grid2->textMatrix(0, 3), QStringLiteral("CANTIDAD"));
        QCOMPARE(f.List1->count(), 2);
        // Selecting and typing show no message at all.
        QVERIFY(e_->dialogs.shown().isEmpty());
    }

    // A unit decremented at another desk meanwhile: nothing written, the failure text shown.
    void unitDecrementedElsewhere() {
        const qint64 tubo = ruta::insumo(QStringLiteral("Tubo"), 10);
        ruta::usa(hemograma_, tubo, 1);
        Form18& f = elegir(0);
        // The flag is set after the form has loaded the unit, as another desk would do.
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE correlativo = ?"),
                        {cola_[0]});
        e_->dialogs.expectMessage();
        tavtest::click(f.Command2);
        // A critical message is shown and the stock stays at 10, with no log written.
        QCOMPARE(e_->dialogs.last().icon, tav::dialogs::Icon::Critical);
        QCOMPARE(ruta::stock(tubo), 10.0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM decremento")), 0);
    }
};

TAV_TEST(SupplyDecrementTest);
#include "tst_supplydecrement.moc"
