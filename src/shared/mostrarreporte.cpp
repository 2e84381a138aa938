/*
 * Closes the layout's recordset so the preview reads its command afresh, fills the header of
 * report numero, then previews the layout, modally when asked.
 */
#include "shared/mostrarreporte.h"

#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/encabezadoreporte.h"

void mostrarreporte(int numero, tav::report::Layout& layout, bool modal) {
    if (tav::data::Recordset* datos = layout.dataSource())
        datos->close();
    funciones::encabezadoreporte(numero);
    tav::report::PreviewOptions opciones;
    if (modal)
        opciones.showing = tav::report::Modal{};
    tav::report::preview(layout, opciones);
}
