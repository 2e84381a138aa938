#include "platform/data/databasefiles.h"
#include "platform/data/datasource.h"
#include "support/otroproceso.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tav::data;

// The database's files while the connection is open on them: read by SQLite alone, whatever the
// program asks about them.
class DatabaseFilesTest : public QObject {
    Q_OBJECT
private slots:
    // The start's checks asked again of the open database read nothing beside SQLite.
    void theChecksOfTheOpenDatabaseLeaveItToSqlite() {
        tavtest::TestDb db;
        const int candados = tavtest::candadosPropios();
        QVERIFY(candados > 0);
        QCOMPARE(inspectDatabase(db.databasePath()), DatabaseState::Usable);
        QVERIFY(isSystemDatabase(db.databasePath()));
        QVERIFY(!isSystemDatabase(db.databasePath() + QStringLiteral("-wal")));
        QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
    }

    void theFilesOfTheDatabaseAreToldByNameAndIdentity() {
        tavtest::TestDb db;
        const QString base = db.databasePath();
        for (const char* sufijo : {"", "-wal", "-shm", "-journal"})
            QVERIFY2(isDatabaseFile(base + QLatin1String(sufijo)), sufijo);
        QVERIFY(isDatabaseFile(db.dataFolder() + QStringLiteral("/./") + QDir(base).dirName()));
        const QString enlace = QDir(db.dataFolder()).filePath(QStringLiteral("logo.jpg"));
        QVERIFY(QFile::link(base + QStringLiteral("-wal"), enlace));
        QVERIFY(isDatabaseFile(enlace));
        QVERIFY(!isDatabaseFile(QDir(db.dataFolder()).filePath(QStringLiteral("lab.db.pdf"))));
        QVERIFY(!isDatabaseFile(QString()));
    }
};

TAV_TEST(DatabaseFilesTest);
#include "tst_archivosbase.moc"
