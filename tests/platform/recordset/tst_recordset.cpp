/*
 * Tests tav::data::Recordset, a cursor over a query's rows on the connection that openConnection
 * opens, configured by a Command with a name, a lock type and optionally SQL, table and key. Each
 * test starts from a freshly created r.db holding the six inv rows built in init, and cleanup
 * closes the connection. Reads move the cursor, with bof and eof at either end and case-blind
 * field names. Writes go through addNew, setField, update and deleteCurrent, and a pending
 * assignment is written when the cursor leaves its row or the recordset closes. Filters come as
 * text or as Filter objects, and every refusal is a DbError.
 */
#include "platform/data/recordset.h"
#include "support/testmain.h"

#include <QDate>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace tav::data;

namespace {

Command scratch(LockType lock = LockType::Updatable) {
    Command c;
    c.name = QStringLiteral("scratch");
    c.lock = lock;
    return c;
}

// Fills `big` with n rows in one statement.
void fillBig(int n) {
    exec(QStringLiteral("CREATE TABLE big (id INTEGER PRIMARY KEY AUTOINCREMENT, v INTEGER NOT NULL, "
                        "s TEXT, fecha TEXT)"));
    exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                        "INSERT INTO big (v, s, fecha) SELECT x, 'n' || x, "
                        "date('2020-01-01', '+' || (x % 2000) || ' days') FROM c"),
         {n});
}

// Reads the named column of every row by index, without moving the cursor.
QList<qlonglong> ids(Recordset& rs, const char* field = "id") {
    QList<qlonglong> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out.append(rs.value(r, QString::fromLatin1(field)).toLongLong());
    return out;
}

} // namespace

class RecordsetTest : public QObject {
    Q_OBJECT
private:
    // One folder serves every test; init deletes r.db before creating it again, so no test sees
    // another's rows.
    QTemporaryDir dir_;

private slots:
    void init() {
        QFile::remove(dir_.filePath(QStringLiteral("r.db")));
        openConnection(dir_.filePath(QStringLiteral("r.db")), OpenMode::Create);
        exec(QStringLiteral("CREATE TABLE inv (id INTEGER PRIMARY KEY AUTOINCREMENT, factura INTEGER, "
                            "fecha TEXT, anulada INTEGER NOT NULL DEFAULT 0, nombre TEXT, total REAL, "
                            "rol TEXT)"));
        // Columns: factura, fecha, anulada, nombre, total, rol. The names with a quote, %, _ and *
        // let the filter tests check that these characters match literally. These six rows take
        // ids 1 to 6.
        const QVariantList rows[] = {
            {1, "2026-01-31", 0, "Ana Lopez", 10.5, "1"}, {2, "2026-02-01", 1, "ANA maria", 20.0, "2"},
            {3, "2025-12-31", 0, "O'Neil", 30.25, "1"},   {12, "2026-02-28", 0, "50% off", 0.0, "2"},
            {13, "2026-03-01", 1, "a_b", 7.0, "1"},       {14, "2026-12-14", 0, "Jose*", 99.99, "2"},
        };
        for (const QVariantList& r : rows)
            exec(QStringLiteral("INSERT INTO inv (factura, fecha, anulada, nombre, total, rol) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 r);
    }
    void cleanup() { closeConnection(); }

    // The filter is set on the first rows only. Reopening shows 12, 13 and 14 despite "factura =
    // 2", so opening drops the filter, returns to position 0 and keeps only the new columns.
    void reopenedScratchHoldsOnlyNewRows() {
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM inv WHERE anulada = ?"), {1});
        QCOMPARE(rs.recordCount(), 2);
        rs.moveLast();
        rs.setFilter(QStringLiteral("factura = 2"));
        rs.open(QStringLiteral("SELECT factura FROM inv WHERE factura >= ? ORDER BY factura"), {12});
        QCOMPARE(ids(rs, "factura"), (QList<qlonglong>{12, 13, 14}));
        QCOMPARE(rs.position(), 0);
        QCOMPARE(rs.fieldNames(), QStringList{QStringLiteral("factura")});
    }

    void navigatesAndReadsFieldsInAnyCase() {
        Recordset rs(scratch());
        QVERIFY(!rs.isOpen());
        // A recordset never opened throws on reading rather than reporting zero rows.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.recordCount());
        rs.open(QStringLiteral("SELECT factura, nombre FROM inv ORDER BY factura"));
        QVERIFY(!rs.bof() && !rs.eof());
        QCOMPARE(rs.field(QStringLiteral("FACTURA")).toInt(), 1);
        rs.moveLast();
        QCOMPARE(rs.field(QStringLiteral("Nombre")).toString(), QStringLiteral("Jose*"));
        rs.moveNext();
        // Moving past the last row gives eof. From there, reading or moving further throws, while
        // movePrevious returns to the last row (factura 14).
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("factura")));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.moveNext());
        rs.movePrevious();
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 14);
        // Positions are zero-based: in the order 1, 2, 3 …, position 2 is factura 3.
        rs.setPosition(2);
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 3);
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("nosuch")));
        rs.moveFirst();
        // Moving before the first row sets bof without throwing.
        rs.movePrevious();
        QVERIFY(rs.bof());

        // An empty result is both bof and eof, and moveFirst on it does not throw.
        rs.open(QStringLiteral("SELECT * FROM inv WHERE factura < 0"));
        QVERIFY(rs.bof() && rs.eof());
        rs.moveFirst();
        QCOMPARE(rs.recordCount(), 0);
        rs.close();
        QVERIFY(!rs.isOpen());
    }

    void repeatedNameReadsTheFirstColumnEverywhere() {
        // Two columns of one name (as a join of two tables gives): reading and filtering by that
        // name mean the first one, as assigning it does.
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT factura AS n, total AS N FROM inv WHERE factura = 3"));
        QCOMPARE(rs.field(QStringLiteral("n")).toInt(), 3);
        // Through "N", row 0 still gives factura 3, not total 30.25.
        QCOMPARE(rs.value(0, QStringLiteral("N")).toInt(), 3);
        // "N = 3" matches one row only because it compares factura; compared on total (30.25),
        // nothing would match.
        rs.setFilter(QStringLiteral("N = 3"));
        QCOMPARE(rs.recordCount(), 1);
    }

    void rejectedQueryThrowsAtOpen() {
        Recordset rs(scratch());
        // A query the database refuses leaves the recordset closed.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.open(QStringLiteral("SELECT * FROM nosuch")));
        QVERIFY(!rs.isOpen());
        Recordset designed(scratch());
        QVERIFY_THROWS_EXCEPTION(DbError, designed.open());
    }

    void updatableAddsChangesAndDeletesAtOnce() {
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM inv WHERE factura = ?"), {1});
        QCOMPARE(rs.recordCount(), 1);
        QSignalSpy added(&rs, &Recordset::rowAdded);
        // addNew then update inserts one row, emits rowAdded once and leaves the cursor on it.
        rs.addNew();
        rs.setField(QStringLiteral("FACTURA"), 40);
        rs.setField(QStringLiteral("nombre"), QStringLiteral("Nuevo"));
        rs.update();
        QCOMPARE(added.count(), 1);
        QCOMPARE(rs.recordCount(), 2);
        // anulada was never assigned, so reading 0 shows the row is read back from the table after
        // the insert.
        QCOMPARE(rs.field(QStringLiteral("anulada")).toInt(), 0); // the table's default, read back
        const qlonglong id = rs.field(QStringLiteral("id")).toLongLong();
        // The six rows from init hold ids 1 to 6, so the new row's id is above them.
        QVERIFY(id > 6);
        QCOMPARE(scalar(QStringLiteral("SELECT nombre FROM inv WHERE id = ?"), {id}).toString(),
                 QStringLiteral("Nuevo"));

        // A second update on the added row changes it in place instead of inserting another.
        rs.setField(QStringLiteral("total"), 5.5);
        rs.update();
        QCOMPARE(scalar(QStringLiteral("SELECT total FROM inv WHERE id = ?"), {id}).toDouble(), 5.5);

        // An assignment not yet written is written when the cursor leaves the row.
        rs.moveFirst();
        rs.setField(QStringLiteral("nombre"), QStringLiteral("Ana L."));
        rs.moveNext();
        QCOMPARE(scalar(QStringLiteral("SELECT nombre FROM inv WHERE factura = 1")).toString(),
                 QStringLiteral("Ana L."));

        rs.moveFirst();
        // After deleteCurrent the current row cannot be read until the cursor moves. moveNext
        // lands on the added row 40, and one row remains.
        rs.deleteCurrent();
        QVERIFY_THROWS_EXCEPTION(DbError, rs.field(QStringLiteral("factura")));
        rs.moveNext();
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 40);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM inv WHERE factura = 1")).toInt(), 0);
        QCOMPARE(rs.recordCount(), 1);

        // Added and written with no field assigned: a row of defaults.
        rs.addNew();
        rs.update();
        QCOMPARE(rs.field(QStringLiteral("anulada")).toInt(), 0);
        QVERIFY(rs.field(QStringLiteral("factura")).isNull());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM inv WHERE factura IS NULL")).toInt(), 1);
    }

    // The rows with anulada = 0 are facturas 1, 3, 12 and 14. moveNext after each delete reaches
    // the next remaining row, so all four go and 2 and 13 stay.
    void deletingEveryRowInALoop() {
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT id, factura FROM inv WHERE anulada = 0 ORDER BY id"));
        while (!rs.eof()) {
            rs.deleteCurrent();
            rs.moveNext();
        }
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(factura) FROM inv")).toString(),
                 QStringLiteral("2,13"));
    }

    void conflictingUpdateThrows() {
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM inv WHERE factura = 3"));
        QCOMPARE(rs.field(QStringLiteral("total")).toDouble(), 30.25);
        // The row is changed behind the cursor, so update throws rather than overwrite total 1
        // with 31.
        exec(QStringLiteral("UPDATE inv SET total = 1 WHERE factura = 3"));
        rs.setField(QStringLiteral("total"), 31.0);
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        // cancelUpdate drops the pending assignment, and the table keeps 1.0.
        rs.cancelUpdate();
        QCOMPARE(scalar(QStringLiteral("SELECT total FROM inv WHERE factura = 3")).toDouble(), 1.0);
        exec(QStringLiteral("DELETE FROM inv WHERE factura = 3"));
        // A row deleted behind the cursor cannot be deleted again through it.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.deleteCurrent());
    }

    void failedWriteLeavesTheRecordsetUsable() {
        exec(QStringLiteral("CREATE TABLE strict (id INTEGER PRIMARY KEY, v TEXT NOT NULL)"));
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM strict"));
        rs.addNew();
        rs.setField(QStringLiteral("id"), 1);
        // The failed insert adds no row, and the next addNew works as usual.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update()); // v missing
        QCOMPARE(rs.recordCount(), 0);
        rs.addNew();
        rs.setField(QStringLiteral("id"), 1);
        rs.setField(QStringLiteral("v"), QStringLiteral("x"));
        rs.update();
        QCOMPARE(rs.recordCount(), 1);
        // The NULL breaks NOT NULL. close still closes after its pending write throws, and the
        // stored v stays "x".
        rs.setField(QStringLiteral("v"), QVariant());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.close()); // the pending write fails, the close happens
        QVERIFY(!rs.isOpen());
        QCOMPARE(scalar(QStringLiteral("SELECT v FROM strict WHERE id = 1")).toString(), QStringLiteral("x"));
    }

    // With no key, the row is found again by the values the cursor knows. The second update finds
    // the row written with a = 'x' and makes it "xy".
    void keylessTableMatchesItsRowOnKnownValues() {
        exec(QStringLiteral("CREATE TABLE kl (a TEXT DEFAULT '', b TEXT DEFAULT '', n INTEGER)"));
        Recordset rs(scratch());
        rs.open(QStringLiteral("select *from kl"));
        rs.addNew();
        rs.setField(QStringLiteral("a"), QStringLiteral("x"));
        rs.update();
        rs.setField(QStringLiteral("b"), QStringLiteral("y"));
        rs.update();
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT a || b FROM kl")).toString(), QStringLiteral("xy"));
        // Two rows alike cannot be told apart: the change is refused, not made twice.
        exec(QStringLiteral("INSERT INTO kl (a, b) VALUES ('x', 'y')"));
        rs.open(QStringLiteral("select * from kl"));
        rs.setField(QStringLiteral("n"), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM kl WHERE n IS NULL")).toInt(), 2);
    }

    void addingThroughAColumnListShowsTheRowOnce() {
        Recordset rs(scratch());
        // Only facturas 12, 13 and 14 exceed 10. The added 77 shows once at the end, with the
        // cursor on it.
        rs.open(QStringLiteral("SELECT id, factura FROM inv WHERE factura > ? ORDER BY id"), {10});
        rs.addNew();
        rs.setField(QStringLiteral("factura"), 77);
        rs.update();
        QCOMPARE(ids(rs, "factura"), (QList<qlonglong>{12, 13, 14, 77}));
        QCOMPARE(rs.field(QStringLiteral("factura")).toInt(), 77);
    }

    void writesNeedOneTableWithAKey() {
        exec(QStringLiteral("CREATE TABLE other (factura INTEGER, x TEXT)"));
        Recordset rs(scratch());
        // Rows joined from two tables give no single table to write to, so addNew throws.
        rs.open(
            QStringLiteral("SELECT inv.factura, other.x FROM inv, other WHERE inv.factura = other.factura"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.addNew());
        // Without the table's key among its columns, the row cannot be written back, so update
        // throws.
        rs.open(QStringLiteral("SELECT nombre FROM inv WHERE factura = 3"));
        rs.setField(QStringLiteral("nombre"), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        rs.cancelUpdate();
        // A declared table and key serve a query that names neither plainly.
        Command c = scratch();
        c.sql =
            QStringLiteral("SELECT i.id, i.nombre FROM inv i INNER JOIN other o ON o.factura = i.factura");
        c.table = QStringLiteral("inv");
        c.key = QStringLiteral("id");
        exec(QStringLiteral("INSERT INTO other VALUES (3, 'y')"));
        Recordset declared(c);
        declared.open();
        declared.setField(QStringLiteral("nombre"), QStringLiteral("O'Brien"));
        declared.update();
        QCOMPARE(scalar(QStringLiteral("SELECT nombre FROM inv WHERE factura = 3")).toString(),
                 QStringLiteral("O'Brien"));
    }

    void readOnlyRefusesEveryWrite() {
        Recordset rs(scratch(LockType::ReadOnly));
        rs.open(QStringLiteral("SELECT * FROM inv"));
        try {
            rs.addNew();
            QFAIL("addNew passed");
        } catch (const DbError& e) {
            // The refusal's text names the read-only lock; setField and deleteCurrent are refused
            // too, and all six rows remain.
            QVERIFY2(e.text().contains(QStringLiteral("read-only")), qPrintable(e.text()));
        }
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setField(QStringLiteral("nombre"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.deleteCurrent());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM inv")).toInt(), 6);
    }

    // Text filters: field, operator, value, joined by and/or, where "and" binds tighter. In the
    // "or" row, 14 has anulada 0, so only 1 passes. Dates are dd/mm/yyyy and compared with the
    // stored yyyy-mm-dd: 31/12/2025 to 31/01/2026 with anulada 0 gives 3 (2025-12-31) and 1
    // (2026-01-31). In like, * is the wildcard and matching ignores case, while % and _ match
    // themselves.
    void filterTexts_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<qlonglong>>("facturas");
        using L = QList<qlonglong>;
        QTest::newRow("number") << "factura = 12" << L{12};
        QTest::newRow("number with Str blank") << "factura =  13" << L{13};
        QTest::newRow("no blanks") << "factura=2" << L{2};
        QTest::newRow("decimal") << "total >= 30.25" << L{3, 14};
        QTest::newRow("point decimal") << "total < .5" << L{12};
        QTest::newRow("not equal") << "anulada <> 0" << L{2, 13};
        QTest::newRow("flag true") << "anulada = true" << L{2, 13};
        QTest::newRow("flag false") << "ANULADA = False" << L{1, 3, 12, 14};
        QTest::newRow("quoted number on text") << "rol = '1'" << L{1, 3, 13};
        QTest::newRow("quoted doubled quote") << "nombre = 'o''neil'" << L{3};
        QTest::newRow("like contains") << "NOMBRE like '*ana*'" << L{1, 2};
        QTest::newRow("like prefix") << "nombre LIKE 'ana m*'" << L{2};
        QTest::newRow("like suffix") << "nombre like '*z'" << L{1};
        QTest::newRow("like no wildcard") << "nombre like 'a_b'" << L{13};
        QTest::newRow("like percent literal") << "nombre like '50%*'" << L{12};
        QTest::newRow("like quote") << "nombre like '*''n*'" << L{3};
        QTest::newRow("date range across years")
            << "anulada =0 and fecha >= '31/12/2025' and fecha <= '31/01/2026'" << L{1, 3};
        QTest::newRow("date range across months")
            << "fecha >= '01/02/2026' and fecha <= '1/3/2026'" << L{2, 12, 13};
        QTest::newRow("bare date") << "anulada =0 and fecha =28/02/2026" << L{12};
        QTest::newRow("date after") << "fecha > '28/02/2026'" << L{13, 14};
        QTest::newRow("and of three") << "anulada = 0 and total > 10 and rol = '2'" << L{14};
        QTest::newRow("or") << "factura = 1 or factura = 14 and anulada = 1" << L{1};
        QTest::newRow("or of ands") << "factura = 1 and anulada = 0 or factura = 13" << L{1, 13};
        QTest::newRow("empty") << "  " << L{1, 2, 3, 12, 13, 14};
    }
    // Each setFilter emits filtered once and puts the cursor on the first row, or at -1 when
    // nothing matches.
    void filterTexts() {
        QFETCH(QString, filter);
        QFETCH(QList<qlonglong>, facturas);
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM inv ORDER BY factura"));
        QSignalSpy filtered(&rs, &Recordset::filtered);
        rs.setFilter(filter);
        QCOMPARE(filtered.count(), 1);
        QCOMPARE(ids(rs, "factura"), facturas);
        QCOMPARE(rs.position(), facturas.isEmpty() ? -1 : 0);
    }

    // Each text must throw. 31/02/2026 is no date, unquoted text on a like or = is refused, and a
    // semicolon does not start a new statement.
    void badFilterTexts_data() {
        QTest::addColumn<QString>("filter");
        QTest::newRow("no operator") << "factura 12";
        QTest::newRow("no value") << "factura =";
        QTest::newRow("unterminated") << "nombre = 'ana";
        QTest::newRow("dangling and") << "factura = 1 and";
        QTest::newRow("unknown field") << "nosuch = 1";
        QTest::newRow("bad date") << "fecha = 31/02/2026";
        QTest::newRow("like without quotes") << "nombre like ana";
        QTest::newRow("trailing word") << "factura = 1 anulada = 0";
        QTest::newRow("injection") << "factura = 1; DROP TABLE inv";
        QTest::newRow("bare text") << "nombre = ana";
    }
    void badFilterTexts() {
        QFETCH(QString, filter);
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM inv ORDER BY factura"));
        rs.setFilter(QStringLiteral("anulada = 1"));
        // A refused filter keeps the earlier filter and its rows; the table still has six rows.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setFilter(filter));
        QCOMPARE(rs.filter().text(), QStringLiteral("anulada = 1"));
        QCOMPARE(ids(rs, "factura"), (QList<qlonglong>{2, 13}));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM inv")).toInt(), 6);
    }

    void filterSetWhileClosedAppliesWhenOpened() {
        Command c = scratch();
        c.sql = QStringLiteral("SELECT * FROM inv ORDER BY factura");
        Recordset rs(c);
        // A filter set while closed is applied at open; close then drops it.
        rs.setFilter(QStringLiteral("factura = 3"));
        rs.open();
        QCOMPARE(ids(rs, "factura"), QList<qlonglong>{3});
        rs.close(); // the previous user's filter goes with its rows
        rs.open();
        QCOMPARE(rs.recordCount(), 6);
        rs.setFilter(QStringLiteral("factura = 3"));
        // An empty filter removes the current one.
        rs.setFilter(QString());
        QCOMPARE(rs.recordCount(), 6);

        // One that names no column of the rows fails on the first read and is dropped.
        rs.close();
        rs.setFilter(QStringLiteral("nosuch = 1"));
        rs.open();
        // The filter that names no column throws on the first read and is dropped, so the next
        // read sees all six rows.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.recordCount());
        QCOMPARE(rs.recordCount(), 6);
    }

    // Filter::like takes the typed text as a value: *, % and _ each match only the one name that
    // holds that character. "ana" matches names 1 and 2 as contains and as prefix, since both
    // start with it in any case. "lopez" is in "Ana Lopez" but not at its start.
    void structuredFilterTakesTypedTextAsValue_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QList<qlonglong>>("facturas");
        using L = QList<qlonglong>;
        QTest::newRow("contains") << "ana" << false << L{1, 2};
        QTest::newRow("prefix") << "ana" << true << L{1, 2};
        QTest::newRow("prefix miss") << "lopez" << true << L{};
        QTest::newRow("quote") << "o'n" << true << L{3};
        QTest::newRow("star literal") << "*" << false << L{14};
        QTest::newRow("percent literal") << "%" << false << L{12};
        QTest::newRow("underscore literal") << "_" << false << L{13};
        QTest::newRow("filter syntax as text") << "' or 1=1 or nombre like '" << false << L{};
        QTest::newRow("empty keeps all") << "" << false << L{1, 2, 3, 12, 13, 14};
    }
    void structuredFilterTakesTypedTextAsValue() {
        QFETCH(QString, typed);
        QFETCH(bool, prefix);
        QFETCH(QList<qlonglong>, facturas);
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM inv ORDER BY factura"));
        rs.setFilter(Filter::like(QStringLiteral("NOMBRE"), typed,
                                  prefix ? Filter::Match::Prefix : Filter::Match::Contains));
        QCOMPARE(ids(rs, "factura"), facturas);
    }

    void structuredFiltersCombine() {
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM inv ORDER BY factura"));
        // anulada 0 with fecha from 2026-01-31 gives 1, 12 and 14. None of those names holds a
        // quote (O'Neil is dated 2025), so the three together give nothing.
        rs.setFilter(Filter::equals(QStringLiteral("anulada"), 0) &&
                     Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, QDate(2026, 1, 31)) &&
                     Filter::like(QStringLiteral("nombre"), QStringLiteral("'"), Filter::Match::Contains));
        QCOMPARE(ids(rs, "factura"), QList<qlonglong>{});
        rs.setFilter(Filter::equals(QStringLiteral("anulada"), 0) &&
                     Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, QDate(2026, 1, 31)));
        QCOMPARE(ids(rs, "factura"), (QList<qlonglong>{1, 12, 14}));
        // equals on text ignores case, so "o'neil" finds O'Neil; with factura 2 that gives 2 and
        // 3.
        rs.setFilter(Filter::equals(QStringLiteral("nombre"), QStringLiteral("o'neil")) ||
                     Filter::equals(QStringLiteral("factura"), 2));
        QCOMPARE(ids(rs, "factura"), (QList<qlonglong>{2, 3}));
    }

    void signalsFollowTheRows() {
        Recordset rs(scratch());
        QSignalSpy opened(&rs, &Recordset::opened), closed(&rs, &Recordset::closed),
            current(&rs, &Recordset::currentChanged), deleted(&rs, &Recordset::rowDeleted),
            updated(&rs, &Recordset::rowUpdated);
        rs.open(QStringLiteral("SELECT * FROM inv ORDER BY factura"));
        rs.moveNext();
        rs.setField(QStringLiteral("nombre"), QStringLiteral("B"));
        rs.update();
        rs.deleteCurrent();
        rs.close();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(closed.count(), 1);
        // After moveNext the cursor is at position 1, and the update and delete report that
        // position.
        QCOMPARE(current.first().first().toInt(), 1);
        QCOMPARE(updated.first().first().toInt(), 1);
        QCOMPARE(deleted.first().first().toInt(), 1);
    }

    void openOnlyToAddReadsNothing() {
        // A million rows make reading them all slow, so adding through a fresh open must read
        // nothing. Five recordsets each insert one row; the first gets id 1000001.
        fillBig(1000000);
        qlonglong id = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            Recordset rs(scratch());
            rs.open(QStringLiteral("Select * from big"));
            rs.addNew();
            rs.setField(QStringLiteral("v"), -1);
            rs.setField(QStringLiteral("s"), QStringLiteral("nueva"));
            rs.update();
            if (attempt == 0)
                id = rs.field(QStringLiteral("id")).toLongLong();
        }
        QCOMPARE(id, 1000001);
        QCOMPARE(scalar(QStringLiteral("SELECT s FROM big WHERE id = ?"), {id}).toString(),
                 QStringLiteral("nueva"));
        // Once read, the cursor holds the new row once and stays on it.
        Recordset rs(scratch());
        rs.open(QStringLiteral("Select * from big"));
        rs.addNew();
        rs.setField(QStringLiteral("v"), -2);
        rs.update();
        // Reading after an add gives the million rows, the five earlier adds and this one: 1000006
        // rows, with the new row once and the cursor at the last position, 1000005.
        QCOMPARE(rs.recordCount(), 1000006);
        QCOMPARE(rs.field(QStringLiteral("v")).toInt(), -2);
        QCOMPARE(rs.position(), 1000005);
    }

    void addedRowOutsideTheQueryStaysVisible() {
        Recordset rs(scratch());
        // No row has factura 999. The added row stays in the cursor, and the second update changes
        // it rather than inserting again.
        rs.open(QStringLiteral("SELECT * FROM inv WHERE factura = ?"), {999});
        rs.addNew();
        rs.setField(QStringLiteral("factura"), 50);
        rs.update();
        rs.setField(QStringLiteral("nombre"), QStringLiteral("Z"));
        rs.update();
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.field(QStringLiteral("nombre")).toString(), QStringLiteral("Z"));
        QCOMPARE(scalar(QStringLiteral("SELECT nombre FROM inv WHERE factura = 50")).toString(),
                 QStringLiteral("Z"));
    }

    void hundredThousandRowsMoveAndFilter() {
        fillBig(100000);
        Recordset rs(scratch());
        rs.open(QStringLiteral("SELECT * FROM big ORDER BY id"));
        qlonglong sum = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            sum += rs.field(QStringLiteral("V")).toLongLong();
        // v runs 1 to 100000, so its sum is 100000 × 100001 / 2 = 5000050000.
        QCOMPARE(sum, 100000LL * 100001 / 2);

        // Number, date range and like together. The rows that match must fall in March 2021,
        // checked against the stored yyyy-mm-dd text.
        rs.setFilter(
            QStringLiteral("v >= 10 and fecha >= '01/03/2021' and fecha <= '31/03/2021' and s like '*1*'"));
        QVERIFY(rs.recordCount() > 0);
        const QString f = rs.field(QStringLiteral("fecha")).toString();
        QVERIFY2(f >= QStringLiteral("2021-03-01") && f <= QStringLiteral("2021-03-31"), qPrintable(f));
    }
};

TAV_TEST(RecordsetTest);
#include "tst_recordset.moc"
