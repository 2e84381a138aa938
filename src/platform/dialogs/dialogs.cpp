#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/placement.h"
#include "platform/forms/typeahead.h"
#include "platform/widgets/retyping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcutEvent>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTranslator>

#include <type_traits>
#include <utility>

namespace tav::dialogs {

namespace {

QString titleOr(const QString& title) {
    return title.isEmpty() ? programTitle() : title;
}

// The window that asks (a child window of the main window as its frame there; the main window's
// working area for the main window itself; a window not shown yet over the place it will show at):
// the box stands over it.
forms::Asking askingWindow() {
    return forms::asking();
}

// The box's owner: the top-level window of the one that asks, so that the window manager keeps the
// box above it and that window above the windows below it.
QWidget* parentWindow() {
    QWidget* ventana = askingWindow().frame;
    return ventana ? ventana->window() : nullptr;
}

// The system breaks lines with a carriage return alone; Qt's labels break on line feeds.
QString displayed(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons shown, and the one that Escape or the close box stands for.
std::pair<QMessageBox::StandardButtons, QMessageBox::StandardButton> qtButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case Buttons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::Ok:
        break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

QMessageBox::StandardButton qtButton(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

// Qt sizes a message box to its text and to its title measured in a smaller font than the window
// manager's, and an input box to its prompt alone: a spacer as wide as the title needs makes Qt's own
// size hold the title too, whenever Qt lays the box out. Given last: setting a message box's icon or
// text lays it out anew.
void holdTitle(QDialog& box) {
    QLayout* disposicion = box.layout();
    const int ancho = forms::boxWidth(box, box.parentWidget());
    if (!disposicion || ancho <= 0)
        return;
    const QMargins margenes = disposicion->contentsMargins();
    auto* espacio = new QSpacerItem(ancho - margenes.left() - margenes.right(), 0, QSizePolicy::Minimum,
                                    QSizePolicy::Fixed);
    if (auto* rejilla = qobject_cast<QGridLayout*>(disposicion))
        rejilla->addItem(espacio, rejilla->rowCount(), 0, 1, rejilla->columnCount());
    else if (auto* fila = qobject_cast<QBoxLayout*>(disposicion))
        fila->addSpacerItem(espacio);
    else
        delete espacio;
}

// Qt centres a box over its owner with a guess at both frames; the box stands centred over the
// window that asks (a child window over its own frame, not the whole main window; a window being
// opened over the place it will show at), its frame and the window's as the window manager draws
// them. Placed as it shows, before the window manager maps it.
template <class Box> class Centred : public Box {
public:
    template <class... Args>
    explicit Centred(const forms::Asking& over, Args&&... args)
        : Box(std::forward<Args>(args)..., over.frame ? over.frame->window() : nullptr), over_(over.frame),
          place_(over.place) {}

protected:
    void showEvent(QShowEvent* event) override {
        Box::showEvent(event);
        if (event->spontaneous())
            return;
        if constexpr (std::is_base_of_v<QMessageBox, Box>) {
            for (QAbstractButton* button : this->buttons())
                button->installEventFilter(this);
        }
        if (place_.isEmpty())
            forms::centreOver(*this, over_ ? over_.data() : this->parentWidget());
        else
            forms::centreOn(*this, place_, over_);
    }

    void setVisible(bool visible) override {
        if (!visible)
            forms::handKeysOver(*this);
        Box::setVisible(visible);
    }

    // A button's letter answers at once, alone or with Alt, as a click does. Qt shows the button
    // pressed for a tenth of a second first: the keys typed right after the answer would reach a box
    // about to go.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if constexpr (std::is_base_of_v<QMessageBox, Box>) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button && event->type() == QEvent::Shortcut &&
                !static_cast<QShortcutEvent*>(event)->isAmbiguous() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return Box::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if constexpr (std::is_base_of_v<QMessageBox, Box>) {
            if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
                for (QAbstractButton* button : this->buttons()) {
                    const QKeySequence letra = button->shortcut();
                    if (!letra.isEmpty() && int(letra[0].key()) == event->key()) {
                        button->click();
                        return;
                    }
                }
            }
        }
        Box::keyPressEvent(event);
    }

private:
    QPointer<QWidget> over_;
    QRect place_;
};

// A question whose Yes throws work away takes no plain letter as its answer (Qt answers a button's
// underlined letter typed alone): a clerk typing a name who did not see it appear answers nothing.
// A click, Enter or Space on the focused button, Escape and Alt with the underlined letter still answer.
class SinLetras : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && letraSola(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    static bool letraSola(const QKeyEvent& e) {
        if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const int key = e.key();
        if (key == Qt::Key_Space)
            return false;
        // Keys below Escape are characters; the others (Enter, Escape, Tab, arrows) are not.
        return (key > Qt::Key_Space && key < Qt::Key_Escape) ||
               (!e.text().isEmpty() && e.text().at(0).isPrint() && !e.text().at(0).isSpace());
    }
};

class QtProvider : public Provider {
public:
    Answer message(const Message& m) override {
        const auto [buttons, escape] = qtButtons(m.buttons);
        const forms::Asking over = m.about ? forms::Asking{forms::frameAround(m.about), {}} : askingWindow();
        Centred<QMessageBox> box(over, qtIcon(m.icon), m.blankTitle ? QString() : titleOr(m.title), QString(),
                                 buttons);
        // Texts may hold what a user typed: never read them as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(displayed(m.text));
        box.setEscapeButton(escape);
        if (m.defaultAnswer)
            box.setDefaultButton(qtButton(*m.defaultAnswer));
        SinLetras sinLetras;
        if (m.defaultAnswer == Answer::No)
            box.installEventFilter(&sinLetras);
        holdTitle(box);
        return answerOf(box.exec());
    }

    std::optional<QString> input(const InputRequest& r) override {
        Centred<QInputDialog> dialog(askingWindow());
        dialog.setWindowTitle(titleOr(r.title));
        dialog.setLabelText(displayed(r.prompt));
        dialog.setTextValue(r.defaultText);
        for (QLabel* label : dialog.findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        // Qt builds the box's layout when it is first measured.
        dialog.sizeHint();
        holdTitle(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    QString openFile(const FileRequest& r) override {
        return QFileDialog::getOpenFileName(parentWindow(), r.title, r.folder, r.filter);
    }

    QString saveFile(const FileRequest& r) override {
        const QString start = r.proposedName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.proposedName);
        return QFileDialog::getSaveFileName(parentWindow(), r.title, start, r.filter);
    }

    QString chooseFolder(const FileRequest& r) override {
        return QFileDialog::getExistingDirectory(parentWindow(), r.title, r.folder);
    }

    std::optional<PrintTarget> choosePrinter(const PrintJob& job) override {
        const std::shared_ptr<QPrinter> printer = newPrinter(job);
        if (!job.pdfFile.isEmpty()) {
            // A file name ending in ".pdf" turns the printer to a PDF file: the order keeps the
            // format asked for.
            if (job.pdfFirst) {
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(job.pdfFile);
            } else {
                printer->setOutputFileName(job.pdfFile);
                printer->setOutputFormat(QPrinter::NativeFormat);
            }
        }
        QPrintDialog dialog(printer.get(), parentWindow());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return acceptedTarget(printer);
    }

    std::optional<PrintTarget> defaultPrinter(const PrintJob& job) override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return std::nullopt;
        const std::shared_ptr<QPrinter> printer = newPrinter(job);
        printer->setPrinterName(info.printerName());
        return PrintTarget{printer, {}};
    }

private:
    static std::shared_ptr<QPrinter> newPrinter(const PrintJob& job) {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setCreator(programTitle());
        printer->setDocName(job.name);
        layOut(*printer, job);
        return printer;
    }
};

QtProvider& qtProvider() {
    static QtProvider p;
    return p;
}

Provider* g_installed = nullptr;

} // namespace

PrintTarget acceptedTarget(std::shared_ptr<QPrinter> printer) {
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return PrintTarget{std::move(printer)};
    return PrintTarget{nullptr, printer->outputFileName(), printer->pageLayout(), printer->resolution()};
}

void layOut(QPagedPaintDevice& device, const PrintJob& job) {
    if (job.layout)
        device.setPageLayout(*job.layout);
    else if (!job.margins.isNull())
        device.setPageMargins(job.margins, QPageLayout::Millimeter);
}

QString programTitle() {
    return QStringLiteral("Tavirelmon");
}

bool loadQtTranslations() {
    static QTranslator* traductor = nullptr;
    if (traductor)
        return true;
    auto* t = new QTranslator(qApp);
    // "qt_es" gathers the Spanish texts of every Qt module installed.
    if (!t->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traductor = t;
    return true;
}

void install(Provider* p) {
    g_installed = p;
}

Provider& provider() {
    return g_installed ? *g_installed : qtProvider();
}

namespace {

// Shows `m`; after a message that only says something (a refusal above all), the keys go back where
// the clerk corrects what was refused, not to the button that was pressed.
Answer shown(const Message& m) {
    const QWidget* focus = QApplication::focusWidget();
    QPointer<QWidget> asking = focus ? focus->window() : parentWindow();
    const Answer answer = provider().message(m);
    if (m.buttons == Buttons::Ok && asking)
        widgets::backToTyping(asking);
    return answer;
}

} // namespace

Answer msgbox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              std::optional<Answer> defaultAnswer) {
    Message m{text, buttons, icon, title};
    m.defaultAnswer = defaultAnswer;
    return shown(m);
}

Answer msgboxSinTitulo(const QString& text, Buttons buttons, Icon icon) {
    Message m{text, buttons, icon, QString()};
    m.blankTitle = true;
    return shown(m);
}

void rechazar(QWidget* box, const QString& text, Icon icon, const QString& title) {
    const QPointer<QWidget> refused(box);
    Message m{text, Buttons::Ok, icon, title};
    m.about = box;
    provider().message(m);
    // A box that takes no keys now (disabled or hidden) leaves them as a message tied to no box does.
    if (refused && !widgets::backToBox(refused))
        widgets::backToTyping(refused->window());
}

void avisar(const QString& text, Icon icon, const QString& title) {
    provider().message(Message{text, Buttons::Ok, icon, title});
}

std::optional<QString> inputbox(const QString& prompt, const QString& title, const QString& defaultText) {
    return provider().input(InputRequest{prompt, title, defaultText});
}

} // namespace tav::dialogs

namespace {

// With the application object, before any window can open a file dialog.
void guardFileDialogsAtStart() {
    tav::dialogs::guardFileDialogs();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(guardFileDialogsAtStart)
