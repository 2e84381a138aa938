#include "platform/print/print.h"

#include "platform/data/databasefiles.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/wholes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace tav::print {

namespace {

std::function<void(const QImage&)>& printHook() {
    static std::function<void(const QImage&)> hook;
    return hook;
}

// A window's image prints on the printer's own sheet (A4 in a PDF file) within these margins.
dialogs::PrintJob imageJob(const QString& pdfFile) {
    dialogs::PrintJob job;
    job.name = dialogs::programTitle();
    job.margins = QMarginsF(10, 10, 10, 10);
    job.pdfFile = pdfFile;
    job.pdfFirst = true;
    return job;
}

// Paints `image` on `device`, whose dots per inch are `resolution`: on one page, or page-wide over
// as many pages as its height needs; false when the device cannot take the job.
bool paint(const QImage& image, QPagedPaintDevice& device, int resolution, Pages pages) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF area = device.pageLayout().paintRectPixels(resolution);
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
            const int slice = std::max(1, text::clampedInt(area.height() / scale * ratio));
            for (int top = 0; top < image.height(); top += slice) {
                if (top > 0 && !device.newPage())
                    return false;
                const int height = std::min(slice, image.height() - top);
                painter.drawImage(QRectF(0, 0, area.width(), height / ratio * scale), image,
                                  QRectF(0, top, image.width(), height));
            }
        }
    }
    return painter.end();
}

// Paints `image` for `job` where `target` says: on its printer, or into its PDF file through a
// PDF writer laid out as the printer would be, so that no printer system is loaded for a file.
bool paint(const QImage& image, const dialogs::PrintTarget& target, const dialogs::PrintJob& job,
           Pages pages) {
    if (printHook())
        printHook()(image);
    if (QPrinter* printer = target.printer.get())
        return paint(image, *printer, printer->resolution(), pages) &&
               printer->printerState() != QPrinter::Error;
    const std::unique_ptr<QPdfWriter> writer = pdfWriter(target, job);
    return writer && paint(image, *writer, writer->resolution(), pages);
}

} // namespace

std::unique_ptr<QPdfWriter> pdfWriter(const dialogs::PrintTarget& target, const dialogs::PrintJob& job) {
    if (data::isDatabaseFile(target.pdfFile))
        return nullptr;
    auto writer = std::make_unique<QPdfWriter>(target.pdfFile);
    writer->setCreator(dialogs::programTitle());
    writer->setTitle(job.name);
    writer->setResolution(target.pdfResolution);
    if (target.pdfLayout)
        writer->setPageLayout(*target.pdfLayout);
    else
        dialogs::layOut(*writer, job);
    return writer;
}

namespace {

// Takes the focus and every selection off the children of a widget while it lives, and gives them
// back when it goes.
class SinEstadoDePantalla {
public:
    explicit SinEstadoDePantalla(QWidget& widget) {
        // A line edit drops its selection when it loses the focus: it is kept first.
        for (QLineEdit* edit : widget.findChildren<QLineEdit*>()) {
            if (edit->hasSelectedText())
                lines_.append(
                    {edit, edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()});
        }
        QWidget* focused = QApplication::focusWidget();
        if (focused && widget.isAncestorOf(focused)) {
            focus_ = focused;
            focused->clearFocus();
        }
        for (const Line& l : lines_)
            l.edit->deselect();
        for (QTextEdit* edit : widget.findChildren<QTextEdit*>())
            keepCursor(edit);
        for (QPlainTextEdit* edit : widget.findChildren<QPlainTextEdit*>())
            keepCursor(edit);
        // The views read their current cell and selection straight from the model when they
        // paint; nobody else hears of this.
        for (QAbstractItemView* view : widget.findChildren<QAbstractItemView*>()) {
            QItemSelectionModel* model = view->selectionModel();
            if (!model)
                continue;
            views_.append({model, QPersistentModelIndex(model->currentIndex()), model->selection()});
            const QSignalBlocker quiet(model);
            model->clearSelection();
            model->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    ~SinEstadoDePantalla() {
        if (focus_)
            focus_->setFocus(Qt::OtherFocusReason);
        for (const View& v : views_) {
            if (!v.model)
                continue;
            const QSignalBlocker quiet(v.model.data());
            v.model->setCurrentIndex(v.current, QItemSelectionModel::NoUpdate);
            v.model->select(v.selection, QItemSelectionModel::ClearAndSelect);
        }
        for (const Line& l : lines_) {
            if (!l.edit)
                continue;
            // The cursor stays where the selection began from.
            if (l.cursor == l.start)
                l.edit->setSelection(l.start + l.length, -l.length);
            else
                l.edit->setSelection(l.start, l.length);
        }
        for (const Text& t : texts_) {
            if (auto* rich = qobject_cast<QTextEdit*>(t.edit.data()))
                restore(rich, t);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(t.edit.data()))
                restore(plain, t);
        }
    }
    SinEstadoDePantalla(const SinEstadoDePantalla&) = delete;
    SinEstadoDePantalla& operator=(const SinEstadoDePantalla&) = delete;

private:
    struct Text {
        QPointer<QWidget> edit;
        QTextCursor cursor;
        int cursorWidth;
    };

    // A text box draws its caret also without the focus once it was typed into: it is drawn with
    // no width.
    template <class Edit> void keepCursor(Edit* edit) {
        const QTextCursor cursor = edit->textCursor();
        texts_.append({edit, cursor, edit->cursorWidth()});
        edit->setCursorWidth(0);
        if (cursor.hasSelection()) {
            QTextCursor plain = cursor;
            plain.clearSelection();
            edit->setTextCursor(plain);
        }
    }
    template <class Edit> static void restore(Edit* edit, const Text& t) {
        if (t.cursor.hasSelection())
            edit->setTextCursor(t.cursor);
        edit->setCursorWidth(t.cursorWidth);
    }

    struct Line {
        QPointer<QLineEdit> edit;
        int cursor;
        int start;
        int length;
    };

    struct View {
        QPointer<QItemSelectionModel> model;
        QPersistentModelIndex current;
        QItemSelection selection;
    };

    QPointer<QWidget> focus_;
    QList<Text> texts_;
    QList<Line> lines_;
    QList<View> views_;
};

} // namespace

QImage widgetImage(QWidget& widget, qreal scale) {
    const SinEstadoDePantalla limpia(widget);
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
    return printImage(widgetImage(widget), Printer::Default, Pages::One);
}

Outcome printWidgetChoosing(QWidget& widget) {
    return printImage(widgetImage(widget), Printer::Choose, Pages::One);
}

Outcome printImage(const QImage& image, Printer choice, Pages pages, const QString& pdfFile) {
    const dialogs::PrintJob job = imageJob(pdfFile);
    std::optional<dialogs::PrintTarget> target;
    if (choice != Printer::Choose)
        target = dialogs::provider().defaultPrinter(job);
    if (!target) {
        if (choice == Printer::Default)
            return Outcome::Failed;
        target = dialogs::provider().choosePrinter(job);
        if (!target)
            return Outcome::Cancelled;
    }
    return paint(image, *target, job, pages) ? Outcome::Printed : Outcome::Failed;
}

namespace testing {

void setPrintHook(std::function<void(const QImage&)> hook) {
    printHook() = std::move(hook);
}

} // namespace testing

} // namespace tav::print
