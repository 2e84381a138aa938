/*
 * Decides whether a path reaches the connected SQLite database or one of its -wal, -shm or
 * -journal companions. It first compares cleaned absolute paths, then asks the file system whether
 * the two names lead to the same file, which also catches links and other spellings.
 */
#include "platform/data/databasefiles.h"

#include "platform/data/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace tav::data {

bool isFileOf(const QString& database, const QString& path) {
    if (database.isEmpty() || path.isEmpty())
        return false;
    namespace fs = std::filesystem;
    const QString asked = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Kept in the form the caller gave it, so fs::equivalent resolves links itself.
    const fs::path target(QFile::encodeName(path).toStdString());
    const QString base = QDir::cleanPath(QFileInfo(database).absoluteFilePath());
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = base + QLatin1String(suffix);
        if (asked == file)
            return true;
        // Both are looked at (stat), not opened.
        std::error_code ec;
        // The error_code overload reports a missing file through ec and returns false instead of
        // throwing, so that suffix simply does not match.
        if (fs::equivalent(target, fs::path(QFile::encodeName(file).toStdString()), ec))
            return true;
    }
    return false;
}

bool isDatabaseFile(const QString& path) {
    // With no connection open, no path counts as a database file.
    return isConnected() && isFileOf(connectedPath(), path);
}

QString textOfDatabaseFile(const QString& path) {
    return QStringLiteral("No se puede escribir en un archivo de la base de datos: ") +
           QDir::toNativeSeparators(path);
}

} // namespace tav::data
