/*
 * Reads, checks and writes the rows of the Pacientes table. Listing and searching share kSelect
 * and leerlistado, which turns each result row into a Listado by column position; a search adds a
 * case-insensitive LIKE condition and returns at most 50 rows. Each save first passes
 * exigirnacimiento, then binds valores(), whose order matches both kColumnas and the UPDATE's SET
 * list. modificar reads the stored insurer, applies the receivables rule and writes inside one
 * transaction. The invoice check and the delete both look for Factura rows that name the patient.
 */
#include "masterdata/reglas/pacientes.h"

#include "platform/data/db.h"
#include "platform/data/search.h"
#include "platform/text/age.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/number.h"

#include <QSqlQuery>

using tav::data::DbError;

namespace pacientes {

namespace {

// The join keeps out a patient whose insurer has no row.
const QString kSelect = QStringLiteral(
    "SELECT p.cod_paciente, p.nombre_paciente, p.apellido_paciente, p.sexo, p.fecha_nacimiento, "
    "p.tel_paciente, p.cel_paciente, p.direccion_paciente, p.correo, p.fax_cliente, p.cod_seguro, "
    "p.asegurado, p.eadulto FROM Pacientes p, seguros s WHERE p.cod_seguro = s.Cod_Seguro");

// The columns a save writes, in the order of valores().
const QString kColumnas = QStringLiteral("nombre_paciente, apellido_paciente, sexo, fecha_nacimiento, "
                                         "tel_paciente, cel_paciente, direccion_paciente, correo, "
                                         "fax_cliente, cod_seguro, asegurado, eadulto");

// Twelve values in kColumnas order; modificar appends the patient code as a thirteenth for its
// WHERE. An invalid birth date becomes a null string variant, so the column receives no date
// instead of an empty text. The insurer comes from codigoseguro, so "Sin seguro" stores 0, and
// each flag is stored as 1 or 0.
QVariantList valores(const Datos& d) {
    return {d.nombre,
            d.apellido,
            d.sexo,
            d.nacimiento.isValid() ? QVariant(tav::text::isoDate(d.nacimiento))
                                   : QVariant(QMetaType(QMetaType::QString)),
            d.telefono,
            d.celular,
            d.direccion,
            d.correo,
            d.fax,
            codigoseguro(d),
            d.conseguro ? 1 : 0,
            d.adulto ? 1 : 0};
}

// The patients of `consulta`, whose columns are those of kSelect.
QList<Listado> leerlistado(const tav::data::Statement& consulta) {
    // Both the list and the search reach this point, so each result row has kSelect's thirteen
    // columns in kSelect's order.
    QSqlQuery q = tav::data::exec(consulta.sql, consulta.values);
    QList<Listado> filas;
    // Columns are read by position: 0 is the code, 4 is the ISO birth date and 10 is the insurer.
    // Any nonzero integer in columns 11 and 12 reads as true.
    while (q.next())
        filas.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(), tav::text::dateFromIso(q.value(4).toString()),
                      q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                      q.value(8).toString(), q.value(9).toString(), q.value(10).toLongLong(),
                      q.value(11).toInt() != 0, q.value(12).toInt() != 0});
    return filas;
}

// A birth date to come would give a negative age, and with it the wrong reference values.
bool posterior(const QDate& nacimiento, const QDate& hoy) {
    // An invalid date counts as not after today, so a patient without a birth date passes this
    // check everywhere.
    return nacimiento.isValid() && nacimiento > hoy;
}

// Every save checks the birth date again, whatever the window checked before.
void exigirnacimiento(const Datos& datos) {
    // This uses the clock's own day instead of a day passed in, so the save is judged on the day
    // it actually runs.
    if (posterior(datos.nacimiento, tav::text::today()))
        throw NacimientoPosterior(datos.nacimiento);
}

} // namespace

QList<Listado> listados() {
    return leerlistado(lista());
}

QList<Listado> listados(bool porApellido, const QString& texto) {
    return leerlistado(busqueda(porApellido, texto));
}

tav::data::Statement lista() {
    // Ties on the first name are ordered by code, so the same 50 rows come back on every call.
    return {kSelect + QStringLiteral(" ORDER BY p.nombre_paciente, p.cod_paciente LIMIT 50"), {}};
}

tav::data::Statement busqueda(bool porApellido, const QString& texto) {
    const tav::data::SqlCondition condicion =
        porApellido ? tav::data::likeAnyCase(QStringLiteral("p.apellido_paciente"), texto,
                                             tav::data::LikeMatch::Contains)
                    : tav::data::likeAnyCase(QStringLiteral("p.nombre_paciente"), texto,
                                             tav::data::LikeMatch::Prefix);
    // kSelect already ends in a WHERE, so the condition is joined with AND. kSelect binds nothing,
    // which means the condition's values are the only ones bound.
    return {kSelect + QStringLiteral(" AND ") + condicion.sql + QStringLiteral(" LIMIT 50"),
            condicion.values};
}

QList<EntradaSeguro> seguros() {
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT Cod_Seguro, Empresa FROM seguros ORDER BY Cod_Seguro"));
    QList<EntradaSeguro> out;
    while (q.next())
        out.append(
            {q.value(0).toLongLong(), q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()});
    return out;
}

std::optional<QString> seguro(qint64 codigo) {
    return busquedas::entrada(
        {QStringLiteral("SELECT Cod_Seguro, Empresa FROM seguros WHERE Cod_Seguro = ?"), {codigo}},
        QLatin1Char(' '));
}

QString edadviva(const QDate& nacimiento, const QDate& hoy) {
    // A date after today returns empty before ageText is called, so a negative age is never shown.
    if (posterior(nacimiento, hoy))
        return {};
    return tav::text::ageText(nacimiento, hoy);
}

QString edadcorta(const QDate& nacimiento, const QDate& hoy) {
    // Only validity is checked here. For example, ageYears giving 34 yields "34 años".
    if (!nacimiento.isValid())
        return {};
    return QString::number(tav::text::ageYears(nacimiento, hoy)) + QStringLiteral(" años");
}

Falta revisar(const Datos& datos, const QDate& hoy) {
    // Checks run in a fixed order and the first failure is returned. A record with an empty name
    // and a future birth date therefore gives Nombre.
    if (datos.nombre.isEmpty())
        return Falta::Nombre;
    if (datos.apellido.isEmpty())
        return Falta::Apellido;
    if (posterior(datos.nacimiento, hoy))
        return Falta::Nacimiento;
    // An empty optional is caught here, so the dereference on the next test only runs when an
    // insurer is present.
    if (datos.conseguro && !datos.seguro)
        return Falta::Seguro;
    if (datos.conseguro && *datos.seguro == 0)
        return Falta::SeguroCero;
    return Falta::Nada;
}

QString textonacimiento(const QDate& nacimiento) {
    return QStringLiteral("La fecha de nacimiento %1 es posterior a la fecha de hoy")
        .arg(tav::text::dateText(nacimiento));
}

// what() holds the message as UTF-8, and texto() decodes it back the same way.
NacimientoPosterior::NacimientoPosterior(const QDate& nacimiento)
    : std::invalid_argument(textonacimiento(nacimiento).toStdString()) {}

qint64 codigoseguro(const Datos& datos) {
    // With "Sin seguro", the box is ignored and 0 is stored. "Con Seguro" with an empty box also
    // gives 0, which revisar already refuses.
    return datos.conseguro ? datos.seguro.value_or(0) : 0;
}

qint64 agregar(const Datos& datos) {
    // The date is checked before the INSERT runs, so a refused save writes nothing. The code
    // returned is whatever the driver reports as the last inserted id.
    exigirnacimiento(datos);
    return tav::data::exec(QStringLiteral("INSERT INTO Pacientes (") + kColumnas +
                               QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           valores(datos))
        .lastInsertId()
        .toLongLong();
}

ResultadoCambio modificar(qint64 codigo, const Datos& datos) {
    exigirnacimiento(datos);
    tav::data::Transaction t;
    // An invalid result means no row was found. Reading inside the transaction compares against
    // the insurer stored now, not the one stored when the window loaded the patient.
    const QVariant guardado = tav::data::scalar(
        QStringLiteral("SELECT cod_seguro FROM Pacientes WHERE cod_paciente = ?"), {codigo});
    // The patient was deleted since the window loaded him; the throw leaves before any write.
    if (!guardado.isValid())
        throw DbError(QStringLiteral("the patient no longer exists"));
    // A patient with receivables keeps his insurer, whatever the box showed when the change began.
    if (guardado.toLongLong() != codigoseguro(datos) &&
        tav::data::scalar(QStringLiteral("SELECT 1 FROM cxc WHERE cod_paciente = ? LIMIT 1"), {codigo})
            .isValid())
        return {Cambio::SeguroConCuentas, guardado.toLongLong()};
    // This point is reached only when the insurer is unchanged or no cxc row exists. Example:
    // stored 3 with "Sin seguro" chosen gives 0 ≠ 3, and any cxc row then returns SeguroConCuentas
    // with 3.
    QVariantList conCodigo = valores(datos);
    // The code goes last to match the WHERE placeholder that follows the twelve SET placeholders.
    conCodigo << codigo;
    tav::data::execOne(QStringLiteral("UPDATE Pacientes SET nombre_paciente = ?, apellido_paciente = ?, "
                                      "sexo = ?, fecha_nacimiento = ?, tel_paciente = ?, cel_paciente = ?, "
                                      "direccion_paciente = ?, correo = ?, fax_cliente = ?, cod_seguro = ?, "
                                      "asegurado = ?, eadulto = ? WHERE cod_paciente = ?"),
                       conCodigo);
    // The commit happens only after the UPDATE succeeds; the early returns and throws above never
    // reach it.
    t.commit();
    // A default ResultadoCambio means Guardado, with seguro left at 0.
    return {};
}

bool tienefacturas(qint64 codigo) {
    // Any Factura row naming the patient counts; the query looks at nothing else in the invoice.
    return tav::data::scalar(QStringLiteral("SELECT 1 FROM Factura WHERE cod_paciente = ? LIMIT 1"), {codigo})
        .isValid();
}

// The code is bound twice, once per placeholder. If an invoice names the patient, NOT EXISTS makes
// the DELETE match no row, just as when the patient is already gone.
void eliminar(qint64 codigo) {
    // An invoice billed from another desk since the question keeps the patient.
    tav::data::execOne(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ? AND NOT EXISTS "
                                      "(SELECT 1 FROM Factura WHERE Factura.cod_paciente = ?)"),
                       {codigo, codigo});
}

} // namespace pacientes
