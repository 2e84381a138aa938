/*
 * Fills and reads the listing grids. configurar sets the column count, widths and row-0 headings,
 * and vaciar resets the grid to the heading row plus one empty row. listar hands the grid a paged
 * query drawn page by page, shading and bolding never printed rows; impresion reads back the mark
 * each row keeps. listarhojas shows an invoice's stored sheets, and hojaelegida returns the one on
 * the current row.
 */
#include "storedresults/rejillalistado.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/flexgrid.h"
#include "results/listahojas.h"

namespace rejillalistado {

void configurar(tav::widgets::FlexGrid& grid, const QList<Columna>& columnas) {
    if (grid.cols() != columnas.size())
        grid.setCols(int(columnas.size()));
    grid.setRow(0);
    grid.setCol(0);
    for (int c = 0; c < columnas.size(); ++c) {
        grid.setColWidth(c, columnas[c].ancho);
        grid.setTextMatrix(0, c, columnas[c].encabezado);
    }
}

void vaciar(tav::widgets::FlexGrid& grid, const QList<Columna>& columnas) {
    grid.clear();
    // Two rows: heading row 0 and one blank row.
    grid.setRows(2);
    configurar(grid, columnas);
}

void listar(tav::widgets::FlexGrid& grid, const QList<Columna>& columnas,
            std::unique_ptr<tav::data::PagedRows> lineas, Marca marca) {
    // Counted before the rows move into the grid, because lineas is null after std::move.
    const int n = lineas->count();
    // Each row is drawn as its page is read: a patient's thousand invoices are not walked at once.
    grid.setPagedRows(std::move(lineas), 0, &listados::texto, -1, [marca](const QVariantList& valores) {
        const listados::Impresion impresion = marca(valores);
        const bool nunca = impresion == listados::Impresion::Nunca;
        // The mark is kept as the row's data, 0 for Nunca and 1 for Impresa, so impresion can read
        // it back later.
        return tav::widgets::RowLook{
            .back = nunca ? listados::kNuncaImpresa : QColor(), .bold = nunca, .data = int(impresion)};
    });
    grid.setRow(0);
    grid.setCol(0);
    // An empty query resets the grid to its headings and tells the user nothing is pending.
    if (n == 0) {
        vaciar(grid, columnas);
        tav::dialogs::msgbox(QStringLiteral("No existen Examenes pendientes creados"));
    }
}

listados::Impresion impresion(const tav::widgets::FlexGrid& grid, int fila) {
    // Only data equal to 1 counts as printed; anything else, such as an empty row's data that
    // converts to 0, reads as Nunca.
    return grid.rowData(fila).toInt() == int(listados::Impresion::Impresa) ? listados::Impresion::Impresa
                                                                           : listados::Impresion::Nunca;
}

void listarhojas(tav::widgets::FlexGrid& grid, std::optional<qint64> factura) {
    const QList<resultados::HojaListada> hojas =
        factura ? resultados::hojasdefactura(*factura) : QList<resultados::HojaListada>();
    resultados::listarhojas(grid, hojas, 0);
    // Selects row hojas.size(), for example row 3 when there are three sheets. An empty list
    // leaves the row as listarhojas set it.
    if (!hojas.isEmpty())
        grid.setRow(int(hojas.size()));
}

std::optional<resultados::HojaListada> hojaelegida(const tav::widgets::FlexGrid& grid) {
    return resultados::hojadefila(grid, grid.row());
}

} // namespace rejillalistado
