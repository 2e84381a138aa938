#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

/// The stock of the supplies and its write-off by hand (`descargar`), apart from the write-off window.
namespace existencias {

/// One supply of the stock list.
struct Existencia {
    qint64 codigo = 0;
    QString nombre;
    double stock = 0; ///< rounded to the hundredth
};

/// Every supply with its stock, ordered by name.
QList<Existencia> lista();

/// A write-off as its window asks for it.
struct Descargo {
    qint64 codigo = 0;
    double cantidad = 0;
    QString motivo;
    QDate fecha;
};

enum class Resultado {
    Descargado,
    MayorQueExistencia, ///< the quantity is above the stock: nothing written
};

/// Writes `d` off in one transaction: the stock read there, tested and lowered by the quantity in
/// hundredths, and its `descargar` row added. A quantity equal to the stock passes. Throws
/// tav::data::DbError when the supply is gone, and cantidades::FueraDeRango for a quantity the rule
/// of typed quantities refuses: nothing stays written.
Resultado descargar(const Descargo& d);

} // namespace existencias
