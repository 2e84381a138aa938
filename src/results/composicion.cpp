/*
 * Reads and writes template versions in PlantillaParametro through the database helpers. The
 * lookups give 0 when no row matches. lineas() joins a version's codes with each parameter's
 * current name and unit. guardarversion() checks every code and then appends a new version inside
 * one transaction.
 */
#include "results/composicion.h"

#include "platform/data/db.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;

namespace composicion {

namespace {

// Columns 0 to 2 of each row are the code, the name and the unit, matching the order of the
// SELECTs below.
QList<Linea> leerlineas(QSqlQuery q) {
    QList<Linea> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

} // namespace

qint64 codigoplantilla(const QString& nombre) {
    // When no template has that name the result is invalid, and toLongLong() turns it into 0.
    return scalar(QStringLiteral("SELECT Cod_Plantilla FROM Plantilla WHERE Plantilla = ?"), {nombre})
        .toLongLong();
}

QString nombreenmensaje(qint64 plantilla) {
    // Only codes 2, 3 and 4 have a name; any other code gets an empty string.
    switch (plantilla) {
    case 2:
        return QStringLiteral("Hematologia");
    case 3:
        return QStringLiteral("Uroanalisis");
    case 4:
        return QStringLiteral("Quimica Clinica");
    default:
        return QString();
    }
}

qint64 versionactual(qint64 plantilla) {
    // MAX over no rows is NULL and reads as 0, so the first version saved is numbered 1.
    return scalar(QStringLiteral("SELECT MAX(version) FROM PlantillaParametro WHERE Cod_Plantilla = ?"),
                  {plantilla})
        .toLongLong();
}

QList<Linea> lineas(qint64 plantilla, qint64 version) {
    return leerlineas(exec(QStringLiteral("SELECT PlantillaParametro.cod_Parametro, parametros.Parametro, "
                                          "parametros.unidad FROM PlantillaParametro INNER JOIN parametros "
                                          "ON parametros.Cod_parametro = PlantillaParametro.cod_Parametro "
                                          "WHERE PlantillaParametro.Cod_Plantilla = ? AND "
                                          "PlantillaParametro.version = ? ORDER BY PlantillaParametro.orden"),
                           {plantilla, version}));
}

QList<Linea> todoslosparametros() {
    return leerlineas(
        exec(QStringLiteral("SELECT Cod_parametro, Parametro, unidad FROM parametros ORDER BY Parametro")));
}

std::optional<qint64> guardarversion(qint64 plantilla, const QList<qint64>& codigos) {
    // A missing code returns before any INSERT and before commit(), so nothing of the new version
    // is written.
    tav::data::Transaction t;
    for (qint64 codigo : codigos) {
        if (!scalar(QStringLiteral("SELECT Cod_parametro FROM parametros WHERE Cod_parametro = ?"), {codigo})
                 .isValid())
            return std::nullopt;
    }
    // Numbered inside the transaction: with versions 1 to 3 stored, every line of the new one gets
    // version 4.
    const qint64 version = versionactual(plantilla) + 1;
    // orden is each code's position in codigos, so lineas() returns the codes in the order given;
    // an empty list still takes a version number but writes no lines.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        exec(QStringLiteral("INSERT INTO PlantillaParametro (Cod_Plantilla, cod_Parametro, version, orden) "
                            "VALUES (?, ?, ?, ?)"),
             {plantilla, codigos[i], version, qint64(i)});
    t.commit();
    return version;
}

} // namespace composicion
