/*
 * Tests abrirbasedatos, the start-up routine that finds or registers the `lab` data source, then
 * creates, upgrades or opens its SQLite database, or stops with one critical dialog that names the
 * file or folder at fault. Every test runs under one temporary root: init empties the config and
 * data folders, points the program at them and installs a fresh ScriptedDialogs that records each
 * message. cleanup waits for the background page check, closes the connection and clears the
 * folders and the file-system probe. Refusal tests compare file bytes and folder listings before
 * and after, to show nothing was written.
 */
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/filesystem.h"
#include "platform/data/tempcopies.h"
#include "platform/dialogs/dialogs.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/sesion.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace tav::data;
namespace dialogs = tav::dialogs;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing, unreadable or
// empty file all compare equal here; tests that must tell them apart check existence separately.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates or truncates the file; no error is reported when it cannot be opened, so callers rely on
// later assertions to notice a write that did not happen.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Sets or clears the immutable flag, which refuses writes even to a user who ignores permissions.
bool setImmutable(const QString& path, bool on) {
    // A read-only descriptor is enough for the flag ioctls; a negative result means the path could
    // not be opened and nothing is changed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    // The current flags are read first so that only the immutable bit changes: other bits survive
    // the OR when setting and the AND with the inverted bit when clearing.
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Setting the flag usually needs extra privilege; a false result tells the caller the flag
        // was not set, so it must not try to clear it afterwards.
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // The descriptor is closed on every path after a successful open; the result is true only when
    // both ioctls succeeded.
    return ok;
}

// A database of this system at `path`, closed again, with one patient and the schema version given.
void makeDatabase(const QString& path, int version) {
    // createDatabase leaves the new file as the open connection, so the exec calls below act on
    // it, and closeConnection then frees it for the code under test.
    createDatabase(path);
    exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('Ana')"));
    // Callers pass knownSchemaVersion() for a current database or knownSchemaVersion() + 1 for one
    // this build must refuse.
    exec(QStringLiteral("UPDATE schema_version SET version = ?"), {version});
    closeConnection();
}

// Hidden entries are included so dot-files such as temporary copies show up, and sorting by name
// makes two listings comparable with QCOMPARE.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Masks to the nine owner, group and other bits, dropping the ReadUser/WriteUser/ExeUser bits Qt
// also reports, so the result compares equal to a plain owner-only set.
QFileDevice::Permissions permissionsOf(const QString& path) {
    return QFileInfo(path).permissions() &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// The id of a process that has ended.
qint64 endedProcess() {
    // Waits for /bin/true to finish before returning, so the id belongs to a process that no
    // longer runs; the test uses it as the owner of a copy left by a killed backup.
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {});
    p.waitForStarted();
    const qint64 id = p.processId();
    p.waitForFinished();
    return id;
}

} // namespace

// Each slot drives abrirbasedatos from a clean state and checks the dialogs shown, the registered
// entry, the connection and the files on disk.
class AbrirBaseDatosTest : public QObject {
    Q_OBJECT
private:
    // Holds every folder the tests use; it is created once per test object and its subfolders are
    // emptied in init rather than recreated.
    QTemporaryDir root_;
    // Replaced in init for each test so shown() counts only that test's messages.
    std::unique_ptr<tavtest::ScriptedDialogs> dialogs_;

    QString config() const { return root_.filePath(QStringLiteral("config")); }
    QString data() const { return root_.filePath(QStringLiteral("data")); }
    // The database path a first run is expected to create and register in the default data folder.
    QString labDb() const { return QDir(data()).filePath(QStringLiteral("lab.db")); }

    // The run stops after exactly one critical message with `text` and the program's title.
    void expectRefusal(const QString& text) {
        // The message is declared before the call so the scripted dialogs can match it when
        // abrirbasedatos shows it.
        dialogs_->expectMessage(text);
        QVERIFY(!abrirbasedatos());
        // Exactly one dialog: a second message, or none at all, fails the test.
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->last().icon, dialogs::Icon::Critical);
        QCOMPARE(dialogs_->last().buttons, dialogs::Buttons::Ok);
        QCOMPARE(dialogs_->last().title, dialogs::programTitle());
    }

private slots:
    // The folders are removed, not made, so the code under test must create them itself with its
    // own permissions.
    void init() {
        QVERIFY(root_.isValid());
        QDir(config()).removeRecursively();
        QDir(data()).removeRecursively();
        setConfigFolder(config());
        setDefaultDataFolder(data());
        dialogs_ = std::make_unique<tavtest::ScriptedDialogs>();
    }
    void cleanup() {
        // The page check of this test's start must end before the next test empties its folders.
        esperarrevisionbasedatos();
        // Closing after the wait lets the next test start with no connection open.
        closeConnection();
        dialogs_.reset();
        // Clearing both paths and the probe keeps one test's settings, including a fake
        // file-system type, from reaching the next.
        setConfigFolder(QString());
        setDefaultDataFolder(QString());
        setFileSystemProbe({});
    }

    // With no data-source file, the start shows nothing, registers a QSQLITE entry for the default
    // lab.db with empty user and password, connects to it and makes the data folder the program
    // folder; a new database has no administrator.
    void firstRunRegistersSilentlyAndCreatesTheDatabase() {
        QVERIFY(abrirbasedatos());
        QVERIFY(dialogs_->shown().isEmpty());
        const auto lab = findDataSource();
        QVERIFY(lab.has_value());
        QCOMPARE(lab->driver, QStringLiteral("QSQLITE"));
        QCOMPARE(lab->path, labDb());
        QVERIFY(lab->user.isEmpty());
        QVERIFY(lab->password.isEmpty());
        QCOMPARE(connectedPath(), labDb());
        QCOMPARE(carpetaprograma(), data());
        QVERIFY(!sesion::existeAdministrador());
    }

    // Each row is a query giving one value, compared as text; group_concat over an ordered
    // subquery joins rows as "code=name" separated by '|', so one string checks both the order and
    // the content of the rows.
    void newDatabaseHoldsTheShippedRows_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no insurer") << "SELECT Empresa FROM seguros WHERE Cod_Seguro = 0"
                                    << "Sin Seguro";
        QTest::newRow("templates") << "SELECT group_concat(Cod_Plantilla || '=' || Plantilla, '|') FROM "
                                      "(SELECT * FROM Plantilla ORDER BY Cod_Plantilla)"
                                   << "1=Formato en Blanco|2=Hematologia|3=Uroanalisis|4=Quimica - Clinica|"
                                      "5=Parasitologia|6=Quimica Texto Libre";
        QTest::newRow("free-text areas")
            << "SELECT group_concat(codigo_formatoblanco || '=' || encabezado, '|') FROM "
               "(SELECT * FROM formatoblanco ORDER BY codigo_formatoblanco)"
            << "1=Parasitologia|2=Serologia|3=Quimicas|4=Inmunologia|5=Hematologia|6=Varios";
        // For the one-row settings tables, "count:count of zero rows" is "1:1" only when the table
        // has exactly one row and that row holds 0.
        QTest::newRow("card percentage")
            << "SELECT count(*) || ':' || count(CASE WHEN tarjeta = 0 THEN 1 END) FROM tarjeta"
            << "1:1";
        QTest::newRow("card rate") << "SELECT count(*) || ':' || count(CASE WHEN IST = 0 THEN 1 END) FROM IST"
                                   << "1:1";
        QTest::newRow("senior rate")
            << "SELECT count(*) || ':' || count(CASE WHEN DTE = 0 THEN 1 END) FROM DTE"
            << "1:1";
        QTest::newRow("blank sheet row") << "SELECT count(*) FROM Tempo"
                                         << "1";
        QTest::newRow("line break")
            << "SELECT count(*) FROM parametros WHERE Parametro = '_____SALTO DE LINEA_____'"
            << "1";
        QTest::newRow("no laboratory data") << "SELECT count(*) FROM datos"
                                            << "0";
        QTest::newRow("no users") << "SELECT count(*) FROM empleados"
                                  << "0";
    }
    // Every row starts from an empty data folder, so each query runs against a freshly created
    // database.
    void newDatabaseHoldsTheShippedRows() {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QVERIFY(abrirbasedatos());
        QCOMPARE(scalar(query).toString(), expected);
    }

    // Covers three later starts: reopening from the registered entry without rewriting the
    // data-source file, a second call keeping the connection, and re-registering an existing
    // lab.db once the entry file is gone.
    void laterRunsOpenTheRegisteredDatabase() {
        QVERIFY(abrirbasedatos());
        exec(QStringLiteral("INSERT INTO TipoExamen (tipo_examen) VALUES (?)"), {QStringLiteral("Orina")});
        closeConnection();
        // The raw bytes are kept to prove the second start leaves the data-source file untouched.
        const QByteArray ini = readBytes(dataSourceFile());
        QVERIFY(abrirbasedatos());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM TipoExamen")).toInt(), 1);
        QCOMPARE(readBytes(dataSourceFile()), ini);

        // A second login in the same run keeps the open connection.
        exec(QStringLiteral("CREATE TEMP TABLE marca (x INTEGER)"));
        QVERIFY(abrirbasedatos());
        // A TEMP table exists only on the connection that made it, so finding it (count 0 rather
        // than a missing-table error) proves the same connection was kept.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM marca")).toInt(), 0);

        // Without the entry, the lab.db already in the data folder is registered again, not replaced.
        closeConnection();
        QVERIFY(QFile::remove(dataSourceFile()));
        QVERIFY(abrirbasedatos());
        // The row inserted before is still there, so the existing file was opened and not
        // recreated.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM TipoExamen")).toInt(), 1);
        QCOMPARE(findDataSource()->path, labDb());
        QVERIFY(dialogs_->shown().isEmpty());
    }

    // Each kind is a registered target that cannot serve as this program's database.
    void databaseThatCannotBeOpenedStopsTheRun_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("missing folder") << "nofolder";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("directory") << "directory";
        QTest::newRow("other program's database") << "foreign";
        QTest::newRow("unreadable") << "unreadable";
    }
    void databaseThatCannotBeOpenedStopsTheRun() {
        QFETCH(QString, kind);
        // Targets sit outside the data folder, so any fallback that created the default lab.db
        // would show up in the final checks.
        const QString elsewhere = root_.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QString target = QDir(elsewhere).filePath(kind + QStringLiteral(".db"));
        // "nofolder" points into a folder that is never made, while "missing" leaves the file
        // absent in a folder that exists.
        if (kind == QLatin1String("nofolder"))
            target = root_.filePath(QStringLiteral("gone/lab.db"));
        else if (kind == QLatin1String("empty"))
            writeBytes(target, QByteArray());
        else if (kind == QLatin1String("garbage"))
            writeBytes(target, QByteArray(4096, 'x'));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkpath(target));
        else if (kind == QLatin1String("foreign")) {
            // A valid SQLite file whose only table is foreign to this program.
            openConnection(target, OpenMode::Create);
            exec(QStringLiteral("CREATE TABLE otra (x INTEGER)"));
            closeConnection();
        } else if (kind == QLatin1String("unreadable")) {
            writeBytes(target, QByteArray(4096, 'x'));
            // Empty permissions remove all access; when the file can still be read, as for a user
            // who bypasses permissions, the case cannot be shown and is skipped.
            QFile::setPermissions(target, QFileDevice::Permissions());
            if (readBytes(target).size() > 0)
                QSKIP("this user reads files whatever their permissions");
        }
        // Registering the target directly makes the start follow this entry rather than the
        // first-run path.
        QVERIFY(registerDataSource({QStringLiteral("QSQLITE"), target, {}, {}}));
        const QByteArray ini = readBytes(dataSourceFile());
        const QByteArray before = readBytes(target);
        // The listing catches side files, such as a journal or WAL, that an open attempt could
        // leave beside the target.
        const QStringList filesBefore = QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        expectRefusal(QStringLiteral("No se puede abrir la base de datos: ") +
                      QDir::toNativeSeparators(target));
        QVERIFY(!isConnected());
        QCOMPARE(readBytes(dataSourceFile()), ini);
        QCOMPARE(readBytes(target), before);
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')),
                 filesBefore.join(QLatin1Char(' ')));
        // The missing folder must not be created, nor a default lab.db made in place of the
        // refused target.
        QVERIFY(!QFileInfo::exists(root_.filePath(QStringLiteral("gone"))));
        QVERIFY(!QFileInfo::exists(labDb()));
        // Gives the owner back read and write so the temporary root can be removed.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // An unregistered file in the default folder that is not a database is refused, left
    // byte-for-byte as written and never registered.
    void unregisteredBadFileInTheDataFolderIsNeverReplaced() {
        QVERIFY(QDir().mkpath(data()));
        writeBytes(labDb(), QByteArray(4096, 'x'));
        expectRefusal(QStringLiteral("No se puede abrir la base de datos: ") +
                      QDir::toNativeSeparators(labDb()));
        QCOMPARE(readBytes(labDb()), QByteArray(4096, 'x'));
        QVERIFY(!findDataSource().has_value());
        QVERIFY(!isConnected());
    }

    // A path under a regular file can never become a folder, so the data folder cannot be made;
    // the message names that folder and the data-source file is not written.
    void unwritableDataFolderIsNamed() {
        writeBytes(root_.filePath(QStringLiteral("plainfile")), "x");
        const QString folder = root_.filePath(QStringLiteral("plainfile/datos"));
        setDefaultDataFolder(folder);
        expectRefusal(QStringLiteral("No se puede escribir en la carpeta de datos: ") +
                      QDir::toNativeSeparators(folder));
        QVERIFY(!QFileInfo::exists(dataSourceFile()));
        QVERIFY(!isConnected());
    }

    // The same trick on the config folder makes the data-source file unwritable; the start stops
    // without creating lab.db.
    void unwritableConfigurationIsNamed() {
        writeBytes(root_.filePath(QStringLiteral("plainfile")), "x");
        setConfigFolder(root_.filePath(QStringLiteral("plainfile/config")));
        expectRefusal(QStringLiteral("No se puede escribir el archivo de origenes de datos: ") +
                      QDir::toNativeSeparators(dataSourceFile()));
        QVERIFY(!isConnected());
        QVERIFY(!QFileInfo::exists(labDb()));
    }

    // A directory at the data-source file's path exists but cannot be read as a file; the start
    // stops before it creates the data folder.
    void unreadableDataSourceFileIsNamed() {
        QVERIFY(QDir().mkpath(dataSourceFile()));
        expectRefusal(QStringLiteral("No se puede leer el archivo de origenes de datos: ") +
                      QDir::toNativeSeparators(dataSourceFile()));
        QVERIFY(!isConnected());
        QVERIFY(!QFileInfo::exists(data()));
    }

    // A data-source file that does not read as one is named and left as it is for the laboratory to
    // mend: no new database takes the laboratory's place.
    void garbledDataSourceFileIsNeverRewritten_data() {
        // Rows cover bytes that are not text, a line with no key=value form, and a lab section
        // whose path is missing or empty.
        QTest::addColumn<QByteArray>("contents");
        // The explicit length keeps the bytes after the embedded zero, which the C-string
        // constructor alone would cut off.
        QTest::newRow("garbled bytes") << QByteArray("\xff\xfe[lab]\x00\x01"
                                                     "driver=\x9c\n",
                                                     18);
        QTest::newRow("binary noise") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16);
        QTest::newRow("a line that is no setting") << QByteArray("[lab]\ndriver=QSQLITE\nsolo texto\n");
        QTest::newRow("lab without a path") << QByteArray("[lab]\ndriver=QSQLITE\nuser=\npassword=\n");
        QTest::newRow("lab with an empty path") << QByteArray("[lab]\ndriver=QSQLITE\npath=\n");
    }
    // The file must keep its exact bytes after the refusal, and no database may appear in the data
    // folder.
    void garbledDataSourceFileIsNeverRewritten() {
        QFETCH(QByteArray, contents);
        QVERIFY(QDir().mkpath(config()));
        writeBytes(dataSourceFile(), contents);
        expectRefusal(QStringLiteral("No se puede leer el archivo de origenes de datos: ") +
                      QDir::toNativeSeparators(dataSourceFile()));
        QCOMPARE(readBytes(dataSourceFile()), contents);
        QVERIFY(!isConnected());
        QVERIFY(!QFileInfo::exists(labDb()));
    }

    // A file with other entries only, or none, still gets `lab` registered beside them.
    void dataSourceFileWithoutLabGetsItAdded_data() {
        // An empty file and a file holding only another entry are both read as valid, unlike the
        // garbled rows above.
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("another entry")
            << QByteArray("; fuentes\n[otra]\ndriver=QSQLITE\npath=/srv/otra.db\n");
    }
    void dataSourceFileWithoutLabGetsItAdded() {
        QFETCH(QByteArray, contents);
        QVERIFY(QDir().mkpath(config()));
        writeBytes(dataSourceFile(), contents);
        QVERIFY(abrirbasedatos());
        QVERIFY(dialogs_->shown().isEmpty());
        QCOMPARE(findDataSource()->path, labDb());
        // The existing entry must survive the rewrite that adds lab beside it.
        if (!contents.isEmpty())
            QCOMPARE(findDataSource(QStringLiteral("otra"))->path, QStringLiteral("/srv/otra.db"));
    }

    // A database this program must not write is refused before anything touches it: not a byte
    // changes and no WAL file appears beside it.
    void databaseRefusedBeforeAnyWrite_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("newer schema") << "newer";
        QTest::newRow("cannot be written") << "readonly";
    }
    // The folder is emptied first because both rows reuse the same path.
    void databaseRefusedBeforeAnyWrite() {
        QFETCH(QString, kind);
        const QString elsewhere = root_.filePath(QStringLiteral("elsewhere"));
        QDir(elsewhere).removeRecursively();
        QVERIFY(QDir().mkpath(elsewhere));
        const QString target = QDir(elsewhere).filePath(QStringLiteral("lab.db"));
        // "newer" stamps one version above what this build knows; "readonly" keeps the current
        // version so only the missing write access causes the refusal.
        makeDatabase(target,
                     kind == QLatin1String("newer") ? knownSchemaVersion() + 1 : knownSchemaVersion());
        bool immutable = false;
        if (kind == QLatin1String("readonly")) {
            // Read for owner and group only; if the user can still write, the immutable flag is
            // tried, and only if the file is still writable after that is the case skipped.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            if (QFileInfo(target).isWritable())
                immutable = setImmutable(target, true);
            if (QFileInfo(target).isWritable())
                QSKIP("this user writes files whatever their permissions");
        }
        QVERIFY(registerDataSource({QStringLiteral("QSQLITE"), target, {}, {}}));
        // Bytes and listing are taken after registration, so any change below comes from the start
        // itself.
        const QByteArray before = readBytes(target);
        const QStringList filesBefore = entries(elsewhere);

        expectRefusal(QStringLiteral("No se puede abrir la base de datos: ") +
                      QDir::toNativeSeparators(target));
        // The immutable flag is cleared first, because while it is set the file's permissions
        // cannot be changed either.
        if (immutable)
            setImmutable(target, false);
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!isConnected());
        QCOMPARE(readBytes(target), before);
        // Equal listings show no -wal or -shm file was created beside the database.
        QCOMPARE(entries(elsewhere), filesBefore);
    }

    // Opening checks only what is cheap; the check of every page runs after it on a connection of its
    // own. A damaged file is said once, by its path, and from then on every write is refused with that
    // message and nothing reaches the file; reads go on. A sound file says nothing.
    void damageFoundAfterOpeningRefusesEveryWrite_data() {
        QTest::addColumn<bool>("danada");
        QTest::newRow("sound") << false;
        QTest::newRow("an index page overwritten") << true;
    }
    void damageFoundAfterOpeningRefusesEveryWrite() {
        QFETCH(bool, danada);
        QVERIFY(QDir().mkpath(data()));
        makeDatabase(labDb(), knownSchemaVersion());
        // The damage is made before registration, so it is already on disk when the start opens
        // the file.
        if (danada)
            tavtest::danarindice(labDb());
        QVERIFY(registerDataSource({QStringLiteral("QSQLITE"), labDb(), {}, {}}));

        // Opening succeeds and shows nothing even for the damaged file, because the full page
        // check is not part of opening.
        QVERIFY(abrirbasedatos());
        QVERIFY(dialogs_->shown().isEmpty());
        const QString texto =
            QStringLiteral(
                "La base de datos %1 esta dañada y desde ahora no se guarda ningun cambio en ella. "
                "Haga una copia en la ventana de Respaldo (Mantenimientos del Sistema, Realizar "
                "Copia de Respaldo Base de Datos) y llame al encargado del sistema.")
                .arg(QDir::toNativeSeparators(labDb()));
        // The message is declared before waiting so the scripted dialogs can match it when the
        // check reports the damage.
        if (danada)
            dialogs_->expectMessage(texto);
        esperarrevisionbasedatos();
        // A second wait must not bring a second message; the count of one below checks this.
        esperarrevisionbasedatos();
        if (!danada) {
            QVERIFY(dialogs_->shown().isEmpty());
            // A sound file has no refusal text and takes writes: the one patient from makeDatabase
            // plus this insert gives 2.
            QVERIFY(writesRefusal().isEmpty());
            exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('Luis')"));
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Pacientes")).toInt(), 2);
            return;
        }
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->last().icon, dialogs::Icon::Critical);
        QCOMPARE(dialogs_->last().title, dialogs::programTitle());

        // The file's bytes and its WAL size are taken now, so any write that got through, even one
        // reaching only the WAL, would show.
        const QByteArray before = readBytes(labDb());
        const qint64 wal = QFileInfo(labDb() + QStringLiteral("-wal")).size();
        // True only when the write throws WritesRefused carrying exactly the damage text; a write
        // that completes gives false, and any other exception type propagates.
        const auto refused = [&](const std::function<void()>& write) {
            try {
                write();
            } catch (const WritesRefused& e) {
                return e.text() == texto;
            }
            return false;
        };
        QVERIFY(
            refused([] { exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('Luis')")); }));
        QVERIFY(
            refused([] { exec(QStringLiteral("UPDATE datos SET nombre_lab = ?"), {QStringLiteral("X")}); }));
        // Merely constructing a Transaction counts as a write and is refused.
        QVERIFY(refused([] { Transaction t; }));
        QVERIFY(
            refused([] { execOne(QStringLiteral("DELETE FROM Pacientes WHERE nombre_paciente = 'Ana'")); }));
        // Behind the refusal the connection itself no longer writes.
        QVERIFY(!QSqlQuery(database()).exec(QStringLiteral("DELETE FROM Pacientes")));
        // NOT INDEXED reads the table without the damaged index, so the single row from
        // makeDatabase is returned.
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(nombre_paciente) FROM Pacientes NOT INDEXED"))
                     .toString(),
                 QStringLiteral("Ana"));
        QCOMPARE(readBytes(labDb()), before);
        QCOMPARE(QFileInfo(labDb() + QStringLiteral("-wal")).size(), wal);
        // Still one dialog: the refusals throw without showing the message again.
        QCOMPARE(dialogs_->shown().size(), 1);
    }

    // A database of the first schema version: `datos` without a key, its row kept through the upgrade,
    // and the indexes of the later versions added.
    void olderSchemaIsBroughtUpToDate() {
        // A current database is rolled back by hand to version 1: datos is rebuilt in its old form
        // and the four later indexes are dropped.
        QVERIFY(QDir().mkpath(data()));
        createDatabase(labDb());
        exec(QStringLiteral("DROP TABLE datos"));
        // The old datos has no id column; the upgrade must add it as the primary key and keep the
        // existing row.
        exec(
            QStringLiteral("CREATE TABLE datos (nombre_lab TEXT, eslogan_lab TEXT, rtn_lab TEXT, "
                           "direccion_lab TEXT, telefono_lab TEXT, fax_lab TEXT, correo_lab TEXT, "
                           "ticketera INTEGER NOT NULL DEFAULT 0, pidecontrasena INTEGER NOT NULL DEFAULT 0, "
                           "terceraedadauto INTEGER NOT NULL DEFAULT 0)"));
        exec(QStringLiteral("INSERT INTO datos (nombre_lab, ticketera) VALUES ('Laboratorio Sur', 1)"));
        exec(QStringLiteral("DROP INDEX Factura_pendientepaciente"));
        exec(QStringLiteral("DROP INDEX EvaluadoTemporal_pordecrementar"));
        exec(QStringLiteral("DROP INDEX Factura_comisionporpagar"));
        exec(QStringLiteral("DROP INDEX FacturaDetalle_porevaluar"));
        // Version 1 makes the start run every upgrade step up to knownSchemaVersion().
        exec(QStringLiteral("UPDATE schema_version SET version = 1"));
        closeConnection();
        QVERIFY(registerDataSource({QStringLiteral("QSQLITE"), labDb(), {}, {}}));

        QVERIFY(abrirbasedatos());
        QVERIFY(dialogs_->shown().isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT version FROM schema_version")).toInt(), knownSchemaVersion());
        QSqlQuery q = exec(QStringLiteral("SELECT id, nombre_lab, ticketera FROM datos"));
        QVERIFY(q.next());
        // The kept row receives id 1.
        QCOMPARE(q.value(0).toLongLong(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Laboratorio Sur"));
        QCOMPARE(q.value(2).toInt(), 1);
        QVERIFY(!q.next());
        QCOMPARE(
            scalar(QStringLiteral("SELECT pk FROM pragma_table_info('datos') WHERE name = 'id'")).toInt(), 1);
        // All four dropped indexes are present again after the upgrade.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                       "('Factura_pendientepaciente', 'EvaluadoTemporal_pordecrementar', "
                                       "'Factura_comisionporpagar', 'FacturaDetalle_porevaluar')"))
                     .toInt(),
                 4);
    }

    // What the first run creates is open to its owner only.
    void createdFilesAreOpenToTheOwnerOnly() {
        QVERIFY(abrirbasedatos());
        // The insert makes sure the WAL file exists, so its permissions can be checked.
        exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('Ana')"));
        const auto folder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const auto file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Folders need the execute bit to be entered, so they get read, write and execute for the
        // owner, files only read and write.
        QCOMPARE(permissionsOf(config()), folder);
        QCOMPARE(permissionsOf(data()), folder);
        QCOMPARE(permissionsOf(dataSourceFile()), file);
        QCOMPARE(permissionsOf(labDb()), file);
        QVERIFY(QFileInfo::exists(labDb() + QStringLiteral("-wal")));
        QCOMPARE(permissionsOf(labDb() + QStringLiteral("-wal")), file);
        QCOMPARE(permissionsOf(labDb() + QStringLiteral("-shm")), file);
    }

    // A backup killed midway left its temporary copy: the next start removes it, but not the copy
    // of a run that is still going.
    void startRemovesCopiesOfKilledBackups() {
        QVERIFY(QDir().mkpath(data()));
        const QString copias = root_.filePath(QStringLiteral("copias"));
        QVERIFY(QDir().mkpath(copias));
        QString error;
        const QString muerta =
            reserveTemporaryCopy(QDir(copias).filePath(QStringLiteral("lunes.db")), endedProcess(), error);
        // An empty path means the reservation failed; error then holds the reason shown by
        // QVERIFY2.
        QVERIFY2(!muerta.isEmpty(), qPrintable(error));
        writeBytes(muerta, QByteArray(1000, 'c'));
        // This copy belongs to the running test process, so it counts as a backup still in
        // progress.
        const QString viva = reserveTemporaryCopy(QDir(copias).filePath(QStringLiteral("martes.db")),
                                                  QCoreApplication::applicationPid(), error);
        QVERIFY(!viva.isEmpty());
        // Reserved copies get a hidden name starting with a dot and the target's file name, which
        // is why entries() lists hidden files.
        QVERIFY(QFileInfo(muerta).fileName().startsWith(QStringLiteral(".lunes.db")));

        QVERIFY(abrirbasedatos());
        // After the start only the live run's copy is left in the folder.
        QCOMPARE(entries(copias), QStringList{QFileInfo(viva).fileName()});

        forgetTemporaryCopy(viva);
        QFile::remove(viva);
        // Closing the connection makes the next call go through the opening again instead of
        // keeping the open connection.
        closeConnection();
        QVERIFY(abrirbasedatos());
        // With the live copy forgotten and deleted, the second start leaves the folder empty.
        QCOMPARE(entries(copias), QStringList());
    }

    // Only the desks of one machine can share a database file: one on a network share is neither
    // opened nor created, with one message naming it, and nothing is written anywhere.
    void databaseOnNetworkShareIsRefused_data() {
        // registered picks a share folder with its own entry, or the first-run path into the data
        // folder; exists decides whether lab.db is already there.
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("exists");
        QTest::newRow("registered file on nfs") << "nfs4" << true << true;
        QTest::newRow("registered file on cifs") << "cifs" << true << true;
        QTest::newRow("registered file on smb3") << "smb3" << true << true;
        QTest::newRow("registered file not made yet") << "nfs" << true << false;
        QTest::newRow("first run, data folder on nfs") << "nfs" << false << false;
        QTest::newRow("first run, lab.db already on smbfs") << "smbfs" << false << true;
    }
    void databaseOnNetworkShareIsRefused() {
        QFETCH(QString, fileSystem);
        QFETCH(bool, registered);
        QFETCH(bool, exists);
        const QString folder = registered ? root_.filePath(QStringLiteral("share")) : data();
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath(QStringLiteral("lab.db"));
        if (exists)
            makeDatabase(target, knownSchemaVersion());
        if (registered)
            QVERIFY(registerDataSource({QStringLiteral("QSQLITE"), target, {}, {}}));
        // The state before the start is captured before the probe changes, while the files can
        // still be read and made normally.
        const QByteArray ini = readBytes(dataSourceFile());
        const QByteArray before = readBytes(target);
        const QStringList filesBefore = entries(folder);
        // The probe reports the given type for paths under the folder and ext4 for the rest, so
        // only the database's location looks remote.
        setFileSystemProbe([folder, fileSystem](const QString& path) {
            return path.startsWith(folder) ? fileSystem : QStringLiteral("ext4");
        });

        // textobasedatosenred builds the expected text; the next check confirms it names the
        // target.
        expectRefusal(textobasedatosenred(target));
        QVERIFY(dialogs_->last().text.contains(QDir::toNativeSeparators(target)));
        QVERIFY(!isConnected());
        QCOMPARE(readBytes(dataSourceFile()), ini);
        QCOMPARE(readBytes(target), before);
        QCOMPARE(entries(folder), filesBefore);

        // The same file, or folder, on a local disk opens.
        if (registered && !exists)
            return;
        // Rows with a registered file that was never made end before this point; for the rest,
        // every path now reports ext4, and a new ScriptedDialogs drops the refusal recorded above
        // so the empty check counts only this start.
        setFileSystemProbe([](const QString&) { return QStringLiteral("ext4"); });
        dialogs_.reset();
        dialogs_ = std::make_unique<tavtest::ScriptedDialogs>();
        QVERIFY(abrirbasedatos());
        QVERIFY(dialogs_->shown().isEmpty());
    }

    void networkPathsAreTold_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("network");
        QTest::newRow("local ext4") << "/home/ana/lab.db"
                                    << "ext4" << false;
        QTest::newRow("local btrfs") << "/srv/lab/lab.db"
                                     << "btrfs" << false;
        QTest::newRow("nfs") << "/mnt/lab/lab.db"
                             << "nfs" << true;
        QTest::newRow("nfs4") << "/mnt/lab/lab.db"
                              << "NFS4" << true;
        QTest::newRow("cifs") << "/mnt/lab/lab.db"
                              << "cifs" << true;
        QTest::newRow("smb3") << "/mnt/lab/lab.db"
                              << "smb3" << true;
        QTest::newRow("unc path") << "//servidor/lab/lab.db"
                                  << "" << true;
        QTest::newRow("windows unc path") << "\\\\servidor\\lab\\lab.db"
                                          << "" << true;
    }
    // The probe returns one type for every path; the rows show the type is matched without regard
    // to case ("NFS4"), and that both UNC forms count as network even with an empty type.
    void networkPathsAreTold() {
        QFETCH(QString, path);
        QFETCH(QString, fileSystem);
        QFETCH(bool, network);
        setFileSystemProbe([fileSystem](const QString&) { return fileSystem; });
        QCOMPARE(onNetworkFileSystem(path), network);
    }

    // TestDb supplies a database of its own; only an employee with rol 1 makes existeAdministrador
    // true, one with rol 2 does not, and carpetaprograma follows TestDb's data folder.
    void administratorExistsOnlyWithRoleOne() {
        tavtest::TestDb db;
        QVERIFY(!sesion::existeAdministrador());
        tavtest::addEmployee({.usuario = QStringLiteral("cajera"), .rol = 2});
        QVERIFY(!sesion::existeAdministrador());
        tavtest::addEmployee({.usuario = QStringLiteral("jefa"), .rol = 1});
        QVERIFY(sesion::existeAdministrador());
        QCOMPARE(carpetaprograma(), db.dataFolder());
    }
};

// Q_OBJECT in a .cpp file needs the generated moc file included after the class, as the next line
// does.
TAV_TEST(AbrirBaseDatosTest);
#include "tst_abrirbasedatos.moc"
