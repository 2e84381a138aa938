#pragma once

#include <QDate>

namespace tav::data {
class Recordset;
}

/// The change history of stored sheets (`historialcambios`) as its report reads it.
namespace historialcambios {

/// The text of the change-history window for a range that runs backwards.
inline constexpr const char* kRangoInvertido = "Laprimera fecha no puede ser mayor que la segunda";

/// Opens `rs` on the amendments recorded from `desde` to `hasta`, both days included, compared as
/// dates, in the order they were recorded.
void abrir(tav::data::Recordset& rs, const QDate& desde, const QDate& hasta);

} // namespace historialcambios
