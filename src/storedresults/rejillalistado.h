#pragma once

#include "storedresults/reglas/listados.h"

#include <QList>
#include <QString>

#include <memory>

namespace tav::widgets {
class FlexGrid;
}

/// The list grid the pending-prints and history windows share: its header, its lines read a page at
/// a time, and the never-printed highlight drawn from each row's data.
namespace rejillalistado {

struct Columna {
    QString encabezado;
    int ancho = 0; ///< twips; 0 hides the column
};

/// Lays the header of `grid` out with `columnas` and makes the header cell current.
void configurar(tav::widgets::FlexGrid& grid, const QList<Columna>& columnas);

/// Shows the lines of `lineas` from grid row 1 on, behind the header, and returns how many there are.
/// The header cell stays current: nothing is chosen yet.
int llenar(tav::widgets::FlexGrid& grid, std::unique_ptr<tav::data::PagedRows> lineas);

/// Keeps `impresion` as the data of row `fila` and draws it: a line never printed has every cell on
/// the highlight colour in bold, a printed one is plain.
void marcar(tav::widgets::FlexGrid& grid, int fila, listados::Impresion impresion);

/// The state kept as the data of row `fila`.
listados::Impresion impresion(const tav::widgets::FlexGrid& grid, int fila);

} // namespace rejillalistado
