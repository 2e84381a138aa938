/*
 * Tests for the FDatos form, which edits the laboratory's single datos row and its logo file. Each
 * test builds a fresh Entorno, seeds the datos table or image files through the helpers below,
 * then drives the form's buttons and checks the database, the logo.jpg in the program folder and
 * the dialogs queued on e.dialogs. Editing follows one order throughout: boton2 unlocks the boxes,
 * the options are set, and boton saves. Command1 picks a logo through the queued file answer, and
 * Command2 unloads the form.
 */
#include "shell/fdatos.h"

#include "entorno.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/layout.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/encabezadoreporte.h"
#include "shared/reportes/datareport21.h"
#include "support/otroproceso.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using tav::dialogs::Icon;
using tav::forms::get;

namespace {

QString logo() {
    return carpetaprograma() + QStringLiteral("/logo.jpg");
}

// Returns an empty array when the file cannot be opened, so a missing logo compares equal to any
// other unreadable one.
QByteArray contenido(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a whole datos row with fixed address and phone values, an empty fax and a NULL
// correo_lab; the default eslogan is an invalid QVariant, which binds as NULL. Rows are appended,
// so calling it twice gives two rows in rowid order.
void agregarDatos(const QString& nombre, int ticketera, int pide, int tercera, const QVariant& eslogan = {}) {
    tav::data::exec(
        QStringLiteral("INSERT INTO datos (nombre_lab, eslogan_lab, rtn_lab, direccion_lab, "
                       "telefono_lab, fax_lab, correo_lab, ticketera, pidecontrasena, terceraedadauto) "
                       "VALUES (?, ?, '0801', 'Calle 1', '2222', '', NULL, ?, ?, ?)"),
        {nombre, eslogan, ticketera, pide, tercera});
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TstFDatos : public QObject {
    Q_OBJECT
private slots:
    void firstSaveCreatesTheRowAndLaterSavesUpdateIt();
    void loadShowsTheStoredRow_data();
    void loadShowsTheStoredRow();
    void saveChangesOnlyTheFirstRow();
    void logoChoiceAndSave();
    void logoNotAnImageIsRefused();
    void cancelledFirstChoiceCopiesNothing();
    void textsThatReadBackOtherwiseStaySaveable_data();
    void textsThatReadBackOtherwiseStaySaveable();
    void logoPathStaysBelowThePicture();
    void typingAfterTheButtonGoesToTheFirstBox_data();
    void typingAfterTheButtonGoesToTheFirstBox();
    void theLogoDialogOnTheDataFolderLeavesTheDatabaseToSqlite();
    void aDatabaseFileChosenAsLogoIsNotOpened_data();
    void aDatabaseFileChosenAsLogoIsNotOpened();
};

void TstFDatos::textsThatReadBackOtherwiseStaySaveable_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("half a character in a box") << "mitad";
    QTest::newRow("bytes another program stored") << "bytes";
}

// A stored text that reads back differently from what was written must not lock the row: every later
// save still finds it. Half a character typed is stored as the replacement character.
void TstFDatos::textsThatReadBackOtherwiseStaySaveable() {
    // "mitad" writes its bad text through the form itself, while "bytes" plants it straight in the
    // table before the form loads.
    QFETCH(QString, caso);
    Entorno e;
    if (caso == QLatin1String("bytes")) {
        agregarDatos(QStringLiteral("Lab"), 0, 0, 0);
        // The cast stores raw bytes as TEXT, so the name the form reads back need not equal any
        // string the form could write.
        tav::data::exec(QStringLiteral("UPDATE datos SET nombre_lab = CAST(? AS TEXT)"),
                        {QByteArray("Lab \x80\xff")});
    }
    FDatos& w = get<FDatos>();
    pulsar(w.boton2);
    if (caso == QLatin1String("mitad"))
        w.Text1->setText(QStringLiteral("Lab ") + QChar(0xd83d));
    pulsar(w.boton);
    // Each pass unloads and reopens the form and flips the ticket option, Option1 on the first
    // pass and Option2 on the second. ticketera reading 1 and then 0 shows both saves reached the
    // row whose name no longer matches what was written.
    for (int vez = 0; vez < 2; ++vez) {
        tav::forms::unload<FDatos>();
        FDatos& otra = get<FDatos>();
        pulsar(otra.boton2);
        QTest::mouseClick(vez == 0 ? otra.Option1 : otra.Option2, Qt::LeftButton);
        pulsar(otra.boton);
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT ticketera FROM datos")).toInt(), vez == 0 ? 1 : 0);
    }
    // No message box may appear and the table must still hold exactly one row, so neither save
    // fell back to inserting a new row.
    QCOMPARE(e.dialogs.messages(), QStringList());
    QCOMPARE(filas(QStringLiteral("datos")), 1);
    if (caso == QLatin1String("mitad"))
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT nombre_lab FROM datos")).toString(),
                 QStringLiteral("Lab ") + QChar(QChar::ReplacementCharacter));
}

// With an empty table the form opens in "Nuevo" mode with every box and boton locked. The first
// save inserts the row and switches the caption to "Modificar".
void TstFDatos::firstSaveCreatesTheRowAndLaterSavesUpdateIt() {
    Entorno e;
    FDatos& w = get<FDatos>();
    QCOMPARE(w.boton2->text(), QStringLiteral("Nuevo"));
    QVERIFY(!w.Text1->isEnabled());
    QVERIFY(!w.Option1->isEnabled());
    QVERIFY(!w.boton->isEnabled());

    pulsar(w.boton2);
    QVERIFY(w.Text1->isEnabled() && w.Option6->isEnabled() && w.boton->isEnabled());
    QVERIFY(!w.boton2->isEnabled());
    tavtest::typeText(w.Text1, QStringLiteral("Laboratorio Peña"));
    tavtest::typeText(w.Text3, QStringLiteral("08011999"));
    // Option1, Option4 and Option6 map to ticketera 1, pidecontrasena 0 and terceraedadauto 1, as
    // the reads below confirm.
    QTest::mouseClick(w.Option1, Qt::LeftButton);
    QTest::mouseClick(w.Option4, Qt::LeftButton);
    QTest::mouseClick(w.Option6, Qt::LeftButton);
    pulsar(w.boton);

    QCOMPARE(filas(QStringLiteral("datos")), 1);
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT nombre_lab, eslogan_lab, rtn_lab, correo_lab, ticketera, "
                                       "pidecontrasena, terceraedadauto FROM datos"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Laboratorio Peña"));
    QCOMPARE(q.value(1).toString(), QString()); // an empty box is stored as an empty text
    QVERIFY(!q.value(1).isNull());
    QCOMPARE(q.value(2).toString(), QStringLiteral("08011999"));
    QCOMPARE(q.value(4).toInt(), 1);
    QCOMPARE(q.value(5).toInt(), 0);
    QCOMPARE(q.value(6).toInt(), 1);
    // After a save the form locks itself again and only boton2 stays usable.
    QVERIFY(!w.Text1->isEnabled() && !w.boton->isEnabled() && w.boton2->isEnabled());
    QCOMPARE(w.boton2->text(), QStringLiteral("Modificar"));

    // A second save in the same opening updates the row it created.
    pulsar(w.boton2);
    QTest::mouseClick(w.Option2, Qt::LeftButton);
    pulsar(w.boton);
    QCOMPARE(filas(QStringLiteral("datos")), 1);
    QCOMPARE(tav::data::scalar(QStringLiteral("SELECT ticketera FROM datos")).toInt(), 0);
    QVERIFY(e.dialogs.shown().isEmpty());
}

void TstFDatos::loadShowsTheStoredRow_data() {
    QTest::addColumn<int>("ticketera");
    QTest::addColumn<int>("pide");
    QTest::addColumn<int>("tercera");
    QTest::newRow("all off") << 0 << 0 << 0;
    QTest::newRow("all on") << 1 << 1 << 1;
    QTest::newRow("mixed") << 1 << 0 << 1;
}

// Each row stores one combination of the three switches and checks that exactly one radio of each
// pair is checked on load. Option6 is the "on" radio of the third pair and Option5 the "off" one,
// the reverse of the first two pairs.
void TstFDatos::loadShowsTheStoredRow() {
    QFETCH(int, ticketera);
    QFETCH(int, pide);
    QFETCH(int, tercera);
    Entorno e;
    agregarDatos(QStringLiteral("Lab Norte"), ticketera, pide, tercera);
    FDatos& w = get<FDatos>();
    QCOMPARE(w.boton2->text(), QStringLiteral("Modificar"));
    QCOMPARE(w.Text1->text(), QStringLiteral("Lab Norte"));
    // The eslogan stored as NULL and the NULL correo both load as empty boxes.
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(w.Text4->text(), QStringLiteral("Calle 1"));
    QCOMPARE(w.Text7->text(), QString());
    QCOMPARE(w.Option1->isChecked(), ticketera == 1);
    QCOMPARE(w.Option2->isChecked(), ticketera == 0);
    QCOMPARE(w.Option3->isChecked(), pide == 1);
    QCOMPARE(w.Option4->isChecked(), pide == 0);
    QCOMPARE(w.Option6->isChecked(), tercera == 1);
    QCOMPARE(w.Option5->isChecked(), tercera == 0);

    // Saved as shown, the switches come back unchanged.
    pulsar(w.boton2);
    pulsar(w.boton);
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT ticketera, pidecontrasena, terceraedadauto, eslogan_lab FROM datos"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), ticketera);
    QCOMPARE(q.value(1).toInt(), pide);
    QCOMPARE(q.value(2).toInt(), tercera);
    QCOMPARE(q.value(3).toString(), QString());
}

// The form loads and saves only the row that comes first by rowid. The second row's name and
// switches stay exactly as they were inserted.
void TstFDatos::saveChangesOnlyTheFirstRow() {
    Entorno e;
    agregarDatos(QStringLiteral("Primero"), 0, 0, 0);
    agregarDatos(QStringLiteral("Segundo"), 1, 1, 1);
    FDatos& w = get<FDatos>();
    QCOMPARE(w.Text1->text(), QStringLiteral("Primero"));
    pulsar(w.boton2);
    // Text1 is cleared first because typeText adds to what the box already holds.
    w.Text1->clear();
    tavtest::typeText(w.Text1, QStringLiteral("Cambiado"));
    QTest::mouseClick(w.Option3, Qt::LeftButton);
    pulsar(w.boton);
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT nombre_lab, pidecontrasena FROM datos ORDER BY rowid"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Cambiado"));
    QCOMPARE(q.value(1).toInt(), 1);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Segundo"));
    QVERIFY(!q.next());
}

// Three stages share one Entorno: saving with no logo chosen, choosing a PNG and saving it, then
// building a report header that must pick up the new picture.
void TstFDatos::logoChoiceAndSave() {
    Entorno e;
    agregarDatos(QStringLiteral("Lab Norte"), 0, 0, 0);
    guardarImagen(logo(), "JPG", Qt::blue);
    // The bytes of the existing logo are kept so a save without a choice can be shown to leave the
    // file byte for byte unchanged.
    const QByteArray viejo = contenido(logo());

    // Saving without a choice keeps the logo there is.
    {
        FDatos& w = get<FDatos>();
        QVERIFY(!w.Picture1->pixmap().isNull());
        QCOMPARE(w.Label1->text(), QString());
        pulsar(w.boton2);
        pulsar(w.boton);
        QCOMPARE(contenido(logo()), viejo);
        // Command2 unloads the form, so the get below builds a fresh instance that rereads the row
        // and the logo.
        pulsar(w.Command2);
        QVERIFY(!tav::forms::isLoaded<FDatos>());
    }

    // A PNG chosen and saved replaces logo.jpg with a JPEG of the same picture.
    const QString elegido = e.db.dataFolder() + QStringLiteral("/nuevo logo.png");
    guardarImagen(elegido, "PNG", Qt::red);
    FDatos& w = get<FDatos>();
    // The queued answer is what the next file dialog returns, and pressing Command1 consumes it.
    e.dialogs.expectOpenFile(elegido);
    pulsar(w.Command1);
    QCOMPARE(w.Label1->text(), elegido);
    pulsar(w.boton2);
    pulsar(w.boton);
    QImageReader reader(logo());
    // The file keeps the name logo.jpg but is re-encoded, so its format reads as jpeg even though
    // a PNG was chosen.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage escrito = reader.read();
    QCOMPARE(escrito.size(), QSize(40, 30));
    // JPEG compression shifts colours a little, so the centre pixel (20, 15) of the 40 by 30 image
    // is checked against loose thresholds rather than an exact red.
    QVERIFY2(qRed(escrito.pixel(20, 15)) > 200 && qBlue(escrito.pixel(20, 15)) < 60,
             "the new picture is red");
    QVERIFY(e.dialogs.shown().size() == 1); // the file dialog only

    // The next report header shows the new logo.
    funciones::encabezadoreporte(21);
    auto& layout = tav::report::instance<DataReport21>();
    tav::report::Control* control =
        layout.section(QStringLiteral("Encabezado"))->control(QStringLiteral("logo"));
    QVERIFY(control);
    QCOMPARE(control->picture.size(), QSize(40, 30));
    QVERIFY(qRed(control->picture.pixel(20, 15)) > 200);
    tav::report::unload<DataReport21>();
}

// A text file with a .jpg name must be refused with a warning, and a refused choice must never
// replace a good one already made.
void TstFDatos::logoNotAnImageIsRefused() {
    Entorno e;
    const QString texto = e.db.dataFolder() + QStringLiteral("/notas.jpg");
    {
        QFile f(texto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
    }
    const QString bueno = e.db.dataFolder() + QStringLiteral("/bueno.bmp");
    guardarImagen(bueno, "BMP", Qt::green);

    FDatos& w = get<FDatos>();
    e.dialogs.expectOpenFile(texto).expectMessage(
        QStringLiteral("El archivo elegido no es una imagen valida."));
    pulsar(w.Command1);
    QCOMPARE(e.dialogs.last().icon, Icon::Warning);
    QCOMPARE(w.Label1->text(), QString());

    // After a valid choice, an invalid one keeps the valid one.
    e.dialogs.expectOpenFile(bueno);
    pulsar(w.Command1);
    e.dialogs.expectOpenFile(texto).expectMessage(
        QStringLiteral("El archivo elegido no es una imagen valida."));
    pulsar(w.Command1);
    QCOMPARE(w.Label1->text(), bueno);
    pulsar(w.boton2);
    pulsar(w.boton);
    // Green at the centre proves the saved logo came from bueno.bmp and not from the refused text
    // file.
    const QImage escrito(logo());
    QVERIFY(!escrito.isNull());
    QVERIFY(qGreen(escrito.pixel(20, 15)) > 200);
}

// An empty answer from the file dialog counts as a cancel. Saving afterwards still creates the
// datos row but writes no logo.jpg.
void TstFDatos::cancelledFirstChoiceCopiesNothing() {
    Entorno e;
    FDatos& w = get<FDatos>();
    QVERIFY(w.Picture1->pixmap().isNull()); // no logo.jpg yet: the window still opens
    e.dialogs.expectOpenFile(QString());
    pulsar(w.Command1);
    QCOMPARE(w.Label1->text(), QString());
    pulsar(w.boton2);
    pulsar(w.boton);
    QVERIFY(!QFile::exists(logo()));
    QCOMPARE(filas(QStringLiteral("datos")), 1);
}

// "Nuevo" and "Modificar" open the boxes and hand the focus to the first one: the laboratory's name
// typed next, blanks and all, lands there and no blank presses "Guardar".
void TstFDatos::typingAfterTheButtonGoesToTheFirstBox_data() {
    // In the "Modificar" row the typed text starts with a blank and is added after the stored
    // name, so the focus lands in the box without its text being replaced.
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("Nuevo") << QString() << "Laboratorio Central"
                           << "Laboratorio Central";
    QTest::newRow("Modificar") << "Laboratorio"
                               << " Central"
                               << "Laboratorio Central";
}

void TstFDatos::typingAfterTheButtonGoesToTheFirstBox() {
    QFETCH(QString, guardado);
    QFETCH(QString, escrito);
    QFETCH(QString, nombre);
    Entorno e;
    if (!guardado.isEmpty())
        agregarDatos(guardado, 1, 1, 0);
    // Real keyboard focus needs a shown and active window; without it focusWidget would not report
    // Text1.
    FDatos& w = tavtest::showWindow<FDatos>();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.boton2->text(), guardado.isEmpty() ? QStringLiteral("Nuevo") : QStringLiteral("Modificar"));
    QTest::mouseClick(w.boton2, Qt::LeftButton);
    QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
    tavtest::typeText(QApplication::focusWidget(), escrito);
    // Typing alone writes nothing, so the row count is still 0 for "Nuevo" and 1 for "Modificar"
    // until boton is clicked.
    QCOMPARE(filas(QStringLiteral("datos")), guardado.isEmpty() ? 0 : 1);
    QTest::mouseClick(w.boton, Qt::LeftButton);
    QCOMPARE(filas(QStringLiteral("datos")), 1);
    QCOMPARE(tav::data::scalar(QStringLiteral("SELECT nombre_lab FROM datos")).toString(), nombre);
    QVERIFY(e.dialogs.shown().isEmpty());
}

// "Buscar Logo" shows the data folder (the working folder) and lists the database's files by their
// names: the program keeps its locks on them, and the other desks on the file go on with it.
void TstFDatos::theLogoDialogOnTheDataFolderLeavesTheDatabaseToSqlite() {
    Entorno e;
    // The database locks the program holds are counted before the dialog opens, so
    // otrasMesasSiguen can compare against the same number afterwards.
    const int candados = tavtest::candadosPropios();
    QVERIFY(candados > 0);
    FDatos& w = get<FDatos>();
    // enDialogoDeArchivos runs the press inside a file dialog opened on the data folder; an empty
    // string back is the passing case, and no file is chosen, so Label1 stays empty.
    QCOMPARE(tavtest::enDialogoDeArchivos(e.db.dataFolder(), [&] { pulsar(w.Command1); }), QString());
    QCOMPARE(w.Label1->text(), QString());
    QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
}

// A file of the database chosen as the logo is no picture, and it is not opened to tell.
void TstFDatos::aDatabaseFileChosenAsLogoIsNotOpened_data() {
    // The rows and their "nombrado" column come from the shared database-file table, one row per
    // file of the database.
    tavtest::archivosDeLaBase_data();
}

void TstFDatos::aDatabaseFileChosenAsLogoIsNotOpened() {
    QFETCH(QString, nombrado);
    Entorno e;
    const int candados = tavtest::candadosPropios();
    // The chosen path is a database file named so that it passes for logo.png; it must still be
    // refused without being opened, and the locks count must hold.
    const QString elegido = tavtest::nombrarArchivoDeLaBase(nombrado, QStringLiteral("logo.png")).nombre;
    QVERIFY(!elegido.isEmpty());
    FDatos& w = get<FDatos>();
    e.dialogs.expectOpenFile(elegido).expectMessage(
        QStringLiteral("El archivo elegido no es una imagen valida."));
    pulsar(w.Command1);
    QCOMPARE(w.Label1->text(), QString());
    QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
}

TAV_TEST(TstFDatos);
#include "tst_fdatos.moc"

// A long path chosen for the logo neither runs into the picture's frame nor widens the window.
void TstFDatos::logoPathStaysBelowThePicture() {
    Entorno e;
    agregarDatos(QStringLiteral("Lab Norte"), 0, 0, 0);
    const QString elegido =
        e.db.dataFolder() + QStringLiteral("/una carpeta de imagenes del laboratorio/"
                                           "logotipos_del_laboratorio_clinico_central_2014/logo.png");
    QVERIFY(QDir().mkpath(QFileInfo(elegido).absolutePath()));
    guardarImagen(elegido, "PNG", Qt::red);
    FDatos& w = get<FDatos>();
    // The window must be shown and its layout activated before its width and the child geometries
    // mean anything. The width is taken before the choice, so a long path cannot widen the window.
    w.showModeless();
    w.layout()->activate();
    const int ancho = w.width();
    e.dialogs.expectOpenFile(elegido);
    pulsar(w.Command1);
    w.layout()->activate();
    QCOMPARE(w.Label1->text(), elegido);
    QCOMPARE(w.width(), ancho);
    // Label1 must stay clear of Picture1 and Command1 and inside the window's rectangle even while
    // holding the long path.
    const QRect ruta = w.Label1->geometry();
    QVERIFY2(!ruta.intersects(w.Picture1->geometry()), "the path over the picture");
    QVERIFY2(!ruta.intersects(w.Command1->geometry()), "the path over \"Buscar Logo\"");
    QVERIFY2(w.rect().contains(ruta), "the path outside the window");
}
