#pragma once

#include "platform/report/pages.h"

#include <QImage>
#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace tav::dialogs {
struct PrintTarget;
}

namespace tav::report {

/// Draws the items of `page` with `painter`, mapping twips (1440 per inch) from the page's top left
/// corner to the device units of the painter's device through its logical resolution, so one page
/// looks the same on a screen image, a printer and a PDF. A text is drawn as the layout decided it
/// (Item::lines in its font, where the layout placed them), measuring nothing, clipped to its
/// rectangle; its glyphs come out as wide as the layout measured them on every device. A picture
/// keeps its aspect ratio inside its rectangle. The painter must be active on its device.
void paintPage(QPainter& painter, const Page& page);

/// The sheet that `page` is printed on: its size in twips as a page size (a standard size when it is
/// one, turned to landscape when the page is wider than tall) with no margins, because the items
/// already stand where the layout's margins put them.
QPageLayout pageLayout(const Page& page);

/// Paints every page of `document` on `device` (a printer or a PDF writer), each page on a sheet of
/// its own size (see pageLayout()). False when the device cannot be opened for painting (a PDF path
/// that cannot be written, a printer that refuses the job); a document without pages paints nothing
/// and succeeds.
bool paintDocument(const Document& document, QPagedPaintDevice& device);

/// Writes `document` as a PDF file at `path`, as printOn() writes a PDF target. False when the file
/// cannot be written.
bool writePdf(const Document& document, const QString& path);

/// Paints every page of `document` on the printer of `target`, or writes them as its PDF file with
/// the program's PDF writer (tav::print::pdfWriter()). False when the printer or the file refuses
/// the job.
bool printOn(const Document& document, const dialogs::PrintTarget& target);

/// `page` drawn on a white image at `dpi` dots per inch, as it prints.
QImage pageImage(const Page& page, int dpi = 96);

} // namespace tav::report
