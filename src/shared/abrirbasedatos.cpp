#include "shared/abrirbasedatos.h"

#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/filesystem.h"
#include "platform/data/integrity.h"
#include "platform/data/tempcopies.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>

using namespace tav::data;
namespace dialogs = tav::dialogs;

namespace {

const char* const kDriver = "QSQLITE";

bool falla(const QString& text, const QString& path) {
    dialogs::avisar(text + QDir::toNativeSeparators(path), dialogs::Icon::Critical);
    return false;
}

bool noSePuedeAbrir(const QString& path) {
    return falla(QStringLiteral("No se puede abrir la base de datos: "), path);
}

// A folder the program can create files in; a probe file proves it where permission bits do not.
bool carpetaUsable(const QString& folder) {
    if (!makePrivateFolder(folder) || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    return probe.open();
}

// SQLite's write-ahead log is shared through memory of one machine: several machines on one file
// of a network share corrupt it, so such a file is never opened, nor created.
bool enRed(const QString& path) {
    if (!onNetworkFileSystem(path))
        return false;
    dialogs::avisar(textobasedatosenred(path), dialogs::Icon::Critical);
    return true;
}

bool legible(const QString& file) {
    QFile f(file);
    return QFileInfo(file).isFile() && f.open(QIODevice::ReadOnly);
}

void revisionTerminada(const QString& path, Integrity resultado) {
    // A result for a file the program no longer has open concerns nobody.
    if (resultado != Integrity::Damaged || connectedPath() != path)
        return;
    const QString texto = textobasedatosdanada(path);
    refuseWrites(texto);
    dialogs::avisar(texto, dialogs::Icon::Critical);
}

// The check of every page, one per run, living as long as the application object; the program's end
// stops it rather than wait for it.
IntegrityCheck& revision() {
    static QPointer<IntegrityCheck> check;
    if (!check) {
        check = new IntegrityCheck(QCoreApplication::instance());
        QObject::connect(check, &IntegrityCheck::finished, check,
                         [](const QString& path, Integrity resultado) {
                             tav::forms::guard(nullptr, [&] { revisionTerminada(path, resultado); });
                         });
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, check,
                         &IntegrityCheck::cancel);
    }
    return *check;
}

// Opens a database that must already exist and be this system's, writable and of a schema version
// this program knows; anything else is refused before anything is written to it. An older schema is
// brought up to date. Reading every page takes seconds on a file of years: that check starts once the
// connection is open and runs beside the program.
bool abrirExistente(const QString& path) {
    if (enRed(path))
        return false;
    if (inspectDatabase(path) != DatabaseState::Usable)
        return noSePuedeAbrir(path);
    try {
        openConnection(path, OpenMode::ExistingOnly);
        upgradeSchema();
    } catch (const DbError&) {
        closeConnection();
        return noSePuedeAbrir(path);
    }
    revision().start(connectedPath());
    return true;
}

} // namespace

bool abrirbasedatos() {
    // The connection stays open for the whole run: a login after "Cerrar Sesion" keeps it, and with it
    // every recordset still open on it.
    if (isConnected())
        return true;
    // The copies of a backup that a killed run left half-written.
    removeLeftoverCopies();
    // An entry that cannot be read is not a missing one: registering afresh could hide a shared database,
    // and the file stays as it is for the laboratory to mend.
    const QString archivo = dataSourceFile();
    const SourceLookup lab = lookupDataSource();
    if (lab.status == SourceStatus::Unreadable || (QFileInfo::exists(archivo) && !legible(archivo)))
        return falla(QStringLiteral("No se puede leer el archivo de origenes de datos: "), archivo);
    if (lab.status == SourceStatus::Found) {
        if (lab.source.driver != QLatin1String(kDriver))
            return noSePuedeAbrir(lab.source.path);
        return abrirExistente(lab.source.path);
    }

    if (!carpetaUsable(configFolder()))
        return falla(QStringLiteral("No se puede escribir el archivo de origenes de datos: "), archivo);
    const QString carpeta = defaultDataFolder();
    if (!carpetaUsable(carpeta))
        return falla(QStringLiteral("No se puede escribir en la carpeta de datos: "), carpeta);
    const QString path = QDir(carpeta).filePath(QStringLiteral("lab.db"));
    if (QFileInfo::exists(path)) {
        if (!abrirExistente(path))
            return false;
    } else {
        if (enRed(path))
            return false;
        try {
            createDatabase(path);
        } catch (const DbError&) {
            return falla(QStringLiteral("No se puede crear la base de datos: "), path);
        }
    }
    // Registered only once the database opens, so a failed start leaves no entry naming a bad file.
    if (!registerDataSource(DataSource{QString::fromLatin1(kDriver), path, QString(), QString()})) {
        closeConnection();
        return falla(QStringLiteral("No se puede escribir el archivo de origenes de datos: "), archivo);
    }
    return true;
}

QString carpetaprograma() {
    if (const auto lab = findDataSource(); lab && !lab->path.isEmpty())
        return QFileInfo(lab->path).absolutePath();
    return defaultDataFolder();
}

QString textobasedatosdanada(const QString& path) {
    return QStringLiteral("La base de datos %1 esta dañada y desde ahora no se guarda ningun cambio en "
                          "ella. Haga una copia en la ventana de Respaldo (Mantenimientos del Sistema, "
                          "Realizar Copia de Respaldo Base de Datos) y llame al encargado del sistema.")
        .arg(QDir::toNativeSeparators(path));
}

QString textobasedatosenred(const QString& path) {
    return QStringLiteral("La base de datos %1 esta en una carpeta de red. Solo puede abrirse en un disco "
                          "local de esta maquina: varias maquinas que comparten un archivo lo dañan. Elija "
                          "una carpeta local en el archivo de origenes de datos %2 o con TAV_DATA_DIR.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dataSourceFile()));
}

void esperarrevisionbasedatos() {
    if (QCoreApplication::instance())
        revision().wait();
}
