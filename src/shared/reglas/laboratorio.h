#pragma once

#include <QString>

#include <optional>

/// The laboratory's one `datos` row (its identity and three behaviour switches) and the card
/// percentage of `tarjeta`: the one reader and the one writer of each.
namespace laboratorio {

/// The `datos` row; a null column reads as empty text or as a switch that is off.
struct Datos {
    QString nombre;
    QString eslogan;
    QString direccion;
    QString telefono;
    QString fax;
    QString rtn;
    QString correo;
    bool ticketera = false;       ///< invoices print on the ticket printer
    bool pidecontrasena = false;  ///< a discount asks for an administrator's password
    bool terceraedadauto = false; ///< the senior discount applies by itself
};

/// The first `datos` row by key, or nothing when the table has none; throws tav::data::DbError when
/// it cannot.
std::optional<Datos> leer();

/// Writes `datos` into the row leer() reads, by its key, or adds the row when there is none, in one
/// transaction. An empty text is stored as empty text, never NULL.
void guardar(const Datos& datos);

/// The percentage charged on card sales; 0 when none is stored.
int porcentajetarjeta();

/// Stores `porcentaje` as the card percentage, adding its row when there is none.
void guardarporcentajetarjeta(int porcentaje);

/// The card percentage a typed answer stands for: one number from 0 to 100, written plainly (blanks
/// around it allowed, see tav::text::wholeNumber), rounded to a whole percentage; nothing for any
/// other text ("1e2", "12/5", "-1").
std::optional<int> porcentajeescrito(const QString& texto);

} // namespace laboratorio
