#include "shell/reglas/respaldo.h"

#include "platform/data/databasefiles.h"
#include "platform/data/db.h"
#include "platform/data/tempcopies.h"
#include "platform/text/dates.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <filesystem>
#include <system_error>

namespace respaldo {

QString nombredestino(const QString& elegido) {
    if (elegido.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        return elegido;
    return elegido + QStringLiteral(".db");
}

bool destinoajeno(const QString& origen, const QString& destino) {
    // The database or a file SQLite keeps beside it, under any name (a link, another spelling of the
    // path), is the database; so is the one the program has open.
    if (tav::data::isFileOf(origen, destino) || tav::data::isDatabaseFile(destino))
        return false;
    // A file with WAL files beside it is a database in use: a copy renamed over it would corrupt it.
    for (const char* sufijo : {"-wal", "-shm"})
        if (QFileInfo::exists(destino + QString::fromLatin1(sufijo)))
            return false;
    return true;
}

QString copiar(const QString& origen, const QString& destino) {
    if (!destinoajeno(origen, destino))
        return QStringLiteral("the destination is a database in use: ") + destino;
    QString error;
    const QString parcial =
        tav::data::reserveTemporaryCopy(destino, QCoreApplication::applicationPid(), error);
    if (parcial.isEmpty())
        return error;

    static QAtomicInteger<int> serie;
    const QString conexion = QStringLiteral("respaldo-%1").arg(serie.fetchAndAddRelaxed(1));
    try {
        QSqlDatabase db = tav::data::openExtraConnection(origen, conexion);
        {
            QSqlQuery q(db);
            // VACUUM INTO writes only into a missing or empty file: the slot is empty.
            if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
                error = q.lastError().text();
            else {
                q.addBindValue(parcial);
                if (!q.exec())
                    error = q.lastError().text();
            }
        }
        db.close();
    } catch (const tav::data::DbError& e) {
        error = e.text();
    }
    QSqlDatabase::removeDatabase(conexion);

    if (error.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(parcial).toStdString()),
                                std::filesystem::path(QFile::encodeName(destino).toStdString()), ec);
        if (ec)
            error = QString::fromStdString(ec.message());
    }
    if (!error.isEmpty())
        QFile::remove(parcial);
    tav::data::forgetTemporaryCopy(parcial);
    return error;
}

std::optional<QDate> ultimafecha() {
    const QVariant ultimo =
        tav::data::scalar(QStringLiteral("SELECT fecha_res FROM respaldos ORDER BY id DESC LIMIT 1"));
    if (!ultimo.isValid())
        return std::nullopt;
    return tav::text::dateFromIso(ultimo.toString());
}

void registrar(const QDate& fecha, const QString& usuario) {
    tav::data::exec(QStringLiteral("INSERT INTO respaldos (fecha_res, usuario) VALUES (?, ?)"),
                    {tav::text::isoDate(fecha), usuario});
}

} // namespace respaldo
