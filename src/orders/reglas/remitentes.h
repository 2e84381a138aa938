#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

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

/// A doctor's rate is a percentage of the invoice the commission is paid on: from 0 to 100.
inline constexpr double kTasaMaxima = 100;

/// The refusal of a rate that is no percentage.
inline constexpr const char* kTasaInvalida = "El porsentaje de comision debe ser un numero de 0 a 100";

/// The rate typed in a rate box, read whole: empty (blanks only) is 0; otherwise one plain number
/// from 0 to 100 ("12.5", "100"). Nothing for any other text ("150", "100.5", "-1", "12/5", "abc").
std::optional<double> tasa(const QString& texto);

/// True when `porsentaje` is a rate tasa() gives: a number from 0 to 100.
bool tasavalida(double porsentaje);

/// Refused by agregar() and modificar(): a rate that is no percentage reached a save.
class TasaInvalida : public std::invalid_argument {
public:
    TasaInvalida();
};

/// Adds `d`; the database assigns the code, which is written back into `d.codigo`. Throws
/// TasaInvalida, writing nothing, unless tasavalida(`d.porsentaje`).
void agregar(Doctor& d);

/// Writes every column of the doctor `d.codigo` but its code; false when the row is gone. Throws
/// TasaInvalida, writing nothing, unless tasavalida(`d.porsentaje`).
bool modificar(const Doctor& d);

/// Deletes the doctor `codigo`; false when the row is gone. Invoices and orders keep the code.
bool eliminar(qint64 codigo);

} // namespace remitentes
