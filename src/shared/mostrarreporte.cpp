#include "shared/mostrarreporte.h"

#include "platform/data/recordset.h"
#include "platform/report/preview.h"
#include "shared/reglas/encabezadoreporte.h"

#include <optional>

void mostrarreporte(int numero, tav::report::Layout& layout, bool modal) {
    if (tav::data::Recordset* datos = layout.dataSource())
        datos->close();
    funciones::encabezadoreporte(numero);
    tav::report::preview(layout, {QString(), modal, std::nullopt});
}
