#pragma once

#include "platform/report/layout.h"
#include "platform/report/pages.h"
#include "platform/report/render.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <variant>

namespace tav::dialogs {
struct PrintTarget;
}

namespace tav::forms {
class Form;
}

namespace tav::report {

/// A preview that does not make its caller wait (the default).
struct Modeless {};

/// A preview that makes its caller wait until the user has closed it.
struct Modal {};

/// A modeless preview with a window's strip of buttons that belongs to it (a bar over an invoice):
/// the preview window lays the bar out above its tool bar, so that the clerk sees one window with one
/// title bar and one close box. Closing the preview, by any way, unloads the bar. The bar shown again,
/// with this layout or another, stays in its window, which shows the new pages where the clerk left
/// it.
struct WithBar {
    QPointer<forms::Form> bar;
};

/// How a preview stands to its caller. A bar never stands in a modal preview: the bar's buttons close
/// its preview from outside, by the layout's name (closePreview()), and only its user closes a modal
/// one.
using Showing = std::variant<Modeless, Modal, WithBar>;

/// How a window shows a preview: its title (empty: the layout's own title, else the program's), how
/// it stands to its caller, and where it stands in twips as QRect(Left, Top, Width, Height) (none:
/// the window system places it). The preview belongs to the modal window that has the keys, whose
/// windows answer, else to the main window, and stands above it; an open preview of the layout that
/// belongs to another one is replaced by a new one.
struct PreviewOptions {
    QString title;
    Showing showing = Modeless{};
    std::optional<QRect> geometry;
};

/// What a preview shows: the rendered pages and the options resolved (the title as the window shows it).
struct PreviewRequest {
    QString layout; ///< the layout's name; empty for a document shown by itself
    Document document;
    QString title;
    Showing showing = Modeless{};
    std::optional<QRect> geometry;

    /// True when the caller waits until the user has closed the preview.
    bool modal() const { return std::holds_alternative<Modal>(showing); }
    /// The bar laid out in the preview's window; nullptr for none.
    forms::Form* bar() const;
};

/// Where previews and prints go: the program shows each preview in its preview window and paints
/// each print on the printer the user chose. Tests put a recorder in its place (setOutput).
class Output {
public:
    virtual ~Output() = default;
    /// Shows `request` (title resolved).
    virtual void show(const PreviewRequest& request) = 0;
    /// Prints every page of `request` where the printer dialog sent it (see printOn()); false when
    /// the printer or the file refused the job.
    virtual bool print(const PreviewRequest& request, const dialogs::PrintTarget& target) = 0;
};

/// Makes `output` (not owned) take every preview and print; nullptr restores the preview window
/// and the printer.
void setOutput(Output* output);

/// Renders `layout` over its bound rows as they stand (see render()) and shows the pages in the
/// report preview window, from which the user prints. A modeless preview returns at once; showing
/// the same layout again while its preview is open shows the new pages in that window. A modal one
/// returns when the user has closed it. Throws DbError when the rows cannot be read (the handler's
/// guard reports it); nothing is shown then.
void preview(const Layout& layout, const PreviewOptions& options = {}, const RenderOptions& render = {});

/// Shows `request` as preview() does, for pages rendered by the caller.
void preview(const PreviewRequest& request);

/// Closes the modeless preview window of the layout named `layout` (any letter case) when one is
/// open, as unloading a layout that is shown takes its window away.
void closePreview(const QString& layout);

/// Renders `layout` and prints all its pages after the printer dialog, without a preview, on the
/// layout's own sheet (see pageLayout()). False when the user cancelled the dialog (nothing is
/// printed) or the printer refused the job. Throws DbError when the rows cannot be read, before the
/// dialog shows.
bool print(const Layout& layout, const RenderOptions& render = {});

/// Prints all pages of `document` after the printer dialog; false when cancelled or refused.
bool print(const Document& document);

} // namespace tav::report
