/*
 * Finds the type of the file system under a path and, from that type or from a leading double
 * slash or double backslash, decides whether the path is on a network share. A replaceable probe,
 * kept in a function-local static that setFileSystemProbe writes, answers in place of QStorageInfo
 * while it is set, and its answer is lower-cased like QStorageInfo's.
 */
#include "platform/data/filesystem.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace tav::data {

namespace {

std::function<QString(const QString&)>& probeOverride() {
    static std::function<QString(const QString&)> probe;
    return probe;
}

// The path itself when it exists, else the nearest folder above it that does.
QString nearestExisting(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        const QString up = QFileInfo(current).absolutePath();
        // A root's parent path is the root itself, so the climb stops there instead of looping,
        // even when that root does not exist.
        if (up == current)
            break;
        current = up;
    }
    return current;
}

} // namespace

QString fileSystemType(const QString& path) {
    if (probeOverride())
        return probeOverride()(path).toLower();
    const QStorageInfo storage(nearestExisting(path));
    return storage.isValid() ? QString::fromLatin1(storage.fileSystemType()).toLower() : QString();
}

bool onNetworkFileSystem(const QString& path) {
    if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\")))
        return true;
    const QString type = fileSystemType(path);
    // "nfs", "nfs4"; "cifs", "smb3", "smbfs" and the like.
    return type.startsWith(QLatin1String("nfs")) || type == QLatin1String("cifs") ||
           type.startsWith(QLatin1String("smb"));
}

void setFileSystemProbe(std::function<QString(const QString&)> probe) {
    probeOverride() = std::move(probe);
}

} // namespace tav::data
