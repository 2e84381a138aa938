#pragma once

#include "platform/data/pagedrows.h"

namespace tav::widgets {
class FlexGrid;
}

/// The list of what is pending that the two payment windows (an insurer's payment, the instalments
/// of credit invoices) show alike.
namespace listapagos {

/// Shows the rows of `pendientes` in `grid` from column 0, read a page at a time: amounts in the
/// pattern "#.00", every other value as a bound grid shows it. Each row's data is its invoice, the
/// listing's field `campofactura`. Nothing is chosen until the user clicks a row.
void listar(tav::widgets::FlexGrid& grid, const tav::data::PagedRows::Query& pendientes, int campofactura);

} // namespace listapagos
