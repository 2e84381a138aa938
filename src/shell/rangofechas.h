#pragma once

class QDateEdit;
class QFormLayout;

/// The "Desde:" and "Hasta:" date pickers of the windows that ask for a date range.
namespace rangofechas {

/// Gives both pickers the day/month/year format and a calendar, and returns the two rows
/// "Desde:" `desde` and "Hasta:" `hasta` in a form layout for the caller to place.
QFormLayout* disponer(QDateEdit* desde, QDateEdit* hasta);

/// Sets both pickers to today (the clock's date).
void hoy(QDateEdit* desde, QDateEdit* hasta);

/// The text most windows show for a range that runs backwards.
inline constexpr const char* kRangoInvertido = "La primera fecha no puede ser mayor que la segunda";

/// True when the range runs forward (equal ends included); otherwise shows `aviso` (each window
/// keeps its own wording) and returns false.
bool valido(const QDateEdit* desde, const QDateEdit* hasta, const char* aviso = kRangoInvertido);

} // namespace rangofechas
