/*
 * Tests how an invoice's lines become laboratory queue rows: colatrabajo::unidades turns a line's
 * quantity into a row count, and colatrabajo::encolarfactura writes the EvaluadoTemporal rows for
 * an invoice and returns their correlativos. Each test starts from a fresh TestDb with three
 * catalogue exams, builds invoices through tavtest helpers, then reads the queue back through
 * cola() and filasCola(). The later tests check that an invoice already queued gets no more rows,
 * and that the writes commit or roll back with an enclosing Transaction, including a failure
 * forced by a trigger.
 */
#include "billing/reglas/colatrabajo.h"
#include "platform/data/db.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QSqlQuery>
#include <QTest>

#include <limits>
#include <memory>

using tav::data::exec;
using tav::data::scalar;
using tav::data::Transaction;

namespace {

// One queue row as a test reads it: "factura/exam code/exam name/decrementado".
QStringList cola() {
    // Ordering by correlativo gives the rows in insertion order, so the comparisons against
    // expected lists also check line order and unit order.
    QSqlQuery q = exec(QStringLiteral("SELECT factura, cod_descripcionexamen, examen, decrementado "
                                      "FROM EvaluadoTemporal ORDER BY correlativo"));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1/%2/%3/%4")
                   .arg(q.value(0).toLongLong())
                   .arg(q.value(1).toLongLong())
                   .arg(q.value(2).toString())
                   .arg(q.value(3).toInt());
    return out;
}

// Counts rows of every invoice at once; the transaction tests only need to know whether any row
// survived.
qint64 filasCola() {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")).toLongLong();
}

} // namespace

// The queue rows an invoice's save writes for the laboratory.
class TstColaTrabajo : public QObject {
    Q_OBJECT

    std::unique_ptr<tavtest::TestDb> db;
    // Reassigned by each init on an empty database, so the codes come out as 1, 2 and 3, as the
    // expected strings such as "1/2/Glucosa/0" show.
    qint64 hemograma = 0;
    qint64 glucosa = 0;
    qint64 consulta = 0; // takes no result sheet

private slots:
    // QTest runs init before every test function and every data row, so each row starts with an
    // empty queue and its first invoice numbered 1.
    void init() {
        db = std::make_unique<tavtest::TestDb>();
        hemograma = tavtest::addExam({0, QStringLiteral("Hemograma"), 150.0, true});
        glucosa = tavtest::addExam({0, QStringLiteral("Glucosa"), 80.0, true});
        consulta = tavtest::addExam({0, QStringLiteral("Consulta"), 50.0, false});
    }
    // Dropping the database here keeps rows from one data row out of the next init.
    void cleanup() { db.reset(); }

    // The rows give the rounding rule: halves go to the even count (1.5 and 2.5 both give 2, 3.5
    // gives 4), anything under one or not a number gives one, and anything over 999, infinity
    // included, is capped at 999.
    void unitsOfALine_data() {
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<qint64>("filas");
        QTest::newRow("one") << 1.0 << qint64(1);
        QTest::newRow("three") << 3.0 << qint64(3);
        QTest::newRow("zero gives one") << 0.0 << qint64(1);
        QTest::newRow("negative gives one") << -2.0 << qint64(1);
        QTest::newRow("a little over one") << 1.4 << qint64(1);
        QTest::newRow("one and a half to two") << 1.5 << qint64(2);
        QTest::newRow("two and a half to two") << 2.5 << qint64(2);
        QTest::newRow("three and a half to four") << 3.5 << qint64(4);
        QTest::newRow("just under three") << 2.6 << qint64(3);
        QTest::newRow("largest a line takes") << 999.0 << qint64(999);
        QTest::newRow("stored beyond the largest") << 1000.0 << qint64(999);
        QTest::newRow("stored beyond any integer") << 1e20 << qint64(999);
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << qint64(999);
        QTest::newRow("not a number gives one") << std::numeric_limits<double>::quiet_NaN() << qint64(1);
    }
    void unitsOfALine() {
        QFETCH(double, cantidad);
        QFETCH(qint64, filas);
        QCOMPARE(colatrabajo::unidades(cantidad), filas);
    }

    // Every unit of every line gives a row, in line order, the exam's name copied; exams without
    // result sheets are queued too, exams missing from the catalogue are not.
    void queuesEveryUnitOfEveryLine_data() {
        // Quantity i is paired with examenes[i] in the test below, so a row can hold at most three
        // quantities.
        QTest::addColumn<QList<double>>("cantidades"); // one line per exam: hemograma, glucosa, consulta
        QTest::addColumn<bool>("conExamenBorrado");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("one of each") << QList<double>{1, 1, 1} << false
                                     << QStringList{"1/1/Hemograma/0", "1/2/Glucosa/0", "1/3/Consulta/0"};
        QTest::newRow("three and one")
            << QList<double>{3, 1} << false
            << QStringList{"1/1/Hemograma/0", "1/1/Hemograma/0", "1/1/Hemograma/0", "1/2/Glucosa/0"};
        QTest::newRow("zero quantity gives one")
            << QList<double>{0} << false << QStringList{"1/1/Hemograma/0"};
        // 2.5 rounds down to two Hemograma rows and 3.5 up to four Glucosa rows, six rows in all.
        QTest::newRow("halves to even") << QList<double>{2.5, 3.5} << false
                                        << QStringList{"1/1/Hemograma/0", "1/1/Hemograma/0", "1/2/Glucosa/0",
                                                       "1/2/Glucosa/0",   "1/2/Glucosa/0",   "1/2/Glucosa/0"};
        // Glucosa is deleted after the invoice is stored, so its two units give no row while
        // Hemograma's one unit still does.
        QTest::newRow("exam missing from the catalogue")
            << QList<double>{1, 2} << true << QStringList{"1/1/Hemograma/0"};
        QTest::newRow("no lines") << QList<double>{} << false << QStringList{};
    }
    void queuesEveryUnitOfEveryLine() {
        QFETCH(QList<double>, cantidades);
        QFETCH(bool, conExamenBorrado);
        QFETCH(QStringList, esperado);
        const qint64 examenes[] = {hemograma, glucosa, consulta};
        QList<tavtest::InvoiceLine> lineas;
        // Every line is stored with the same values; the loop after the insert then writes each
        // real quantity straight into FacturaDetalle, so fractional and zero quantities reach
        // encolarfactura as stored.
        for (qsizetype i = 0; i < cantidades.size(); ++i)
            lineas.append({examenes[i], 1, 10.0});
        const qint64 factura = tavtest::addInvoice({0, 0, QStringLiteral("2014-08-01"), {}, lineas, false});
        for (qsizetype i = 0; i < cantidades.size(); ++i)
            exec(
                QStringLiteral(
                    "UPDATE FacturaDetalle SET cantidad = ? WHERE factura = ? AND cod_descripcionexamen = ?"),
                {cantidades[i], factura, examenes[i]});
        // The delete comes after the invoice exists, so the invoice line still points at the
        // removed exam code.
        if (conExamenBorrado)
            exec(QStringLiteral("DELETE FROM Examenes WHERE cod_descripcionexamen = ?"), {glucosa});

        // The returned list is checked twice: its size against the expected rows, and its values,
        // in order, against the correlativos actually stored.
        const QList<qint64> correlativos = colatrabajo::encolarfactura(factura);
        QCOMPARE(cola(), esperado);
        QCOMPARE(correlativos.size(), esperado.size());
        QList<qint64> guardados;
        QSqlQuery q = exec(QStringLiteral("SELECT correlativo FROM EvaluadoTemporal ORDER BY correlativo"));
        while (q.next())
            guardados << q.value(0).toLongLong();
        QCOMPARE(correlativos, guardados);
        // The lines stay as the save wrote them: not evaluated, not printed, no sheet.
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE factura = ? AND (evaluado <> 0 "
                                  "OR num_impresion <> 0 OR iduniversalformato IS NOT NULL OR tecnico IS NOT "
                                  "NULL)"),
                   {factura})
                .toLongLong(),
            0);
    }

    // An invoice that has queue rows gets none, whatever its units; another invoice's rows do not
    // count for it.
    void anInvoiceIsQueuedOnce() {
        const qint64 a =
            tavtest::addInvoice({0, 0, QStringLiteral("2014-08-01"), {}, {{hemograma, 2, 0}}, false});
        const qint64 b =
            tavtest::addInvoice({0, 0, QStringLiteral("2014-08-01"), {}, {{glucosa, 1, 0}}, false});
        QCOMPARE(colatrabajo::encolarfactura(a).size(), 2);
        // A second call for the same invoice returns an empty list and writes nothing.
        QCOMPARE(colatrabajo::encolarfactura(a).size(), 0);
        // After one of invoice a's two rows is removed, the single row left is still enough to
        // block a third call.
        exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE correlativo = (SELECT MIN(correlativo) FROM "
                            "EvaluadoTemporal)"));
        QCOMPARE(colatrabajo::encolarfactura(a).size(), 0);
        QCOMPARE(colatrabajo::encolarfactura(b).size(), 1);
        // Invoice a keeps its one remaining Hemograma row, and invoice b's Glucosa row is queued
        // under factura 2.
        QCOMPARE(cola(), (QStringList{"1/1/Hemograma/0", "2/2/Glucosa/0"}));
    }

    // Inside a save the rows are part of it: a save that rolls back leaves no queue row, and the
    // caller's transaction stays open for the rest of its writes.
    void joinsTheCallersTransaction() {
        const qint64 factura =
            tavtest::addInvoice({0, 0, QStringLiteral("2014-08-01"), {}, {{hemograma, 2, 0}}, false});
        {
            // Left without commit, this transaction rolls back as the block ends, taking the two
            // queue rows with it.
            Transaction guardar;
            QCOMPARE(colatrabajo::encolarfactura(factura).size(), 2);
            // Queueing must leave the caller's transaction open so the save can go on writing.
            QVERIFY(Transaction::active());
            QCOMPARE(filasCola(), 2);
        }
        QCOMPARE(filasCola(), 0);
        {
            Transaction guardar;
            colatrabajo::encolarfactura(factura);
            // A further write in the same transaction after queueing; the commit keeps it together
            // with the two queue rows.
            exec(QStringLiteral("UPDATE Factura SET edad_paciente = ? WHERE factura = ?"),
                 {QStringLiteral("24 Años 2 meses"), factura});
            guardar.commit();
        }
        QCOMPARE(filasCola(), 2);
    }

    // A failure inside the queueing rolls back what it wrote, and the save it joined reports it.
    void aFailureWritesNothing() {
        const qint64 factura =
            tavtest::addInvoice({0, 0, QStringLiteral("2014-08-01"), {}, {{hemograma, 3, 0}}, false});
        // The trigger lets the first two inserts through and aborts the third, so the three-unit
        // line fails only after part of its rows have been written.
        exec(QStringLiteral(
            "CREATE TRIGGER falla BEFORE INSERT ON EvaluadoTemporal WHEN (SELECT COUNT(*) FROM "
            "EvaluadoTemporal) = 2 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        bool fallo = false;
        try {
            Transaction guardar;
            exec(QStringLiteral("UPDATE Factura SET edad_paciente = 'x' WHERE factura = ?"), {factura});
            colatrabajo::encolarfactura(factura);
            guardar.commit();
        } catch (const tav::data::DbError&) {
            fallo = true;
        }
        QVERIFY(fallo);
        QVERIFY(!Transaction::active());
        // Neither the two rows written before the abort nor the edad_paciente update made in the
        // same transaction remain.
        QCOMPARE(filasCola(), 0);
        QVERIFY(scalar(QStringLiteral("SELECT edad_paciente FROM Factura WHERE factura = ?"), {factura})
                    .isNull());
    }
};

TAV_TEST(TstColaTrabajo);
#include "tst_colatrabajo.moc"
