#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/// The referring doctors (`doctores`) as their catalogue keeps them.
namespace remitentes {

/// A doctor as the catalogue edits it: the texts as typed and the rate in percent.
struct Doctor {
    qint64 codigo = 0;
    QString nombre;
    QString apellido;
    double porsentaje = 0;
    QString direccion;
    QString telefono; ///< stored as NULL when empty on an add
    QString correo;   ///< stored as NULL when empty on an add
};

/// The catalogue's list: every column of every doctor, in the table's column order, by code.
QString lista();

/// The rate typed in a rate box, read whole: empty (blanks only) is 0; any text that is not one plain
/// number ("12/5", "1.2.3") is nothing.
std::optional<double> tasa(const QString& texto);

/// Adds `d`; the database assigns the code, which is written back into `d.codigo`.
void agregar(Doctor& d);

/// Writes every column of the doctor `d.codigo` but its code; false when the row is gone.
bool modificar(const Doctor& d);

/// Deletes the doctor `codigo`; false when the row is gone. Invoices and orders keep the code.
bool eliminar(qint64 codigo);

} // namespace remitentes
