#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tavtest {

/// The record locks this process holds, as /proc/locks lists them: SQLite's on the database's files.
int candadosPropios();

/// Runs `sql` on the application connection's database from another process, as another desk's
/// program does (tests/procesos): the first column of each row. On a failure, one line saying why.
QStringList enOtroProceso(const QString& sql);

/// A file of the database as a test names it to the program: the name given, and the database's file
/// it reaches.
struct ArchivoNombrado {
    QString nombre;
    QString archivo;
};

/// Adds the column "nombrado" and a row for each way a test names a file of the database: the
/// database, its write-ahead log, its shared memory, a link to the database.
void archivosDeLaBase_data();

/// The file of the row `nombrado` (archivosDeLaBase_data()); the link is made in the data folder as
/// `enlace`. An empty name when the link cannot be made.
ArchivoNombrado nombrarArchivoDeLaBase(const QString& nombrado, const QString& enlace);

/// Shows a file dialog of the program as it shows on a screen (Qt's, not the scripted dialogs):
/// `abrir` opens it, the working folder being `carpeta`, so that a dialog that starts there lists it
/// from the start; a dialog showing another folder goes there, as the user would. Once the dialog
/// lists the database's files with their types, it is cancelled. The printer dialog met on the way
/// prints to a PDF file, and its "..." opens the file dialog; it is cancelled after it. What went
/// otherwise, or an empty text.
QString enDialogoDeArchivos(const QString& carpeta, const std::function<void()>& abrir);

/// Whether the other desks on the database still work beside this program, which held `candados`
/// locks before: it holds them still, another process's read leaves the write-ahead log in place and
/// a save made after it is seen at once by another process. What went otherwise, or an empty text.
QString otrasMesasSiguen(int candados);

} // namespace tavtest
