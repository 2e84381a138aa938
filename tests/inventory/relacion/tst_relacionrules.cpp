/*
 * Checks the rules that tie exams to the supplies they use: saving an exam's supply lines, reading
 * quantity cells and the query plans behind loading and costing. Each test first opens a
 * tavtest::Mundo, then adds exams, supplies and uses through helpers. It calls the relacion
 * functions and checks the stored rows and costs with direct SQL. Refused saves must leave both
 * the Relacion rows and the exam's valor as they were.
 */
#include "inventory/inventario.h"
#include "inventory/reglas/relacion.h"
#include "platform/data/db.h"
#include "shared/reglas/cantidades.h"
#include "support/mundo.h"
#include "support/queryplan.h"

#include <QTest>

#include <limits>

using inventario::addSupply;
using inventario::addUse;
using inventario::value;

class RelacionRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The exam's rows are replaced, the cost is the sum of quantity times price (a supply gone adds
    // nothing) and other exams keep their rows and cost.
    void saveReplacesTheExamsRowsAndStoresItsCost() {
        tavtest::Mundo mundo;
        const qint64 a = tavtest::addExam({.examen = QStringLiteral("A")});
        const qint64 b = tavtest::addExam({.examen = QStringLiteral("B")});
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 0.1);
        const qint64 reactivo = addSupply(QStringLiteral("Reactivo"), 0.333);
        addUse(a, tubos, 9);
        addUse(b, tubos, 4);
        tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 7 WHERE cod_descripcionexamen = ?"), {b});
        // Worked cost: 3 × 0.333 for Reactivo, plus 0 × 0.1 for Tubos, plus nothing for supply
        // 999, which has no Insumos row, gives 0.999.
        const double costo = relacion::guardar(a, {{reactivo, 3}, {tubos, 0}, {999, 5}});
        QCOMPARE(costo, 3 * 0.333);
        QCOMPARE(value(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"), {a})
                     .toDouble(),
                 3 * 0.333);
        // All three lines are stored, the zero quantity and the missing supply 999 among them, and
        // the earlier Tubos row of 9 is gone.
        QCOMPARE(tavtest::count(
                     QStringLiteral("SELECT count(*) FROM Relacion WHERE cod_descripcionexamen = ?"), {a}),
                 3);
        QCOMPARE(value(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"), {b})
                     .toDouble(),
                 7.0);
        // B has a single row, so the value compared is its cantidad: 4, as it was added.
        QCOMPARE(tavtest::count(
                     QStringLiteral("SELECT cantidad FROM Relacion WHERE cod_descripcionexamen = ?"), {b}),
                 4);
        QList<qint64> listados;
        for (const relacion::Linea& l : relacion::insumosdeexamen(a))
            listados << l.insumo;
        // The lines come back in the order they were saved, not by key: Reactivo was added after
        // Tubos, yet it is listed first.
        QCOMPARE(listados, (QList<qint64>{reactivo, tubos, 999}));
    }

    // An exam gone since it was chosen: nothing stays written.
    void saveOfAnExamGoneWritesNothing() {
        tavtest::Mundo mundo;
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 1);
        // A use row for exam 42 exists, but the exam itself was never added.
        addUse(42, tubos, 2);
        // After the throw, the earlier row of quantity 2 is still there, so the replacement's
        // delete did not stay written either.
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError, relacion::guardar(42, {{tubos, 5}}));
        QCOMPARE(
            tavtest::count(QStringLiteral("SELECT cantidad FROM Relacion WHERE cod_descripcionexamen = 42")),
            2);
    }

    void quantityCells_data() {
        QTest::addColumn<QString>("celda");
        QTest::addColumn<double>("cantidad");
        // An empty or blank cell reads as zero only because zero is admitted here.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blank") << " " << 0.0;
        QTest::newRow("typed") << "120" << 120.0;
        QTest::newRow("loaded") << "2.5" << 2.5;
    }
    void quantityCells() {
        QFETCH(QString, celda);
        QFETCH(double, cantidad);
        // value_or(-1) tells a refused cell apart from one read as zero.
        QCOMPARE(cantidades::leer(celda, cantidades::Cero::Admitido).value_or(-1), cantidad);
    }

    // The save takes only quantities the rule takes, whoever calls it: the exam keeps its rows and
    // its cost otherwise.
    void saveRefusesAQuantityOutOfTheRange_data() {
        QTest::addColumn<double>("cantidad");
        QTest::newRow("negative") << -1.0;
        QTest::newRow("three decimals") << 1.005;
        QTest::newRow("above the range") << 100000.0;
        QTest::newRow("20 digits") << 1e20;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    void saveRefusesAQuantityOutOfTheRange() {
        QFETCH(double, cantidad);
        tavtest::Mundo mundo;
        const qint64 a = tavtest::addExam({.examen = QStringLiteral("A")});
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 0.5);
        addUse(a, tubos, 2);
        tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 7 WHERE cod_descripcionexamen = ?"), {a});
        // The first line is valid and only the second is out of range. The whole save is refused,
        // so the exam keeps its 2 and its cost of 7.
        QVERIFY_THROWS_EXCEPTION(cantidades::FueraDeRango,
                                 relacion::guardar(a, {{tubos, 1}, {tubos, cantidad}}));
        QCOMPARE(tavtest::count(
                     QStringLiteral("SELECT cantidad FROM Relacion WHERE cod_descripcionexamen = ?"), {a}),
                 2);
        QCOMPARE(value(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"), {a})
                     .toDouble(),
                 7.0);
    }

    // Loading and costing one exam read its rows through the exam index and each supply by its key;
    // the exams of a type come through the type index, in order without a sort.
    void queriesReadOnlyTheRowsTheyName() {
        tavtest::Mundo mundo;
        // The plan is taken for exam 1. It must find Relacion rows through the exam index and each
        // supply by its integer key.
        const QString insumos = tavtest::queryPlan(relacion::consultainsumos(1));
        QVERIFY2(insumos.contains(QStringLiteral("USING INDEX Relacion_examen")), qPrintable(insumos));
        QVERIFY2(insumos.contains(QStringLiteral("Insumos USING INTEGER PRIMARY KEY")), qPrintable(insumos));
        const QString costo = tavtest::queryPlan(relacion::consultacosto(1));
        QVERIFY2(costo.contains(QStringLiteral("USING INDEX Relacion_examen")), qPrintable(costo));
        QVERIFY2(costo.contains(QStringLiteral("Insumos USING INTEGER PRIMARY KEY")), qPrintable(costo));
        const QString examenes = tavtest::queryPlan(relacion::consultaexamenes(1));
        QVERIFY2(examenes.contains(QStringLiteral("USING INDEX Examenes_tipo")), qPrintable(examenes));
        // No SCAN means no table is read in full; no TEMP B-TREE means no sorting step, so any
        // order comes from the indexes.
        for (const QString& plan : {insumos, costo, examenes}) {
            QVERIFY2(!plan.contains(QStringLiteral("SCAN")), qPrintable(plan));
            QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
        }
    }
};

TAV_TEST(RelacionRulesTest);
#include "tst_relacionrules.moc"
