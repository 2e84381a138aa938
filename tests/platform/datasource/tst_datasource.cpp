/*
 * Tests where the configuration and data folders are found, how a data-source entry is written to
 * and read back from an INI file, and how databases are created and probed. init points both
 * folders into a temporary directory. cleanup sets them back to empty and deletes the config
 * folder, so every test starts with no registered entry. The probe tests require that
 * isSystemDatabase rejects each kind of file that is not this system's database, and that it never
 * changes that file on disk.
 */
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace tav::data;

class DataSourceTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The QVERIFY returns from this void helper on failure, so the write is skipped when the file
    // cannot be opened.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Gives an empty array for a missing path or a directory, so before/after comparisons also
    // hold in those cases.
    static QByteArray readBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        setConfigFolder(path(QStringLiteral("config")));
        setDefaultDataFolder(path(QStringLiteral("data")));
    }
    void cleanup() {
        closeConnection();
        // Empty strings hand the choice back to the environment or the built-in default, as
        // foldersComeFromSetterThenEnvironment shows.
        setConfigFolder(QString());
        setDefaultDataFolder(QString());
        QDir(path(QStringLiteral("config"))).removeRecursively();
    }

    void registeredEntryReadsBackWithEmptyCredentials() {
        QVERIFY(!findDataSource().has_value());
        // The entry is stored under the section named lab, and its empty user and password are
        // still written as keys.
        QVERIFY(registerDataSource({QStringLiteral("QSQLITE"), QStringLiteral("/srv/lab/lab.db"), {}, {}}));
        QCOMPARE(dataSourceFile(), path(QStringLiteral("config/lab.ini")));
        const auto lab = findDataSource();
        QVERIFY(lab.has_value());
        QCOMPARE(lab->driver, QStringLiteral("QSQLITE"));
        QCOMPARE(lab->path, QStringLiteral("/srv/lab/lab.db"));
        QVERIFY(lab->user.isEmpty());
        QVERIFY(lab->password.isEmpty());
        QVERIFY(!findDataSource(QStringLiteral("otra")).has_value());

        QFile ini(dataSourceFile());
        QVERIFY(ini.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList lines = QString::fromUtf8(ini.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Sorted so the comparison does not depend on the order in which the keys were written.
        lines.sort();
        QCOMPARE(lines, (QStringList{QStringLiteral("[lab]"), QStringLiteral("driver=QSQLITE"),
                                     QStringLiteral("password="), QStringLiteral("path=/srv/lab/lab.db"),
                                     QStringLiteral("user=")}));
    }

    void registrationReportsAnUnwritableFolder() {
        // A regular file where the folder should be makes it impossible to create config, so
        // registration must report false.
        writeFile(path(QStringLiteral("afile")), "x");
        setConfigFolder(path(QStringLiteral("afile/config")));
        QVERIFY(!registerDataSource({QStringLiteral("QSQLITE"), QStringLiteral("/x/lab.db"), {}, {}}));
    }

    // The precedence is: setter first, then TAV_CONFIG_DIR or TAV_DATA_DIR, then the built-in
    // folder whose path ends in /tavirelmon.
    void foldersComeFromSetterThenEnvironment() {
        setConfigFolder(QString());
        setDefaultDataFolder(QString());
        qputenv("TAV_CONFIG_DIR", path(QStringLiteral("envconfig")).toUtf8());
        qputenv("TAV_DATA_DIR", path(QStringLiteral("envdata")).toUtf8());
        QCOMPARE(configFolder(), path(QStringLiteral("envconfig")));
        QCOMPARE(defaultDataFolder(), path(QStringLiteral("envdata")));
        setConfigFolder(path(QStringLiteral("set")));
        QCOMPARE(configFolder(), path(QStringLiteral("set")));
        // Removed before the last checks so the built-in fallback can be seen, and so later tests
        // are not affected.
        qunsetenv("TAV_CONFIG_DIR");
        qunsetenv("TAV_DATA_DIR");
        setConfigFolder(QString());
        QVERIFY(configFolder().endsWith(QStringLiteral("/tavirelmon")));
        QVERIFY(!defaultDataFolder().isEmpty());
    }

    void createdDatabaseHoldsTheSchema() {
        const QString db = path(QStringLiteral("new.db"));
        // createDatabase refuses an existing file, so any earlier copy is removed first.
        QFile::remove(db);
        createDatabase(db);
        QCOMPARE(connectedPath(), db);
        QVERIFY(database().tables().contains(QStringLiteral("schema_version")));
        QVERIFY(!Transaction::active());
        closeConnection();
        QVERIFY(isSystemDatabase(db));
        // Closing must also drop the Qt connection name, leaving no registered connections.
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void createRefusesAnExistingFile() {
        const QString db = path(QStringLiteral("taken.db"));
        writeFile(db, "keep");
        QVERIFY_THROWS_EXCEPTION(DbError, createDatabase(db));
        // The refusal must leave the file's bytes unchanged and no connection open.
        QCOMPARE(readBytes(db), QByteArray("keep"));
        QVERIFY(!isConnected());
    }

    void onlyThisSystemsDatabaseIsAccepted_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("directory") << "directory";
        QTest::newRow("other database") << "foreign";
    }
    // Each row puts a different kind of non-system file at probe-<kind>.db; foreign is a valid
    // SQLite database holding only its own table otra.
    void onlyThisSystemsDatabaseIsAccepted() {
        QFETCH(QString, kind);
        const QString db = path(QStringLiteral("probe-") + kind + QStringLiteral(".db"));
        if (kind == QLatin1String("empty"))
            writeFile(db, QByteArray());
        else if (kind == QLatin1String("garbage"))
            writeFile(db, QByteArray(4096, 'x'));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkpath(db));
        else if (kind == QLatin1String("foreign")) {
            openConnection(db, OpenMode::Create);
            exec(QStringLiteral("CREATE TABLE otra (x INTEGER)"));
            closeConnection();
        }
        // Read before probing, so the test can show that isSystemDatabase wrote nothing to the
        // file.
        const QByteArray before = readBytes(db);
        QVERIFY(!isSystemDatabase(db));
        // Probing a missing path must not create it.
        QCOMPARE(QFileInfo::exists(db), kind != QLatin1String("missing"));
        QCOMPARE(readBytes(db), before);
    }
};

TAV_TEST(DataSourceTest);
#include "tst_datasource.moc"
