/*
 * Fills a grid with stored sheets and reads them back: listarhojas() writes each sheet's visible
 * texts and keeps the whole sheet as its row's data, and hojadefila() returns that data only where
 * a row holds a sheet.
 */
#include "results/listahojas.h"

#include "platform/widgets/flexgrid.h"

#include <QMetaType>

// Registers HojaListada with Qt's type system so it can be held in a QVariant as row data.
Q_DECLARE_METATYPE(resultados::HojaListada)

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
        grid.setRowData(fila, QVariant::fromValue(h));
    }
}

std::optional<HojaListada> hojadefila(const tav::widgets::FlexGrid& grid, int fila) {
    const QVariant hoja = grid.rowData(fila);
    // Checking the type keeps value() from handing back a default-built sheet for a row that holds
    // none.
    if (hoja.metaType() != QMetaType::fromType<HojaListada>())
        return std::nullopt;
    return hoja.value<HojaListada>();
}

} // namespace resultados
