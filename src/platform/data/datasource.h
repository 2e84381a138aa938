#pragma once

#include <QString>

#include <optional>

namespace tav::data {

/// One entry of the data-source file: the driver and the database a name reaches, and the user and
/// password a server driver would take. For SQLite both stay empty; nothing secret is ever written.
struct DataSource {
    QString driver;   ///< Qt SQL driver name, "QSQLITE"
    QString path;     ///< the database file
    QString user;     ///< empty for SQLite
    QString password; ///< empty for SQLite
};

/// The name under which the laboratory's database is registered.
inline constexpr const char* kLabSource = "lab";

/// The folder holding the data-source file `lab.ini`: the value set by setConfigFolder, else the
/// environment variable TAV_CONFIG_DIR, else the user's configuration folder plus "tavirelmon".
QString configFolder();
/// Overrides configFolder() for this run (tests); an empty text restores the default.
void setConfigFolder(const QString& folder);

/// The folder a first registration puts the database in: the value set by setDefaultDataFolder, else
/// the environment variable TAV_DATA_DIR, else the per-user data folder (never the executable's).
QString defaultDataFolder();
/// Overrides defaultDataFolder() for this run (tests); an empty text restores the default.
void setDefaultDataFolder(const QString& folder);

/// The data-source file: `lab.ini` inside configFolder().
QString dataSourceFile();

/// The entry registered under `name`, or nothing when the file holds no such entry (or no file exists).
std::optional<DataSource> findDataSource(const QString& name = QString::fromLatin1(kLabSource));

/// Writes the entry `name` into the data-source file, creating the file and its folder when needed.
/// Returns false when the file cannot be written.
bool registerDataSource(const DataSource& source, const QString& name = QString::fromLatin1(kLabSource));

/// True when `path` is a readable SQLite file that holds this system's schema (its `schema_version`
/// table). The check only reads the file, on a connection of its own, and writes nothing; an
/// empty file, a directory, another program's file or another database all give false.
bool isSystemDatabase(const QString& path);

/// Creates the database file `path` (which must not exist), opens the application connection on it
/// and applies the whole schema in one transaction. On failure the half-made file is removed, no
/// connection stays open and DbError is thrown.
void createDatabase(const QString& path);

/// Runs the schema script (the resource ":/src/platform/data/schema.sql") on the open application
/// connection inside one transaction. Throws DbError when the resource is missing or a statement fails.
void applySchema();

} // namespace tav::data
