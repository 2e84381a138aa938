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

// Paints `image` on one page of `printer`; false when the printer cannot take the job.
bool paint(const QImage& image, QPrinter& printer) {
    if (printHook())
        printHook()(image);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF size = image.deviceIndependentSize();
    if (!size.isEmpty()) {
        const qreal scale = std::min(area.width() / size.width(), area.height() / size.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), size * scale), image);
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
    const std::unique_ptr<QPrinter> printer = newPrinter();
    if (!dialogs::provider().defaultPrinter(*printer))
        return Outcome::Failed;
    return paint(widgetImage(widget), *printer) ? Outcome::Printed : Outcome::Failed;
}

Outcome printWidgetChoosing(QWidget& widget) {
    const std::unique_ptr<QPrinter> printer = newPrinter();
    if (!dialogs::provider().choosePrinter(*printer))
        return Outcome::Cancelled;
    return paint(widgetImage(widget), *printer) ? Outcome::Printed : Outcome::Failed;
}

namespace testing {

void setPrintHook(std::function<void(const QImage&)> hook) {
    printHook() = std::move(hook);
}

} // namespace testing

} // namespace tav::print
