/*
 * Runs a Recordset against a database file that is rebuilt before every test and data row with
 * four invoices. Each test changes the table behind the recordset with exec, then checks what the
 * next report render or requery reads. The day-grouped command feeds the ByDay layout, which
 * prints date headers over invoice lines; the plain command feeds the Plain layout and direct
 * navigation. The checks cover renders showing each change, requery keeping the filter and finding
 * the current row again by key, composite key or all values, and how often filtered and
 * currentChanged fire.
 */
#include "platform/data/recordset.h"
#include "platform/report/render.h"
#include "support/testmain.h"

#include <QDate>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tav::data;

namespace {

// Invoices grouped by day, as the sales cuts and the commission report read them.
Command invoicesByDay() {
    Command c;
    // This name must equal the data member that ByDay binds, and groupChild must equal the child
    // member that ByDay lists.
    c.name = QStringLiteral("dias_Grouping");
    c.lock = LockType::ReadOnly;
    // Ordering by fecha and then factura fixes the order of the days, and of the invoices within a
    // day, that the expected lists in secondRunShowsTheChange follow.
    c.sql = QStringLiteral("SELECT fecha, factura, anulada, total FROM facturas ORDER BY fecha, factura");
    c.shape.groupChild = QStringLiteral("dias");
    c.shape.groupBy = {QStringLiteral("fecha")};
    return c;
}

// Invoices as a plain designed command.
Command invoices() {
    Command c;
    c.name = QStringLiteral("facturas");
    c.lock = LockType::ReadOnly;
    c.sql = QStringLiteral("SELECT factura, fecha, anulada, total FROM facturas ORDER BY factura");
    return c;
}

// Prints one text per day, the date through d/MM/yyyy (2014-08-03 gives 3/08/2014), then one text
// per invoice number of that day.
class ByDay : public tav::report::Layout {
public:
    ByDay() : Layout(QStringLiteral("ByDay")) {
        width = 6000;
        setDataMember(QStringLiteral("dias_Grouping"), {QStringLiteral("dias")});
        groupHeader(0).setHeight(300).field(QStringLiteral("txtFecha"), {0, 0, 2000, 300},
                                            QStringLiteral("fecha"), QStringLiteral("d/MM/yyyy"));
        detail().setHeight(250).field(QStringLiteral("txtFactura"), {0, 0, 1000, 250},
                                      QStringLiteral("factura"));
    }
};

// Prints one invoice number per row of facturas, in the command's order, so the texts show exactly
// which rows a render read.
class Plain : public tav::report::Layout {
public:
    Plain() : Layout(QStringLiteral("Plain")) {
        width = 6000;
        setDataMember(QStringLiteral("facturas"));
        detail().setHeight(250).field(QStringLiteral("txtFactura"), {0, 0, 1000, 250},
                                      QStringLiteral("factura"));
    }
};

// The filter a report window sets before each run: valid invoices of August 2014.
Filter august() {
    // With the starting rows this keeps 10, 11 and 12 and drops 13, dated 2014-07-31; setting
    // anulada to 1 on an invoice also drops it.
    return Filter::equals(QStringLiteral("anulada"), qlonglong(0)) &&
           Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, QDate(2014, 8, 1)) &&
           Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, QDate(2014, 8, 31));
}

} // namespace

// A report run twice shows what changed in the database between the runs, though the window sets the
// same filter on the same open recordset both times.
class RequeryTest : public QObject {
    Q_OBJECT
private:
    // Holds q.db for the whole test object; init recreates the file inside it.
    QTemporaryDir dir_;

private slots:
    void init() {
        // Removing the file first makes every test and data row start from the same four invoices,
        // not from the previous row's changes.
        QFile::remove(dir_.filePath(QStringLiteral("q.db")));
        openConnection(dir_.filePath(QStringLiteral("q.db")), OpenMode::Create);
        exec(QStringLiteral("CREATE TABLE facturas (factura INTEGER PRIMARY KEY, fecha TEXT, "
                            "anulada INTEGER NOT NULL DEFAULT 0, total REAL)"));
        // Starting rows: 10 and 11 on 2014-08-03, 12 on 2014-08-04, 13 on 2014-07-31, none voided.
        exec(QStringLiteral("INSERT INTO facturas VALUES (10, '2014-08-03', 0, 5), (11, '2014-08-03', 0, 6), "
                            "(12, '2014-08-04', 0, 7), (13, '2014-07-31', 0, 8)"));
    }
    // Closing after each test means the next init opens a fresh connection on the rebuilt file.
    void cleanup() { closeConnection(); }

    void secondRunShowsTheChange_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QStringList>("primera");
        QTest::addColumn<QStringList>("segunda");
        // Every row has the same first run: 3 August with 10 and 11, 4 August with 12; 13 falls
        // outside the filter.
        const QStringList antes{"3/08/2014", "10", "11", "4/08/2014", "12"};
        QTest::newRow("invoice billed") << "INSERT INTO facturas VALUES (14, '2014-08-04', 0, 9)" << antes
                                        << QStringList{"3/08/2014", "10", "11", "4/08/2014", "12", "14"};
        QTest::newRow("invoice voided") << "UPDATE facturas SET anulada = 1 WHERE factura = 11" << antes
                                        << QStringList{"3/08/2014", "10", "4/08/2014", "12"};
        // Deleting 12 empties 4 August, so that date's header goes too.
        QTest::newRow("last of a day deleted")
            << "DELETE FROM facturas WHERE factura = 12" << antes << QStringList{"3/08/2014", "10", "11"};
        // Moving 13 to 1 August brings it inside the filter and adds a new first day.
        QTest::newRow("moved into the range")
            << "UPDATE facturas SET fecha = '2014-08-01' WHERE factura = 13" << antes
            << QStringList{"1/08/2014", "13", "3/08/2014", "10", "11", "4/08/2014", "12"};
    }
    void secondRunShowsTheChange() {
        QFETCH(QString, cambio);
        QFETCH(QStringList, primera);
        QFETCH(QStringList, segunda);
        // rs is not opened here; the layout renders from it after the filter is set.
        Recordset rs(invoicesByDay());
        ByDay layout;
        layout.setDataSource(&rs);
        rs.setFilter(august());
        QCOMPARE(tav::report::render(layout, {}).texts(), primera);

        // The change goes straight to the table, not through rs.
        exec(cambio);
        // Setting the same filter again is the only step between the runs, so the second render
        // has to read the changed table to match segunda.
        rs.setFilter(august());
        QCOMPARE(tav::report::render(layout, {}).texts(), segunda);
        // A third run with nothing changed shows the same.
        QCOMPARE(tav::report::render(layout, {}).texts(), segunda);
    }

    // Reading again keeps the filter and the current row's place among the filtered rows.
    void requeryKeepsTheFilterAndThePlace() {
        Recordset rs(invoices());
        rs.open();
        // The filter keeps 11, 12 and 13, so moveLast lands on 13 at position 2.
        rs.setFilter(Filter::compare(QStringLiteral("factura"), Filter::Op::GreaterEqual, qlonglong(11)));
        const QString filtro = rs.filter().text();
        rs.moveLast();
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 13);
        exec(QStringLiteral("UPDATE facturas SET total = 80 WHERE factura = 13"));
        // Invoice 10 is already outside the filter, so deleting it leaves 3 filtered rows with 13
        // still at 2; 13's new total shows that its values were read again.
        exec(QStringLiteral("DELETE FROM facturas WHERE factura = 10"));
        QSignalSpy filtered(&rs, &Recordset::filtered);
        rs.requery();
        // filtered fires once when a filter is set; requeryBeforeAReadReadsNothing shows it stays
        // silent without one.
        QCOMPARE(filtered.size(), 1);
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.position(), 2);
        QCOMPARE(rs.field(QStringLiteral("total")).toDouble(), 80.0);
        QCOMPARE(rs.filter().text(), filtro);
    }

    // Unread rows stay unread; a closed recordset refuses.
    void requeryBeforeAReadReadsNothing() {
        Recordset rs(invoices());
        // Calling requery on a recordset that was never opened throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.requery());
        rs.open();
        QSignalSpy filtered(&rs, &Recordset::filtered);
        rs.requery();
        // With no filter set, requery emits no filtered signal and still holds all four invoices.
        QCOMPARE(filtered.size(), 0);
        QCOMPARE(rs.recordCount(), 4);
    }

    // The caller's row is the same after the run, though the rows were read again.
    void plainReportKeepsTheCallersRow_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QStringList>("facturas");
        QTest::newRow("new row sorts after") << "INSERT INTO facturas VALUES (15, '2014-08-09', 0, 1)"
                                             << QStringList{"10", "11", "12", "13", "15"};
        // A new row sorting after 11 (15) or before it (9) shows in the render, and rs stays on 11
        // either way, though in the second case 11's index moves from 1 to 2.
        QTest::newRow("new row sorts before") << "INSERT INTO facturas VALUES (9, '2014-08-09', 0, 1)"
                                              << QStringList{"9", "10", "11", "12", "13"};
    }
    void plainReportKeepsTheCallersRow() {
        QFETCH(QString, cambio);
        QFETCH(QStringList, facturas);
        Recordset rs(invoices());
        Plain layout;
        layout.setDataSource(&rs);
        rs.open();
        // Index 1 of 10, 11, 12, 13 is invoice 11.
        rs.setPosition(1);
        exec(cambio);
        QCOMPARE(tav::report::render(layout, {}).texts(), facturas);
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 11);
    }

    // Reading again finds the current row wherever the change put it. Gone, the nearest row after it
    // that is still there takes its place, else the nearest before it.
    void requeryKeepsTheCurrentRow_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<int>("factura"); // current after the read
        QTest::addColumn<int>("lugar");
        const QString porFactura = QStringLiteral("factura");
        QTest::newRow("row added after") << porFactura
                                         << QStringList{"INSERT INTO facturas VALUES (15, "
                                                        "'2014-08-09', 0, 1)"}
                                         << 11 << 1;
        // Invoice 9 sorts first, pushing 11 from 1 to 2.
        QTest::newRow("row added before") << porFactura
                                          << QStringList{"INSERT INTO facturas VALUES (9, "
                                                         "'2014-08-09', 0, 1)"}
                                          << 11 << 2;
        // With 10 gone, 11 moves up to 0.
        QTest::newRow("row before deleted")
            << porFactura << QStringList{"DELETE FROM facturas WHERE factura = 10"} << 11 << 0;
        // Only 11's values change, so it keeps index 1; the signal still fires once.
        QTest::newRow("current row changed")
            << porFactura << QStringList{"UPDATE facturas SET total = 99 WHERE factura = 11"} << 11 << 1;
        // Ordered by total (5, 6, 7, 8), 11 sits at 1; a total of 1 sorts it first, so it is found
        // at 0.
        QTest::newRow("current row moved by the order")
            << QStringLiteral("total") << QStringList{"UPDATE facturas SET total = 1 WHERE factura = 11"}
            << 11 << 0;
        // With 11 gone, the next row after it, 12, takes its place at index 1 of 10, 12, 13.
        QTest::newRow("current row deleted")
            << porFactura << QStringList{"DELETE FROM facturas WHERE factura = 11"} << 12 << 1;
        // Only 10 and 13 remain; 13 is the nearest row after 11 and sits at 1.
        QTest::newRow("current and next rows deleted")
            << porFactura << QStringList{"DELETE FROM facturas WHERE factura IN (11, 12)"} << 13 << 1;
        // The rows become 9, 10, 12, 13, so 12, the next after 11, is found at 2.
        QTest::newRow("current row deleted, one added before")
            << porFactura
            << QStringList{"DELETE FROM facturas WHERE factura = 11",
                           "INSERT INTO facturas VALUES (9, '2014-08-09', 0, 1)"}
            << 12 << 2;
        // Only 10 remains, and it lies before 11, so it becomes current at 0.
        QTest::newRow("current and later rows deleted")
            << porFactura << QStringList{"DELETE FROM facturas WHERE factura >= 11"} << 10 << 0;
        // Invoice 20 is the only row, so it becomes current at 0.
        QTest::newRow("every row replaced")
            << porFactura
            << QStringList{"DELETE FROM facturas", "INSERT INTO facturas VALUES (20, '2014-08-09', 0, 1)"}
            << 20 << 0;
    }
    void requeryKeepsTheCurrentRow() {
        QFETCH(QString, orden);
        QFETCH(QStringList, cambios);
        QFETCH(int, factura);
        QFETCH(int, lugar);
        Recordset rs(invoices());
        // The SQL given to open replaces the command's ORDER BY, so orden decides positions; both
        // orders put 11 at index 1 before any change.
        rs.open(QStringLiteral("SELECT factura, fecha, anulada, total FROM facturas ORDER BY ") + orden);
        rs.setPosition(1);
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 11);
        for (const QString& c : cambios)
            exec(c);
        QSignalSpy current(&rs, &Recordset::currentChanged);
        rs.requery();
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), factura);
        QCOMPARE(rs.position(), lugar);
        // currentChanged fires exactly once even when the index is unchanged, and its first
        // argument is the new position.
        QCOMPARE(current.size(), 1);
        QCOMPARE(current.first().first().toInt(), lugar);
    }

    // Without a key of one column the row is known by every column of the primary key, and without
    // a table (a join) by all its values.
    void requeryKnowsARowWithoutAKeyColumn_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("lugar");
        const QString lineas = QStringLiteral("SELECT * FROM lineas ORDER BY factura, linea");
        const QString unidas = QStringLiteral("SELECT l.factura, l.linea, f.fecha FROM lineas l "
                                              "JOIN facturas f ON f.factura = l.factura ORDER BY 1, 2");
        // Line (10, 0) sorts first, pushing (10, 2) to 2.
        QTest::newRow("primary key, row added before")
            << lineas << "INSERT INTO lineas VALUES (10, 0, 3)" << 2;
        // A precio of 10 sorts (10, 2) after (11, 1) at 7, so it is found at 2.
        QTest::newRow("primary key, current row changed and moved")
            << QStringLiteral("SELECT * FROM lineas ORDER BY precio")
            << "UPDATE lineas SET precio = 10 WHERE factura = 10 AND linea = 2" << 2;
        // The join keeps the lineas order, so the new line (10, 0) pushes (10, 2) to 2.
        QTest::newRow("join, row added before") << unidas << "INSERT INTO lineas VALUES (10, 0, 3)" << 2;
        // With (10, 1) deleted, (10, 2) comes first at 0.
        QTest::newRow("join, row before deleted")
            << unidas << "DELETE FROM lineas WHERE factura = 10 AND linea = 1" << 0;
    }
    void requeryKnowsARowWithoutAKeyColumn() {
        QFETCH(QString, sql);
        QFETCH(QString, cambio);
        QFETCH(int, lugar);
        // The table is created in every data row because init rebuilt the file without it; its key
        // spans factura and linea, so neither column alone names a row.
        exec(QStringLiteral("CREATE TABLE lineas (factura INTEGER NOT NULL, linea INTEGER NOT NULL, "
                            "precio REAL, PRIMARY KEY (factura, linea))"));
        // Rows (10, 1), (10, 2) and (11, 1) with precios 5, 6 and 7.
        exec(QStringLiteral("INSERT INTO lineas VALUES (10, 1, 5), (10, 2, 6), (11, 1, 7)"));
        Recordset rs(readOnlyCommand(QStringLiteral("lineas")));
        rs.open(sql);
        // Index 1 is line (10, 2) in every query: by factura and linea, by precio, and in the
        // join.
        rs.setPosition(1);
        exec(cambio);
        rs.requery();
        QCOMPARE(rs.position(), lugar);
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 10);
        QCOMPARE(rs.field(QStringLiteral("linea")).toInt(), 2);
    }
};

TAV_TEST(RequeryTest);
#include "tst_requery.moc"
