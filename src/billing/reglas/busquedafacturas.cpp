/*
 * Builds the paged invoice listings of the search window. Each listing joins every invoice to its
 * patient and takes one of three column orders so the searched field leads. The listings differ
 * only in filter and sort. The same column lists give the grid headers (minus the table prefix)
 * and the position of the invoice column.
 */
#include "billing/reglas/busquedafacturas.h"

#include "platform/data/search.h"
#include "platform/text/dates.h"

namespace busquedafacturas {

namespace {

const QString kFecha = QStringLiteral("Factura.fecha");
const QString kFactura = QStringLiteral("Factura.factura");
const QString kPaciente = QStringLiteral("Factura.cod_paciente");
const QString kNombre = QStringLiteral("Pacientes.nombre_paciente");
const QString kApellido = QStringLiteral("Pacientes.apellido_paciente");
const QString kTotal = QStringLiteral("Factura.total");
const QString kFacturado = QStringLiteral("Factura.faturado");
const QString kTipo = QStringLiteral("Factura.tipo_factura");

// Each enum value returns inside the switch, so the empty list after it is reached only for a
// value outside the three.
QStringList columnasde(Columnas columnas) {
    switch (columnas) {
    case Columnas::PorFechas:
        return {kFecha, kFactura, kPaciente, kNombre, kApellido, kTotal, kFacturado, kTipo};
    case Columnas::PorNombre:
        return {kNombre, kApellido, kFecha, kFactura, kPaciente, kTotal, kFacturado, kTipo};
    case Columnas::PorNumero:
        return {kFactura, kFecha, kPaciente, kNombre, kApellido, kTotal, kFacturado, kTipo};
    }
    return {};
}

// The patients' columns only add to each invoice's row, so the count and the keys read the
// invoices alone, and their indexes give the orders: (fecha, factura) and (cod_paciente, factura).
Listado listado(Columnas columnas, const QString& where, const QVariantList& valores, const QString& orden) {
    return {{QStringLiteral("Factura LEFT JOIN Pacientes ON Pacientes.cod_paciente = Factura.cod_paciente"),
             kFactura, columnasde(columnas), where, valores, orden},
            {QStringLiteral("Factura")}};
}

const QString kPorFecha = QStringLiteral("Factura.fecha, Factura.factura");

} // namespace

// Example: "Pacientes.nombre_paciente" yields "nombre_paciente", the part after the dot.
QStringList encabezados(Columnas columnas) {
    QStringList out;
    for (const QString& c : columnasde(columnas))
        out << c.section(QLatin1Char('.'), 1);
    return out;
}

// Example: with PorNombre the invoice number sits at index 3, after the two names and the date;
// every list contains it.
int columnafactura(Columnas columnas) {
    return int(columnasde(columnas).indexOf(kFactura));
}

Listado todas(Columnas columnas) {
    return listado(columnas, {}, {}, kPorFecha);
}

// The name match runs as a subquery on Pacientes, so the outer query filters on the invoice's own
// patient code and sorts by patient then number.
Listado pornombre(Columnas columnas, const QString& texto) {
    const tav::data::SqlCondition c =
        tav::data::likeAnyCase(QStringLiteral("nombre_paciente"), texto, tav::data::LikeMatch::Contains);
    return listado(
        columnas,
        QStringLiteral("Factura.cod_paciente IN (SELECT cod_paciente FROM Pacientes WHERE %1)").arg(c.sql),
        c.values, QStringLiteral("Factura.cod_paciente, Factura.factura"));
}

Listado pornumero(Columnas columnas, std::optional<qint64> numero) {
    // A text that gave no number gets an always-false condition, so the listing is empty rather
    // than every invoice.
    if (!numero)
        return listado(columnas, QStringLiteral("0 = 1"), {}, kPorFecha);
    return listado(columnas, QStringLiteral("Factura.factura = ?"), {*numero}, kPorFecha);
}

Listado porfecha(Columnas columnas, const QDate& fecha) {
    // The date is bound as tav::text::isoDate's text, and the shared order lists same-day invoices
    // by number.
    return listado(columnas, QStringLiteral("Factura.fecha = ?"), {tav::text::isoDate(fecha)}, kPorFecha);
}

} // namespace busquedafacturas
