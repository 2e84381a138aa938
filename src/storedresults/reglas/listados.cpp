/*
 * Builds the paged queries behind the pending-prints list and a patient's history, and reads one
 * patient's card. Both lists join invoice lines to their invoice, patient and exam through
 * kTablas, and key and order by d.id. Each SQL expression is placed at the column index its enum
 * value names. pendientes keeps evaluated, never printed lines that have a sheet, optionally for
 * one patient; historia keeps every evaluated line of one patient.
 */
#include "storedresults/reglas/listados.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"

#include <QSqlQuery>

namespace listados {

namespace {

// These are inner joins, so a line whose invoice, patient or exam row is missing drops out of both
// lists.
const QString kTablas = QStringLiteral(
    "FacturaDetalle d JOIN Factura f ON f.factura = d.factura JOIN Pacientes p ON p.cod_paciente = "
    "f.cod_paciente JOIN Examenes e ON e.cod_descripcionexamen = d.cod_descripcionexamen");

// Dates are stored as ISO text; the lists show them day first.
QString fechacorta(const QString& columna) {
    // In ISO YYYY-MM-DD text, substr (counting from 1) finds the day at 9-10, the month at 6-7 and
    // the year at 1-4. A NULL date stays NULL through ||, and texto shows that as an empty cell.
    return QStringLiteral("(substr(%1, 9, 2) || '/' || substr(%1, 6, 2) || '/' || substr(%1, 1, 4))")
        .arg(columna);
}

} // namespace

std::unique_ptr<tav::data::PagedRows> pendientes(std::optional<qint64> paciente) {
    tav::data::PagedRows::Query q;
    q.table = kTablas;
    q.key = QStringLiteral("d.id");
    q.columns = tav::data::PagedRows::columnsAt(
        {{kPendienteFactura, QStringLiteral("d.factura")},
         {kPendienteFecha, fechacorta(QStringLiteral("f.fecha"))},
         {kPendienteNombre,
          QStringLiteral("COALESCE(p.nombre_paciente, '') || ' ' || COALESCE(p.apellido_paciente, '')")},
         {kPendienteCodigoExamen, QStringLiteral("d.cod_descripcionexamen")},
         {kPendienteExamen, QStringLiteral("e.examen")},
         {kPendienteTecnico, QStringLiteral("d.tecnico")},
         {kPendienteLlenado, fechacorta(QStringLiteral("d.fecha_llenado"))},
         {kPendientePaciente, QStringLiteral("f.cod_paciente")},
         {kPendienteHoja, QStringLiteral("d.iduniversalformato")}});
    // A NULL sheet id also fails the <> 0 test, so lines with no sheet id at all are left out too.
    q.where = QStringLiteral("d.num_impresion = 0 AND d.evaluado = 1 AND d.iduniversalformato <> 0");
    if (paciente) {
        // The patient code is bound as a value, never spliced into the SQL text.
        q.where += QStringLiteral(" AND f.cod_paciente = ?");
        q.values = {*paciente};
    }
    q.orderBy = QStringLiteral("d.id");
    return std::make_unique<tav::data::PagedRows>(q);
}

std::unique_ptr<tav::data::PagedRows> historia(qint64 paciente) {
    tav::data::PagedRows::Query q;
    q.table = kTablas;
    q.key = QStringLiteral("d.id");
    q.columns =
        tav::data::PagedRows::columnsAt({{kHistoriaFactura, QStringLiteral("d.factura")},
                                         {kHistoriaFecha, fechacorta(QStringLiteral("f.fecha"))},
                                         {kHistoriaCodigoExamen, QStringLiteral("d.cod_descripcionexamen")},
                                         {kHistoriaExamen, QStringLiteral("e.examen")},
                                         {kHistoriaTecnico, QStringLiteral("d.tecnico")},
                                         {kHistoriaLlenado, fechacorta(QStringLiteral("d.fecha_llenado"))},
                                         {kHistoriaImpresiones, QStringLiteral("d.num_impresion")},
                                         {kHistoriaPaciente, QStringLiteral("f.cod_paciente")},
                                         {kHistoriaHoja, QStringLiteral("d.iduniversalformato")}});
    // There is no print or sheet-id filter here, so printed lines and lines without a sheet both
    // appear.
    q.where = QStringLiteral("d.evaluado = 1 AND f.cod_paciente = ?");
    q.values = {paciente};
    q.orderBy = QStringLiteral("d.id");
    return std::make_unique<tav::data::PagedRows>(q);
}

QString texto(const QVariant& valor) {
    // A NULL column shows as an empty cell.
    if (valor.isNull())
        return {};
    return valor.toString();
}

std::optional<Ficha> ficha(qint64 codigo) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral(
            "SELECT nombre_paciente, apellido_paciente, sexo, fecha_nacimiento, direccion_paciente, "
            "tel_paciente, cel_paciente, correo FROM Pacientes WHERE cod_paciente = ?"),
        {codigo});
    // No row means no patient with that code is stored.
    if (!q.next())
        return std::nullopt;
    Ficha f;
    // A NULL part reads as empty text, so the blank here and the " / " below stay even when one
    // side is missing.
    f.nombre = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    f.sexo = q.value(2).toString();
    f.nacimiento = tav::text::dateText(tav::text::dateFromIso(q.value(3).toString()));
    f.direccion = q.value(4).toString();
    f.telefonos = q.value(5).toString() + QStringLiteral(" / ") + q.value(6).toString();
    f.correo = q.value(7).toString();
    return f;
}

} // namespace listados
