#pragma once

#include <QString>

#include <optional>

/// The two one-row rate tables: `IST`, the charge on card sales, and `DTE`, the senior discount. Both
/// hold a fraction from 0 to 1 (0.05 for five percent).
namespace tasas {

enum class Tabla { IST, DTE };

/// The refusal of a value that is not a fraction from 0 to 1.
inline constexpr const char* kFueraDeRango = "El valor debe ser un numero entre 0 y 1";

/// The stored rate; nothing when the table has no row.
std::optional<double> leer(Tabla tabla);

/// The rate a box holds: an empty box is 0; otherwise one plain number from 0 to 1. Nothing for any
/// other text.
std::optional<double> valor(const QString& texto);

/// Stores `tasa` as the table's one row, in one transaction: the row is changed when there is one and
/// added when there is none, so the table never holds two. Throws tav::data::DbError on failure.
void guardar(Tabla tabla, double tasa);

} // namespace tasas
