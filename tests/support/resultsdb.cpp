/*
 * Seeds the results database for tests with the work-queue rows of an invoice, result parameters
 * with reference values, grid-template versions and the laboratory row. addParameter and
 * addTemplateVersion each read the current maximum and insert inside one Transaction. They commit
 * at the end, so the new code or version and all its rows are stored together.
 */
#include "support/resultsdb.h"

#include "billing/colatrabajo.h"
#include "platform/data/db.h"

#include <QSqlQuery>

using namespace tav::data;

namespace tavtest {

QList<qint64> addQueueRows(qint64 factura) {
    return colatrabajo::encolarfactura(factura);
}

qint64 addParameter(const Parameter& p) {
    Transaction transaction;
    // COALESCE gives 0 on an empty table, so the first code is 1; with codes 1 to 7 present, the
    // next is 8.
    const qint64 codigo =
        scalar(QStringLiteral("SELECT COALESCE(MAX(Cod_parametro), 0) + 1 FROM parametros")).toLongLong();
    exec(QStringLiteral("INSERT INTO parametros (Cod_parametro, Parametro, unidad) VALUES (?, ?, ?)"),
         {codigo, p.nombre, p.unidad});
    // Each map entry becomes one row keyed by its category; {1: "13-17", 2: "12-15"} gives two
    // rows.
    for (auto it = p.referencias.begin(); it != p.referencias.end(); ++it)
        exec(QStringLiteral(
                 "INSERT INTO valparametros (cod_parametro, cod_sexo, valor_normal) VALUES (?, ?, ?)"),
             {codigo, it.key(), it.value()});
    transaction.commit();
    return codigo;
}

qint64 lineBreak() {
    return scalar(QStringLiteral("SELECT Cod_parametro FROM parametros WHERE Parametro = ?"),
                  {QStringLiteral("_____SALTO DE LINEA_____")})
        .toLongLong();
}

qint64 addTemplateVersion(int plantilla, const QList<qint64>& codigos) {
    Transaction transaction;
    const qint64 version =
        scalar(QStringLiteral(
                   "SELECT COALESCE(MAX(version), 0) + 1 FROM PlantillaParametro WHERE Cod_Plantilla = ?"),
               {plantilla})
            .toLongLong();
    for (qsizetype i = 0; i < codigos.size(); ++i)
        exec(QStringLiteral("INSERT INTO PlantillaParametro (Cod_Plantilla, cod_Parametro, version, orden) "
                            "VALUES (?, ?, ?, ?)"),
             {plantilla, codigos[i], version, qint64(i)});
    transaction.commit();
    return version;
}

void addLab(const Lab& lab) {
    exec(QStringLiteral("INSERT INTO datos (nombre_lab, eslogan_lab, direccion_lab, telefono_lab, fax_lab) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {lab.nombre, lab.eslogan, lab.direccion, lab.telefono, lab.fax});
}

} // namespace tavtest
