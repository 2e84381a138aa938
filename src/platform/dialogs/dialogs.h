#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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
    /// Lets the user choose and set up `printer`; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    /// Sets `printer` up as the system's default printer, with no dialog; false when the system has
    /// no printer.
    virtual bool defaultPrinter(QPrinter& printer) = 0;
};

/// Loads Qt's own Spanish texts (the standard buttons, file and printer dialogs, context menus) from
/// Qt's translations folder, once per run; false when they are not installed.
bool loadQtTranslations();

/// Installs `p` as the provider (not owned); nullptr restores the Qt provider.
void install(Provider* p);
Provider& provider();

/// A message box with the program's title unless `title` is given; `defaultAnswer` names the button
/// that Enter presses.
Answer msgbox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, std::optional<Answer> defaultAnswer = std::nullopt);
/// A message box whose title bar is empty.
Answer msgboxSinTitulo(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);
std::optional<QString> inputbox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {});

} // namespace tav::dialogs
