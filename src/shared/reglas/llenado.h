#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

/// The lists of the older pending path, as plain queries: the queue units of one invoice (all, still
/// to decrement, or decremented). The windows of that path fill their own controls from them.
namespace funciones {

/// One work-queue unit (`EvaluadoTemporal` row) of an invoice.
struct UnidadCola {
    qint64 factura = 0;
    qint64 correlativo = 0;
    qint64 examen = 0; ///< `cod_descripcionexamen`
    QString nombre;    ///< `examen`, the exam's name as the queue row holds it
    bool decrementado = false;
    /// The unit as the supply decrement lists it: exam code, "/", `correlativo`, three blanks, name.
    QString entrada() const;
    friend bool operator==(const UnidadCola&, const UnidadCola&) = default;
};

/// Which units of an invoice unidadescola() gives.
enum class Unidades {
    Todas,
    PorDecrementar, ///< `decrementado` 0
    Decrementadas,  ///< `decrementado` 1
};

/// The units of invoice `factura` of kind `cuales`, by `correlativo`.
QList<UnidadCola> unidadescola(qint64 factura, Unidades cuales = Unidades::Todas);

/// The units of `factura` whose supplies are still to be deducted (the supply decrement's list).
QList<UnidadCola> llenarpendientes(qint64 factura);

/// The units of `factura` whose supplies were deducted (the stored-format list after a save).
QList<UnidadCola> mostrardecrementados(qint64 factura);

} // namespace funciones
