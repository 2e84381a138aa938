#include "platform/report/preview.h"

#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/placement.h"
#include "platform/report/painter.h"
#include "platform/report/pdfname.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMdiSubWindow>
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

// The window on the screen that holds `widget`: a child window's frame in the main window's area,
// else the widget itself.
const QWidget* outerFrame(const QWidget& widget) {
    if (auto* frame = qobject_cast<const QMdiSubWindow*>(widget.parentWidget()))
        return frame;
    return &widget;
}

// Places a preview shown under `bar` (a bar of buttons over it) where it leaves the bar in sight: its
// top goes down to the bar's lower edge on the screen when it would cover it, cut to what the screen
// has room for. It belongs to the bar's top-level window, so that the bar's modality never blocks it
// and it goes with the bar. Under a bar that is a window of its own it is a plain window, not a
// dialog: a window manager keeps a dialog above its owner, over the bar and its buttons.
void standBelow(QWidget& window, QWidget* bar) {
    if (!bar || !bar->isVisible())
        return;
    QWidget* dueno = bar->window();
    const Qt::WindowType tipo = bar->isWindow() ? Qt::Window : Qt::Dialog;
    if (window.parentWidget() != dueno || window.windowType() != tipo)
        window.setParent(dueno, (window.windowFlags() & ~Qt::WindowType_Mask) | tipo);
    // The bar's frame as the window manager draws it, also when it has not drawn it yet.
    const QWidget* frame = outerFrame(*bar);
    const int bottom = frame->isWindow() ? forms::frameRect(*frame, frame->parentWidget()).bottom() + 1
                                         : frame->mapToGlobal(QPoint(0, frame->height())).y();
    const QMargins decoration = forms::frameMargins(window, dueno);
    QRect outer = forms::frameRect(window, dueno);
    if (outer.top() < bottom)
        outer.moveTop(bottom);
    if (const QScreen* screen = bar->screen()) {
        const QRect free = screen->availableGeometry();
        outer.setRight(std::min(outer.right(), free.right()));
        outer.setBottom(std::min(outer.bottom(), free.bottom()));
    }
    window.move(outer.topLeft());
    window.resize(outer.size().shrunkBy(decoration).expandedTo(window.minimumSizeHint()));
}

// Shows the preview window `window` in front, or, under a bar that is a window of its own, behind
// that bar, which stays in front with the keys.
void bringForward(QWidget& window, QWidget* bar) {
    QWidget* delante = bar && bar->isWindow() && bar->isVisible() ? bar : &window;
    delante->raise();
    delante->activateWindow();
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
    request.below = options.below;
    preview(request);
}

namespace {

void showWindow(PreviewRequest request) {
    const QString pdf = proposedPdf(request.document, request.layout);
    const QString key = request.layout.toLower();
    QWidget* owner = request.below ? request.below->window() : nullptr;
    if (request.modal) {
        PreviewWindow window(std::move(request.document), owner);
        window.setWindowTitle(request.title);
        window.proposeFile(request.title, pdf);
        placeByDefault(window);
        place(window, request.geometry);
        standBelow(window, request.below);
        window.exec();
        return;
    }
    QPointer<PreviewWindow>& slot = openPreviews()[key];
    if (slot && !key.isEmpty()) {
        slot->setDocument(std::move(request.document));
    } else {
        slot = new PreviewWindow(std::move(request.document), owner);
        slot->setAttribute(Qt::WA_DeleteOnClose);
        placeByDefault(*slot);
    }
    slot->setWindowTitle(request.title);
    slot->proposeFile(request.title, pdf);
    place(*slot, request.geometry);
    standBelow(*slot, request.below);
    slot->show();
    bringForward(*slot, request.below);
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
