#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

/// Rules of the result parameters (`parametros`) and their reference values by patient category
/// (`valparametros`), apart from the window that keeps them. A parameter is known by its code; its
/// name is only what the user sees, and may change.
namespace parametros {

/// The categories of a reference value: 1 man, 2 woman, 3 child, 4 everyone.
constexpr int kCategorias = 4;

/// One parameter as the window edits it. `valores[c - 1]` is the box of category c as typed, without
/// the unit; an empty text means the category has no reference value.
struct Parametro {
    qint64 codigo = 0;
    QString nombre;
    QString unidad;
    std::array<QString, kCategorias> valores;
};

/// The catalogue's list: every column of every parameter, by name.
QString lista();

/// The reference text stored for a value typed as `valor` with the unit `unidad`: the value, one
/// blank and the unit trimmed, so that reading it back with valorsinunidad() gives the typed value.
QString valornormal(const QString& valor, const QString& unidad);

/// The value shown in a category's box for the stored reference text `almacenado` of a parameter
/// whose unit is `unidad`: the text without its trailing blank and unit. A text that does not end
/// with them (written elsewhere) shows whole.
QString valorsinunidad(const QString& almacenado, const QString& unidad);

/// The code proposed for a new parameter: the highest stored code plus one, 1 with none stored.
qint64 codigopropuesto();

/// The parameter `codigo` with its stored reference values; codigo 0 in the result when it is gone.
Parametro leer(qint64 codigo);

enum class Resultado {
    Guardado,
    NombreVacio,    ///< the trimmed name is empty
    NombreRepetido, ///< another parameter has exactly the trimmed name
    EnUso,          ///< a template version uses the parameter
    NoExiste,       ///< the parameter is no longer stored
};

/// Adds `p` (name and unit trimmed) with its reference values under the code taken inside the
/// transaction, which is written back into `p.codigo`.
Resultado agregar(Parametro& p);

/// Writes the trimmed name and unit of parameter `p.codigo` and replaces its reference values, in one
/// transaction.
Resultado modificar(const Parametro& p);

/// True when any version of any template has a line of parameter `codigo`.
bool enuso(qint64 codigo);

/// Deletes parameter `codigo` with its reference values, unless a template version uses it.
Resultado eliminar(qint64 codigo);

} // namespace parametros
