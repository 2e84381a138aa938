#include "platform/dialogs/filedialogs.h"

#include "platform/data/databasefiles.h"

#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>

#include <memory>

namespace tav::dialogs {

namespace {

// Qt's own provider asks the MIME database for each file's type and icon, and that reads the file's
// first bytes whenever the name leaves the type open (`lab.db-wal` always). This one asks it by name
// alone; icons are the plain file, folder and drive ones, made once here: a file system model may ask
// for them from a thread of its own.
class NamesOnly : public QFileIconProvider {
public:
    NamesOnly()
        : file_(QFileIconProvider::icon(File)), folder_(QFileIconProvider::icon(Folder)),
          drive_(QFileIconProvider::icon(Drive)) {
        setOptions(DontUseCustomDirectoryIcons);
    }

    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return drive_;
        return info.isDir() ? folder_ : file_;
    }

    QString type(const QFileInfo& info) const override {
        // Folders, drives and links are told apart by what the file system says, with no file read.
        if (!info.isFile() || info.isRoot())
            return QFileIconProvider::type(info);
        const QMimeType mime = mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QIcon file_;
    QIcon folder_;
    QIcon drive_;
    QMimeDatabase mimes_;
};

// A file dialog makes its file system model and then its widgets, each announced to the dialog as it
// is added, before it shows any folder (the one asked for, the last one visited, the working
// folder): the provider changes with the first widget after the model, before the model's thread
// has listed anything. The static functions (QFileDialog::getSaveFileName, as the printer dialog
// calls it) build their dialog the same way. The printer dialog's file name box completes what is
// typed from a model of its own, made just before the box's completer: it changes as the completer is
// added. The models ask for types and icons in the application's thread, as what their own thread
// listed comes in: after the change.
class Guard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType() &&
            (qobject_cast<QFileDialog*>(watched) || qobject_cast<QLineEdit*>(watched)))
            guard(*watched);
        else if (event->type() == QEvent::Show)
            if (auto* printDialog = qobject_cast<QPrintDialog*>(watched))
                refuseDatabaseFiles(*printDialog);
        return QObject::eventFilter(watched, event);
    }

private:
    void guard(QObject& holder) {
        auto* model = holder.findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
        if (!model)
            return;
        // Made at the first dialog, once the application's style gives the icons.
        if (!provider_)
            provider_ = std::make_unique<NamesOnly>();
        if (model->iconProvider() != provider_.get())
            model->setIconProvider(provider_.get());
    }

    // The printer dialog makes sure it can write the file it prints to by opening it as its print
    // button is pressed: the button waits for a name that is not a file of the database, saying why.
    static void refuseDatabaseFiles(QPrintDialog& dialog) {
        if (dialog.property(kRefusing).toBool())
            return;
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        QPushButton* print = nullptr;
        for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
            if (buttons->window() == &dialog)
                print = buttons->button(QDialogButtonBox::Ok);
        if (!name || !print)
            return;
        dialog.setProperty(kRefusing, true);
        auto refused = std::make_shared<bool>(false);
        auto check = [name, print, refused] {
            // A relative name is the home folder's to the dialog, the working folder's to its check.
            const QString text = name->text();
            const bool database =
                name->isEnabled() && !text.isEmpty() &&
                (data::isDatabaseFile(text) || data::isDatabaseFile(QDir::home().filePath(text)));
            if (database && !*refused) {
                *refused = print->isEnabled();
                print->setEnabled(false);
                print->setToolTip(data::textOfDatabaseFile(text));
            } else if (!database && *refused) {
                *refused = false;
                print->setEnabled(true);
                print->setToolTip(QString());
            }
        };
        // After the dialog's own handlers, which enable the name as the PDF file is chosen.
        QObject::connect(name, &QLineEdit::textChanged, print, check);
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            QObject::connect(printers, &QComboBox::currentIndexChanged, print, check);
        check();
    }

    static constexpr const char* kRefusing = "tavRefusesDatabaseFiles";

    std::unique_ptr<NamesOnly> provider_;
};

} // namespace

void guardFileDialogs() {
    static QPointer<Guard> guard;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || guard)
        return;
    // The desktop's file dialog (a GTK one) tells types by reading the files as well.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    guard = new Guard(app);
    app->installEventFilter(guard);
}

} // namespace tav::dialogs
