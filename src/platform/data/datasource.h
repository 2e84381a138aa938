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

/// What reading the data-source file found for one name.
enum class SourceStatus {
    NoFile,     ///< there is no data-source file
    NoEntry,    ///< the file reads well and has no entry of that name
    Found,      ///< the entry, with a path
    Unreadable, ///< the file cannot be read as a data-source file, or the entry has no path
};

struct SourceLookup {
    SourceStatus status = SourceStatus::NoFile;
    DataSource source; ///< filled when Found
};

/// Reads the entry `name` of the data-source file strictly: a file that cannot be opened, that is not
/// UTF-8 text, holds a line that is neither blank, a comment, a `[section]` nor `key=value`, or whose
/// entry lacks a path is Unreadable, so that nobody registers afresh over a file a person can mend.
SourceLookup lookupDataSource(const QString& name = QString::fromLatin1(kLabSource));

/// The entry registered under `name`, or nothing when the file holds no such entry, no file exists or
/// it cannot be read (lookupDataSource() tells these apart).
std::optional<DataSource> findDataSource(const QString& name = QString::fromLatin1(kLabSource));

/// Writes the entry `name` into the data-source file, creating the file (readable by its owner only)
/// and its folder (makePrivateFolder) when needed. Returns false when the file cannot be written.
bool registerDataSource(const DataSource& source, const QString& name = QString::fromLatin1(kLabSource));

/// Creates `folder` and every missing folder above it, each open to its owner only (0700); folders
/// that exist keep their permissions. True when the folder exists afterwards.
bool makePrivateFolder(const QString& folder);

/// The schema version this program writes: new databases get it, older ones are brought up to it.
int knownSchemaVersion();

/// What inspectDatabase() finds in a file before the application opens it.
enum class DatabaseState {
    Usable,      ///< this system's database, writable, of a known schema version
    NotDatabase, ///< missing, not an SQLite file, or no database of this system
    NotWritable, ///< the file or its folder (where the WAL files go) cannot be written
    TooNew,      ///< its schema_version is above knownSchemaVersion()
    Damaged,     ///< its schema_version cannot be read
};

/// Inspects `path` before the application connection opens it, with what is cheap whatever the
/// file's size: its header, write access, the schema and its version. Checks that need no connection
/// run first, so an unwritable file is never opened; the rest only read, on a connection of its own
/// that leaves no WAL files behind. The check of every page is IntegrityCheck's, after start.
DatabaseState inspectDatabase(const QString& path);

/// Brings the database of the application connection from its stored schema version up to
/// knownSchemaVersion(), running each numbered step (":/src/platform/data/steps/<n>.sql") in one
/// transaction with the new version number. Nothing happens on a database that is up to date.
/// Throws DbError when a step fails; the steps before it stay.
void upgradeSchema();

/// True when `path` is a readable SQLite file that holds this system's schema (its `schema_version`
/// table). The check only reads the file, on a connection of its own, and writes nothing; an
/// empty file, a directory, another program's file or another database all give false.
bool isSystemDatabase(const QString& path);

/// Creates the database file `path` (which must not exist) readable by its owner only, opens the
/// application connection on it and applies the whole schema in one transaction; its WAL files take
/// the same permissions. On failure the half-made file is removed, no
/// connection stays open and DbError is thrown.
void createDatabase(const QString& path);

/// Runs the schema script (the resource ":/src/platform/data/schema.sql") on the open application
/// connection inside one transaction. Throws DbError when the resource is missing or a statement fails.
void applySchema();

} // namespace tav::data
