/*
 * Builds the SQL and bound values of the patient and exam searches, and runs the ones whose rows
 * the windows read directly. Patient listings come either as PagedRows queries to be read a page
 * at a time or as capped statements. Exam lists switch on the insurer code: 0 lists the catalogue
 * at its own prices, any other code lists that insurer's price table. Code searches turn a typed
 * digit prefix into numeric ranges with rangosdecodigo, so a code column is matched with BETWEEN
 * rather than as text. The readers take result columns by position, so each statement must keep
 * its column order.
 */
#include "masterdata/reglas/busquedas.h"

#include "platform/data/db.h"
#include "platform/data/search.h"

#include <QSqlQuery>
#include <QStringList>

#include <limits>

namespace busquedas {

namespace {

// The upper bound of every code range; rangosdecodigo clamps its ranges to it.
constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();

// A case-insensitive begins-with condition on `columna`; the typed text travels in the condition's
// bound values, not in its SQL.
tav::data::SqlCondition prefijo(const QString& columna, const QString& texto) {
    return tav::data::likeAnyCase(columna, texto, tav::data::LikeMatch::Prefix);
}

// "(col BETWEEN ? AND ? OR ...)" over the ranges of a code prefix, their bounds appended to
// `valores`; a condition no row meets when there is no range.
QString condicioncodigo(const QString& columna, const QString& prefijo, QVariantList& valores) {
    // Each range adds two placeholders after those already in `valores`, so the caller must have
    // appended the values of every earlier placeholder in the query first.
    const auto rangos = rangosdecodigo(prefijo);
    // A non-digit or zero-led prefix has no range, but the query must still be valid SQL, so it
    // gets a condition that matches nothing.
    if (rangos.isEmpty())
        return QStringLiteral("0 = 1");
    QStringList partes;
    for (const auto& [desde, hasta] : rangos) {
        partes << columna + QStringLiteral(" BETWEEN ? AND ?");
        valores << desde << hasta;
    }
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// A listing of the patients that meet `condicion` (every one when it is empty), in `orden`, its
// columns each at its field.
tav::data::PagedRows::Query listapacientes(const tav::data::SqlCondition& condicion, const QString& orden) {
    tav::data::PagedRows::Query q;
    q.table = QStringLiteral("Pacientes");
    q.key = QStringLiteral("cod_paciente");
    // The fields are placed at the CampoPaciente indexes, so readers can use kCodigo, kNombre and
    // kApellido; an empty condition leaves `where` empty.
    q.columns = tav::data::PagedRows::columnsAt({{kCodigo, QStringLiteral("cod_paciente")},
                                                 {kNombre, QStringLiteral("nombre_paciente")},
                                                 {kApellido, QStringLiteral("apellido_paciente")}});
    q.where = condicion.sql;
    q.values = condicion.values;
    q.orderBy = orden;
    return q;
}

// The exams of `consulta`, whose columns are code, description, price.
QList<ExamenListado> leerexamenes(const tav::data::Statement& consulta) {
    // Columns are read by position (0 code, 1 description, 2 price), the order that both kCatalogo
    // and kSeguro select.
    QSqlQuery q = tav::data::exec(consulta.sql, consulta.values);
    QList<ExamenListado> filas;
    while (q.next())
        filas.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble()});
    return filas;
}

const QString kCatalogo = QStringLiteral("SELECT cod_descripcionexamen, examen, precio FROM Examenes");

// The join with seguros lists only prices whose exam and insurer rows still exist. Its single
// placeholder, the insurer code, comes before any condition that is added later, so callers bind
// the insurer first.
const QString kSeguro = QStringLiteral(
    "SELECT RelSeguroPrecios.Cod_descripcionexamen AS cod_descripcionexamen, Examenes.examen, "
    "RelSeguroPrecios.precio FROM RelSeguroPrecios, Examenes, seguros "
    "WHERE RelSeguroPrecios.Cod_descripcionexamen = Examenes.cod_descripcionexamen "
    "AND RelSeguroPrecios.cod_seguro = seguros.Cod_Seguro AND RelSeguroPrecios.cod_seguro = ?");

} // namespace

tav::data::Statement todoslospacientes() {
    // Reuses the paged listing's table, columns and order, so this unpaged statement lists the
    // same rows without a condition or bound values.
    const tav::data::PagedRows::Query l = listadepacientes();
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(l.columns.join(QStringLiteral(", ")), l.table, l.orderBy),
            {}};
}

tav::data::PagedRows::Query listadepacientes() {
    return listapacientes({}, QStringLiteral("apellido_paciente"));
}

tav::data::PagedRows::Query pacientesporprimernombre() {
    return listapacientes({}, QStringLiteral("nombre_paciente, cod_paciente"));
}

tav::data::PagedRows::Query pacientesquecontienen(bool porApellido, const std::optional<QString>& texto) {
    // Only a missing text drops the condition; a text that is present, even an empty one, becomes
    // a contains-match.
    if (!texto)
        return listapacientes({}, QStringLiteral("nombre_paciente"));
    return listapacientes(tav::data::likeAnyCase(porApellido ? QStringLiteral("apellido_paciente")
                                                             : QStringLiteral("nombre_paciente"),
                                                 *texto, tav::data::LikeMatch::Contains),
                          QStringLiteral("nombre_paciente"));
}

QList<PacienteListado> pacienteslistados(bool porApellido, const QString& texto) {
    const tav::data::Statement c = pacientes(porApellido, texto);
    QSqlQuery q = tav::data::exec(c.sql, c.values);
    QList<PacienteListado> filas;
    while (q.next())
        filas.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return filas;
}

tav::data::Statement pacientes(bool porApellido, const QString& texto) {
    const QString columna =
        porApellido ? QStringLiteral("apellido_paciente") : QStringLiteral("nombre_paciente");
    const tav::data::SqlCondition condicion = prefijo(columna, texto);
    // The same column both filters and orders the rows, so the list is sorted by whatever the user
    // typed into; at most 50 rows come back.
    return {QStringLiteral("SELECT cod_paciente, nombre_paciente, apellido_paciente FROM Pacientes "
                           "WHERE %1 ORDER BY %2 LIMIT 50")
                .arg(condicion.sql, columna),
            condicion.values};
}

tav::data::Statement paciente(qint64 codigo) {
    return {QStringLiteral("SELECT cod_paciente, nombre_paciente, apellido_paciente, direccion_paciente, "
                           "sexo, fecha_nacimiento, cod_seguro FROM Pacientes WHERE cod_paciente = ?"),
            {codigo}};
}

tav::data::Statement catalogo(bool porCodigo, const QString& texto) {
    tav::data::Statement c;
    if (porCodigo) {
        // One search of the key per range: an OR of many ranges would read the whole table.
        const auto rangos = rangosdecodigo(texto);
        if (rangos.isEmpty())
            return {kCatalogo + QStringLiteral(" WHERE 0 = 1"), {}};
        QStringList partes;
        for (const auto& [desde, hasta] : rangos) {
            partes << kCatalogo + QStringLiteral(" WHERE cod_descripcionexamen BETWEEN ? AND ?");
            c.values << desde << hasta;
        }
        // ORDER BY 1 sorts the whole union by its first column, the code. For example, prefix "1"
        // unions the ranges 1 to 1, 10 to 19, 100 to 199 and so on.
        c.sql = partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
    } else {
        const tav::data::SqlCondition condicion = prefijo(QStringLiteral("examen"), texto);
        c.sql = kCatalogo + QStringLiteral(" WHERE ") + condicion.sql + QStringLiteral(" ORDER BY examen");
        // The condition's values are the only bound values here, because kCatalogo has no
        // placeholder.
        c.values << condicion.values;
    }
    return c;
}

tav::data::Statement preciosdeseguro(qint64 seguro) {
    return {kSeguro, {seguro}};
}

tav::data::Statement examenes(qint64 seguro) {
    // Insurer code 0 means no insurer: the catalogue is listed at its own prices.
    if (seguro == 0)
        return {kCatalogo + QStringLiteral(" ORDER BY examen"), {}};
    return {kSeguro + QStringLiteral(" ORDER BY Examenes.examen"), {seguro}};
}

tav::data::Statement examenes(qint64 seguro, bool porCodigo, const QString& texto) {
    if (seguro == 0) {
        tav::data::Statement c = catalogo(porCodigo, texto);
        // LIMIT follows the final ORDER BY, so in a code search it caps the whole union, not one
        // branch of it.
        c.sql += QStringLiteral(" LIMIT 60");
        return c;
    }
    tav::data::Statement c;
    // The insurer code is bound first because kSeguro's placeholder comes before the condition's;
    // condicioncodigo then appends each range's bounds after it.
    c.values << seguro;
    if (porCodigo)
        c.sql = kSeguro + QStringLiteral(" AND ") +
                condicioncodigo(QStringLiteral("RelSeguroPrecios.Cod_descripcionexamen"), texto, c.values) +
                QStringLiteral(" ORDER BY RelSeguroPrecios.Cod_descripcionexamen");
    else {
        const tav::data::SqlCondition condicion = prefijo(QStringLiteral("Examenes.examen"), texto);
        c.sql =
            kSeguro + QStringLiteral(" AND ") + condicion.sql + QStringLiteral(" ORDER BY Examenes.examen");
        c.values << condicion.values;
    }
    return c;
}

QList<ExamenListado> exameneslistados(qint64 seguro) {
    return leerexamenes(examenes(seguro));
}

QList<ExamenListado> exameneslistados(qint64 seguro, bool porCodigo, const QString& texto) {
    return leerexamenes(examenes(seguro, porCodigo, texto));
}

QList<ExamenListado> catalogolistado(bool porCodigo, const QString& texto) {
    return leerexamenes(catalogo(porCodigo, texto));
}

QStringList entradas(const tav::data::Statement& consulta, QChar separador) {
    QSqlQuery q = tav::data::exec(consulta.sql, consulta.values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + separador + q.value(1).toString();
    return out;
}

std::optional<QString> entrada(const tav::data::Statement& consulta, QChar separador) {
    // Every row is read and formatted but only the first is kept, so a statement that yields many
    // rows is read whole.
    const QStringList todas = entradas(consulta, separador);
    if (todas.isEmpty())
        return std::nullopt;
    return todas.first();
}

QList<std::pair<qint64, qint64>> rangosdecodigo(const QString& prefijo) {
    if (prefijo.isEmpty())
        return {{0, kMaximo}};
    for (const QChar c : prefijo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    // No other code's decimal form begins with 0, so the prefix "0" matches only the code 0.
    if (prefijo == QLatin1String("0"))
        return {{0, 0}};
    if (prefijo.startsWith(QLatin1Char('0')))
        return {};
    bool ok = false;
    qint64 desde = prefijo.toLongLong(&ok);
    // A prefix too long for qint64 fails to convert and covers no code.
    if (!ok)
        return {};
    QList<std::pair<qint64, qint64>> rangos;
    // `ancho` is the number of codes that carry the prefix at the current length: 1, 10, 100 and
    // so on.
    qint64 ancho = 1;
    for (;;) {
        // Clamped to kMaximo when desde + ancho - 1 would overflow. For "9", the last range runs
        // from 9000000000000000000 to kMaximo.
        const qint64 hasta = desde > kMaximo - (ancho - 1) ? kMaximo : desde + (ancho - 1);
        rangos.append({desde, hasta});
        // Stops before another times-ten step would overflow. For "1", the last of the 19 ranges
        // runs from 10^18 to 1999999999999999999.
        if (desde > kMaximo / 10)
            break;
        desde *= 10;
        ancho *= 10;
    }
    return rangos;
}

} // namespace busquedas
