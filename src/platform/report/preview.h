#pragma once

#include "platform/report/layout.h"
#include "platform/report/pages.h"
#include "platform/report/render.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace tav::report {

/// How a window shows a preview: its title (empty: the layout's own title, else the program's),
/// whether the caller waits until the user closes it, and where it stands in twips as
/// QRect(Left, Top, Width, Height) (none: the window system places it).
struct PreviewOptions {
    QString title;
    bool modal = false;
    std::optional<QRect> geometry;
};

/// What a preview shows: the rendered pages and the options resolved (the title as the window shows it).
struct PreviewRequest {
    QString layout; ///< the layout's name; empty for a document shown by itself
    Document document;
    QString title;
    bool modal = false;
    std::optional<QRect> geometry;
};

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

namespace testing {

/// Called with every preview instead of showing a window, so that tests see what would be shown and
/// nothing waits; an empty function restores the preview window.
void setPreviewHook(std::function<void(const PreviewRequest&)> hook);

/// Called with every print once the printer dialog was accepted (the request's layout, pages and
/// title; never modal, no placement). While it is set, pages go only to a printer that writes a file
/// (the PDF a test chose in the printer dialog), never to a real printer. An empty function removes it.
void setPrintHook(std::function<void(const PreviewRequest&)> hook);

} // namespace testing

} // namespace tav::report
