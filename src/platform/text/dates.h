#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace tav::text {

/// `date` as the system shows dates, "DD/MM/YYYY" ("05/03/2014"); an invalid date gives "".
QString dateText(const QDate& date);

/// `date` as the database stores dates, ISO "YYYY-MM-DD"; an invalid date gives "".
QString isoDate(const QDate& date);

/// Reads a date typed or shown as day/month/year: "DD/MM/YYYY" or with one-digit day and month
/// ("5/3/2014"), a four-digit year, blanks around it ignored. Anything else, or a day that does not
/// exist ("31/02/2014"), gives an invalid QDate.
QDate dateFromText(QStringView text);

/// What the text of a date box masked "dd/mm/yyyy" holds.
enum class TypedDate {
    Blank,      ///< no digit at all
    Date,       ///< all eight digits, a day that exists
    Incomplete, ///< some digits but not all
    Impossible, ///< all eight digits, a day that does not exist ("31/02/2000", "00/00/0000")
};

/// A date box's text read: what it holds and, for TypedDate::Date, the date.
struct TypedDateReading {
    TypedDate kind = TypedDate::Blank;
    QDate date;
};

/// Reads the text a date box shows, "dd/mm/yyyy" with whatever stands where no digit was typed:
/// a place of the day, month or year holding anything but an ASCII digit is a digit missing,
/// whichever blank character the mask shows. A text of another length is read as incomplete.
TypedDateReading readTypedDate(QStringView shown);

/// A date as people write it, made into the text a date box shows: day and month of one or two
/// digits and a four-digit year with "/", "-" or "." between them ("3/5/1987", "03-05-1987",
/// "3.5.1987"), or the eight digits day, month, year ("20051985"), blanks around it ignored, give
/// "dd/mm/yyyy" ("03/05/1987"), whether or not that day exists; anything else gives nothing.
std::optional<QString> boxTextOfWrittenDate(QStringView text);

/// Reads a stored ISO date "YYYY-MM-DD", exactly ten characters; anything else gives an invalid QDate.
QDate dateFromIso(QStringView text);

} // namespace tav::text
