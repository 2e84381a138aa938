/*
 * Turns laid-out pages into drawing calls on any Qt paint device. paintPage scales the painter so
 * one unit is a twip, then draws each item by kind in the page's order, so later items cover
 * earlier ones. paintDocument opens one painter on a paged device, gives each page the sheet from
 * pageLayout and starts a new sheet between pages. printOn sends a document to the chosen printer
 * or, when there is none, to a PDF writer, and pageImage paints one page onto a white raster.
 */
#include "platform/report/painter.h"

#include "platform/dialogs/dialogs.h"
#include "platform/print/print.h"
#include "platform/report/textfit.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace tav::report {

namespace {

// Device units per twip are logicalDpi / 1440: at 96 dpi one twip is 1/15 of a pixel.
constexpr double kTwipsPerInch = 1440.0;
// Sheet sizes go to Qt in points: a 12240 by 15840 twip page is 612 by 792 points.
constexpr double kTwipsPerPoint = 20.0;

QPen penFor(const Item& item) {
    // A width of 0 is the thinnest line the device draws.
    QPen pen(item.color, item.lineWidth > 0 ? double(item.lineWidth) : 0.0);
    // Flat caps end a line at its end points, and mitred joins keep a box's corners square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Draws the lines the layout decided, where it placed them; nothing is measured here.
void drawText(QPainter& painter, const Item& item) {
    const QRectF box(item.rect);
    if (item.backColor.isValid())
        painter.fillRect(box, item.backColor);
    if (item.lines.isEmpty())
        return;
    // Only the horizontal part of the alignment is used, because each line already has its own
    // slot and starts at that slot's top. With no horizontal flag the line is left aligned.
    int flags = static_cast<int>(item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (!(item.alignment & Qt::AlignHorizontal_Mask))
        flags |= Qt::AlignLeft;
    // Both sides lose the inset: a 2000-twip box with an inset of 60 leaves 1880 for each line.
    const double width = box.width() - 2 * item.inset;
    painter.save();
    // Intersecting keeps any clip the caller set and keeps glyphs inside the box. The restore
    // below drops the clip before the next item is drawn.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(textfit::twipsFont(item.font));
    painter.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
    // Line i starts at the box top plus top plus i times lineStep: with top 30 and step 240, the
    // third line (i = 2) starts 510 twips down.
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const QRectF line(box.left() + item.inset, box.top() + item.top + i * item.lineStep, width,
                          item.lineStep);
        painter.drawText(line, flags, item.lines[i]);
    }
    painter.restore();
}

void drawImage(QPainter& painter, const Item& item) {
    if (item.image.isNull())
        return;
    const QRectF box(item.rect);
    QSizeF size = QSizeF(item.image.size());
    // A 200 by 100 image in a 1440 by 1440 box becomes 1440 by 720, centred with 360 twips above
    // and below it.
    size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    painter.drawImage(target, item.image);
}

void drawBox(QPainter& painter, const Item& item) {
    const QRectF box(item.rect);
    if (item.backColor.isValid())
        painter.fillRect(box, item.backColor);
    if (item.lineWidth <= 0)
        return;
    painter.setPen(penFor(item));
    // With no brush, the outline leaves the fill drawn above uncovered.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

QSizeF pointSize(const QSize& twips) {
    // A height of zero or less becomes 1 twip, so the sheet is never without height.
    return {twips.width() / kTwipsPerPoint, std::max(twips.height(), 1) / kTwipsPerPoint};
}

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    const QPaintDevice& device = *painter.device();
    // The scale and hints are undone at the end, so the caller's painter is unchanged between
    // pages.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Everything is drawn in twips, texts in fonts sized in twips: a device of any resolution draws
    // the glyphs as wide as the layout measured them, so what the layout fitted fits there too.
    painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
    for (const Item& item : page.items) {
        switch (item.kind) {
        case ItemKind::Text:
            drawText(painter, item);
            break;
        case ItemKind::Image:
            drawImage(painter, item);
            break;
        case ItemKind::Line:
            painter.setPen(penFor(item));
            painter.drawLine(QPointF(item.line.p1()), QPointF(item.line.p2()));
            break;
        case ItemKind::Box:
            drawBox(painter, item);
            break;
        }
    }
    painter.restore();
}

QPageLayout pageLayout(const Page& page) {
    const QSizeF points = pointSize(page.size);
    // The page is landscape only when it is strictly wider than tall, so a square page stays
    // portrait.
    const bool landscape = points.width() > points.height();
    // Printers know their sheets upright; a sideways half-letter is a statement sheet turned.
    const QPageSize size(landscape ? points.transposed() : points, QPageSize::Point, QString(),
                         QPageSize::FuzzyMatch);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
    // In full-page mode the origin is the sheet's corner, not the printable area, so twips land
    // where the layout put them.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

bool paintDocument(const Document& document, QPagedPaintDevice& device) {
    if (document.pages.empty())
        return true;
    // The first page's sheet is set before begin(), so that page is painted on its own size.
    QPageLayout current = pageLayout(document.pages.front());
    device.setPageLayout(current);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        const Page& page = document.pages[i];
        if (i > 0) {
            const QPageLayout next = pageLayout(page);
            // The sheet is changed only when it differs from the previous one, so a run of equal
            // pages sets it once.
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
    const std::unique_ptr<QPdfWriter> writer = print::pdfWriter(target, job);
    // When no writer is returned, nothing is painted and the result is false.
    return writer && paintDocument(document, *writer);
}

QImage pageImage(const Page& page, int dpi) {
    const double scale = dpi / kTwipsPerInch;
    // Each side is rounded up and kept at least 1 pixel: at 96 dpi a 12240-twip width gives 816.
    QImage image(std::max(1, static_cast<int>(std::ceil(page.size.width() * scale))),
                 std::max(1, static_cast<int>(std::ceil(page.size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    // 96 dpi gives 3780 dots per metre, so paintPage reads back about 96 dpi and uses the same
    // scale.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new image's pixels are undefined, and items leave most of the page unpainted.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page);
    return image;
}

} // namespace tav::report
