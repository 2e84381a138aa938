#pragma once

#include "platform/data/statement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

/// The birthday list's month and query.
namespace cumpleanos {

/// The month names as the list offers them, January first.
QStringList meses();

/// The two digits of a month named as the list names it ("ENERO" "01" .. "DICIEMBRE" "12"), letter
/// case included; empty for any other text.
QString numeromes(const QString& mes);

/// The patients born in month `mes` (two digits), by code: name and surname joined as `Nombre`, birth
/// date, phone, mobile and e-mail. An empty month matches no one.
tav::data::Statement nacidosen(const QString& mes);

} // namespace cumpleanos
