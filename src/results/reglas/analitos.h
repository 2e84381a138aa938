#pragma once

#include <QString>

#include <array>

/// The chemistry analyte lines of the chemistry free-text sheet: each appends the analyte's name,
/// unit and normal range as a new line of the sheet's text.
namespace analitosquimica {

struct Analito {
    const char* nombre;
    const char* cola; ///< unit and normal range, leading blanks included
    const char* sexo; ///< "Hombre" or "Mujer" for the analytes with one line per sex, else empty
};

constexpr int kAnalitos = 36;

/// The 36 lines in the sheet's order.
const std::array<Analito, kAnalitos>& todos();

/// The text line `indice` (0-based) appends: a carriage return, a tab, the name, a tab and the tail.
QString linea(int indice);

/// The caption that offers line `indice`: the name, followed by the sex for the lines given per sex.
QString titulo(int indice);

} // namespace analitosquimica
