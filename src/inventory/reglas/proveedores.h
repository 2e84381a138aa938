#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

/// Rules of the suppliers (`proveedor`) apart from the window that keeps them.
namespace proveedores {

/// A supplier as its window edits it: the texts as typed.
struct Proveedor {
    qint64 codigo = 0;
    QString nombre;
    QString referencia;
    QString direccion;
    QString telefono;
    QString correo;
};

enum class Resultado {
    Guardado,
    NombreVacio,    ///< the trimmed name is empty
    NombreRepetido, ///< another supplier has exactly the trimmed name
    ConCompras,     ///< a purchase names the supplier
};

/// The list of the suppliers window: every supplier in code order.
QString lista();

/// One entry of a supplier box: the code and the text shown for it ("3 / DROGUERIA").
struct Entrada {
    qint64 codigo = 0;
    QString texto;
};
/// The entries of a supplier box, in code order.
QList<Entrada> entradas();

/// The code proposed for a new supplier: the highest stored code plus one, 1 with none stored.
qint64 codigopropuesto();

/// True when a purchase names supplier `codigo`.
bool tienecompras(qint64 codigo);
/// True while supplier `codigo` is stored.
bool existe(qint64 codigo);

/// Adds `p` with every text trimmed under the code taken inside the transaction, written back into
/// `p.codigo`. Refuses an empty name or one stored exactly so.
Resultado agregar(Proveedor& p);

/// Writes the trimmed texts of supplier `p.codigo`; any name is taken. Throws tav::data::DbError when
/// the supplier is gone.
void modificar(const Proveedor& p);

/// Deletes supplier `codigo` with its supply links in one transaction, unless a purchase names it.
/// Throws tav::data::DbError when the supplier is gone.
Resultado eliminar(qint64 codigo);

/// One supply as the supplier-supplies lists show it.
struct InsumoEnlazado {
    qint64 codigo = 0;
    QString nombre;
};
/// The supplies linked to supplier `codigo` whose supply and supplier rows both exist.
QList<InsumoEnlazado> insumosenlazados(qint64 codigo);

/// Replaces the supply links of supplier `codigo` by `insumos` (each once, in order) in one
/// transaction. Throws tav::data::DbError when the supplier is gone: its old links stay.
void asignarinsumos(qint64 codigo, const QList<qint64>& insumos);

} // namespace proveedores
