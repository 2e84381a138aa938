#include "platform/widgets/celltext.h"

#include "platform/text/dates.h"

#include <QDate>
#include <QDateTime>

namespace tav::widgets {

QString cellText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return text::dateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return text::dateText(dt.date());
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString: {
        const QString s = value.toString();
        const QDate d = text::dateFromIso(s);
        return d.isValid() ? text::dateText(d) : s;
    }
    default:
        return value.toString();
    }
}

} // namespace tav::widgets
