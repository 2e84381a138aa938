/*
 * Tests frmBackup, the window that copies the SQLite database to a file chosen in a save dialog. A
 * press on Command1 asks for the file through the scripted dialogs. The copy runs while the event
 * loop keeps turning and ends with copiaTerminada, carrying an error text that is empty on
 * success. Only then does Timer1, fired by hand, move the progress bar, write the row in
 * respaldos, show the notice and unload the window. The helpers read a finished copy on a separate
 * read-only connection, wait for the end signal, add many patients and drive a backup that is
 * expected to fail.
 */
#include "shell/frmbackup.h"

#include "entorno.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "support/otroproceso.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using tav::dialogs::Icon;
using tav::forms::get;

namespace {

const QString kFallo = QStringLiteral("No se pudo realizar el respaldo de la base de datos.");
const QString kExito = QStringLiteral("Su base de Datos se respaldo exitosamente");

// What a backup file holds, read on a connection of its own.
struct Copia {
    // The defaults mark a file that could not be read: abre false and pacientes -1, which tells a
    // failed count apart from zero rows.
    bool abre = false;
    QString integridad;
    qint64 pacientes = -1;
    QStringList nombres;
};

// Opens the copy on a named connection of its own, read-only, so neither the application
// connection nor the copy is written.
Copia leer(const QString& path) {
    Copia c;
    const QString nombre = QStringLiteral("lectura-copia");
    {
        // The database handle and the query live in this inner scope because Qt's removeDatabase
        // warns if a handle to the connection still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // abre is true only when integrity_check ran and returned a row; a sound file gives
            // "ok".
            c.abre = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next();
            if (c.abre)
                c.integridad = q.value(0).toString();
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM Pacientes")) && q.next())
                c.pacientes = q.value(0).toLongLong();
            // The first three names in cod_paciente order show that the copy holds the oldest rows
            // unchanged.
            if (q.exec(QStringLiteral("SELECT nombre_paciente FROM Pacientes ORDER BY cod_paciente LIMIT 3")))
                while (q.next())
                    c.nombres << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return c;
}

// Waits, turning the event loop, until the copy of the last press has ended; its error text.
QString esperarCopia(frmBackup& w) {
    // Waits up to 60 s; a timeout returns "(no end)", which is not empty and so counts as a
    // failure to callers.
    QSignalSpy spy(&w, &frmBackup::copiaTerminada);
    if (spy.isEmpty() && !spy.wait(60000))
        return QStringLiteral("(no end)");
    // The first argument of the first emission is the copy's error text, empty when the copy
    // succeeded.
    return spy.first().first().toString();
}

// Patients enough for a copy that takes a while: `n` rows with a long address each.
void llenar(int n) {
    // One transaction for all the inserts; 20000 rows with 400-character addresses come to roughly
    // 8 MB, enough for the copy to take a while.
    tav::data::Transaction t;
    const QString direccion(400, QLatin1Char('x'));
    for (int i = 0; i < n; ++i)
        tav::data::exec(
            QStringLiteral("INSERT INTO Pacientes (nombre_paciente, direccion_paciente) VALUES (?, ?)"),
            {QStringLiteral("P%1").arg(i), direccion});
    t.commit();
}

// Opens the backup window and presses its button choosing `elegido`, expecting the copy to fail with
// the system's critical message; what went otherwise, or an empty text.
QString respaldoFallido(Entorno& e, const QString& elegido) {
    // Returns an empty text when the failure went as expected, otherwise what went wrong, so
    // QCOMPARE against QString() prints the reason.
    frmBackup& w = get<frmBackup>();
    w.showModeless();
    // Both the save-dialog answer and the failure message are queued before the press.
    e.dialogs.expectSaveFile(elegido).expectMessage(kFallo);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // An empty error text means the copy succeeded, which this helper reports as a fault.
    if (esperarCopia(w).isEmpty())
        return QStringLiteral("the copy did not fail");
    if (e.dialogs.last().icon != Icon::Critical)
        return QStringLiteral("the failure was not shown as critical");
    return QString();
}

QStringList archivos(const QString& folder) {
    // Lists files, folders and hidden entries by name, so comparing lists taken before and after
    // reveals a temporary or -wal file left behind.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TstBackup : public QObject {
    Q_OBJECT
private slots:
    void lastBackupLabel();
    void backupCopiesLogsAndCloses_data();
    void backupCopiesLogsAndCloses();
    void backupWhileAnotherConnectionWrites();
    void failedBackup_data();
    void failedBackup();
    void theNoticeLeavesTheKeysWhereTheClerkTypes();
    void cancelledDialogClosesQuietly();
    void backupOntoADatabaseInUseIsRefused_data();
    void backupOntoADatabaseInUseIsRefused();
    void theSaveDialogOnTheDataFolderLeavesTheDatabaseToSqlite();
};

void TstBackup::lastBackupLabel() {
    Entorno e;
    // With no rows in respaldos the label reads "Cero(0)Respaldos realizados".
    QCOMPARE(get<frmBackup>().Label4->text(), QStringLiteral("Cero(0)Respaldos realizados"));
    // Unloading makes the next get() build a new window, which reads the label again.
    tav::forms::unload<frmBackup>();
    tav::data::exec(
        QStringLiteral("INSERT INTO respaldos (fecha_res, usuario) VALUES ('2014-08-03', 'ana')"));
    tav::data::exec(
        QStringLiteral("INSERT INTO respaldos (fecha_res, usuario) VALUES ('2014-07-30', 'ana')"));
    // 30/07 was inserted after 03/08, so the label follows the insert order, not the latest date.
    QCOMPARE(get<frmBackup>().Label4->text(), QStringLiteral("30/07/2014")); // the last row, by id
}

void TstBackup::backupCopiesLogsAndCloses_data() {
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<bool>("existia");
    // ".db" is added to a name that lacks it and is not added twice.
    QTest::newRow("name without extension") << "copia"
                                            << "copia.db" << false;
    QTest::newRow("name with .db") << "copia.db"
                                   << "copia.db" << false;
    QTest::newRow("existing file replaced") << "copia"
                                            << "copia.db" << true;
}

void TstBackup::backupCopiesLogsAndCloses() {
    QFETCH(QString, elegido);
    QFETCH(QString, archivo);
    QFETCH(bool, existia);
    Entorno e;
    tavtest::addPatient({});
    QTemporaryDir destino;
    const QString ruta = destino.path() + QLatin1Char('/') + archivo;
    if (existia) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("copia vieja");
    }

    frmBackup& w = get<frmBackup>();
    w.showModeless();
    e.dialogs.expectSaveFile(destino.path() + QLatin1Char('/') + elegido);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The proposed name is built from the clock's date, 10/08/2014.
    QCOMPARE(e.dialogs.last().file.proposedName, QStringLiteral("Backup_10_08_2014"));
    // The copy itself finishes without error before any progress is shown.
    QCOMPARE(esperarCopia(w), QString());

    // Only now the progress runs: ten ticks of half a second, then the log row and the message.
    QCOMPARE(filas(QStringLiteral("respaldos")), 0);
    // Ticks 1 to 9 each move the bar by one; the tenth finishes the run.
    for (int tick = 1; tick < 10; ++tick) {
        w.Timer1->fire();
        QCOMPARE(w.ProgressBar1->value(), tick);
    }
    QCOMPARE(filas(QStringLiteral("respaldos")), 0);
    // Moving the date before the last tick shows that the log takes the day on which the run ends,
    // 2014-08-11.
    e.clock.setDate(QDate(2014, 8, 11)); // the run ends after midnight: the log takes that day
    e.dialogs.expectMessage(kExito);
    w.Timer1->fire();
    QCOMPARE(e.dialogs.last().icon, Icon::None);
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT fecha_res, usuario FROM respaldos"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2014-08-11"));
    // The row records the signed-in user, maria.
    QCOMPARE(q.value(1).toString(), QStringLiteral("maria"));
    QVERIFY(!q.next());
    QVERIFY(!tav::forms::isLoaded<frmBackup>());

    const Copia c = leer(ruta);
    QVERIFY(c.abre);
    QCOMPARE(c.integridad, QStringLiteral("ok"));
    QCOMPARE(c.pacientes, 1);
    // Only the copy remains in the folder, under its final name.
    QCOMPARE(archivos(destino.path()), QStringList{archivo}); // no temporary file left behind
}

void TstBackup::backupWhileAnotherConnectionWrites() {
    Entorno e;
    llenar(20000);
    const qint64 antes = filas(QStringLiteral("Pacientes"));
    QTemporaryDir destino;
    frmBackup& w = get<frmBackup>();
    w.showModeless();
    e.dialogs.expectSaveFile(destino.path() + QStringLiteral("/copia"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);

    // The press has returned while the copy runs: the window answers and the program writes.
    QVERIFY(w.copiando());
    // The press has already returned: the window reports that it is copying, and its button stays
    // disabled until the end.
    QVERIFY(!w.Command1->isEnabled());
    int escritas = 0;
    QSignalSpy fin(&w, &frmBackup::copiaTerminada);
    // Inserts a row on the application connection on each turn of the loop until the copy ends,
    // counting the writes.
    while (fin.isEmpty()) {
        tav::data::exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('durante')"));
        ++escritas;
        QCoreApplication::processEvents();
    }
    QCOMPARE(fin.first().first().toString(), QString());
    QVERIFY2(escritas > 0, "the program wrote while the copy ran");
    // A press during the copy started nothing more.
    QVERIFY(e.dialogs.done());

    const Copia c = leer(destino.path() + QStringLiteral("/copia.db"));
    QCOMPARE(c.integridad, QStringLiteral("ok"));
    // The copy reflects one moment of the run, so it holds between `antes` and `antes + escritas`
    // rows.
    QVERIFY2(c.pacientes >= antes && c.pacientes <= antes + escritas,
             qPrintable(
                 QStringLiteral("%1 rows, %2 before, %3 written").arg(c.pacientes).arg(antes).arg(escritas)));
    // The first rows, P0 to P2, come through the concurrent writes unchanged.
    QCOMPARE(c.nombres, (QStringList{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2")}));
}

void TstBackup::failedBackup_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("missing folder") << "carpeta";
    QTest::newRow("name taken by a folder") << "directorio";
}

void TstBackup::failedBackup() {
    QFETCH(QString, caso);
    Entorno e;
    QTemporaryDir destino;
    QString elegido;
    // "carpeta" names a path under folders that do not exist; "directorio" leaves copia.db taken
    // by a non-empty folder.
    if (caso == QLatin1String("carpeta")) {
        elegido = destino.path() + QStringLiteral("/no/existe/copia");
    } else {
        QVERIFY(QDir(destino.path()).mkpath(QStringLiteral("copia.db/dentro")));
        elegido = destino.path() + QStringLiteral("/copia");
    }
    QCOMPARE(respaldoFallido(e, elegido), QString());
    frmBackup& w = get<frmBackup>();

    // No progress, no log row, and the window stays open for another try.
    for (int tick = 0; tick < 12; ++tick)
        w.Timer1->fire();
    // Twelve ticks, more than a run needs, leave the bar at 0 after a failure.
    QCOMPARE(w.ProgressBar1->value(), 0);
    QCOMPARE(filas(QStringLiteral("respaldos")), 0);
    QVERIFY(tav::forms::isLoaded<frmBackup>());
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(w.Label4->text(), QStringLiteral("Cero(0)Respaldos realizados"));
    // The folder that took the name is left as it was, and nothing else is created.
    if (caso == QLatin1String("directorio"))
        QCOMPARE(archivos(destino.path()), QStringList{QStringLiteral("copia.db")});

    // The next try, into a usable name, succeeds.
    e.dialogs.expectSaveFile(destino.path() + QStringLiteral("/bien"));
    // The same window accepts another try, and a usable name succeeds.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(esperarCopia(w), QString());
    QVERIFY(leer(destino.path() + QStringLiteral("/bien.db")).abre);
}

// The backup ends on the timer while the clerk types in another window: its notice leaves the keys
// there, the caret where it was and nothing selected.
void TstBackup::theNoticeLeavesTheKeysWhereTheClerkTypes() {
    Entorno e;
    QTemporaryDir destino;
    frmBackup& w = get<frmBackup>();
    w.showModeless();
    e.dialogs.expectSaveFile(destino.path() + QStringLiteral("/copia"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(esperarCopia(w), QString());

    // A separate window with a box the clerk is typing in, active while the backup's timer runs.
    QWidget otra;
    auto* nombre = new QLineEdit(&otra);
    nombre->setObjectName(QStringLiteral("Text2"));
    otra.show();
    otra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otra));
    nombre->setFocus();
    tavtest::typeText(nombre, QStringLiteral("Ana Lopez"));
    // The caret is placed at 3, inside "Ana Lopez", to check that it is not moved.
    nombre->setCursorPosition(3);
    for (int tick = 1; tick < 10; ++tick)
        w.Timer1->fire();
    e.dialogs.expectMessage(kExito);
    w.Timer1->fire();
    QVERIFY(e.dialogs.done());
    // After the notice, the focus, the selection and the caret are all as the clerk left them.
    QCOMPARE(QApplication::focusWidget(), nombre);
    QCOMPARE(nombre->selectedText(), QString());
    QCOMPARE(nombre->cursorPosition(), 3);
}

void TstBackup::cancelledDialogClosesQuietly() {
    Entorno e;
    frmBackup& w = get<frmBackup>();
    w.showModeless();
    // An empty answer stands for a cancelled dialog: the window unloads with no row written and no
    // message shown.
    e.dialogs.expectSaveFile(QString());
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(!tav::forms::isLoaded<frmBackup>());
    QCOMPARE(filas(QStringLiteral("respaldos")), 0);
    QCOMPARE(e.dialogs.messages(), QStringList());
}

void TstBackup::backupOntoADatabaseInUseIsRefused_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("the open database") << "misma";
    QTest::newRow("its name without .db") << "sinextension";
    QTest::newRow("its name in another spelling") << "rodeo";
    QTest::newRow("a link to it") << "enlace";
    QTest::newRow("a file with WAL files beside it") << "conwal";
}

// A copy renamed over a database in use would corrupt it: the choice is refused and nothing changes.
void TstBackup::backupOntoADatabaseInUseIsRefused() {
    QFETCH(QString, caso);
    Entorno e;
    tavtest::addPatient({});
    const QString base = e.db.databasePath();
    QTemporaryDir otra;
    QString elegido;
    QString vigilado = base;
    // In each case the chosen path leads to a database in use; `vigilado` is the file whose
    // contents or listing are checked afterwards.
    if (caso == QLatin1String("misma")) {
        elegido = base;
    } else if (caso == QLatin1String("sinextension")) {
        // Drops ".db"; the window adds it back, which names the open database again.
        elegido = base.chopped(3);
    } else if (caso == QLatin1String("rodeo")) {
        // The "." and "sub/.." resolve back to the data folder, giving the database's own name in
        // another spelling.
        elegido = e.db.dataFolder() + QStringLiteral("/./sub/../lab");
        // "sub" is created so that "sub/.." resolves as a real path.
        QVERIFY(QDir(e.db.dataFolder()).mkdir(QStringLiteral("sub")));
    } else if (caso == QLatin1String("enlace")) {
        // A symbolic link in another folder that points at the open database.
        QVERIFY(QFile::link(base, otra.path() + QStringLiteral("/enlace.db")));
        elegido = otra.path() + QStringLiteral("/enlace.db");
    } else {
        // A plain file with an empty -wal file beside it; its bytes are compared after the refused
        // backup.
        vigilado = otra.path() + QStringLiteral("/otra.db");
        QFile f(vigilado);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("otra base");
        f.close();
        QFile wal(vigilado + QStringLiteral("-wal"));
        QVERIFY(wal.open(QIODevice::WriteOnly));
        elegido = otra.path() + QStringLiteral("/otra");
    }
    QFile antes(vigilado);
    QVERIFY(antes.open(QIODevice::ReadOnly));
    // Only the "conwal" case compares bytes; for the open database the listing and the queries
    // below check it.
    const QByteArray contenido = caso == QLatin1String("conwal") ? antes.readAll() : QByteArray();
    antes.close();
    // Listings of both folders taken before the press, to show that nothing was added or removed.
    const QStringList carpeta = archivos(e.db.dataFolder());
    const QStringList carpetaotra = archivos(otra.path());

    QCOMPARE(respaldoFallido(e, elegido), QString());
    frmBackup& w = get<frmBackup>();
    QVERIFY(tav::forms::isLoaded<frmBackup>());
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(filas(QStringLiteral("respaldos")), 0);

    // The database answers as before and no temporary copy stayed behind.
    QCOMPARE(tav::data::scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    // The database still answers: it passes quick_check, keeps its one patient and accepts a new
    // row.
    QCOMPARE(filas(QStringLiteral("Pacientes")), 1);
    tav::data::exec(QStringLiteral("INSERT INTO Pacientes (nombre_paciente) VALUES ('despues')"));
    QCOMPARE(filas(QStringLiteral("Pacientes")), 2);
    QCOMPARE(archivos(e.db.dataFolder()), carpeta);
    QCOMPARE(archivos(otra.path()), carpetaotra);
    if (caso == QLatin1String("conwal")) {
        QFile despues(vigilado);
        QVERIFY(despues.open(QIODevice::ReadOnly));
        QCOMPARE(despues.readAll(), contenido);
    }
}

// "Guardar como" on the data folder lists the database's files by their names: the program keeps its
// locks on them, and the other desks on the file go on with it.
void TstBackup::theSaveDialogOnTheDataFolderLeavesTheDatabaseToSqlite() {
    Entorno e;
    // The program must already hold locks on the database files before the dialog opens.
    const int candados = tavtest::candadosPropios();
    QVERIFY(candados > 0);
    frmBackup& w = get<frmBackup>();
    w.showModeless();
    // Both helpers return an empty text when everything went as expected: here, the click that
    // opens the file dialog on the data folder, and below, the check that the locks still work for
    // other desks.
    QCOMPARE(tavtest::enDialogoDeArchivos(e.db.dataFolder(),
                                          [&] { QTest::mouseClick(w.Command1, Qt::LeftButton); }),
             QString());
    QVERIFY(!tav::forms::isLoaded<frmBackup>());
    QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
}

TAV_TEST(TstBackup);
#include "tst_backup.moc"
