#pragma once

// Rows of the supplies area that the inventory tests start from.

#include "platform/data/db.h"

#include <QString>
#include <QVariant>

namespace inventario {

/// Adds a supply and returns its code.
inline qint64 addSupply(const QString& nombre, double precio, double stock = 0,
                        const QString& unidad = QStringLiteral("caja")) {
    return tav::data::exec(
               QStringLiteral("INSERT INTO Insumos (nombre_Item, descripcion_Item, precio_Item, unidad, "
                              "stock, cminima) VALUES (?, '', ?, ?, ?, 1)"),
               {nombre, precio, unidad, stock})
        .lastInsertId()
        .toLongLong();
}

/// Exam `examen` uses `cantidad` units of supply `insumo`.
inline void addUse(qint64 examen, qint64 insumo, int cantidad) {
    tav::data::exec(
        QStringLiteral("INSERT INTO Relacion (cod_descripcionexamen, Cod_Item, cantidad) VALUES (?, ?, ?)"),
        {examen, insumo, cantidad});
}

inline void addSupplier(qint64 codigo, const QString& nombre) {
    tav::data::exec(QStringLiteral("INSERT INTO proveedor (prvcod, prvnom, prvref, prvdir, prvtel, prvcor) "
                                   "VALUES (?, ?, 'ref', 'dir', 'tel', 'correo')"),
                    {codigo, nombre});
}

inline void addLink(qint64 proveedor, qint64 insumo) {
    tav::data::exec(QStringLiteral("INSERT INTO proveedoresinsumos (prvcod, cod_item) VALUES (?, ?)"),
                    {proveedor, insumo});
}

inline void addPurchase(qint64 numero, qint64 proveedor) {
    tav::data::exec(
        QStringLiteral("INSERT INTO compra (numcompra, prvcod, fecha, total) VALUES (?, ?, '2014-08-01', 1)"),
        {numero, proveedor});
}

/// The first column of the first row of `sql`.
inline QVariant value(const QString& sql, const QVariantList& args = {}) {
    return tav::data::scalar(sql, args);
}

} // namespace inventario
