/*
 * Gives tests helpers that check the program beside other processes on the same SQLite file.
 * candadosPropios counts this process's record locks from /proc/locks, and enOtroProceso runs a
 * query through a helper program beside the test binary. enDialogoDeArchivos drives Qt's own file
 * and printer dialogs until the database's files are listed. For the duration of abrir it swaps
 * out both the dialogs provider and the working folder, restoring both afterwards, while a 10 ms
 * timer inspects whichever modal dialog is active. otrasMesasSiguen strings candadosPropios and
 * enOtroProceso into one check that stops at its first failure.
 */
#include "support/otroproceso.h"

#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace tavtest {

namespace {

// The names of the database's files the dialog must list with their types.
QStringList archivosDeLaBase() {
    // Bare file names, so each caller can join them to whichever folder it checks.
    const QString base = QFileInfo(tav::data::connectedPath()).fileName();
    return {base, base + QStringLiteral("-wal"), base + QStringLiteral("-shm")};
}

// True once `model` gives each file of the database in `carpeta` with its type, as a file dialog's
// list or a completer's shows them.
bool listaLaBase(QFileSystemModel& model, const QString& carpeta) {
    for (const QString& nombre : archivosDeLaBase()) {
        // Column 2 of a QFileSystemModel is the type column. An invalid index or an empty type
        // means the model has not fetched that file yet, so the caller tries again on a later
        // tick.
        const QModelIndex tipo = model.index(QDir(carpeta).filePath(nombre), 2);
        if (!tipo.isValid() || tipo.data().toString().isEmpty())
            return false;
    }
    return true;
}

// True once `dialog` shows `carpeta` with each file of the database and its type.
bool listaLaBase(QFileDialog& dialog, const QString& carpeta) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return false;
    // Canonical paths are compared, so a link or a trailing slash does not count as another
    // folder. On a mismatch the dialog is moved and false is returned, which leaves the listing
    // check to the next tick.
    if (QFileInfo(dialog.directory().absolutePath()).canonicalFilePath() !=
        QFileInfo(carpeta).canonicalFilePath()) {
        dialog.setDirectory(carpeta);
        return false;
    }
    return listaLaBase(*model, carpeta);
}

// The printer dialog's file name box, `carpeta` typed in it: its completer lists the database's files.
bool completaLaBase(QPrintDialog& dialog, const QString& carpeta) {
    auto* nombre = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* model = nombre ? nombre->findChild<QFileSystemModel*>() : nullptr;
    if (!model)
        return false;
    // Cleared so the typed text is the whole path; typing a path inside carpeta makes the
    // completer's model load that folder.
    nombre->clear();
    QTest::keyClicks(nombre, QDir(carpeta).filePath(QStringLiteral("lab")));
    return listaLaBase(*model, carpeta);
}

} // namespace

int candadosPropios() {
    QFile locks(QStringLiteral("/proc/locks"));
    // -1 when /proc/locks cannot be read.
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid()));
    int n = 0;
    // "1: POSIX  ADVISORY  READ 12345 08:01:1234 128 128": the fifth field is the owner.
    for (const QByteArray& linea : locks.readAll().split('\n')) {
        // simplified collapses runs of spaces, so split yields one field per column; lines with
        // fewer than five fields, such as the empty last one, are skipped.
        const QList<QByteArray> campos = linea.simplified().split(' ');
        if (campos.size() > 4 && campos.at(4) == pid)
            ++n;
    }
    return n;
}

void archivosDeLaBase_data() {
    QTest::addColumn<QString>("nombrado");
    QTest::newRow("database") << "";
    QTest::newRow("write-ahead log") << "-wal";
    QTest::newRow("shared memory") << "-shm";
    QTest::newRow("link to the database") << "link";
}

// Any value other than "link" is appended to the database path, so "-wal" gives that path plus
// "-wal" for both members. "link" makes a symbolic link named enlace in the database's folder and
// leaves the name empty if that fails.
ArchivoNombrado nombrarArchivoDeLaBase(const QString& nombrado, const QString& enlace) {
    const QString base = tav::data::connectedPath();
    if (nombrado != QLatin1String("link"))
        return {base + nombrado, base + nombrado};
    const QString nombre = QDir(QFileInfo(base).absolutePath()).filePath(enlace);
    return {QFile::link(base, nombre) ? nombre : QString(), base};
}

QStringList enOtroProceso(const QString& sql) {
    QProcess otro;
    otro.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavirelmon-otra-mesa"),
               {tav::data::connectedPath(), sql});
    // A 30 s timeout, an abnormal exit or a nonzero exit code turns into one line carrying the
    // error text and the helper's standard error.
    if (!otro.waitForFinished(30000) || otro.exitStatus() != QProcess::NormalExit || otro.exitCode() != 0)
        return {QStringLiteral("(the other process failed: %1 %2)")
                    .arg(otro.errorString(), QString::fromLocal8Bit(otro.readAllStandardError()))};
    QStringList filas = QString::fromUtf8(otro.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Dropping empty lines removes the one left after the final newline.
    filas.removeAll(QString());
    return filas;
}

QString enDialogoDeArchivos(const QString& carpeta, const std::function<void()>& abrir) {
    // The current provider is kept and none installed so that Qt's real dialogs show; both it and
    // the working folder are restored before returning.
    tav::dialogs::Provider* antes = &tav::dialogs::provider();
    tav::dialogs::install(nullptr);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(carpeta);

    QString fallo;
    bool listada = false;
    bool pedida = false;
    // One 30 s deadline covers the whole call: once it has passed, each dialog met is rejected at
    // once and listada is not set.
    QDeadlineTimer plazo(30000);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialogo = qobject_cast<QFileDialog*>(modal)) {
            if (listaLaBase(*dialogo, carpeta) || plazo.hasExpired()) {
                // Set only by a listing seen before the deadline; once true it stays true.
                listada = listada || !plazo.hasExpired();
                dialogo->reject();
            }
        } else if (auto* impresora = qobject_cast<QPrintDialog*>(modal)) {
            auto* examinar = impresora->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
            // pedida makes the printer dialog act once: when it is active again after the browse
            // click, it is rejected.
            if (pedida || !examinar || plazo.hasExpired()) {
                if (!examinar)
                    fallo = QStringLiteral("the printer dialog has no \"...\" button");
                impresora->reject();
                return;
            }
            // Printing to a PDF file, the last printer of the list, as the user picks it; the folder
            // typed in the file name box before the "..." button.
            if (auto* impresoras = impresora->findChild<QComboBox*>(QStringLiteral("printers")))
                impresoras->setCurrentIndex(impresoras->count() - 1);
            if (!completaLaBase(*impresora, carpeta))
                fallo = QStringLiteral("the printer dialog's file name box completes nothing");
            pedida = true;
            // Queued so the click runs after this slot returns; a direct click would run the file
            // dialog's own modal loop inside the timer slot.
            QMetaObject::invokeMethod(examinar, &QAbstractButton::click, Qt::QueuedConnection);
        } else if (auto* otro = qobject_cast<QDialog*>(modal)) {
            fallo = QStringLiteral("an unexpected dialog showed: ") + otro->windowTitle();
            otro->reject();
        }
    });
    vigia.start(10);
    abrir();
    vigia.stop();

    QDir::setCurrent(cwd);
    tav::dialogs::install(antes);
    // A recorded problem wins over the listing result.
    if (!fallo.isEmpty())
        return fallo;
    return listada ? QString() : QStringLiteral("no file dialog listed the database's files");
}

// Checks in order and returns the first failure: the lock count, a read by another process (a
// count of sqlite_master rows above zero), the -wal file still present, and finally a row saved
// here being seen there.
QString otrasMesasSiguen(int candados) {
    if (candadosPropios() != candados)
        return QStringLiteral("the program holds %1 locks, not %2").arg(candadosPropios()).arg(candados);
    const QStringList tablas = enOtroProceso(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (tablas.size() != 1 || tablas.first().toInt() <= 0)
        return QStringLiteral("another process could not read: ") + tablas.join(QLatin1Char(' '));
    const QString wal = tav::data::connectedPath() + QStringLiteral("-wal");
    if (!QFileInfo::exists(wal))
        return QStringLiteral("another process's read took the write-ahead log away");
    // Saved on the application connection; the other process must return exactly the one line
    // "Despues", so a leftover row from an earlier call would fail.
    tav::data::exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('Despues')"));
    const QStringList vistos = enOtroProceso(
        QStringLiteral("SELECT nombre_paciente FROM Pacientes WHERE nombre_paciente = 'Despues'"));
    if (vistos != QStringList{QStringLiteral("Despues")})
        return QStringLiteral("another process does not see the save made after: ") +
               vistos.join(QLatin1Char(' '));
    return {};
}

} // namespace tavtest
