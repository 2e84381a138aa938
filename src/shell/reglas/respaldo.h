#pragma once

#include <QDate>
#include <QString>

#include <optional>

/// The database backup apart from its window: the copy, where it goes and its log in `respaldos`.
namespace respaldo {

/// The file a backup writes for the name the user chose: that name with ".db" appended unless it
/// ends in ".db" already (any letter case).
QString nombredestino(const QString& elegido);

/// False when `destino` is the database at `origen` itself (the same file under any name) or a file
/// with `-wal` or `-shm` files beside it (a database in use): a copy must never replace either.
bool destinoajeno(const QString& origen, const QString& destino);

/// Copies the database at `origen` into `destino` with `VACUUM INTO` on a connection of its own
/// (a consistent copy while other connections write), into a fresh temporary file in the
/// destination's folder that then replaces `destino` whole (a temporary copy of a process that dies
/// midway is removed at the next start). Runs in any thread. Returns an empty text on success, else
/// the failure's description; a refused destination (destinoajeno()) or a failed copy leaves nothing
/// behind and an existing `destino` untouched.
QString copiar(const QString& origen, const QString& destino);

/// The date of the last backup logged in `respaldos`; nothing when none is.
std::optional<QDate> ultimafecha();

/// Logs a backup made on `fecha` by `usuario` in `respaldos`.
void registrar(const QDate& fecha, const QString& usuario);

} // namespace respaldo
