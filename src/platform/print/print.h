#pragma once

#include <QImage>

#include <functional>

class QWidget;

namespace tav::print {

/// How an image is laid on paper.
enum class Pages {
    One,    ///< the whole image on one page, as large as the page allows
    AsTall, ///< as wide as the page; an image taller than a page goes on over as many pages as it needs
};

/// Which printer a job goes to.
enum class Printer {
    Default,         ///< the system's default printer, with no dialog
    Choose,          ///< the printer chosen in the printer dialog
    DefaultOrChoose, ///< the default printer; when the system has none, the one chosen in the dialog
};

/// What became of a print.
enum class Outcome {
    Printed,   ///< the printer (or the PDF file) accepted the whole job
    Cancelled, ///< the user cancelled the printer dialog: nothing was printed
    Failed,    ///< no printer, or the printer or file refused the job
};

/// The image of `widget` as it stands on screen, its children included, drawn `scale` times as
/// sharp as the screen shows it (texts are drawn at that resolution, not enlarged). It is what
/// prints, so the screen's own state stays off it: while it is drawn no child of `widget` has the
/// focus (no focus frame, no text caret) and no text or cell is selected; both come back after.
QImage widgetImage(QWidget& widget, qreal scale = 3);

/// Prints the image of `widget` on one page of the system's default printer, with no dialog: as
/// wide as the page's printable area allows, its aspect ratio kept, from the top left corner.
/// The printer comes from the dialogs layer (tav::dialogs::Provider::defaultPrinter), so tests
/// script it. Failed when the system has no printer or the job is refused.
Outcome printWidget(QWidget& widget);

/// Shows the printer dialog and prints the image of `widget` as printWidget() does on the printer
/// chosen there; a PDF printer chosen in the dialog writes the PDF file. Cancelled when the dialog
/// was cancelled: nothing is printed.
Outcome printWidgetChoosing(QWidget& widget);

/// Prints `image` on the printer `printer` says, laid out as `pages` says. Cancelled when the
/// dialog was cancelled; Failed when Default finds no printer. When the dialog shows, it proposes
/// `pdfFile` (a full path; empty: Qt's own proposal) as the file a PDF printer writes. A page is
/// the printer's own sheet within margins of 10 mm; a PDF file the provider answers with (a
/// tav::dialogs::PrintTarget without a printer) is written on A4 at 1200 dots per inch, as a PDF
/// printer writes it, without loading the printer system.
Outcome printImage(const QImage& image, Printer printer, Pages pages, const QString& pdfFile = {});

namespace testing {

/// Called with the image of every print job once the printer was chosen, before it is painted.
/// An empty function removes it.
void setPrintHook(std::function<void(const QImage&)> hook);

} // namespace testing

} // namespace tav::print
