#include "platform/data/datasource.h"

#include "platform/data/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

namespace tav::data {

namespace {

QString g_configFolder;
QString g_dataFolder;

const char* const kSchemaResource = ":/src/platform/data/schema.sql";

QString fromOverride(const QString& set, const char* envName) {
    if (!set.isEmpty())
        return set;
    return qEnvironmentVariable(envName);
}

void removeDatabaseFiles(const QString& path) {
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

std::optional<DataSource> findDataSource(const QString& name) {
    const QString file = dataSourceFile();
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QSettings ini(file, QSettings::IniFormat);
    if (!ini.childGroups().contains(name))
        return std::nullopt;
    ini.beginGroup(name);
    DataSource source;
    source.driver = ini.value(QStringLiteral("driver")).toString();
    source.path = ini.value(QStringLiteral("path")).toString();
    source.user = ini.value(QStringLiteral("user")).toString();
    source.password = ini.value(QStringLiteral("password")).toString();
    return source;
}

bool registerDataSource(const DataSource& source, const QString& name) {
    if (!QDir().mkpath(configFolder()))
        return false;
    QSettings ini(dataSourceFile(), QSettings::IniFormat);
    ini.beginGroup(name);
    ini.setValue(QStringLiteral("driver"), source.driver);
    ini.setValue(QStringLiteral("path"), source.path);
    ini.setValue(QStringLiteral("user"), source.user);
    ini.setValue(QStringLiteral("password"), source.password);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool isSystemDatabase(const QString& path) {
    {
        // SQLite takes an empty or foreign file for a new database; only its own header is accepted.
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return false;
        static const QByteArray header("SQLite format 3\0", 16);
        if (file.read(header.size()) != header)
            return false;
    }
    const QString name = QStringLiteral("tavirelmon-probe");
    bool found = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Read-write without create: only a read runs, and as the last connection it removes the
        // -wal and -shm files a WAL database gets on open (a read-only one would leave them behind).
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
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

void createDatabase(const QString& path) {
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("database file already exists: ") + path);
    openConnection(path, OpenMode::Create);
    try {
        applySchema();
    } catch (...) {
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
    Transaction transaction;
    execScript(script);
    transaction.commit();
}

} // namespace tav::data
