#pragma once

#include "results/reglas/hoja.h"
#include "storedresults/reglas/listados.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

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

/// Empties `grid` to the header of `columnas` over one blank row.
void vaciar(tav::widgets::FlexGrid& grid, const QList<Columna>& columnas);

/// How a listed line is drawn, from the values the listing gave its row.
using Marca = listados::Impresion (*)(const QVariantList& valores);

/// Shows the lines of `lineas` from grid row 1 on, behind the header, a page at a time, each drawn
/// as `marca` says when its page is read: `impresion` as the row's data, and a line never printed
/// with every cell on the highlight colour in bold, a printed one plain. The header cell stays
/// current: nothing is chosen yet. With no line, `grid` is emptied to the header of `columnas` and
/// the user is told so.
void listar(tav::widgets::FlexGrid& grid, const QList<Columna>& columnas,
            std::unique_ptr<tav::data::PagedRows> lineas, Marca marca);

/// The state kept as the data of row `fila`.
listados::Impresion impresion(const tav::widgets::FlexGrid& grid, int fila);

/// Lays out the list of an invoice's stored sheets (the finder's and the chooser's): the heading row
/// "FORMATO", "FORMATO DE EXAMEN", "HISTORIAL" (the sheet number, 1 twip wide), then one row per sheet
/// of `factura`, the last one current. No invoice (a box that holds none) leaves the heading alone.
void listarhojas(tav::widgets::FlexGrid& grid, std::optional<qint64> factura);

/// The sheet of the current row of a list laid out by listarhojas(); nothing when it lists none.
std::optional<resultados::HojaListada> hojaelegida(const tav::widgets::FlexGrid& grid);

} // namespace rejillalistado
