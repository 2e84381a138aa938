#pragma once

#include <QString>

/// The run's first database access. When the data-source file has no entry `lab`, it creates `lab.db`
/// with the whole schema in the default data folder (or takes the `lab.db` already there) and then
/// registers it silently. When `lab` names a file that is missing, is not this system's database,
/// cannot be written, has a schema version above the one this program knows or whose schema cannot be
/// read, it shows "No se puede abrir la base de datos: " and the path (critical icon) and writes
/// nothing; a database on a network file system gets textobasedatosenred() and is neither opened nor
/// created; an older schema is brought up to date. Only what is cheap whatever the file's size is
/// checked before it opens; the check of every page then starts in a worker thread, and when it finds
/// the file damaged the program shows textobasedatosdanada() once (critical icon) and refuses every
/// later write with it (tav::data::refuseWrites). A data-source file that cannot be read as one (garbled, or
/// a `lab` entry without a path) gives "No se puede leer el archivo de origenes de datos: " and the file's
/// path, and is never rewritten. Temporary backup copies a killed run left are removed first. A data folder
/// or data-source file that cannot be created, read or written is named in its own message. Returns true with
/// the application connection open; false means the caller ends the program. Once the connection is open,
/// later calls keep it as it is.
bool abrirbasedatos();

/// The folder the system calls "the program's folder": the folder of the database `lab` names, or,
/// before the first registration, the default data folder. `logo.jpg` and exported files go here.
QString carpetaprograma();

/// The message of a damaged database at `path`, shown once when the check after start finds it and
/// again for every write refused from then on.
QString textobasedatosdanada(const QString& path);

/// The message of a database at `path` that lies on a network file system (NFS, SMB/CIFS): it is
/// neither opened nor created there, since only the desks of one machine can share a database file.
QString textobasedatosenred(const QString& path);

/// Joins the check of every page that opening the database started and acts on its result now (the
/// message, the refusal). Nothing happens when no check is running or its result was taken already.
void esperarrevisionbasedatos();
