#pragma once

#include <QString>

namespace tav::data {

/// True when `path` names a file of the SQLite database at `database`: the database itself or one
/// SQLite keeps beside it (-wal, -shm, -journal), under any name that reaches it (a link, another
/// spelling). Told from names and file identities alone: nothing is opened.
bool isFileOf(const QString& database, const QString& path);

/// True when `path` names a file of the database the connection is open on (isFileOf()). Nothing but
/// SQLite opens such a file while the connection is open: a descriptor opened and closed on it
/// anywhere else in the process drops every lock SQLite holds there for the process, and another desk
/// then takes the write-ahead log away from under this one. What the program reads or writes at a path
/// it did not make (a picture chosen, a PDF file or a sheet to write) asks here first.
bool isDatabaseFile(const QString& path);

/// What the program says when asked to write over `path`, a file of the database.
QString textOfDatabaseFile(const QString& path);

} // namespace tav::data
