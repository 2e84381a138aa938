/*
 * Finds the configuration and data folders, reads and writes the INI data-source file that names
 * the laboratory database, and examines, creates and upgrades that SQLite database. Each folder is
 * chosen in the same order: a value set in this run, then an environment variable, then a standard
 * location. isSystemDatabase() and inspectDatabase() first check the 16-byte header without
 * SQLite. They then open a short-lived connection under a fixed name of their own and remove it
 * before returning. createDatabase(), applySchema() and upgradeSchema() work on the application
 * connection instead.
 */
#include "platform/data/datasource.h"

#include "platform/data/databasefiles.h"
#include "platform/data/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

namespace tav::data {

namespace {

// Set only by setConfigFolder() and setDefaultDataFolder(). An empty value means no override, so
// fromOverride() falls through to the environment variable.
QString g_configFolder;
QString g_dataFolder;

const char* const kSchemaResource = ":/src/platform/data/schema.sql";
// The version schema.sql writes; each later version has its step in steps/<n>.sql.
constexpr int kSchemaVersion = 4;

// Owner read and write only (0600). It is given to a new data-source file and to a new database
// file.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A data-source file is blank lines, comments, [sections] and key=value lines of UTF-8 text.
bool wellFormed(const QByteArray& bytes) {
    // A stateless decoder over the whole byte array lets a single hasError() check reject any
    // invalid UTF-8 sequence anywhere in the file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // CRLF endings are accepted by dropping the carriage return here; otherwise the
        // control-character check below would reject every such line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        for (const QChar c : line)
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
                return false;
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        // Requiring size() > 2 refuses "[]", a section with no name.
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')) && t.size() > 2)
            continue;
        // An '=' at index 0 is a key with no name and falls through to rejection: "path=/x"
        // passes, "=x" does not.
        if (t.indexOf(QLatin1Char('=')) > 0)
            continue;
        return false;
    }
    return true;
}

// The path becomes a percent-encoded file: URI so that ?mode=rw is read as an SQLite URI
// parameter. This takes effect only with QSQLITE_OPEN_URI set on the connection.
QString probeUri(const QString& path) {
    // Read-write without create: only reads run, and as the last connection it removes the -wal and
    // -shm files a WAL database gets on open (a read-only one would leave them behind).
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

// For the connected database's files, only the database's own path, compared canonically, counts
// as SQLite. Its -wal, -shm and -journal companions return false without being opened.
bool hasSqliteHeader(const QString& path) {
    // The files of the database the connection is open on are read by SQLite alone (isDatabaseFile()):
    // the database itself is SQLite's, the files beside it are no database.
    if (isDatabaseFile(path))
        return QFileInfo(path).canonicalFilePath() == QFileInfo(connectedPath()).canonicalFilePath();
    // SQLite takes an empty or foreign file for a new database; only its own header is accepted.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The 16 bytes every SQLite 3 file starts with, including the final zero byte. A shorter file
    // reads fewer bytes and fails the comparison.
    static const QByteArray header("SQLite format 3\0", 16);
    return file.read(header.size()) == header;
}

QString fromOverride(const QString& set, const char* envName) {
    if (!set.isEmpty())
        return set;
    // An empty or unset environment variable yields an empty text, which leaves the caller's
    // standard location in force.
    return qEnvironmentVariable(envName);
}

void removeDatabaseFiles(const QString& path) {
    // Removes the database and each companion. QFile::remove returns false for a name that does
    // not exist, and that result is ignored.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QString::fromLatin1(suffix));
}

} // namespace

QString configFolder() {
    const QString set = fromOverride(g_configFolder, "TAV_CONFIG_DIR");
    if (!set.isEmpty())
        return set;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavirelmon");
}

void setConfigFolder(const QString& folder) {
    g_configFolder = folder;
}

QString defaultDataFolder() {
    const QString set = fromOverride(g_dataFolder, "TAV_DATA_DIR");
    if (!set.isEmpty())
        return set;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void setDefaultDataFolder(const QString& folder) {
    g_dataFolder = folder;
}

QString dataSourceFile() {
    return QDir(configFolder()).filePath(QStringLiteral("lab.ini"));
}

SourceLookup lookupDataSource(const QString& name) {
    const QString file = dataSourceFile();
    // A missing file is NoFile; a file that exists but fails any check below is Unreadable.
    if (!QFileInfo::exists(file))
        return {SourceStatus::NoFile, {}};
    QFile f(file);
    // The strict check runs on the raw bytes first, and only a file that passes is handed to
    // QSettings.
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly) || !wellFormed(f.readAll()))
        return {SourceStatus::Unreadable, {}};
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return {SourceStatus::Unreadable, {}};
    // Section names are matched exactly: a file whose only section is [lab] gives NoEntry for any
    // other name.
    if (!ini.childGroups().contains(name))
        return {SourceStatus::NoEntry, {}};
    ini.beginGroup(name);
    DataSource source;
    source.driver = ini.value(QStringLiteral("driver")).toString();
    source.path = ini.value(QStringLiteral("path")).toString();
    source.user = ini.value(QStringLiteral("user")).toString();
    source.password = ini.value(QStringLiteral("password")).toString();
    // A blank path makes the entry Unreadable, so a Found result always carries a non-blank path.
    if (source.path.trimmed().isEmpty())
        return {SourceStatus::Unreadable, {}};
    return {SourceStatus::Found, source};
}

std::optional<DataSource> findDataSource(const QString& name) {
    // Every status other than Found collapses to nothing.
    SourceLookup found = lookupDataSource(name);
    if (found.status != SourceStatus::Found)
        return std::nullopt;
    return found.source;
}

bool makePrivateFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    // The recursion climbs to the first existing ancestor and creates each missing level on the
    // way back down. With /a present, /a/b/c creates /a/b and then /a/b/c, each 0700.
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).absolutePath();
    // A path that is its own parent is the root; if even that is not a directory, creation fails.
    if (parent == absolute || !makePrivateFolder(parent))
        return false;
    // If mkdir fails because the folder appeared meanwhile, the isDir() check still reports
    // success.
    return QDir().mkdir(absolute, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(absolute).isDir();
}

bool registerDataSource(const DataSource& source, const QString& name) {
    if (!makePrivateFolder(configFolder()))
        return false;
    const QString file = dataSourceFile();
    // Only a new file is made here; an existing file keeps the permissions it already has.
    if (!QFileInfo::exists(file)) {
        // Made empty and private first: the settings writer keeps the permissions of the file it replaces.
        QFile empty(file);
        // NewOnly makes the creation fail if the file appeared after the exists() check.
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !empty.setPermissions(kOwnerOnly))
            return false;
    }
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(name);
    ini.setValue(QStringLiteral("driver"), source.driver);
    ini.setValue(QStringLiteral("path"), source.path);
    ini.setValue(QStringLiteral("user"), source.user);
    ini.setValue(QStringLiteral("password"), source.password);
    ini.endGroup();
    // sync() writes the file now, so status() below reflects any write error before returning.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool isSystemDatabase(const QString& path) {
    if (!hasSqliteHeader(path))
        return false;
    // A connection name of its own keeps the probe off the application connection.
    const QString name = QStringLiteral("tavirelmon-probe");
    bool found = false;
    {
        // Declared inside the block so the handle and its query are destroyed before
        // removeDatabase() runs; Qt warns when a connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(probeUri(path));
        // QSQLITE_OPEN_URI makes probeUri()'s ?mode=rw apply. The busy timeout waits up to 10
        // seconds for a lock held elsewhere.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            // Only the presence of exactly one table named schema_version marks the file as this
            // system's database.
            QSqlQuery q(db);
            found =
                q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                      "'schema_version'")) &&
                q.next() && q.value(0).toInt() == 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

int knownSchemaVersion() {
    return kSchemaVersion;
}

DatabaseState inspectDatabase(const QString& path) {
    if (!hasSqliteHeader(path))
        return DatabaseState::NotDatabase;
    // Before any connection: a WAL database also needs its folder for the -wal and -shm files.
    if (!QFileInfo(path).isWritable() || !QFileInfo(QFileInfo(path).absolutePath()).isWritable())
        return DatabaseState::NotWritable;
    const QString name = QStringLiteral("tavirelmon-inspection");
    DatabaseState state = DatabaseState::NotDatabase;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(probeUri(path));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery q(db);
            const bool ours =
                q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                      "'schema_version'")) &&
                q.next() && q.value(0).toInt() == 1;
            // Releases the first statement before the same query object runs the second.
            q.finish();
            if (!ours) {
                state = DatabaseState::NotDatabase;
            } else if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !q.next()) {
                state = DatabaseState::Damaged;
            } else if (q.value(0).toLongLong() > kSchemaVersion) {
                // A failed version query, or one with no result row, gives Damaged. A stored
                // version of 5 against kSchemaVersion 4 gives TooNew.
                state = DatabaseState::TooNew;
            } else {
                // The full check reads every page and grows with the file: it runs after start
                // (IntegrityCheck), never here.
                state = DatabaseState::Usable;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

void upgradeSchema() {
    // A stored version of 4 runs no step; a stored 2 runs steps/3.sql and then steps/4.sql.
    const int stored = scalar(QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt();
    for (int version = stored + 1; version <= kSchemaVersion; ++version) {
        QFile file(QStringLiteral(":/src/platform/data/steps/%1.sql").arg(version));
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("schema step missing: ") + file.fileName());
        // Each step commits on its own, so after a failure the stored version is the last
        // completed step, and a later call starts from the step after it.
        Transaction transaction;
        execScript(QString::fromUtf8(file.readAll()));
        // Sets every row of schema_version to the new number inside the step's transaction, so the
        // script and the version commit together.
        exec(QStringLiteral("UPDATE schema_version SET version = ?"), {version});
        transaction.commit();
    }
}

void createDatabase(const QString& path) {
    // An existing file is refused before anything is touched, so the cleanup below can never
    // remove a database that was already there.
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("database file already exists: ") + path);
    {
        // An empty file is a new database to SQLite, which gives its WAL files the file's permissions.
        QFile empty(path);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw DbError(QStringLiteral("cannot create the database file: ") + path);
        // If the permissions cannot be restricted, the file is removed before throwing; no
        // connection has opened it yet.
        if (!empty.setPermissions(kOwnerOnly)) {
            empty.remove();
            throw DbError(QStringLiteral("cannot restrict the database file: ") + path);
        }
    }
    try {
        openConnection(path, OpenMode::Create);
    } catch (...) {
        // Removes the file and any companion SQLite may have made before the open failed.
        removeDatabaseFiles(path);
        throw;
    }
    try {
        applySchema();
    } catch (...) {
        // The connection is closed before its files are removed, so SQLite holds none of them
        // open.
        closeConnection();
        removeDatabaseFiles(path);
        throw;
    }
}

void applySchema() {
    QFile file(QString::fromLatin1(kSchemaResource));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("schema resource missing: ") + file.fileName());
    const QString script = QString::fromUtf8(file.readAll());
    // The whole script runs inside one transaction, and commit is reached only if no statement
    // throws.
    Transaction transaction;
    execScript(script);
    transaction.commit();
}

} // namespace tav::data
