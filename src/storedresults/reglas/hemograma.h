#pragma once

#include <QDate>
#include <QString>

/// The one row of `tempo` that the blank blood-count sheet prints.
namespace hemograma {

struct Datos {
    QString nombre; ///< first name, ", " and surname, or empty
    QString edad;   ///< as typed
    QString sexo;   ///< "Masculino", "Femenino" or empty
    QDate fecha;
};

/// Replaces every row of `tempo` with `datos`, in one transaction, so the report shows exactly them.
void guardar(const Datos& datos);

} // namespace hemograma
