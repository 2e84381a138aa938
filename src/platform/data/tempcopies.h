#pragma once

#include <QString>
#include <QtGlobal>

namespace tav::data {

/// Creates the empty file a copy of the database is written into before it replaces `destination`:
/// beside it (so the rename stays on one disk), named ".<name>.tavirelmon-copia-XXXXXX" and open to its
/// owner only. The file is noted, with `owner` (the id of the process writing it), in the list of
/// temporary copies in the configuration folder, so that a later start can remove it when that
/// process died before finishing. Returns the file's path, or an empty text with `error` set.
QString reserveTemporaryCopy(const QString& destination, qint64 owner, QString& error);

/// Forgets `path` in the list once the copy was renamed into place or removed.
void forgetTemporaryCopy(const QString& path);

/// Removes the noted temporary copies whose process no longer runs, and forgets them; copies of a
/// process still running stay. Only files named as reserveTemporaryCopy() names them are removed.
/// The program's start calls it.
void removeLeftoverCopies();

} // namespace tav::data
