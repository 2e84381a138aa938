#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace tav::dialogs {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

/// The program's title: the default title of every message and input box.
QString programTitle();

struct Message {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;           ///< empty means the program's title
    bool blankTitle = false; ///< the box shows an empty title bar, not the program's title
    /// The button that Enter presses; none leaves the choice to the toolkit. A question whose Yes
    /// throws work away gives No.
    std::optional<Answer> defaultAnswer = std::nullopt;
    /// The box the message refuses (rechazar()): the box stands over that box's window. None: over
    /// the window that asks.
    const QWidget* about = nullptr;
};

struct InputRequest {
    QString prompt;
    QString title; ///< empty means the program's title
    QString defaultText;
};

struct FileRequest {
    QString title;
    QString folder;       ///< where the dialog starts
    QString proposedName; ///< save dialogs: the name proposed
    QString filter;       ///< Qt filter text, e.g. "Imagenes (*.jpg *.bmp)"
};

/// A print job as the printer dialog offers it and as a printer or a PDF file takes it.
struct PrintJob {
    QString name; ///< the document's name: the printer's job name, the PDF file's title
    /// The sheet and margins the job is laid out on; none: the printer's own sheet (A4 in a PDF
    /// file) with `margins`.
    std::optional<QPageLayout> layout = std::nullopt;
    QMarginsF margins = {}; ///< in millimetres, with no layout; none: the printer's own
    QString pdfFile = {};   ///< the PDF file proposed for printing to a file; empty: none
    bool pdfFirst = false;  ///< the dialog starts on printing to `pdfFile`, not on the printer
};

/// Lays `device` (a printer or a PDF writer) out for `job`: its sheet, or its margins.
void layOut(QPagedPaintDevice& device, const PrintJob& job);

/// Where a print job goes: a printer set up by the user, or a PDF file written without one by the
/// program's PDF writer (tav::print::pdfWriter(); no printer system is touched then).
struct PrintTarget {
    std::shared_ptr<QPrinter> printer; ///< none: the job is written to `pdfFile`
    QString pdfFile = {};
    /// The sheet the PDF file is written on, as the printer dialog left it; none: the job's own.
    std::optional<QPageLayout> pdfLayout = std::nullopt;
    int pdfResolution = 1200; ///< dots per inch of the PDF file, as a printer in high resolution
};

/// Where a job goes after the printer dialog accepted `printer`: a printer set to print to a PDF file
/// gives that file, on the sheet and at the resolution the dialog left, written by the same PDF writer
/// as every other PDF file of the program; any other printer stays the printer.
PrintTarget acceptedTarget(std::shared_ptr<QPrinter> printer);

/// Everything that asks the user something goes through one provider: the Qt one shows real dialogs,
/// tests install a scripted one that answers from a queue and records what was shown.
class Provider {
public:
    virtual ~Provider() = default;
    virtual Answer message(const Message& m) = 0;
    /// The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& r) = 0;
    /// The chosen path, or empty when cancelled.
    virtual QString openFile(const FileRequest& r) = 0;
    virtual QString saveFile(const FileRequest& r) = 0;
    virtual QString chooseFolder(const FileRequest& r) = 0;
    /// Lets the user choose where `job` prints, offering its proposed PDF file; nothing when
    /// cancelled.
    virtual std::optional<PrintTarget> choosePrinter(const PrintJob& job) = 0;
    /// The system's default printer set up for `job`, with no dialog; nothing when the system has
    /// no printer.
    virtual std::optional<PrintTarget> defaultPrinter(const PrintJob& job) = 0;
};

/// Loads Qt's own Spanish texts (the standard buttons, file and printer dialogs, context menus) from
/// Qt's translations folder, once per run; false when they are not installed.
bool loadQtTranslations();

/// Installs `p` as the provider (not owned); nullptr restores the Qt provider.
void install(Provider* p);
Provider& provider();

/// A message box with the program's title unless `title` is given; `defaultAnswer` names the button
/// that Enter presses. A message tied to no box that only informs or refuses (the OK button alone)
/// sends the keys back to the last box of the asking window that got the focus while it took typing,
/// if it takes typing still (tav::widgets::backToTyping()).
Answer msgbox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, std::optional<Answer> defaultAnswer = std::nullopt);
/// A message box whose title bar is empty.
Answer msgboxSinTitulo(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);
/// Refuses what `box` holds: shows `text` over the window `box` stands in, then puts the focus in
/// `box` with its value selected, so that the next key corrects it (a grid: its current cell, which
/// the caller makes the refused one, armed to replace; a date box: as it keeps a refused date). A box
/// that takes keys but no typing (read-only, Enter there opening a search; a list) takes the focus
/// with nothing selected; a disabled or hidden one takes no keys: they go back as after msgbox().
void rechazar(QWidget* box, const QString& text, Icon icon = Icon::None, const QString& title = {});
/// Tells what the clerk did not cause (a timed notice, a failure report): shows `text` over the window
/// that asks and leaves the focus and every selection as they were, wherever the clerk was typing.
void avisar(const QString& text, Icon icon = Icon::None, const QString& title = {});
std::optional<QString> inputbox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {});

} // namespace tav::dialogs
