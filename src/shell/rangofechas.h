#pragma once

#include <QDate>

#include <optional>

class QFormLayout;

namespace tav::widgets {
class DateBox;
}

/// The "Desde:" and "Hasta:" date pickers of the windows that ask for a date range.
namespace rangofechas {

/// Returns the two rows "Desde:" `desde` and "Hasta:" `hasta` in a form layout for the caller to
/// place.
QFormLayout* disponer(tav::widgets::DateBox* desde, tav::widgets::DateBox* hasta);

/// Sets both pickers to today (the clock's date).
void hoy(tav::widgets::DateBox* desde, tav::widgets::DateBox* hasta);

/// The text most windows show for a range that runs backwards.
inline constexpr const char* kRangoInvertido = "La primera fecha no puede ser mayor que la segunda";

/// The two dates of a range as their boxes show them.
struct Rango {
    QDate desde;
    QDate hasta;
};

/// The range shown, when both boxes show a whole date and it runs forward (equal ends included).
/// Otherwise the box whose date is not whole refuses it, or `aviso` is shown (each window keeps its
/// own wording) with the focus in `desde`, its whole date selected, and nothing is given.
std::optional<Rango> leer(tav::widgets::DateBox* desde, tav::widgets::DateBox* hasta,
                          const char* aviso = kRangoInvertido);

} // namespace rangofechas
