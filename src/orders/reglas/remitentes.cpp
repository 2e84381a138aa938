/*
 * Keeps the referring-doctor catalogue in the doctores table: it reads a typed rate and adds,
 * updates and deletes rows. agregar() and modificar() both call exigirtasa() before any SQL runs,
 * so a rate outside 0 to 100 throws TasaInvalida and nothing is written.
 */
#include "orders/reglas/remitentes.h"

#include "platform/data/db.h"
#include "platform/text/number.h"

#include <QSqlQuery>
#include <QVariant>

using tav::data::exec;

namespace remitentes {

namespace {

// Turns empty text into a null QVariant so the column stores NULL. Only agregar() uses it;
// modificar() binds telefono and correo as they are.
QVariant textoonulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

void exigirtasa(double porsentaje) {
    if (!tasavalida(porsentaje))
        throw TasaInvalida();
}

} // namespace

QString lista() {
    return QStringLiteral("SELECT cod_doctor, nombre_doctor, apellido_doctor, porsentaje, dir_doctor, "
                          "tel_doctor, correo_doctor FROM doctores ORDER BY cod_doctor");
}

std::optional<double> tasa(const QString& texto) {
    // Blank input means a rate of 0 and is accepted without parsing.
    if (texto.trimmed().isEmpty())
        return 0.0;
    // A number that parses is still range-checked: "150" parses but fails tasavalida(), which
    // gives nothing.
    const std::optional<double> numero = tav::text::wholeNumber(texto);
    if (!numero || !tasavalida(*numero))
        return std::nullopt;
    return numero;
}

bool tasavalida(double porsentaje) {
    // NaN fails both comparisons.
    return porsentaje >= 0 && porsentaje <= kTasaMaxima;
}

TasaInvalida::TasaInvalida() : std::invalid_argument("A commission rate out of 0 to 100 reached a save") {}

void agregar(Doctor& d) {
    exigirtasa(d.porsentaje);
    QSqlQuery q =
        exec(QStringLiteral("INSERT INTO doctores (nombre_doctor, apellido_doctor, porsentaje, "
                            "dir_doctor, tel_doctor, correo_doctor) VALUES (?, ?, ?, ?, ?, ?)"),
             {d.nombre, d.apellido, d.porsentaje, d.direccion, textoonulo(d.telefono), textoonulo(d.correo)});
    // The key the database assigned to the new row is copied back into the caller's Doctor.
    d.codigo = q.lastInsertId().toLongLong();
}

bool modificar(const Doctor& d) {
    exigirtasa(d.porsentaje);
    QSqlQuery q =
        exec(QStringLiteral("UPDATE doctores SET nombre_doctor = ?, apellido_doctor = ?, porsentaje = ?, "
                            "dir_doctor = ?, tel_doctor = ?, correo_doctor = ? WHERE cod_doctor = ?"),
             {d.nombre, d.apellido, d.porsentaje, d.direccion, d.telefono, d.correo, d.codigo});
    // A code that matches no row affects 0 rows, which gives false.
    return q.numRowsAffected() == 1;
}

bool eliminar(qint64 codigo) {
    QSqlQuery q = exec(QStringLiteral("DELETE FROM doctores WHERE cod_doctor = ?"), {codigo});
    return q.numRowsAffected() == 1;
}

} // namespace remitentes
