#include "platform/print/print.h"

#include "platform/dialogs/dialogs.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace tav::print {

namespace {

std::function<void(const QImage&)>& printHook() {
    static std::function<void(const QImage&)> hook;
    return hook;
}

std::unique_ptr<QPrinter> newPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCreator(dialogs::programTitle());
    printer->setDocName(dialogs::programTitle());
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return printer;
}

// Paints `image` on `printer`: on one page, or page-wide over as many pages as its height needs;
// false when the printer cannot take the job.
bool paint(const QImage& image, QPrinter& printer, Pages pages) {
    if (printHook())
        printHook()(image);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF size = image.deviceIndependentSize();
    if (!size.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (pages == Pages::One) {
            const qreal scale = std::min(area.width() / size.width(), area.height() / size.height());
            painter.drawImage(QRectF(QPointF(0, 0), size * scale), image);
        } else {
            // The slice of the image that fills one page, in the image's own pixels.
            const qreal scale = area.width() / size.width();
            const qreal ratio = image.devicePixelRatio();
            const int slice = std::max(1, int(area.height() / scale * ratio));
            for (int top = 0; top < image.height(); top += slice) {
                if (top > 0 && !printer.newPage())
                    return false;
                const int height = std::min(slice, image.height() - top);
                painter.drawImage(QRectF(0, 0, area.width(), height / ratio * scale), image,
                                  QRectF(0, top, image.width(), height));
            }
        }
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace

QImage widgetImage(QWidget& widget, qreal scale) {
    widget.ensurePolished();
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

Outcome printWidget(QWidget& widget) {
    return printImage(widgetImage(widget), false, Pages::One);
}

Outcome printWidgetChoosing(QWidget& widget) {
    return printImage(widgetImage(widget), true, Pages::One);
}

Outcome printImage(const QImage& image, bool choose, Pages pages) {
    const std::unique_ptr<QPrinter> printer = newPrinter();
    if (choose ? !dialogs::provider().choosePrinter(*printer) : !dialogs::provider().defaultPrinter(*printer))
        return choose ? Outcome::Cancelled : Outcome::Failed;
    return paint(image, *printer, pages) ? Outcome::Printed : Outcome::Failed;
}

namespace testing {

void setPrintHook(std::function<void(const QImage&)> hook) {
    printHook() = std::move(hook);
}

} // namespace testing

} // namespace tav::print
