#pragma once

#include "platform/data/recordset.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

/// What the sales and receivables report windows share: the date range they filter on, the insurers
/// their boxes list and how a typed insurer code is read.
namespace reportesventas {

/// The reversed-range text of the cut, the voided-invoices report and the receivables window, run
/// together as those windows have always shown it.
inline constexpr const char* kRangoJunto = "Laprimera fecha no puede ser mayor que la segunda";

/// The design text of an insurer box: no insurer chosen.
inline constexpr const char* kSeleccione = ">>>Seleccione una<<<";

/// The refusal of an insurer box whose text is neither a listed insurer nor one code.
inline constexpr const char* kCodigoInvalido = "Escriba el codigo del seguro como un solo numero";

/// Rows whose `fecha` lies from `desde` to `hasta`, both days included, compared as dates.
tav::data::Filter rango(const QDate& desde, const QDate& hasta);

/// One insurer of an insurer box.
struct Seguro {
    qint64 codigo = 0;
    QString empresa;
};

/// Every insurer, in the order of their codes.
std::vector<Seguro> seguros();

/// The insurer code typed into a box: one whole number, blanks around it aside; nothing for any other
/// text ("3 Atlas", "3.5", "", "abc").
std::optional<qint64> codigoescrito(const QString& texto);

} // namespace reportesventas
