/*
 * Stores the patient line printed on the blank blood-count sheet. Inside one transaction it
 * empties tempo and inserts a single row, with the date as ISO text.
 */
#include "storedresults/reglas/hemograma.h"

#include "platform/data/db.h"
#include "platform/text/dates.h"

namespace hemograma {

void guardar(const Datos& datos) {
    tav::data::Transaction t;
    tav::data::exec(QStringLiteral("DELETE FROM tempo"));
    tav::data::exec(QStringLiteral("INSERT INTO tempo (nombre, edad, sexo, fecha) VALUES (?, ?, ?, ?)"),
                    {datos.nombre, datos.edad, datos.sexo, tav::text::isoDate(datos.fecha)});
    t.commit();
}

} // namespace hemograma
