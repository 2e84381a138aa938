/*
 * Exercises the database layer's nested transactions, error reporting, open modes and LIKE
 * escaping against one SQLite file in a temporary folder. Before every test, init opens or creates
 * t.db and rebuilds table t, and cleanup closes the connection, so each test starts with an empty
 * t. The transaction tests expect scoped behaviour: leaving a Transaction's scope without commit()
 * discards its work, and Transaction::active() reports whether any transaction is still open.
 */
#include "platform/data/db.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tav::data;

class TransactionTest : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so every test reopens the same t.db file.
    QTemporaryDir dir_;

    qint64 count() { return scalar(QStringLiteral("SELECT count(*) FROM t")).toLongLong(); }

private slots:
    void init() {
        openConnection(dir_.filePath(QStringLiteral("t.db")), OpenMode::Create);
        // The file outlives each test, so rows a test leaves in t are removed by dropping the
        // table.
        exec(QStringLiteral("DROP TABLE IF EXISTS t"));
        exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    }
    void cleanup() { closeConnection(); }

    void nestedRollbackKeepsOuterRows() {
        {
            Transaction outer;
            exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
            {
                Transaction inner;
                exec(QStringLiteral("INSERT INTO t VALUES (?)"), {2});
            }
            // Only the inner scope was rolled back, so value 2 is gone while the outer transaction
            // stays open and keeps value 1.
            QVERIFY(Transaction::active());
            exec(QStringLiteral("INSERT INTO t VALUES (?)"), {3});
            outer.commit();
        }
        QVERIFY(!Transaction::active());
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(v) FROM t")).toString(), QStringLiteral("1,3"));
    }

    // The inner commit is expected to write nothing: the outer transaction ends without commit()
    // and takes the inner row with it, leaving 0 rows.
    void outerRollbackDropsCommittedInner() {
        {
            Transaction outer;
            {
                Transaction inner;
                exec(QStringLiteral("INSERT INTO t VALUES (?)"), {2});
                inner.commit();
            }
        }
        QCOMPARE(count(), 0);
    }

    void failedStatementThrowsWithDriverText() {
        QVERIFY_THROWS_EXCEPTION(DbError, exec(QStringLiteral("INSERT INTO nosuch VALUES (1)")));
        // The statement runs again so the caught DbError's text can be checked to name the missing
        // table.
        try {
            exec(QStringLiteral("INSERT INTO nosuch VALUES (1)"));
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("nosuch")), qPrintable(e.text()));
        }
    }

    // ExistingOnly must neither create a missing file nor accept a 4096-byte file that is not a
    // database, and no connection may be left open after either refusal.
    void existingOnlyRefusesMissingAndForeignFiles() {
        closeConnection();
        QVERIFY_THROWS_EXCEPTION(
            DbError, openConnection(dir_.filePath(QStringLiteral("missing.db")), OpenMode::ExistingOnly));
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("missing.db"))));
        QFile junk(dir_.filePath(QStringLiteral("junk.db")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        QVERIFY_THROWS_EXCEPTION(DbError, openConnection(junk.fileName(), OpenMode::ExistingOnly));
        QVERIFY(!isConnected());
    }

    void likeEscapeKeepsTypedTextLiteral() {
        exec(QStringLiteral("CREATE TABLE n (s TEXT)"));
        // Each wildcard value has a twin that only the wildcard would match, so the test can tell
        // an escaped wildcard from an unescaped one.
        for (const char* s : {"50%", "50x", "a_b", "axb", "o'neil"})
            exec(QStringLiteral("INSERT INTO n VALUES (?)"), {QString::fromLatin1(s)});
        auto matches = [](const QString& typed) {
            return scalar(QStringLiteral("SELECT count(*) FROM n WHERE s LIKE ? ESCAPE '\\'"),
                          {likeEscape(typed) + QLatin1Char('%')})
                .toInt();
        };
        // likeEscape("50%") + "%" matches only "50%"; if % were left unescaped, the pattern "50%%"
        // would also match "50x" and give 2.
        QCOMPARE(matches(QStringLiteral("50%")), 1);
        QCOMPARE(matches(QStringLiteral("a_")), 1);
        // The quote reaches SQLite as a bound value, so it must match as a plain character.
        QCOMPARE(matches(QStringLiteral("o'")), 1);
    }
};

TAV_TEST(TransactionTest);
#include "tst_transaction.moc"
