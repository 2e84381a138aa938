#include "platform/report/preview.h"

#include "platform/data/databasefiles.h"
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
#include <QPaintEngine>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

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
        // The window is laid out by a layout of its own, which holds the dialog's tool bar and pages
        // in their order under the place of a bar.
        disposicion_ = new QVBoxLayout;
        if (QLayout* propia = layout()) {
            disposicion_->setContentsMargins(propia->contentsMargins());
            disposicion_->setSpacing(propia->spacing());
            while (QLayoutItem* item = propia->takeAt(0))
                disposicion_->addItem(item);
            delete propia;
        }
        setLayout(disposicion_);
        connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
            // Printing to a PDF file (the window's own pages paint on another engine) opens the file
            // as painting starts: a file of the database is never opened.
            if (printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Pdf &&
                data::isDatabaseFile(printer->outputFileName())) {
                dialogs::avisar(data::textOfDatabaseFile(printer->outputFileName()), dialogs::Icon::Critical);
                return;
            }
            paintDocument(document_, *printer);
        });
        // The bar belongs to the preview: it never stays open alone.
        connect(this, &QDialog::finished, this, [this] { letGoOfBar(); });
    }

    ~PreviewWindow() override {
        // Taken away with the window that owns it (the instalments window unloaded under it).
        forget();
        letGoOfBar();
    }

    /// Lays `bar` out above the tool bar, one window with this one.
    void holdBar(forms::Form* bar) {
        if (!bar || holds(bar))
            return;
        bar_ = bar;
        disposicion_->insertWidget(0, bar);
        bar->show();
    }

    bool holds(const forms::Form* bar) const { return bar && bar_ == bar && bar->parentWidget() == this; }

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
    void forget();

    // The window closes: the bar leaves it first, so that the window never takes a loaded window
    // with it, and unloads.
    void letGoOfBar() {
        const QPointer<forms::Form> bar = std::exchange(bar_, nullptr);
        if (!bar || bar->parentWidget() != this)
            return;
        bar->hide();
        bar->setParent(nullptr);
        bar->unload();
    }

    Document document_;
    QVBoxLayout* disposicion_ = nullptr;
    QPointer<forms::Form> bar_;
};

// Modeless previews still open, by layout name: a layout has one preview window, as it has one
// default instance.
QHash<QString, QPointer<PreviewWindow>>& openPreviews() {
    static QHash<QString, QPointer<PreviewWindow>> open;
    return open;
}

void PreviewWindow::forget() {
    auto& open = openPreviews();
    for (auto it = open.begin(); it != open.end();)
        it = it.value() == this ? open.erase(it) : std::next(it);
}

// The open preview window that holds `bar`, by its layout name; none when the bar stands in none.
QString layoutHolding(const forms::Form* bar) {
    const auto& open = openPreviews();
    for (auto it = open.cbegin(); it != open.cend(); ++it)
        if (it.value() && it.value()->holds(bar))
            return it.key();
    return {};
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

// The window a preview belongs to, which the window system keeps below it: the modal window that has
// the keys (a preview beside it would answer nothing, and so would a bar in it), else the main window.
// A window that shows a preview without waiting closes as it does, and would take it along.
QWidget* ownerFor(const forms::Form* bar) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (!bar || modal != bar->window()))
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

forms::Form* PreviewRequest::bar() const {
    const auto* con = std::get_if<WithBar>(&showing);
    return con ? con->bar.data() : nullptr;
}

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
    request.showing = options.showing;
    request.geometry = options.geometry;
    preview(request);
}

namespace {

void showWindow(PreviewRequest request) {
    const QString pdf = proposedPdf(request.document, request.layout);
    const QString key = request.layout.toLower();
    forms::Form* bar = request.bar();
    QWidget* owner = ownerFor(bar);
    if (request.modal()) {
        PreviewWindow window(std::move(request.document), owner);
        window.setWindowTitle(request.title);
        window.proposeFile(request.title, pdf);
        placeByDefault(window);
        place(window, request.geometry);
        window.exec();
        return;
    }
    auto& open = openPreviews();
    // The bar shown with another layout: its window shows this one instead, where the clerk left it
    // (maximised or moved), so the bar and its preview stay one window for the clerk.
    if (const QString held = bar ? layoutHolding(bar) : QString();
        !held.isEmpty() && held != key && !key.isEmpty()) {
        if (const QPointer<PreviewWindow> other = open.take(key))
            other->close();
        open.insert(key, open.take(held));
    }
    QPointer<PreviewWindow>& slot = open[key];
    // A window of another owner than the modal window that has the keys now would answer nothing: a
    // new one takes its place.
    QPointer<PreviewWindow> replaced;
    if (slot && owner && slot->parentWidget() != owner)
        replaced = std::exchange(slot, nullptr);
    if (slot && !key.isEmpty()) {
        // Where the user left it, maximised or moved.
        slot->setDocument(std::move(request.document));
        slot->holdBar(bar);
    } else {
        slot = new PreviewWindow(std::move(request.document), owner);
        slot->setAttribute(Qt::WA_DeleteOnClose);
        // Laid out with its bar before it is placed: the bar's width is the window's least.
        slot->holdBar(bar);
        placeByDefault(*slot);
        place(*slot, request.geometry);
    }
    slot->setWindowTitle(request.title);
    slot->proposeFile(request.title, pdf);
    slot->show();
    slot->raise();
    slot->activateWindow();
    // Once the bar has left it.
    if (replaced)
        replaced->close();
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
