/*
 * Turns database values into grid cell text by switching on the value's type; amountCellText sends
 * real numbers to amountText and everything else through cellText.
 */
#include "platform/widgets/celltext.h"

#include "platform/text/dates.h"
#include "platform/text/money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace tav::widgets {

QString cellText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return text::dateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at midnight is taken as a plain date and shows without a time.
        if (dt.time() == QTime(0, 0))
            return text::dateText(dt.date());
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fifteen significant digits, as a sum of stock or costs was meant (0.1 + 0.2 is 0.3), written
        // out in plain digits, never with an exponent.
        const double shown = QString::number(value.toDouble(), 'g', 15).toDouble();
        // Zero, negative zero included, shows as "0".
        if (shown == 0)
            return QStringLiteral("0");
        return QString::number(shown, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QString: {
        const QString s = value.toString();
        const QDate d = text::dateFromIso(s);
        return d.isValid() ? text::dateText(d) : s;
    }
    default:
        return value.toString();
    }
}

QString amountCellText(const QVariant& value) {
    // A null real fails this test and shows empty through cellText.
    if (!value.isNull() && (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float))
        return text::amountText(value.toDouble());
    return cellText(value);
}

} // namespace tav::widgets
