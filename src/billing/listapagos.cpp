#include "billing/listapagos.h"

#include "platform/widgets/celltext.h"
#include "platform/widgets/flexgrid.h"

#include <memory>

namespace listapagos {

void listar(tav::widgets::FlexGrid& grid, const tav::data::PagedRows::Query& pendientes, int campofactura) {
    grid.setPagedRows(std::make_unique<tav::data::PagedRows>(pendientes), 0, tav::widgets::amountCellText,
                      campofactura);
    // As after a fill from code: nothing chosen in the list until the user clicks a row.
    grid.setRow(0);
}

} // namespace listapagos
