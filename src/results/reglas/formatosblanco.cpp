/*
 * Lists, reads, stores and deletes the named free-text formats and their areas with direct queries
 * on `formatoblanco` and `submenusformatoblanco`. areas and formatos return names without bodies,
 * cuerpo fetches one body by area and name, and guardar and borrar change single rows.
 */
#include "results/reglas/formatosblanco.h"

#include "platform/data/db.h"

#include <QSqlQuery>

using tav::data::exec;
using tav::data::scalar;

namespace formatosblanco {

QList<Area> areas() {
    QList<Area> out;
    QSqlQuery q = exec(QStringLiteral(
        "SELECT codigo_formatoblanco, encabezado FROM formatoblanco ORDER BY codigo_formatoblanco"));
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QList<Formato> formatos(bool soloconmenu) {
    QList<Formato> out;
    // BETWEEN includes both ends, so the filter keeps area codes 1 through 6. Both queries are
    // ordered by id.
    QSqlQuery q =
        soloconmenu
            ? exec(QStringLiteral("SELECT id, codigo_formatoblanco, submenu FROM submenusformatoblanco "
                                  "WHERE codigo_formatoblanco BETWEEN ? AND ? ORDER BY id"),
                   {kPrimeraArea, kUltimaArea})
            : exec(QStringLiteral("SELECT id, codigo_formatoblanco, submenu FROM "
                                  "submenusformatoblanco ORDER BY id"));
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    return out;
}

std::optional<QString> cuerpo(qint64 area, const QString& nombre) {
    QSqlQuery q =
        exec(QStringLiteral("SELECT valorsubmenu FROM submenusformatoblanco WHERE codigo_formatoblanco = ? "
                            "AND submenu = ? ORDER BY id DESC"),
             {area, nombre});
    // A format that does not exist gives nothing, which is distinct from a stored empty body.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool guardar(qint64 area, const QString& nombre, const QString& texto) {
    tav::data::Transaction t;
    // Any format with this name blocks the insert, whichever area it is filed under. The function
    // returns before commit() in that case.
    if (scalar(QStringLiteral("SELECT id FROM submenusformatoblanco WHERE submenu = ?"), {nombre}).isValid())
        return false;
    exec(QStringLiteral("INSERT INTO submenusformatoblanco (codigo_formatoblanco, submenu, valorsubmenu) "
                        "VALUES (?, ?, ?)"),
         {area, nombre, texto});
    t.commit();
    return true;
}

bool borrar(qint64 id) {
    // Reports true only when a row was actually deleted, so an unknown id gives false.
    return exec(QStringLiteral("DELETE FROM submenusformatoblanco WHERE id = ?"), {id}).numRowsAffected() > 0;
}

} // namespace formatosblanco
