/*
 * Opens the change-history recordset on a date range, closing it first when a previous report left
 * it open.
 */
#include "storedresults/reglas/historialcambios.h"

#include "platform/data/recordset.h"

namespace historialcambios {

void abrir(tav::data::Recordset& rs, const QDate& desde, const QDate& hasta) {
    if (rs.isOpen())
        rs.close();
    rs.open(QStringLiteral("SELECT * FROM historialcambios WHERE fecha >= ? AND fecha <= ? ORDER BY id"),
            {desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate)});
}

} // namespace historialcambios
