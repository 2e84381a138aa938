#include "storedresults/rejillalistado.h"

#include "platform/widgets/flexgrid.h"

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

int llenar(tav::widgets::FlexGrid& grid, std::unique_ptr<tav::data::PagedRows> lineas) {
    const int n = lineas->count();
    grid.setPagedRows(std::move(lineas), 0, &listados::texto);
    grid.setRow(0);
    grid.setCol(0);
    return n;
}

void marcar(tav::widgets::FlexGrid& grid, int fila, listados::Impresion impresion) {
    grid.setRowData(fila, int(impresion));
    const bool nunca = impresion == listados::Impresion::Nunca;
    for (int c = 0; c < grid.cols(); ++c) {
        grid.setCellBackColor(fila, c, nunca ? listados::kNuncaImpresa : QColor());
        grid.setCellFontBold(fila, c, nunca);
    }
}

listados::Impresion impresion(const tav::widgets::FlexGrid& grid, int fila) {
    return grid.rowData(fila).toInt() == int(listados::Impresion::Impresa) ? listados::Impresion::Impresa
                                                                           : listados::Impresion::Nunca;
}

void listarhojas(tav::widgets::FlexGrid& grid, std::optional<qint64> factura) {
    grid.setRows(1);
    const int anchos[] = {300, 1000, 2500, 1};
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, anchos[c]);
    grid.setTextMatrix(0, 1, QStringLiteral("FORMATO"));
    grid.setTextMatrix(0, 2, QStringLiteral("FORMATO DE EXAMEN"));
    grid.setTextMatrix(0, 3, QStringLiteral("HISTORIAL"));
    if (!factura)
        return;
    for (const cambios::HojaListada& h : cambios::hojasdefactura(*factura)) {
        const int fila = grid.rows();
        grid.setRows(fila + 1);
        grid.setRow(fila);
        grid.setTextMatrix(fila, 1, QString::number(h.plantilla));
        grid.setTextMatrix(fila, 2, h.nombre);
        grid.setTextMatrix(fila, 3, QString::number(h.numformato));
        // The sheet travels as numbers, never read back from the cells' text.
        grid.setRowData(fila, QVariantList{h.numformato, h.plantilla});
    }
}

std::optional<cambios::HojaListada> hojaelegida(const tav::widgets::FlexGrid& grid) {
    if (grid.rows() < 2)
        return std::nullopt;
    const int fila = grid.row();
    const QVariantList clave = grid.rowData(fila).toList();
    if (clave.size() != 2)
        return std::nullopt;
    return cambios::HojaListada{clave[0].toLongLong(), clave[1].toLongLong(), grid.textMatrix(fila, 2)};
}

} // namespace rejillalistado
