#include "support/scripteddialogs.h"

#include "platform/data/db.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tav::dialogs;

namespace tavtest {

QString kindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return QStringLiteral("message box");
    case ScriptedDialogs::Kind::Input:
        return QStringLiteral("input box");
    case ScriptedDialogs::Kind::OpenFile:
        return QStringLiteral("open dialog");
    case ScriptedDialogs::Kind::SaveFile:
        return QStringLiteral("save dialog");
    case ScriptedDialogs::Kind::Folder:
        return QStringLiteral("folder dialog");
    case ScriptedDialogs::Kind::Printer:
        return QStringLiteral("printer dialog");
    case ScriptedDialogs::Kind::DefaultPrinter:
        return QStringLiteral("default printer");
    }
    return {};
}

// previous_ is captured before install(), so the destructor can put back whatever provider was
// active, even another ScriptedDialogs.
ScriptedDialogs::ScriptedDialogs() : previous_(&provider()) {
    install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // The provider comes back first. Leftovers are reported by count and by the first one's kind,
    // such as "2 expected dialog(s) never shown; the first: a printer dialog".
    install(previous_);
    if (!queue_.empty())
        fail(QStringLiteral("%1 expected dialog(s) never shown; the first: a %2")
                 .arg(queue_.size())
                 .arg(kindName(queue_.front().kind)));
}

void ScriptedDialogs::fail(const QString& why) const {
    QTest::qFail(qPrintable(QStringLiteral("Scripted dialogs: ") + why), __FILE__, __LINE__);
}

ScriptedDialogs& ScriptedDialogs::expectMessage(Answer answer) {
    // With no text, a message with any text is accepted.
    queue_.push_back({Kind::Message, answer, std::nullopt, true, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& text, Answer answer) {
    queue_.push_back({Kind::Message, answer, text, true, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(std::optional<QString> text) {
    // For an input box the stored text is the answer, and std::nullopt becomes the cancel the
    // caller sees.
    queue_.push_back({Kind::Input, Answer::Ok, std::move(text), true, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& path) {
    queue_.push_back({Kind::OpenFile, Answer::Ok, path, true, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(const QString& path) {
    queue_.push_back({Kind::SaveFile, Answer::Ok, path, true, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFolder(const QString& path) {
    queue_.push_back({Kind::Folder, Answer::Ok, path, true, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrinter(bool accept, const QString& pdfPath) {
    // accept false makes choosePrinter return std::nullopt, as a cancelled dialog does.
    queue_.push_back({Kind::Printer, Answer::Ok, std::nullopt, accept, pdfPath});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrinter(std::shared_ptr<QPrinter> printer) {
    // This expectation is built from the defaults (answer Ok, accept true, no text or path), with
    // only the printer set.
    Expected e{Kind::Printer};
    e.printer = std::move(printer);
    queue_.push_back(e);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectDefaultPrinter(const QString& pdfPath) {
    // An empty path sets accept to false, so defaultPrinter returns std::nullopt, as a system with
    // no printer.
    queue_.push_back({Kind::DefaultPrinter, Answer::Ok, std::nullopt, !pdfPath.isEmpty(), pdfPath});
    return *this;
}

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.kind == Kind::Message)
            texts << s.text;
    return texts;
}

ScriptedDialogs::Shown ScriptedDialogs::last() const {
    if (shown_.isEmpty()) {
        fail(QStringLiteral("no dialog was shown"));
        // A placeholder after the failure, so callers still get a value to read.
        return {Kind::Message, {}, {}, Icon::None, Buttons::Ok, {}, {}};
    }
    return shown_.last();
}

bool ScriptedDialogs::take(Kind kind, const QString& what, Expected& out) {
    // The failure is recorded without returning: the dialog is still answered from the queue, so
    // the test goes on as scripted.
    if (tav::data::Transaction::active())
        fail(QStringLiteral("a %1 was shown while a transaction is open: \"%2\"").arg(kindName(kind), what));
    if (queue_.empty()) {
        fail(QStringLiteral("unexpected %1: \"%2\"").arg(kindName(kind), what));
        return false;
    }
    if (queue_.front().kind != kind) {
        fail(QStringLiteral("expected a %1, got a %2: \"%3\"")
                 .arg(kindName(queue_.front().kind), kindName(kind), what));
        return false;
    }
    // Only a matching front is consumed; on a mismatch the queue stays as it was, so the
    // destructor reports that expectation too.
    out = queue_.front();
    queue_.pop_front();
    return true;
}

Answer ScriptedDialogs::message(const Message& m) {
    // blankTitle wins over everything; otherwise an empty title is recorded as the program's
    // title, which is what the user would see.
    const QString title = m.blankTitle ? QString() : m.title.isEmpty() ? programTitle() : m.title;
    // The dialog is recorded before take(), so even an unexpected dialog appears in shown() and
    // last().
    shown_.append({Kind::Message,
                   m.text,
                   title,
                   m.icon,
                   m.buttons,
                   {},
                   {},
                   m.defaultAnswer,
                   m.about ? m.about->objectName() : QString()});
    Expected e;
    if (take(Kind::Message, m.text, e)) {
        // The text is compared only when the expectation carried one; a mismatch fails the test
        // but still returns the scripted answer.
        if (e.text && *e.text != m.text)
            fail(QStringLiteral("message text\n   got: \"%1\"\n  want: \"%2\"").arg(m.text, *e.text));
        return e.answer;
    }
    // Unexpected: the answer that lets nothing go ahead.
    switch (m.buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& r) {
    const QString title = r.title.isEmpty() ? programTitle() : r.title;
    shown_.append({Kind::Input, r.prompt, title, Icon::None, Buttons::OkCancel, r.defaultText, {}});
    Expected e;
    if (!take(Kind::Input, r.prompt, e))
        return std::nullopt;
    // e.text may itself be std::nullopt, which is the scripted cancel.
    return e.text;
}

QString ScriptedDialogs::fileAnswer(Kind kind, const FileRequest& r) {
    shown_.append({kind, {}, r.title, Icon::None, Buttons::OkCancel, {}, r});
    Expected e;
    // An unexpected or mismatched dialog answers with an empty path, the same as a cancel.
    if (!take(kind, r.title, e) || !e.text)
        return {};
    return *e.text;
}

QString ScriptedDialogs::openFile(const FileRequest& r) {
    return fileAnswer(Kind::OpenFile, r);
}

QString ScriptedDialogs::saveFile(const FileRequest& r) {
    return fileAnswer(Kind::SaveFile, r);
}

QString ScriptedDialogs::chooseFolder(const FileRequest& r) {
    return fileAnswer(Kind::Folder, r);
}

// The printers the tests choose write PDF files, with no printer system behind them.
std::optional<PrintTarget> ScriptedDialogs::choosePrinter(const PrintJob& job) {
    // The job's PDF is split into folder and name so a test can check what the dialog proposed;
    // /tmp/r/inf.pdf gives folder /tmp/r and name inf.pdf.
    FileRequest propuesto;
    if (!job.pdfFile.isEmpty()) {
        const QFileInfo archivo(job.pdfFile);
        propuesto.folder = archivo.absolutePath();
        propuesto.proposedName = archivo.fileName();
    }
    shown_.append({Kind::Printer, {}, {}, Icon::None, Buttons::OkCancel, {}, propuesto});
    Expected e;
    if (!take(Kind::Printer, QString(), e) || !e.accept)
        return std::nullopt;
    // A scripted QPrinter goes through the program's own acceptedTarget(), so the answer matches
    // what the real dialog would give.
    if (e.printer)
        return acceptedTarget(e.printer);
    // Without a scripted path, the file the job proposed is the target.
    return PrintTarget{nullptr, e.pdfPath.isEmpty() ? job.pdfFile : e.pdfPath};
}

std::optional<PrintTarget> ScriptedDialogs::defaultPrinter(const PrintJob&) {
    shown_.append({Kind::DefaultPrinter, {}, {}, Icon::None, Buttons::Ok, {}, {}});
    Expected e;
    if (!take(Kind::DefaultPrinter, QString(), e) || !e.accept)
        return std::nullopt;
    return PrintTarget{nullptr, e.pdfPath};
}

namespace {

// Waits until the keys go to `box` itself. QWindow::isActive() holds for a box as soon as the window
// it belongs to has the keys: on a screen with a window manager the box takes them a moment later,
// and a key pressed before goes nowhere.
bool conLasTeclas(QWidget& box) {
    // qWaitFor processes events until the predicate holds, and returns false if its timeout passes
    // first.
    return QTest::qWaitFor([&box] { return QGuiApplication::focusWindow() == box.windowHandle(); });
}

} // namespace

QString enterOnQtMessageBox(const std::function<void()>& act) {
    Provider* before = &provider();
    // Installing nullptr brings in Qt's own dialogs; the provider from before is put back at the
    // end.
    install(nullptr);
    QString texto;
    bool respondida = false;
    // Looks for the box at every turn of the event loop: it may show while `act` runs or from what
    // `act` left queued (a refusal once the focus has moved).
    QTimer mirar;
    // An interval of 0 fires at every pass of the event loop, including the modal box's own loop,
    // so the box is found while act() is still blocked in it.
    mirar.setInterval(0);
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The timer stops before the key closes the box, so it never looks for a second box.
        mirar.stop();
        respondida = true;
        texto = box->text();
        // The user presses Enter on the box seen in front, the keys its own.
        if (!conLasTeclas(*box))
            qWarning("message box not active");
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    mirar.start();
    act();
    // If act() returned before any box showed, this waits for one; on timeout it only warns and
    // returns empty text.
    if (!respondida && !QTest::qWaitFor([&] { return respondida; }))
        qWarning("no message box showed");
    install(before);
    return texto;
}

QString onQtMessageBox(const std::function<void()>& act, const std::function<void(QMessageBox&)>& answer) {
    Provider* before = &provider();
    install(nullptr);
    // The text is shared so that a queued call running after this function has returned still
    // writes to live memory.
    auto texto = std::make_shared<QString>();
    // The queued call runs at the first event-loop pass, which is inside the box's modal loop when
    // act() shows one. If act() shows none, it runs later, finds no box and does nothing.
    QMetaObject::invokeMethod(
        qApp,
        [texto, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            *texto = box->text();
            // The keys go to the box as to the window in front (its mnemonics need it active).
            QApplication::setActiveWindow(box);
            if (!conLasTeclas(*box))
                qWarning("message box not active");
            answer(*box);
            // A box left unanswered would wait for ever: Escape's answer, and the test sees it.
            if (box->isVisible()) {
                qWarning("message box left unanswered");
                box->reject();
            }
        },
        Qt::QueuedConnection);
    act();
    install(before);
    // The text is read once act() has returned, so it is filled only when the box showed within
    // act().
    return *texto;
}

} // namespace tavtest
