#pragma once

#include "billing/reglas/facturacion.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace tav::widgets {
class FlexGrid;
}

/// The exam lines of the invoice and order windows in their grid `Factura`: `filas` holds the lines
/// with the entry row last, shown one grid row below the header each. The windows keep the vector
/// and their modes; these functions show it, take the keys typed into its cells and price a line,
/// with the messages both windows give.
namespace grillalineas {

using facturacion::Linea;

enum Columna { Cantidad = 0, Codigo = 1, Descripcion = 2, PrecioU = 3, PrecioT = 4 };

/// What column `col` of the grid shows of line `l`.
QString texto(const Linea& l, int col);

/// Lays the grid out (five columns, their widths and headers; `espacios` pads the description's
/// header as the window's load does), shows `filas` and makes the header cell current.
void configurar(tav::widgets::FlexGrid* grid, const std::vector<Linea>& filas, bool espacios);
/// Shows row `fila` of `filas`.
void mostrarfila(tav::widgets::FlexGrid* grid, const std::vector<Linea>& filas, size_t fila);
/// Shows every row of `filas`, the grid cut to them.
void mostrarfilas(tav::widgets::FlexGrid* grid, const std::vector<Linea>& filas);

/// What a key typed in the grid's current cell asks for.
enum class Tecla {
    Nada,         ///< ignored, or a cell edited and shown again
    BuscarExamen, ///< Enter on a quantity: the exam search
    Precio,       ///< Enter on a code: price the line
};
/// A key typed in the current cell: in a quantity or code cell a digit is added, a backspace takes
/// the last character off; Enter is reported.
Tecla teclear(tav::widgets::FlexGrid* grid, std::vector<Linea>& filas, int tecla);

/// "Generar" for a patient of insurer `seguro`: every line, and the entry row once a code is typed
/// in it, checked as facturacion::revisar does; the first that cannot be totalled becomes current
/// with its message and none is returned. Otherwise a typed entry row is priced as Enter on its code
/// prices it, each line's amount is set and shown, and the amounts are returned in line order.
std::optional<std::vector<tav::text::Money>> importes(tav::widgets::FlexGrid* grid, std::vector<Linea>& filas,
                                                      qint64 seguro);

/// Enter on the code of grid row `fila`: prices the line for a patient of insurer `seguro`
/// (facturacion::ponerprecio), refusing an empty or out-of-range quantity and an exam without a
/// price with their messages. True when the lines changed: the entry row is current then.
bool ponerprecio(tav::widgets::FlexGrid* grid, std::vector<Linea>& filas, int fila, qint64 seguro);

} // namespace grillalineas
