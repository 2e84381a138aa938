#pragma once

#include "platform/data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

/// What the inventory report dialogs choose and list before their reports are shown: the supplier
/// list of the purchases report, the supplies at or below their minimum, and the profit report's
/// date range.
namespace reportesinventario {

/// The first entry of the supplier list: the purchases of every supplier.
inline constexpr const char* kTodos = "TODOS LOS PROVEEDORES";

/// One entry of the supplier list: the code and the text shown for it ("3   DROGUERIA").
struct Proveedor {
    qint64 codigo = 0;
    QString texto;
};
/// Every supplier, ordered by name.
QList<Proveedor> proveedores();

/// The purchases report's rows of supplier `codigo`; with nothing, those of every supplier.
tav::data::Filter compras(std::optional<qint64> codigo);

/// One pair of a supply at or below its minimum stock and a supplier that sells it.
struct Agotado {
    qint64 codigo = 0;
    QString nombre;
    double minima = 0;
    double stock = 0; ///< rounded to the hundredth
    qint64 proveedor = 0;
    QString nombreProveedor;
};
/// Each supply whose stock, rounded to the hundredth, is at or below its minimum, once per supplier that
/// sells it (a supply no supplier sells is left out), ordered by supplier code, then by supply code.
QList<Agotado> agotados();

/// The query of the low-stock report: every supply whose stock is at or below its minimum, whether or
/// not a supplier sells it, ordered by name, with code, name, description, price, unit, minimum and
/// stock, the stock read rounded to the hundredth.
QString reporteagotados();

/// The profit report's rows: the lines of invoices not voided dated from `desde` to `hasta`, both
/// days included, compared as dates.
tav::data::Filter ganancias(const QDate& desde, const QDate& hasta);

} // namespace reportesinventario
