#include "platform/report/preview.h"

#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/report/painter.h"
#include "platform/report/pdfname.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

namespace tav::report {

namespace {

// What the reports are whose titles do not say it, by layout name in lower case.
QHash<QString, QString>& documentNames() {
    static QHash<QString, QString> names;
    return names;
}

// Proposes `file` as the PDF that printing to a file writes, the printer still the system's own
// when it has one: the printer dialog shows the file beside the printer.
void proposePdf(QPrinter& printer, const QString& file) {
    if (file.isEmpty())
        return;
    printer.setOutputFileName(file);
    printer.setOutputFormat(QPrinter::NativeFormat);
}

// The preview window: the pages it shows are painted on its printer for the screen and, when the
// user prints from it, for the printer chosen there.
class PreviewWindow : public QPrintPreviewDialog {
public:
    explicit PreviewWindow(Document document, QWidget* owner = nullptr)
        : QPrintPreviewDialog(owner), document_(std::move(document)) {
        connect(this, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* printer) { paintDocument(document_, *printer); });
        // The window in front belongs to the preview: it never stays open alone.
        connect(this, &QDialog::finished, this, [this] {
            if (front_ && front_->parentWidget() == this)
                front_->close();
        });
    }

    /// Makes `front` a window of this preview, in front of it and with the keys.
    void keepInFront(forms::Form* front) {
        if (!front)
            return;
        front_ = front;
        front->showOwnedBy(*this);
    }

    void proposeFile(const QString& title, const QString& file) {
        printer()->setDocName(title);
        proposePdf(*printer(), file);
    }

    void setDocument(Document document) {
        document_ = std::move(document);
        if (auto* widget = findChild<QPrintPreviewWidget*>())
            widget->updatePreview();
    }

private:
    Document document_;
    QPointer<forms::Form> front_;
};

// Modeless previews still open, by layout name: a layout has one preview window, as it has one
// default instance.
QHash<QString, QPointer<PreviewWindow>>& openPreviews() {
    static QHash<QString, QPointer<PreviewWindow>> open;
    return open;
}

// Where the window system places a preview: large enough for the whole tool bar and a readable
// page, centred on the screen. The dialog's own size hint is a thumbnail with the tool bar cut off.
void placeByDefault(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size(std::min(free.width() * 4 / 5, 1000), std::min(free.height() * 9 / 10, 860));
    window.resize(size);
    window.move(free.center() - QPoint(size.width() / 2, size.height() / 2));
}

void place(QWidget& window, const std::optional<QRect>& twips) {
    if (!twips)
        return;
    window.move(forms::toPixels(twips->left()), forms::toPixels(twips->top()));
    window.resize(forms::toPixels(twips->width()), forms::toPixels(twips->height()));
}

// The window a preview with a window in front of it belongs to: the modal window that has the keys
// (a preview beside it would answer nothing, and so would the window in front), else the main window.
QWidget* ownerUnder(const forms::Form& front) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &front && !front.isAncestorOf(modal))
        return modal;
    const QMdiArea* host = forms::childHost();
    return host ? host->window() : nullptr;
}

QString resolvedTitle(const QString& wanted, const QString& own) {
    if (!wanted.isEmpty())
        return wanted;
    return own.isEmpty() ? dialogs::programTitle() : own;
}

} // namespace

QString proposedPdf(const Document& document, const QString& layout) {
    if (!data::isConnected() || data::connectedPath().isEmpty())
        return {};
    QString nombre = documentNames().value(layout.toLower()).trimmed();
    if (nombre.isEmpty() && document.title != dialogs::programTitle())
        nombre = document.title.trimmed();
    if (nombre.isEmpty())
        nombre = layout.trimmed();
    while (nombre.endsWith(QLatin1Char('.')))
        nombre.chop(1);
    for (QChar& c : nombre)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    nombre = nombre.trimmed();
    if (nombre.isEmpty())
        nombre = dialogs::programTitle();
    return QDir(QFileInfo(data::connectedPath()).absolutePath()).filePath(nombre + QStringLiteral(".pdf"));
}

void setDocumentName(const QString& layout, const QString& name) {
    documentNames().insert(layout.toLower(), name);
}

void preview(const Layout& layout, const PreviewOptions& options, const RenderOptions& renderOptions) {
    PreviewRequest request;
    request.layout = layout.name();
    request.document = render(layout, renderOptions);
    request.title = resolvedTitle(options.title, layout.title);
    request.modal = options.modal;
    request.geometry = options.geometry;
    request.front = options.front;
    preview(request);
}

namespace {

void showWindow(PreviewRequest request) {
    const QString pdf = proposedPdf(request.document, request.layout);
    const QString key = request.layout.toLower();
    QWidget* owner = request.front ? ownerUnder(*request.front) : nullptr;
    if (request.modal) {
        PreviewWindow window(std::move(request.document), owner);
        window.setWindowTitle(request.title);
        window.proposeFile(request.title, pdf);
        placeByDefault(window);
        place(window, request.geometry);
        if (request.front) {
            // Modal before the window in front is given to it, so that this one answers with it.
            window.setWindowModality(Qt::ApplicationModal);
            window.show();
            window.keepInFront(request.front);
        }
        window.exec();
        return;
    }
    QPointer<PreviewWindow>& slot = openPreviews()[key];
    if (slot && !key.isEmpty()) {
        // Where the user left it, maximised or moved.
        slot->setDocument(std::move(request.document));
    } else {
        slot = new PreviewWindow(std::move(request.document), owner);
        slot->setAttribute(Qt::WA_DeleteOnClose);
        placeByDefault(*slot);
        place(*slot, request.geometry);
    }
    slot->setWindowTitle(request.title);
    slot->proposeFile(request.title, pdf);
    slot->show();
    if (request.front) {
        slot->keepInFront(request.front);
    } else {
        slot->raise();
        slot->activateWindow();
    }
}

// The program's own output: the preview window and the printer.
class Screen : public Output {
public:
    void show(const PreviewRequest& request) override { showWindow(request); }
    bool print(const PreviewRequest& request, const dialogs::PrintTarget& target) override {
        return printOn(request.document, target);
    }
};

Output* g_output = nullptr;

Output& output() {
    static Screen screen;
    return g_output ? *g_output : screen;
}

} // namespace

void setOutput(Output* output) {
    g_output = output;
}

void preview(const PreviewRequest& given) {
    PreviewRequest request = given;
    request.title = resolvedTitle(given.title, given.document.title);
    output().show(request);
}

void closePreview(const QString& layout) {
    if (QPointer<PreviewWindow> window = openPreviews().take(layout.toLower()))
        window->close();
}

namespace {

// Prints all pages of `document` after the printer dialog; `layout` names it for the output.
bool printDocument(const QString& layout, const Document& document) {
    dialogs::PrintJob job;
    job.name = document.title;
    if (!document.pages.empty())
        job.layout = pageLayout(document.pages.front());
    // The printer stays the system's own; the dialog shows the file beside it.
    job.pdfFile = proposedPdf(document, layout);
    const std::optional<dialogs::PrintTarget> target = dialogs::provider().choosePrinter(job);
    if (!target)
        return false;
    // Every page prints, whatever range the dialog offered: the layout is one document.
    if (target->printer)
        target->printer->setPrintRange(QPrinter::AllPages);
    PreviewRequest request;
    request.layout = layout;
    request.document = document;
    request.title = document.title;
    return output().print(request, *target);
}

} // namespace

bool print(const Layout& layout, const RenderOptions& renderOptions) {
    Document document = render(layout, renderOptions);
    document.title = resolvedTitle(QString(), document.title);
    return printDocument(layout.name(), document);
}

bool print(const Document& document) {
    return printDocument(QString(), document);
}

} // namespace tav::report
