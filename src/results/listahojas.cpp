#include "results/listahojas.h"

#include "platform/widgets/flexgrid.h"

namespace resultados {

void listarhojas(tav::widgets::FlexGrid& grid, const QList<HojaListada>& hojas, int blancas) {
    grid.clear();
    grid.setCols(4);
    grid.setRows(int(hojas.size()) + 1 + blancas);
    const int anchos[] = {300, 1000, 2500, 1};
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, anchos[c]);
    grid.setTextMatrix(0, 1, QStringLiteral("FORMATO"));
    grid.setTextMatrix(0, 2, QStringLiteral("FORMATO DE EXAMEN"));
    grid.setTextMatrix(0, 3, QStringLiteral("HISTORIAL"));
    for (int i = 0; i < hojas.size(); ++i) {
        const HojaListada& h = hojas.at(i);
        const int fila = i + 1;
        grid.setTextMatrix(fila, 1, QString::number(plantillas::codigo(h.plantilla)));
        grid.setTextMatrix(fila, 2, h.nombre);
        grid.setTextMatrix(fila, 3, QString::number(h.numformato));
        // The sheet travels as values, never read back from the cells' text.
        grid.setRowData(fila, QVariantList{h.numformato, plantillas::codigo(h.plantilla), h.nombre});
    }
}

std::optional<HojaListada> hojadefila(const tav::widgets::FlexGrid& grid, int fila) {
    const QVariantList clave = grid.rowData(fila).toList();
    if (clave.size() != 3)
        return std::nullopt;
    return HojaListada{clave[0].toLongLong(), plantillas::desdecodigo(clave[1].toLongLong()),
                       clave[2].toString()};
}

} // namespace resultados
