#pragma once

#include "platform/text/money.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

/// An order of the orders window turned into an invoice: the order read with its patient, insurer,
/// doctor and lines as the invoice window shows them, and the mark that it was billed.
namespace importacion {

using tav::text::Money;

/// One order line with its exam, in the order the lines were stored.
struct Linea {
    qint64 cantidad = 0;
    qint64 examen = 0;
    QString descripcion; ///< the exam's name
    Money precio;        ///< the unit price the order used
    Money subtotal;      ///< the line amount the order stored
};

/// An order as the invoice takes it over: the stored amounts, never priced again.
struct Orden {
    qint64 numero = 0;
    bool pendiente = false; ///< `anulada` false: neither billed nor cancelled
    Money subtotal;
    Money total;
    std::optional<Money> adicional; ///< `valadicional`; none when empty
    QString tipoadicion;            ///< `adicional` as stored: "Descuento", "Recargo" or anything else
    std::optional<qint64> doctor;   ///< `cod_doctor`; none when empty
    /// The doctor as the invoice's doctor list shows him ("7 - Rosa Mejia Paz"); empty when the
    /// order names no doctor or one no longer stored.
    QString doctortexto;
    qint64 paciente = 0;
    QString nombre; ///< the first names, a blank and the surnames
    QString direccion;
    QDate nacimiento; ///< invalid when the patient has none
    qint64 seguro = 0;
    QString empresa; ///< the insurer's company name
    std::vector<Linea> lineas;
};

/// Order `numero` with its patient and the patient's insurer, and its lines whose exam is still in
/// the catalogue. None when the order, its patient or the insurer's row is missing.
std::optional<Orden> leer(qint64 numero);

/// True while order `numero` is stored and neither billed nor cancelled.
bool pendiente(qint64 numero);

/// Marks order `numero` billed or cancelled (`anulada`, `anulacion` `hoy`, `quien_anulo` `usuario`)
/// when it is still pending, inside the caller's transaction when there is one. False, writing
/// nothing, when the order is missing or no longer pending; database failures throw
/// tav::data::DbError.
bool quitarorden(qint64 numero, const QDate& hoy, const QString& usuario);

/// The message of an order billed or cancelled since it was listed or imported.
QString mensajecerrada();

} // namespace importacion
