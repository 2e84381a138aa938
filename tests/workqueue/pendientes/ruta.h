#pragma once

// The older pending path's fixtures: supplies and their use per exam, invoices with lines in a
// chosen state, and the gestures on the stored-format list's invoice list.

#include "platform/data/db.h"
#include "support/gestos.h"
#include "workqueue/entorno.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QTest>

namespace ruta {

/// Adds a supply with its stock; returns its code.
inline qint64 insumo(const QString& nombre, double stock) {
    return tav::data::exec(QStringLiteral("INSERT INTO Insumos (nombre_Item, precio_Item, unidad, stock) "
                                          "VALUES (?, 1, 'unidad', ?)"),
                           {nombre, stock})
        .lastInsertId()
        .toLongLong();
}

/// Exam `examen` uses `cantidad` of supply `item`.
inline void usa(qint64 examen, qint64 item, qint64 cantidad) {
    tav::data::exec(
        QStringLiteral("INSERT INTO Relacion (cod_descripcionexamen, Cod_Item, cantidad) VALUES (?, ?, ?)"),
        {examen, item, cantidad});
}

inline double stock(qint64 item) {
    return tav::data::scalar(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {item})
        .toDouble();
}

inline qint64 evaluada(qint64 factura) {
    return tavtest::count(QStringLiteral("SELECT evaluada FROM Factura WHERE factura = ?"), {factura});
}

/// Marks every line of `factura` of exam `examen` evaluated, as a saved sheet leaves it.
inline void evaluar(qint64 factura, qint64 examen) {
    tav::data::exec(QStringLiteral("UPDATE FacturaDetalle SET evaluado = 1 WHERE factura = ? AND "
                                   "cod_descripcionexamen = ?"),
                    {factura, examen});
}

/// The texts of a list view, top to bottom, every page read.
inline QStringList entradas(QListView* lista) {
    QAbstractItemModel* m = lista->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

/// Clicks the entry `texto` of a list view as a user would.
inline void clickEntrada(QListView* lista, const QString& texto) {
    const int fila = int(entradas(lista).indexOf(texto));
    QVERIFY2(fila >= 0, qPrintable(texto));
    const QModelIndex i = lista->model()->index(fila, 0);
    lista->scrollTo(i);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(i).center());
}

} // namespace ruta
