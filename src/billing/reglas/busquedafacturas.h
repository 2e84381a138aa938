#pragma once

#include "platform/data/pagedrows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

/// The listings of the invoice search: every invoice, voided ones included, with its patient's
/// names, read a page at a time. An invoice whose patient row is gone is listed with empty names.
/// Typed text is always a bound value.
namespace busquedafacturas {

/// The three listings differ in the order of their columns, which puts the searched field first.
enum class Columnas {
    PorFechas,
    PorNombre,
    PorNumero,
};

/// The listing's columns as the grid heads them, in order.
QStringList encabezados(Columnas columnas);

/// Where `factura` stands among encabezados(columnas).
int columnafactura(Columnas columnas);

/// A listing with the keys read a page at a time (PagedRows::KeysOnDemand) from `keyTable`.
struct Listado {
    tav::data::PagedRows::Query query;
    tav::data::PagedRows::KeysOnDemand claves;
};

/// Every invoice, by date then number.
Listado todas(Columnas columnas);

/// The invoices of the patients whose first name contains `texto` (letter case ignored), by patient
/// then number.
Listado pornombre(Columnas columnas, const QString& texto);

/// The invoice numbered `numero`; none when the text read gave no number.
Listado pornumero(Columnas columnas, std::optional<qint64> numero);

/// The invoices dated `fecha`, by number.
Listado porfecha(Columnas columnas, const QDate& fecha);

} // namespace busquedafacturas
