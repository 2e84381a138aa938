#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace tav::text {

/// `date` as the system shows dates, "DD/MM/YYYY" ("05/03/2014"); an invalid date gives "".
QString dateText(const QDate& date);

/// `date` as the database stores dates, ISO "YYYY-MM-DD"; an invalid date gives "".
QString isoDate(const QDate& date);

/// Reads a date typed or shown as day/month/year: "DD/MM/YYYY" or with one-digit day and month
/// ("5/3/2014"), a four-digit year, blanks around it ignored. Anything else, or a day that does not
/// exist ("31/02/2014"), gives an invalid QDate.
QDate dateFromText(QStringView text);

/// Reads a stored ISO date "YYYY-MM-DD", exactly ten characters; anything else gives an invalid QDate.
QDate dateFromIso(QStringView text);

} // namespace tav::text
