#include "platform/report/painter.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/print.h"
#include "platform/report/textfit.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tav::report {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
// A device whose glyphs come out a little wider or taller than the twips the layout measured them in
// draws the text up to this much smaller rather than cut it.
constexpr double kLeastScale = 0.8;

class Mapper {
public:
    explicit Mapper(const QPaintDevice& device)
        : sx_(device.logicalDpiX() / kTwipsPerInch), sy_(device.logicalDpiY() / kTwipsPerInch) {}

    QRectF rect(const QRect& r) const {
        return {r.x() * sx_, r.y() * sy_, r.width() * sx_, r.height() * sy_};
    }
    QPointF point(const QPoint& p) const { return {p.x() * sx_, p.y() * sy_}; }
    double length(int twips) const { return twips * (sx_ + sy_) / 2; }

private:
    double sx_;
    double sy_;
};

QPen penFor(const Item& item, const Mapper& map) {
    // A width of 0 is the thinnest line the device draws.
    QPen pen(item.color, item.lineWidth > 0 ? map.length(item.lineWidth) : 0.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Wraps `text` at word boundaries and at its own line breaks (CR, LF or both) inside `box` and draws
// the lines that fit whole (the first one always), so a long name in a short box never shows the top
// half of a cut line; `air` above the first line when they leave room for it.
void drawWrapped(QPainter& painter, const QRectF& box, int flags, const QString& text, double air) {
    QTextLayout layout(textfit::withLineSeparators(text), painter.font(), painter.device());
    QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(painter.font(), painter.device()).leading();
    double height = 0;
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (count > 0 && height + leading + line.height() > box.height() + 0.5)
            break;
        if (count > 0)
            height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
        ++count;
    }
    layout.endLayout();
    // The air above the first line is given up before a line is.
    const QPointF origin = box.topLeft() + QPointF(0, height + air <= box.height() + 0.5 ? air : 0.0);
    for (int i = 0; i < count; ++i)
        layout.lineAt(i).draw(&painter, origin);
}

// The size of `font` at which `fits` holds, from its own size down to kLeastScale of it; its own size
// when none does.
template <class Fits> QFont fitted(const QFont& font, Fits fits) {
    if (fits(font))
        return font;
    QFont smaller = font;
    for (double scale = 0.97; scale >= kLeastScale - 0.001; scale -= 0.03) {
        smaller.setPointSizeF(font.pointSizeF() * scale);
        if (fits(smaller))
            return smaller;
    }
    return font;
}

double widestLine(const QStringList& lines, const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void drawText(QPainter& painter, const Item& item, const Mapper& map) {
    const QRectF box = map.rect(item.rect);
    if (item.backColor.isValid())
        painter.fillRect(box, item.backColor);
    if (item.text.isEmpty())
        return;
    // Report controls align their text across only; it always starts at the top of the box, so the
    // cells of one row share a first line whatever vertical flag a layout gave.
    int flags = static_cast<int>(item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (!(item.alignment & Qt::AlignHorizontal_Mask))
        flags |= Qt::AlignLeft;
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    const QPaintDevice* device = painter.device();
    QFont font = item.font.toQFont();
    double inset = textfit::wrapInset(box.width(), map.length(textfit::kInset));
    const QString lines = QString(item.text)
                              .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                              .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (item.wordWrap) {
        const double width = box.width() - 2 * inset;
        font = fitted(font, [&](const QFont& f) {
            return textfit::wrappedHeight(item.text, f, width, device) <= box.height() + 0.5;
        });
    } else {
        // The side room is given up before a line of text is cut: a heading as wide as its column
        // still shows whole.
        const QStringList parts = lines.split(QLatin1Char('\n'));
        font =
            fitted(font, [&](const QFont& f) { return widestLine(parts, f, device) <= box.width() + 0.5; });
        inset = std::clamp((box.width() - widestLine(parts, font, device)) / 2, 0.0, inset);
    }
    // A little air above the first line where the box has room for it; the same in every box of
    // usual height, so a row's cells still share their first line.
    const double lineHeight = QFontMetricsF(font, painter.device()).height();
    const double top = std::clamp((box.height() - lineHeight) / 2, 0.0, map.length(textfit::kTop));
    const QRectF inner = box.adjusted(inset, 0, -inset, 0);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
    if (item.wordWrap)
        drawWrapped(painter, inner, flags, item.text, top);
    else
        painter.drawText(inner.adjusted(0, top, 0, 0), flags, lines);
    painter.restore();
}

void drawImage(QPainter& painter, const Item& item, const Mapper& map) {
    if (item.image.isNull())
        return;
    const QRectF box = map.rect(item.rect);
    QSizeF size = QSizeF(item.image.size());
    size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    painter.drawImage(target, item.image);
}

void drawBox(QPainter& painter, const Item& item, const Mapper& map) {
    const QRectF box = map.rect(item.rect);
    if (item.backColor.isValid())
        painter.fillRect(box, item.backColor);
    if (item.lineWidth <= 0)
        return;
    painter.setPen(penFor(item, map));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

QSizeF pointSize(const QSize& twips) {
    return {twips.width() / kTwipsPerPoint, std::max(twips.height(), 1) / kTwipsPerPoint};
}

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    const Mapper map(*painter.device());
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (const Item& item : page.items) {
        switch (item.kind) {
        case ItemKind::Text:
            drawText(painter, item, map);
            break;
        case ItemKind::Image:
            drawImage(painter, item, map);
            break;
        case ItemKind::Line:
            painter.setPen(penFor(item, map));
            painter.drawLine(map.point(item.line.p1()), map.point(item.line.p2()));
            break;
        case ItemKind::Box:
            drawBox(painter, item, map);
            break;
        }
    }
    painter.restore();
}

QPageLayout pageLayout(const Page& page) {
    const QSizeF points = pointSize(page.size);
    const bool landscape = points.width() > points.height();
    // Printers know their sheets upright; a sideways half-letter is a statement sheet turned.
    const QPageSize size(landscape ? points.transposed() : points, QPageSize::Point, QString(),
                         QPageSize::FuzzyMatch);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

bool paintDocument(const Document& document, QPagedPaintDevice& device) {
    if (document.pages.empty())
        return true;
    QPageLayout current = pageLayout(document.pages.front());
    device.setPageLayout(current);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        const Page& page = document.pages[i];
        if (i > 0) {
            const QPageLayout next = pageLayout(page);
            if (!next.isEquivalentTo(current)) {
                device.setPageLayout(next);
                current = next;
            }
            if (!device.newPage())
                return false;
        }
        paintPage(painter, page);
    }
    return painter.end();
}

bool writePdf(const Document& document, const QString& path) {
    return printOn(document, dialogs::PrintTarget{nullptr, path});
}

bool printOn(const Document& document, const dialogs::PrintTarget& target) {
    if (target.printer)
        return paintDocument(document, *target.printer);
    dialogs::PrintJob job;
    job.name = document.title;
    // Each page is laid on its own sheet as it is painted, whatever sheet the dialog showed.
    return paintDocument(document, *print::pdfWriter(target, job));
}

QImage pageImage(const Page& page, int dpi) {
    const double scale = dpi / kTwipsPerInch;
    QImage image(std::max(1, static_cast<int>(std::ceil(page.size.width() * scale))),
                 std::max(1, static_cast<int>(std::ceil(page.size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page);
    return image;
}

} // namespace tav::report
