#pragma once

#include "platform/dialogs/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QMessageBox;

namespace tavtest {

/// The dialogs of a test: installed while it lives (the previous provider comes back after), it
/// answers from a queue of expected dialogs and records everything shown. A dialog nobody expected,
/// one of another kind than the next expected, one shown while a database transaction is open, or
/// expected answers left over at destruction fail the running test.
class ScriptedDialogs : public tav::dialogs::Provider {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Printer, DefaultPrinter };

    /// One dialog as shown. `title` is the title the user saw (the program's title when the caller
    /// gave none); `text` is a message's text or an input box's prompt.
    struct Shown {
        Kind kind;
        QString text;
        QString title;
        tav::dialogs::Icon icon = tav::dialogs::Icon::None;
        tav::dialogs::Buttons buttons = tav::dialogs::Buttons::Ok;
        QString defaultText;
        /// File dialogs: what was asked; the printer dialog: the PDF file it proposed, if any.
        tav::dialogs::FileRequest file;
        /// Message boxes: the button Enter presses, when the caller named one.
        std::optional<tav::dialogs::Answer> defaultAnswer = std::nullopt;
        /// Message boxes: the objectName of the box a refusal names (rechazar()); empty for none.
        QString about = {};
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    /// The next dialog is a message box; it is answered with `answer`.
    ScriptedDialogs& expectMessage(tav::dialogs::Answer answer = tav::dialogs::Answer::Ok);
    /// The next dialog is a message box with exactly `text`; a different text fails the test.
    ScriptedDialogs& expectMessage(const QString& text,
                                   tav::dialogs::Answer answer = tav::dialogs::Answer::Ok);
    /// The next dialog is an input box; it is answered with `text`, or cancelled with std::nullopt.
    ScriptedDialogs& expectInput(std::optional<QString> text);
    /// The next dialog is an open, save or folder dialog; an empty path cancels it.
    ScriptedDialogs& expectOpenFile(const QString& path);
    ScriptedDialogs& expectSaveFile(const QString& path);
    ScriptedDialogs& expectFolder(const QString& path);
    /// The next dialog is the printer choice; with `pdfPath` the printer writes that PDF file.
    ScriptedDialogs& expectPrinter(bool accept = true, const QString& pdfPath = {});
    /// The next dialog is the printer choice, accepted with `printer` as the user left it there (a
    /// printer, or printing to a PDF file on a sheet): it answers as the program's own dialog does
    /// (tav::dialogs::acceptedTarget()).
    ScriptedDialogs& expectPrinter(std::shared_ptr<QPrinter> printer);
    /// The next call asks for the default printer (no dialog shows): with `pdfPath` the default
    /// printer writes that PDF file; with an empty path the system has no printer.
    ScriptedDialogs& expectDefaultPrinter(const QString& pdfPath);

    /// Everything shown, in order.
    const QList<Shown>& shown() const { return shown_; }
    /// The texts of the message boxes shown, in order.
    QStringList messages() const;
    /// The last dialog shown; fails the test when there was none.
    Shown last() const;
    /// True when every expected dialog was shown.
    bool done() const { return queue_.empty(); }
    /// Forgets what was shown (not what is still expected).
    void clearShown() { shown_.clear(); }

    tav::dialogs::Answer message(const tav::dialogs::Message& m) override;
    std::optional<QString> input(const tav::dialogs::InputRequest& r) override;
    QString openFile(const tav::dialogs::FileRequest& r) override;
    QString saveFile(const tav::dialogs::FileRequest& r) override;
    QString chooseFolder(const tav::dialogs::FileRequest& r) override;
    std::optional<tav::dialogs::PrintTarget> choosePrinter(const tav::dialogs::PrintJob& job) override;
    std::optional<tav::dialogs::PrintTarget> defaultPrinter(const tav::dialogs::PrintJob& job) override;

private:
    struct Expected {
        Kind kind = Kind::Message;
        tav::dialogs::Answer answer = tav::dialogs::Answer::Ok;
        std::optional<QString> text = {}; // message: the text required; input, files: the answer
        bool accept = true;
        QString pdfPath = {};
        std::shared_ptr<QPrinter> printer = nullptr; // the printer dialog: the printer accepted
    };

    // Takes the next expected dialog into `out` when it is of `kind`, else records the failure.
    bool take(Kind kind, const QString& what, Expected& out);
    QString fileAnswer(Kind kind, const tav::dialogs::FileRequest& r);
    void fail(const QString& why) const;

    std::deque<Expected> queue_;
    QList<Shown> shown_;
    tav::dialogs::Provider* previous_;
};

QString kindName(ScriptedDialogs::Kind kind);

/// Runs `act` with Qt's own dialogs in place of the installed provider and presses Enter on the
/// message box it shows, while it runs or from what it left queued, once the box has the keys, as a
/// user at the keyboard would; returns the box's text, empty when none showed (after waiting for one).
QString enterOnQtMessageBox(const std::function<void()>& act);

/// Runs `act` with Qt's own dialogs in place of the installed provider and hands the message box it
/// shows, active on the screen, to `answer`, which must answer it as a user would (keys, a click);
/// returns the box's text, empty when none showed.
QString onQtMessageBox(const std::function<void()>& act, const std::function<void(QMessageBox&)>& answer);

} // namespace tavtest
