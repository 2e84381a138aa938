#pragma once

#include "platform/text/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

/// Rules of a purchase (`compra`, `compradetalle`) apart from the purchase window: its lines read and
/// totalled, and its save, which raises stock and averages prices.
namespace compras {

/// A line as the purchase window holds it: its supply and the texts typed into its cells.
struct LineaEscrita {
    qint64 codigo = 0;
    QString cantidad;
    QString precio;
};

/// A line read: the supply, the quantity as typed and the unit price rounded to the cent.
struct Linea {
    qint64 codigo = 0;
    double cantidad = 0;
    tav::text::Money precio;
    /// The price times the quantity, rounded to the cent.
    tav::text::Money subtotal() const;
};

enum class Problema {
    Ninguno,
    SinCantidad,      ///< a quantity cell is empty
    SinPrecio,        ///< a price cell is empty
    CantidadInvalida, ///< a quantity is not one the rule of typed quantities takes (above 0)
    PrecioInvalido,   ///< a price is not one plain amount
};

struct Lectura {
    Problema problema = Problema::Ninguno;
    int fila = -1; ///< the index of the line with the problem
    std::vector<Linea> lineas;
    /// The sum of the line subtotals, each rounded to the cent.
    tav::text::Money total;
};

/// Reads every line once, in order, stopping at the first that cannot be read.
Lectura leerlineas(const std::vector<LineaEscrita>& filas);

/// The purchase number a box holds: one whole number above 0, the blanks around it aside; nothing
/// for any other text ("12a", "1 2", "1.5").
std::optional<qint64> leernumero(const QString& texto);

/// True when purchase `numero` is stored.
bool existe(qint64 numero);

/// One entry of the candidates list: a supply a supplier sells.
struct Candidato {
    qint64 codigo = 0;
    QString nombre;
    QString unidad;
};
/// The supplies supplier `proveedor` sells, ordered by name.
QList<Candidato> insumosdeproveedor(qint64 proveedor);

struct Compra {
    qint64 numero = 0;
    qint64 proveedor = 0;
    QDate fecha;
    std::vector<Linea> lineas;
};

enum class Resultado {
    Guardada,
    NumeroRepetido, ///< the number was stored meanwhile: nothing written
};

/// Saves `c` in one transaction: the `compra` row with the sum of the line subtotals as its total,
/// a `compradetalle` row per line, each supply's stock raised by the quantity in hundredths and its
/// price set to the mean of the old and the purchase price, and then every exam's supply
/// cost recomputed. A line whose supply is gone is stored and changes no supply. A quantity the rule of
/// typed quantities refuses throws cantidades::FueraDeRango: nothing is written.
Resultado guardar(const Compra& c);

} // namespace compras
