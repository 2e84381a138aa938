#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/// Rules of the supplies catalogue (`Insumos`) apart from its window.
namespace insumos {

/// A supply as its window edits it, the numbers already read from their boxes.
struct Insumo {
    qint64 codigo = 0;
    QString nombre;
    QString descripcion;
    double precio = 0; ///< kept unrounded
    QString unidad;
    double minima = 0;
};

/// A supply as the list shows it.
struct Fila {
    qint64 codigo = 0;
    QString nombre;
    double precio = 0;
    QString unidad;
    double minima = 0;
};

/// Every supply, ordered by name.
QList<Fila> lista();

/// One supply as the supplies picker lists it.
struct Catalogado {
    qint64 codigo = 0;
    QString nombre;
};

/// The supplies picker's rows: every supply's code and name, ordered by name.
QList<Catalogado> catalogo();

/// The stored supply `codigo`; nothing when it is gone.
std::optional<Insumo> leer(qint64 codigo);

/// The price a box holds: the whole text one plain number ("12.5", ".25"), optionally written as the
/// list shows prices ("L. 1,234.50"); nothing for any other text ("12/5", "1.2.3", "").
std::optional<double> leerprecio(const QString& texto);

/// The minimum a box holds: empty is 0, else the whole text must be one plain number.
std::optional<double> leerminima(const QString& texto);

/// The text a price shows with in the list and in the price box: "L. 1,234.50".
QString textoprecio(double precio);

/// Adds `s` (stock as the database gives a new row) and returns the code the database assigned.
qint64 agregar(const Insumo& s);

/// Writes every column but the stock of supply `s.codigo` and recomputes every exam's supply cost in
/// the same transaction. Throws tav::data::DbError when the supply is gone: nothing stays written.
void modificar(const Insumo& s);

/// Deletes supply `codigo`; what names it stays. Throws tav::data::DbError when it is gone.
void eliminar(qint64 codigo);

} // namespace insumos
