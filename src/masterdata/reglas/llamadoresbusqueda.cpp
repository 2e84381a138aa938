/*
 * Implements the picked-patient record: its display texts, the message shown for a vanished
 * patient, and leer, which rereads the stored row when the patient is picked.
 */
#include "masterdata/interfaces.h"

#include "masterdata/reglas/busquedas.h"
#include "platform/data/db.h"
#include "platform/text/dates.h"

#include <QSqlQuery>

QString PacienteElegido::nombreconcoma() const {
    return nombre + QStringLiteral(", ") + apellido;
}

QString PacienteElegido::fechatexto() const {
    return tav::text::dateText(fechanacimiento);
}

QString PacienteElegido::borrado() {
    return QStringLiteral("El paciente ya no existe");
}

// Columns are taken by position in busquedas::paciente's SELECT order; the birth date is read from
// ISO text.
std::optional<PacienteElegido> PacienteElegido::leer(qint64 codigo) {
    const tav::data::Statement c = busquedas::paciente(codigo);
    QSqlQuery q = tav::data::exec(c.sql, c.values);
    if (!q.next())
        return std::nullopt;
    return PacienteElegido{q.value(0).toLongLong(), q.value(1).toString(),
                           q.value(2).toString(),   q.value(3).toString(),
                           q.value(4).toString(),   tav::text::dateFromIso(q.value(5).toString()),
                           q.value(6).toLongLong()};
}
