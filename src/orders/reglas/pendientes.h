#pragma once

#include "platform/data/pagedrows.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

/// The pending orders (`anulada` false): the listings of the cancellation and search windows, the
/// searches by number and by dates, and the cancellation.
namespace pendientes {

/// The fields every listing gives, in this order: the number, `fecha` as DD/MM/YYYY, the patient's
/// names ("nombre apellido"; empty for a patient no longer stored) and the patient code.
enum Campo : int { kNumero, kFecha, kCliente, kPaciente };

/// Every pending order, oldest first, read a page at a time.
tav::data::PagedRows::Query todas();
/// Read as todas() is, counting only.
tav::data::PagedRows::KeysOnDemand pornecesidad();

/// The pending orders whose number begins with the digits of `prefijo` (1 finds 1, 10-19,
/// 100-199...), lowest first. Served by the key: the prefix is a set of number ranges.
tav::data::PagedRows::Query pornumero(qint64 prefijo);

/// The pending orders dated from `desde` to `hasta`, both days included, oldest first.
tav::data::PagedRows::Query porfechas(const QDate& desde, const QDate& hasta);

enum class Cancelacion {
    Hecha,
    YaCerrada, ///< one of them was billed or cancelled meanwhile: nothing was written
};

/// Cancels `ordenes` in one transaction, each marked with `hoy` and `usuario`. Only orders still
/// pending are cancelled: when one is not, nothing stays written. Database failures throw
/// tav::data::DbError.
Cancelacion cancelar(const std::vector<qint64>& ordenes, const QDate& hoy, const QString& usuario);

/// The message of an order billed or cancelled since it was listed.
QString mensajecerrada();

} // namespace pendientes
