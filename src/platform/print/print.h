#pragma once

#include <QImage>

#include <functional>
#include <memory>

class QPdfWriter;
class QWidget;

namespace tav::dialogs {
struct PrintJob;
struct PrintTarget;
} // namespace tav::dialogs

namespace tav::print {

/// The PDF writer of every PDF file the program writes (a report, a window's image), whether the
/// printer dialog or a test chose the file: the target's file, titled with the job's name, on the
/// target's sheet (the one the printer dialog left) or else the job's (its layout, or A4 within its
/// margins), at the target's resolution. None when the file is one of the database's
/// (tav::data::isDatabaseFile()): nothing is opened there.
std::unique_ptr<QPdfWriter> pdfWriter(const dialogs::PrintTarget& target, const dialogs::PrintJob& job);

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
/// tav::dialogs::PrintTarget without a printer) is written by pdfWriter(), on A4 unless the printer
/// dialog chose another sheet, without loading the printer system.
Outcome printImage(const QImage& image, Printer printer, Pages pages, const QString& pdfFile = {});

namespace testing {

/// Called with the image of every print job once the printer was chosen, before it is painted.
/// An empty function removes it.
void setPrintHook(std::function<void(const QImage&)> hook);

} // namespace testing

} // namespace tav::print
