#pragma once

#include "shared/reglas/laboratorio.h"

#include <QImage>
#include <QString>

#include <optional>

namespace funciones {

/// The laboratory's identity: the one `datos` row.
using DatosLaboratorio = laboratorio::Datos;

/// The first `datos` row, or nothing when the table has none (laboratorio::leer()); throws
/// tav::data::DbError when it cannot.
std::optional<DatosLaboratorio> datoslaboratorio();

/// The address line of the letterheads: address, " telefono: ", phones, " fax: ", fax.
QString lineadireccion(const DatosLaboratorio& datos);

/// The logo `logo.jpg` of the program's folder; a null image when it is missing or unreadable.
QImage logolaboratorio();

/// The name of the layout that report number `numeroreporte` stands for: 1 to 22 `DataReport1` to
/// `DataReport22`, 23 `ReporVentasTarjeta`, 24 `DataReport23`, 25 `reporOrden`, 26 `ReporComision`,
/// 27 `DataReport24`; empty for any other number.
QString layoutdereporte(int numeroreporte);

/// Fills the report header "Encabezado" (any letter case) of the default instance of the layout that
/// `numeroreporte` names, just before a window previews or prints it: the picture `logo` from
/// `logo.jpg` in the program's folder, and from the first row of `datos` the label `laboratorio` (the
/// name), `direccion` (address, " telefono: ", phones, " fax: ", fax) and `rtn` (the tax number).
/// Number 19 (letterhead) sets no `rtn`; number 26 (commissions) adds " email: " and the e-mail,
/// leaves the fax part out when the fax has 5 characters or fewer, and prefixes "RTN: " to the tax
/// number. A missing or unreadable picture leaves the picture empty and still fills the texts; with
/// no `datos` row the three texts are emptied. The captions stay on the instance until it is
/// unloaded. Any other number, or a layout not registered, touches nothing. Throws tav::data::DbError
/// when it cannot read `datos`.
void encabezadoreporte(int numeroreporte);

} // namespace funciones
