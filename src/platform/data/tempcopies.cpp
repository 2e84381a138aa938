/*
 * Reserves temporary files beside a destination, and keeps a list of them with each owner's
 * process id in the configuration folder. That list lets removeLeftoverCopies later delete the
 * copies of processes that have ended. The three public functions read, change and rewrite the
 * list while holding the mutex from listLock. Reserved files carry kMark in their names, and only
 * such files are ever deleted from the list.
 */
#include "platform/data/tempcopies.h"

#include "platform/data/datasource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <signal.h>

namespace tav::data {

namespace {

const QString kMark = QStringLiteral(".tavirelmon-copia-");

QMutex& listLock() {
    static QMutex m;
    return m;
}

QString listFile() {
    return QDir(configFolder()).filePath(QStringLiteral("copias-temporales.lst"));
}

struct Entry {
    qint64 owner;
    QString path;
};

QList<Entry> readList() {
    QList<Entry> entries;
    QFile f(listFile());
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    // Each line is "pid<TAB>path". A line without a tab, with the tab first, or with an owner that
    // is not a number is skipped. A missing file reads as an empty list.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const qint64 owner = line.left(tab).toLongLong(&ok);
        if (ok)
            entries.append({owner, QString::fromUtf8(line.mid(tab + 1))});
    }
    return entries;
}

bool writeList(const QList<Entry>& entries) {
    // An empty list removes the file rather than leaving it empty.
    if (entries.isEmpty())
        return !QFileInfo::exists(listFile()) || QFile::remove(listFile());
    if (!makePrivateFolder(configFolder()))
        return false;
    // QSaveFile replaces the list only on commit, so a failed write leaves the old list whole.
    QSaveFile f(listFile());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const Entry& e : entries)
        f.write(QByteArray::number(e.owner) + '\t' + e.path.toUtf8() + '\n');
    return f.commit();
}

bool running(qint64 pid) {
    // Signal 0 only checks that the process exists. EPERM means it exists under another user, so
    // it counts as running.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

QString reserveTemporaryCopy(const QString& destination, qint64 owner, QString& error) {
    const QFileInfo target(destination);
    QString path;
    {
        QTemporaryFile slot(target.absolutePath() + QStringLiteral("/.") + target.fileName() + kMark +
                            QStringLiteral("XXXXXX"));
        // The file stays after slot goes out of scope, closing its handle before the path is
        // returned.
        slot.setAutoRemove(false);
        if (!slot.open()) {
            error = slot.errorString();
            return {};
        }
        path = slot.fileName();
    }
    QMutexLocker lock(&listLock());
    QList<Entry> entries = readList();
    entries.append({owner, path});
    if (!writeList(entries)) {
        // A copy that cannot be listed is removed again, so no reserved file goes unlisted.
        QFile::remove(path);
        error = QStringLiteral("cannot note the temporary copy in ") + listFile();
        return {};
    }
    return path;
}

void forgetTemporaryCopy(const QString& path) {
    QMutexLocker lock(&listLock());
    QList<Entry> entries = readList();
    entries.removeIf([&](const Entry& e) { return e.path == path; });
    writeList(entries);
}

void removeLeftoverCopies() {
    QMutexLocker lock(&listLock());
    const QList<Entry> entries = readList();
    QList<Entry> kept;
    for (const Entry& e : entries) {
        if (running(e.owner)) {
            kept.append(e);
            continue;
        }
        // An entry whose path no longer names a file is dropped. A file that cannot be removed
        // stays listed for a later try.
        if (QFileInfo(e.path).fileName().contains(kMark) && QFileInfo(e.path).isFile() &&
            !QFile::remove(e.path))
            kept.append(e);
    }
    // The list is rewritten only when an entry was dropped.
    if (kept.size() != entries.size())
        writeList(kept);
}

} // namespace tav::data
