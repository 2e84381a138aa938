#pragma once

#include "results/reglas/hoja.h"

#include <QList>

#include <optional>

namespace tav::widgets {
class FlexGrid;
}

/// The grid listing an invoice's stored sheets, as the older path's stored-format list, the finder
/// and the amendment chooser show it.
namespace resultados {

/// Lays `grid` out anew as the list of `hojas`: four columns 300, 1000, 2500 and 1 twips wide (the
/// last holds the sheet number), the headings "FORMATO", "FORMATO DE EXAMEN" and "HISTORIAL" in
/// row 0, one row per sheet (template code, template name, sheet number) with the sheet as the row's
/// data, then `blancas` empty rows. Earlier texts and row data go; the current cell stays where the
/// grid still has it.
void listarhojas(tav::widgets::FlexGrid& grid, const QList<HojaListada>& hojas, int blancas);

/// The sheet that listarhojas() keeps as the data of row `fila`; nothing for the heading and the
/// empty rows.
std::optional<HojaListada> hojadefila(const tav::widgets::FlexGrid& grid, int fila);

} // namespace resultados
