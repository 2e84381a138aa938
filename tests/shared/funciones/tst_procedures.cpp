/*
 * Tests how funciones marks invoice lines evaluated from the EvaluadoTemporal queue, how it marks
 * a sheet's lines printed, and how it recomputes each exam's cost from its supplies. Before each
 * test, init installs a fresh database, a fixed clock set to 23:59, and a session for tecnico1;
 * the helpers in the anonymous namespace add queue entries and read FacturaDetalle lines back.
 * Several tests run the calls with or without a committed Transaction to show that they join the
 * caller's transaction. One test reads the SQLite query plans of the statements marking ran to
 * check that they use only index searches.
 */
#include "platform/data/db.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/sesion.h"
#include "support/fixedclock.h"
#include "support/queryplan.h"
#include "support/statements.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace {

// Adds one queue entry for invoice `factura` and exam `examen`, and returns the highest
// correlativo, taken as the entry just added.
qint64 queue(qint64 factura, qint64 examen) {
    exec(QStringLiteral(
             "INSERT INTO EvaluadoTemporal (factura, cod_descripcionexamen, examen) VALUES (?, ?, ?)"),
         {factura, examen, QStringLiteral("x")});
    return scalar(QStringLiteral("SELECT MAX(correlativo) FROM EvaluadoTemporal")).toLongLong();
}

// One FacturaDetalle line as the tests read it; `sheet` is iduniversalformato and `impreso` is
// num_impresion.
struct Line {
    bool evaluado;
    QString tecnico;
    qint64 sheet;
    QString fecha;
    int impreso;
};

// The lines of invoice `factura` in id order, so at(0) is the first line added.
QList<Line> lines(qint64 factura) {
    QList<Line> out;
    auto q = exec(QStringLiteral("SELECT evaluado, tecnico, iduniversalformato, fecha_llenado, num_impresion "
                                 "FROM FacturaDetalle WHERE factura = ? ORDER BY id"),
                  {factura});
    while (q.next())
        out.append({q.value(0).toBool(), q.value(1).toString(), q.value(2).toLongLong(),
                    q.value(3).toString(), q.value(4).toInt()});
    return out;
}

qint64 queueCount() {
    return scalar(QStringLiteral("SELECT count(*) FROM EvaluadoTemporal")).toLongLong();
}

} // namespace

class FuncionesTest : public QObject {
    Q_OBJECT
private:
    std::optional<tavtest::TestDb> db_;
    // Set to 23:59 so that a two-minute advance crosses midnight in
    // markingTakesTheClockDateAfterMidnight.
    tavtest::FixedClock clock_{QDateTime(QDate(2026, 5, 3), QTime(23, 59))};
    std::optional<tavtest::ClockScope> clockScope_;

private slots:
    // Each test gets a new database, then the fixed clock, then a session for tecnico1, whose name
    // marking writes into the tecnico column.
    void init() {
        db_.emplace();
        clockScope_.emplace(clock_);
        sesion::iniciar(QStringLiteral("tecnico1"), 4, 2);
    }
    void cleanup() {
        // Tears down in the reverse order of init: the clock scope goes before the database.
        clockScope_.reset();
        db_.reset();
    }

    void sheetClosesEachCoveredEntry() {
        const qint64 a = tavtest::addExam({.examen = QStringLiteral("A")});
        const qint64 b = tavtest::addExam({.examen = QStringLiteral("B")});
        const qint64 c = tavtest::addExam({.examen = QStringLiteral("C")});
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a}, {.examen = b}, {.examen = c}}});
        // An entry for another invoice, which must survive the marking of f's entries.
        const qint64 other = queue(f + 100, a);
        const QList<qint64> entries{queue(f, a), queue(f, b), queue(f, c)};

        // The three markings share one transaction, which is committed only after every marking
        // returns true.
        Transaction tx;
        for (qint64 correlativo : entries)
            QVERIFY(funciones::marcarevaluado(f, correlativo, 17));
        tx.commit();

        // Only the other invoice's entry stays in the queue, so each marked entry is deleted.
        QCOMPARE(queueCount(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT correlativo FROM EvaluadoTemporal")).toLongLong(), other);
        for (const Line& l : lines(f)) {
            QVERIFY(l.evaluado);
            QCOMPARE(l.tecnico, QStringLiteral("tecnico1"));
            QCOMPARE(l.sheet, 17);
            // The fixed clock's date, written as ISO text.
            QCOMPARE(l.fecha, QStringLiteral("2026-05-03"));
        }
    }

    void markingTakesTheClockDateAfterMidnight() {
        const qint64 a = tavtest::addExam();
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a}}});
        const qint64 e = queue(f, a);
        // 2 × 60 × 1000 ms is two minutes, which moves 23:59 to 00:01 of the next day; the fill
        // date therefore comes from the clock at marking time, not at queueing time.
        clock_.advance(2 * 60 * 1000);
        QVERIFY(funciones::marcarevaluado(f, e, 0));
        QCOMPARE(lines(f).at(0).fecha, QStringLiteral("2026-05-04"));
        // Sheet id 0 is stored as given and still marks the line evaluated.
        QCOMPARE(lines(f).at(0).sheet, 0);
        QVERIFY(lines(f).at(0).evaluado);
    }

    void repeatedExamMarksTheNextOpenLine() {
        const qint64 a = tavtest::addExam();
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a}, {.examen = a}}});
        const qint64 e1 = queue(f, a);
        const qint64 e2 = queue(f, a);
        // With two lines of the same exam, the first open line in id order is taken.
        QVERIFY(funciones::marcarevaluado(f, e1, 1));
        QCOMPARE(lines(f).at(0).evaluado, true);
        QCOMPARE(lines(f).at(1).evaluado, false);
        QVERIFY(funciones::marcarevaluado(f, e2, 2));
        QCOMPARE(lines(f).at(1).evaluado, true);
        QCOMPARE(lines(f).at(1).sheet, 2);
        QCOMPARE(lines(f).at(0).sheet, 1);

        // Both lines evaluated: a further unit of the exam marks the first line again.
        const qint64 e3 = queue(f, a);
        QVERIFY(funciones::marcarevaluado(f, e3, 3));
        QCOMPARE(lines(f).at(0).sheet, 3);
        QCOMPARE(lines(f).at(1).sheet, 2);
    }

    void missingRowsReportFailureAndWriteNothing() {
        const qint64 a = tavtest::addExam();
        const qint64 b = tavtest::addExam({.examen = QStringLiteral("B")});
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a}}});
        const qint64 e = queue(f, a);
        const qint64 stray = queue(f, b); // an exam the invoice does not hold

        QVERIFY(!funciones::marcarevaluado(f, e + 1000, 5)); // closed at another desk
        QVERIFY(!funciones::marcarevaluado(f + 1, e, 5));    // entry of another invoice
        QVERIFY(!funciones::marcarevaluado(f, stray, 5));
        // Both queue entries remain and the line is still open, so a failed marking writes
        // nothing.
        QCOMPARE(queueCount(), 2);
        QVERIFY(!lines(f).at(0).evaluado);
    }

    // Marking reads and writes each row it needs through an index, with nothing sorted, whichever
    // line it takes: the line to mark is found by lineaamarcar(), the statement marking runs, in the
    // indexes of the invoice's lines, never by a scan of FacturaDetalle nor a sort. The plans checked
    // are those of the statements marking ran.
    void markingReadsIndexes_data() {
        QTest::addColumn<bool>("evaluadas"); // the lines of the exam evaluated already
        QTest::addColumn<int>("marcada");    // the line marked
        QTest::newRow("a line not evaluated after one evaluated") << false << 1;
        QTest::newRow("every line evaluated") << true << 0;
    }
    void markingReadsIndexes() {
        QFETCH(bool, evaluadas);
        QFETCH(int, marcada);
        const qint64 a = tavtest::addExam();
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a}, {.examen = a}}});
        exec(QStringLiteral("UPDATE FacturaDetalle SET evaluado = 1 WHERE id = (SELECT MIN(id) FROM "
                            "FacturaDetalle WHERE factura = ?)%1")
                 .arg(evaluadas ? QStringLiteral(" OR factura = ?") : QString()),
             evaluadas ? QVariantList{f, f} : QVariantList{f});
        const qint64 e = queue(f, a);
        // Captures only the statements run inside this scope, and reads them before the log is
        // destroyed.
        std::vector<tavtest::StatementLog::Statement> corridas;
        {
            const tavtest::StatementLog log;
            QVERIFY(funciones::marcarevaluado(f, e, 4));
            corridas = log.statements();
        }
        QCOMPARE(lines(f).at(marcada).sheet, 4);
        // 1 - marcada is the other line, which must keep sheet 0.
        QCOMPARE(lines(f).at(1 - marcada).sheet, 0);

        // lineaamarcar gives the lookup statement that marking uses, so its plan can be checked
        // here and its SQL matched in the log below.
        const tav::data::Statement busqueda = funciones::lineaamarcar(f, a);
        const QString plan = tavtest::queryPlan(busqueda);
        QVERIFY2(plan.contains(QLatin1String("SEARCH FacturaDetalle USING ")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("SCAN FacturaDetalle")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));

        QStringList leidas;
        for (const tavtest::StatementLog::Statement& st : corridas) {
            // Only statements that touch the two tables are checked; the others are skipped.
            if (!st.text.contains(QLatin1String("FacturaDetalle")) &&
                !st.text.contains(QLatin1String("EvaluadoTemporal")))
                continue;
            leidas << st.text;
            // The plan is taken from the expanded SQL, with the bound values filled in.
            const QStringList pasos = tavtest::queryPlanSteps(QString::fromUtf8(st.expanded));
            const QString suyo = pasos.join(QLatin1String(" | "));
            // Every SCAN step fails the check except SCAN CONSTANT ROW, which reads no table.
            for (const QString& paso : pasos)
                QVERIFY2(!paso.startsWith(QLatin1String("SCAN ")) ||
                             paso == QLatin1String("SCAN CONSTANT ROW"),
                         qPrintable(st.text + QStringLiteral(": ") + suyo));
            QVERIFY2(suyo.contains(QLatin1String("SEARCH ")),
                     qPrintable(st.text + QStringLiteral(": ") + suyo));
            QVERIFY2(!suyo.contains(QLatin1String("TEMP B-TREE")),
                     qPrintable(st.text + QStringLiteral(": ") + suyo));
        }
        // The queue row read, the line found by the statement checked above, the row deleted and the
        // line written.
        QCOMPARE(leidas.size(), 4);
        // The lookup ran exactly once among those four statements.
        QCOMPARE(leidas.count(busqueda.sql), 1);
    }

    void callerRollbackUndoesMarking() {
        const qint64 a = tavtest::addExam();
        // One line with cantidad 2, so both queue entries mark that same line.
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a, .cantidad = 2}}});
        const qint64 e1 = queue(f, a);
        const qint64 e2 = queue(f, a);
        {
            Transaction tx;
            QVERIFY(funciones::marcarevaluado(f, e1, 9));
            QVERIFY(funciones::marcarevaluado(f, e2, 9));
            // Printing is marked inside the same uncommitted transaction, so the rollback must
            // undo it as well.
            funciones::marcarimpreso(9);
            // no commit: the caller's save failed
        }
        // Leaving the scope without a commit rolls back: both entries are back in the queue and
        // the line is untouched.
        QCOMPARE(queueCount(), 2);
        QVERIFY(!lines(f).at(0).evaluado);
        QCOMPARE(lines(f).at(0).impreso, 0);
    }

    void printingMarksOnlyTheSheetsLines() {
        const qint64 a = tavtest::addExam();
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a, .cantidad = 2}}});
        const qint64 e1 = queue(f, a);
        const qint64 e2 = queue(f, a);
        QVERIFY(funciones::marcarevaluado(f, e1, 11));
        // The second marking rewrites the line's sheet to 12, so sheet 11 no longer owns any line.
        QVERIFY(funciones::marcarevaluado(f, e2, 12)); // same line, now reported by sheet 12

        // Sheet 11, sheet 0 and an unknown sheet 999 match no line and change nothing.
        funciones::marcarimpreso(11);
        QCOMPARE(lines(f).at(0).impreso, 0);
        funciones::marcarimpreso(0);
        funciones::marcarimpreso(999);
        QCOMPARE(lines(f).at(0).impreso, 0);
        {
            Transaction tx;
            funciones::marcarimpreso(12);
            tx.commit();
        }
        QCOMPARE(lines(f).at(0).impreso, 1);
        // A second print of sheet 12 leaves num_impresion at 1, so the value is set rather than
        // incremented.
        funciones::marcarimpreso(12);
        QCOMPARE(lines(f).at(0).impreso, 1);
    }

    void sheetIdZeroMarksNothingPrinted() {
        const qint64 a = tavtest::addExam();
        const qint64 f = tavtest::addInvoice({.lineas = {{.examen = a}}});
        // Even when the line's sheet id is 0, marcarimpreso(0) does not mark it printed.
        exec(QStringLiteral("UPDATE FacturaDetalle SET iduniversalformato = 0"));
        funciones::marcarimpreso(0);
        QCOMPARE(lines(f).at(0).impreso, 0);
    }

    void examCostSumsSupplies() {
        // Adds a catalogue supply at `price` and returns the highest Cod_Item, taken as the new
        // one.
        auto supply = [](const QVariant& price) {
            exec(QStringLiteral("INSERT INTO Insumos (nombre_Item, precio_Item) VALUES ('s', ?)"), {price});
            return scalar(QStringLiteral("SELECT MAX(Cod_Item) FROM Insumos")).toLongLong();
        };
        auto use = [](qint64 exam, qint64 item, const QVariant& qty) {
            exec(QStringLiteral(
                     "INSERT INTO Relacion (cod_descripcionexamen, Cod_Item, cantidad) VALUES (?, ?, ?)"),
                 {exam, item, qty});
        };
        const qint64 a = tavtest::addExam({.examen = QStringLiteral("A")});
        const qint64 b = tavtest::addExam({.examen = QStringLiteral("B")});
        const qint64 none = tavtest::addExam({.examen = QStringLiteral("N")});
        const qint64 s150 = supply(1.5);
        const qint64 s400 = supply(4.0);
        const qint64 s3 = supply(0.1);
        use(a, s150, 2);
        use(a, s400, 1);
        // The relation to item 9999 adds nothing, as the expected 7.0 shows.
        use(a, 9999, 5); // supply missing from the catalogue
        use(b, s3, 30);
        // An exam with no supplies starts at 55 and must be reset to 0.
        exec(QStringLiteral("UPDATE Examenes SET valor = 55 WHERE cod_descripcionexamen = ?"), {none});

        funciones::calcularvalorexamenes();

        auto valor = [](qint64 exam) {
            return scalar(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"),
                          {exam})
                .toDouble();
        };
        // Exam A costs 1.5 × 2 + 4.0 × 1 = 7.0, and the missing item adds 0.
        QCOMPARE(valor(a), 7.0);
        QCOMPARE(valor(b), 0.1 * 30); // kept unrounded
        QCOMPARE(valor(none), 0.0);
    }

    void examCostJoinsCallersTransaction() {
        const qint64 a = tavtest::addExam();
        exec(QStringLiteral("INSERT INTO Insumos (Cod_Item, nombre_Item, precio_Item) VALUES (1, 's', 2)"));
        exec(QStringLiteral(
                 "INSERT INTO Relacion (cod_descripcionexamen, Cod_Item, cantidad) VALUES (?, 1, 3)"),
             {a});
        {
            // The transaction ends without a commit, so the cost write rolls back and valor stays
            // 0.
            Transaction tx;
            funciones::calcularvalorexamenes();
        }
        QCOMPARE(scalar(QStringLiteral("SELECT valor FROM Examenes")).toDouble(), 0.0);
        {
            Transaction tx;
            funciones::calcularvalorexamenes();
            tx.commit();
        }
        // After the commit, the cost is 2 × 3 = 6.
        QCOMPARE(scalar(QStringLiteral("SELECT valor FROM Examenes")).toDouble(), 6.0);
    }

    void examCostOverALargeCatalogue() {
        {
            Transaction tx;
            // 500 supplies priced i × 0.25 and 5000 exams with 10 supplies each, all inserted in
            // one transaction.
            for (int i = 1; i <= 500; ++i)
                exec(QStringLiteral(
                         "INSERT INTO Insumos (Cod_Item, nombre_Item, precio_Item) VALUES (?, 's', ?)"),
                     {i, i * 0.25});
            for (int e = 1; e <= 5000; ++e) {
                exec(QStringLiteral("INSERT INTO Examenes (cod_descripcionexamen, examen) VALUES (?, 'e')"),
                     {e});
                for (int k = 0; k < 10; ++k)
                    exec(QStringLiteral("INSERT INTO Relacion (cod_descripcionexamen, Cod_Item, cantidad) "
                                        "VALUES (?, ?, 1)"),
                         {e, (e + k) % 500 + 1});
            }
            tx.commit();
        }
        funciones::calcularvalorexamenes();
        // Exam 1 costs (2 + … + 11) × 0.25 = 65 × 0.25 = 16.25.
        QCOMPARE(
            scalar(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = 1")).toDouble(),
            (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11) * 0.25);
    }
};

TAV_TEST(FuncionesTest);
#include "tst_procedures.moc"
