#include "platform/report/textfit.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>

namespace tav::report::textfit {

QString withLineSeparators(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator))
        .replace(QLatin1Char('\r'), QChar::LineSeparator)
        .replace(QLatin1Char('\n'), QChar::LineSeparator);
    return lines;
}

double wrappedHeight(const QString& text, const QFont& font, double width, const QPaintDevice* device) {
    QPaintDevice* d = const_cast<QPaintDevice*>(device);
    QTextLayout layout(withLineSeparators(text), font, d);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font, d).leading();
    double height = 0;
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += (count > 0 ? leading : 0.0) + line.height();
        ++count;
    }
    layout.endLayout();
    return height;
}

} // namespace tav::report::textfit
