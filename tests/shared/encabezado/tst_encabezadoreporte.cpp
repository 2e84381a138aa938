/*
 * Checks encabezadoreporte, which fills the "Encabezado" section of the layout that
 * layoutdereporte names for a number from 1 to 27. It uses the first row of the datos table and
 * the logo.jpg in the data folder. Stand layouts are registered under every layout name once,
 * leaving number 5 out. init gives each test a new database with amb1's recordsets closed, and
 * cleanup unloads every Stand instance so no caption or picture carries over. Tests read the
 * header back through header(), caption() and hasLogo(), and one follows it into a preview, a PDF
 * and the output of pdftotext, pdfinfo and pdfimages.
 */
#include "platform/data/db.h"
#include "platform/report/layout.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/encabezadoreporte.h"
#include "support/reportpreviews.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

using namespace tav;
using funciones::encabezadoreporte;
using funciones::layoutdereporte;

namespace {

// The names the header procedure finds by report number, in number order.
const char* const kNames[] = {
    "DataReport1",  "DataReport2",   "DataReport3",  "DataReport4",  "DataReport5",        "DataReport6",
    "DataReport7",  "DataReport8",   "DataReport9",  "DataReport10", "DataReport11",       "DataReport12",
    "DataReport13", "DataReport14",  "DataReport15", "DataReport16", "DataReport17",       "DataReport18",
    "DataReport19", "DataReport20",  "DataReport21", "DataReport22", "ReporVentasTarjeta", "DataReport23",
    "reporOrden",   "ReporComision", "DataReport24"};

// Every Stand label starts with this caption, so a test can tell a label the call left alone from
// one it set, even to empty.
const QString kPlaceholder = QStringLiteral("(texto)");

// A stand-in for layout number N + 1: the report header as the layouts have it (the letterhead has
// no `rtn`; three layouts spell the section "encabezado"), one line of body.
template <int N> class Stand : public report::Layout {
public:
    // Built from kNames[N], so Stand<0> is DataReport1 and Stand<19> is DataReport20. Only these
    // two change the default paper and margins. The width is the paper width less both margins,
    // and full-width labels and the rule use it.
    Stand() : report::Layout(QString::fromLatin1(kNames[N])) {
        const QString n = name();
        // The invoice's sheets: half a letter sheet, and the ticket roll with its picture of no width.
        const bool ticket = n == QLatin1String("DataReport20");
        if (n == QLatin1String("DataReport1")) {
            paper = report::PaperSize::halfLetter();
            margins = {1440, 500, 1440, 720};
        } else if (ticket) {
            paper = report::PaperSize::ticket58();
            margins = {0, 0, 0, 1440};
        }
        width = paper.width - margins.left() - margins.right();
        const int w = width;
        // These three name their header "encabezado" while header() asks for "Encabezado", so
        // fillsTheHeaderOfItsLayout covers both spellings for numbers 23, 25 and 27.
        if (n == QLatin1String("DataReport24") || n == QLatin1String("ReporVentasTarjeta") ||
            n == QLatin1String("reporOrden"))
            reportHeader().name = QStringLiteral("encabezado");
        report::Section& h = reportHeader().setHeight(ticket ? 1400 : 1800);
        if (ticket) {
            h.label(QStringLiteral("laboratorio"), {0, 0, w, 300}, kPlaceholder)
                .setAlignment(Qt::AlignHCenter)
                .setBold();
            // A zero width means the ticket's logo is set but prints nothing, so
            // headerReachesThePreviewAndThePdf counts no picture for number 20.
            h.picture(QStringLiteral("logo"), {0, 300, 0, 400});
            h.label(QStringLiteral("direccion"), {370, 350, 2550, 750}, kPlaceholder)
                .setAlignment(Qt::AlignHCenter)
                .setWordWrap();
            h.label(QStringLiteral("rtn"), {0, 1100, w, 250}, kPlaceholder).setAlignment(Qt::AlignHCenter);
        } else {
            h.picture(QStringLiteral("logo"), {0, 0, 2430, 1080});
            h.label(QStringLiteral("laboratorio"), {2530, 300, w - 2530, 400}, kPlaceholder)
                .setAlignment(Qt::AlignHCenter)
                .setFontSize(14)
                .setBold();
            h.line(QStringLiteral("Linea1"), {0, 1150, w, 1150}).setForeColor(Qt::gray);
            h.label(QStringLiteral("direccion"), {0, 1200, w, 250}, kPlaceholder)
                .setAlignment(Qt::AlignHCenter);
            if (n != QLatin1String("DataReport19"))
                h.label(QStringLiteral("rtn"), {0, 1450, w, 250}, kPlaceholder).setAlignment(Qt::AlignRight);
        }
        pageHeader().setHeight(300).label(QStringLiteral("titulo"), {0, 0, w, 300}, n);
    }
};

// Number 5 stays unregistered: the procedure must skip a layout that is not there yet.
constexpr int kUnregistered = 5;

// A comma fold registers Stand<N> under kNames[N] for each N whose number N + 1 is not
// kUnregistered. void() is the no-op arm, matching registerLayout's void result.
template <int... N> void registerStands(std::integer_sequence<int, N...>) {
    ((N + 1 != kUnregistered ? report::registerLayout<Stand<N>>(QString::fromLatin1(kNames[N])) : void()),
     ...);
}

// Unloads the instance of each Stand, number 5's included, so the next test's calls build their
// layouts again.
template <int... N> void unloadStands(std::integer_sequence<int, N...>) {
    (report::unload<Stand<N>>(), ...);
}

// Expects the number's layout to be registered and to have the section, because the instance and
// the section are dereferenced without a check.
report::Section& header(int numero) {
    return *report::instance(layoutdereporte(numero))->section(QStringLiteral("Encabezado"));
}

QString caption(int numero, const char* control) {
    report::Control* c = header(numero).control(QString::fromLatin1(control));
    return c ? c->caption : QStringLiteral("<none>");
}

// Every Stand header has a logo control, so only whether its picture is null is tested.
bool hasLogo(int numero) {
    return !header(numero).control(QStringLiteral("logo"))->picture.isNull();
}

// Defaults for the one laboratory row. The QVariant fields let a test pass a default QVariant
// where it wants a null column.
struct Datos {
    QVariant nombre = QStringLiteral("Laboratorio Clinico Central");
    QVariant direccion = QStringLiteral("Barrio El Centro");
    QVariant telefono = QStringLiteral("2222-1111");
    QVariant fax = QStringLiteral("2222-1112");
    QVariant rtn = QStringLiteral("08011999123456");
    QVariant correo = QStringLiteral("lab@correo.hn");
};

// Each call adds one row, so two calls leave the two rows that firstRowOfTwo and
// scratchRecordsetOfAWindowStaysOpen need.
void addDatos(const Datos& d) {
    data::exec(QStringLiteral("INSERT INTO datos (nombre_lab, direccion_lab, telefono_lab, fax_lab, rtn_lab, "
                              "correo_lab) VALUES (?, ?, ?, ?, ?, ?)"),
               {d.nombre, d.direccion, d.telefono, d.fax, d.rtn, d.correo});
}

// Returns the tool's standard output. A tool still running after 30 seconds, or one that exits
// non-zero, records a test failure with this file's location.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        QTest::qFail(qPrintable(program + QStringLiteral(" failed")), __FILE__, __LINE__);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Writes a one-colour 240 by 120 JPEG named logo.jpg into the given folder, the file the header's
// logo comes from.
void writeLogo(const QString& folder) {
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(QColor(20, 70, 160));
    QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("logo.jpg")), "JPG"));
}

} // namespace

class EncabezadoReporteTest : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init and dropped in cleanup, after the Stand instances are unloaded.
    std::unique_ptr<tavtest::TestDb> db_;

private slots:
    void initTestCase() {
        // Every real layout is registered before the first test: the stand-ins take their names, and
        // one name is left to nothing.
        report::unregisterLayout(QString::fromLatin1(kNames[kUnregistered - 1]));
        registerStands(std::make_integer_sequence<int, 27>());
    }

    void init() {
        // A fresh database for every test, with amb1's recordsets closed, so rows and open
        // recordsets do not pass from one test to the next.
        db_ = std::make_unique<tavtest::TestDb>();
        amb1().closeAll();
    }
    void cleanup() {
        // Unloading comes before the database is dropped, so the next test's call builds its
        // layout again with no caption or picture from this one.
        unloadStands(std::make_integer_sequence<int, 27>());
        amb1().closeAll();
        db_.reset();
    }

    // Every number fills its own layout's header from the laboratory row and the logo file; the
    // letterhead has no tax line and the commissions report adds the e-mail and the "RTN: " prefix.
    void fillsTheHeaderOfItsLayout_data() {
        // One row for each number from 1 to 27 except kUnregistered, holding the expected layout
        // name and the expected direccion and rtn captions.
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("rtn");
        const QString standard = QStringLiteral("Barrio El Centro telefono: 2222-1111 fax: 2222-1112");
        for (int n = 1; n <= 27; ++n) {
            if (n == kUnregistered)
                continue;
            QString rtn = QStringLiteral("08011999123456");
            QString direccion = standard;
            if (n == 19)
                rtn = QStringLiteral("<none>");
            // Number 26 is kNames[25], ReporComision: its address adds the e-mail and its tax line
            // gets the "RTN: " prefix.
            if (n == 26) {
                direccion = standard + QStringLiteral(" email: lab@correo.hn");
                rtn = QStringLiteral("RTN: 08011999123456");
            }
            QTest::addRow("%d", n) << n << QString::fromLatin1(kNames[n - 1]) << direccion << rtn;
        }
    }
    void fillsTheHeaderOfItsLayout() {
        QFETCH(int, numero);
        QFETCH(QString, layout);
        QFETCH(QString, direccion);
        QFETCH(QString, rtn);
        addDatos({});
        writeLogo(db_->dataFolder());

        // The number must map to kNames[numero - 1] before its header can be checked.
        QCOMPARE(layoutdereporte(numero), layout);
        encabezadoreporte(numero);
        QCOMPARE(caption(numero, "laboratorio"), QStringLiteral("Laboratorio Clinico Central"));
        QCOMPARE(caption(numero, "direccion"), direccion);
        QCOMPARE(caption(numero, "rtn"), rtn);
        QVERIFY(hasLogo(numero));
        QVERIFY2(!amb1().rsmultiusos.isOpen(), "the scratch recordset is left closed");

        // The same call again gives the same header.
        encabezadoreporte(numero);
        QCOMPARE(caption(numero, "direccion"), direccion);
    }

    // The fax part of the commissions report follows the fax's length; the others always print it.
    // A null column reads as empty text.
    void faxAndNullColumns_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QVariant>("fax");
        QTest::addColumn<QVariant>("rtn");
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("rtnShown");
        const QString base = QStringLiteral("Barrio El Centro telefono: 2222-1111");
        // For 26, a five-character fax is left out and a six-character one is shown. A null fax is
        // left out too, and a null tax number leaves "RTN: " bare. Number 1 shows " fax: "
        // followed by whatever fax there is, which is empty for null.
        QTest::newRow("26, fax of 5")
            << 26 << QVariant(QStringLiteral("12345")) << QVariant(QStringLiteral("1"))
            << base + QStringLiteral(" email: lab@correo.hn") << "RTN: 1";
        QTest::newRow("26, fax of 6")
            << 26 << QVariant(QStringLiteral("123456")) << QVariant(QStringLiteral("1"))
            << base + QStringLiteral(" fax: 123456 email: lab@correo.hn") << "RTN: 1";
        QTest::newRow("26, null fax and tax number")
            << 26 << QVariant() << QVariant() << base + QStringLiteral(" email: lab@correo.hn") << "RTN: ";
        QTest::newRow("1, fax of 5") << 1 << QVariant(QStringLiteral("12345"))
                                     << QVariant(QStringLiteral("1")) << base + QStringLiteral(" fax: 12345")
                                     << "1";
        QTest::newRow("1, null fax and tax number")
            << 1 << QVariant() << QVariant() << base + QStringLiteral(" fax: ") << "";
    }
    void faxAndNullColumns() {
        QFETCH(int, numero);
        QFETCH(QVariant, fax);
        QFETCH(QVariant, rtn);
        QFETCH(QString, direccion);
        QFETCH(QString, rtnShown);
        Datos d;
        d.fax = fax;
        d.rtn = rtn;
        addDatos(d);
        encabezadoreporte(numero);
        QCOMPARE(caption(numero, "direccion"), direccion);
        QCOMPARE(caption(numero, "rtn"), rtnShown);
    }

    // Of two laboratory rows the first one is used.
    void firstRowOfTwo() {
        addDatos({});
        Datos other;
        other.nombre = QStringLiteral("Otro");
        addDatos(other);
        encabezadoreporte(2);
        QCOMPARE(caption(2, "laboratorio"), QStringLiteral("Laboratorio Clinico Central"));
    }

    // A header read while a window holds the scratch recordset open leaves that window its rows and
    // its place among them.
    void scratchRecordsetOfAWindowStaysOpen() {
        addDatos({});
        Datos other;
        other.nombre = QStringLiteral("Otro");
        addDatos(other);
        data::Recordset& multiusos = amb1().rsmultiusos;
        // Ordered by name, "Laboratorio Clinico Central" comes before "Otro", and moveLast leaves
        // "Otro" current. After the call it must still be current, with two rows.
        multiusos.open(QStringLiteral("SELECT nombre_lab FROM datos ORDER BY nombre_lab"));
        multiusos.moveLast();
        encabezadoreporte(2);
        QCOMPARE(caption(2, "laboratorio"), QStringLiteral("Laboratorio Clinico Central"));
        QVERIFY(multiusos.isOpen());
        QCOMPARE(multiusos.recordCount(), 2);
        QCOMPARE(multiusos.field(QStringLiteral("nombre_lab")).toString(), QStringLiteral("Otro"));
    }

    // Without a laboratory row the picture is still set and no text shows, not even an earlier
    // call's or the layout's placeholder.
    void noLaboratoryRow() {
        // No addDatos here, so datos is empty.
        writeLogo(db_->dataFolder());
        encabezadoreporte(3);
        QVERIFY(hasLogo(3));
        for (const char* label : {"laboratorio", "direccion", "rtn"})
            QCOMPARE(caption(3, label), QString());
    }

    // A logo that is missing or does not load leaves the picture empty; the texts are filled.
    void missingOrUnreadableLogo_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("this is no jpeg");
    }
    void missingOrUnreadableLogo() {
        QFETCH(QByteArray, bytes);
        addDatos({});
        writeLogo(db_->dataFolder());
        // The first call loads the logo, so the second call must clear it rather than keep it.
        encabezadoreporte(17);
        QVERIFY(hasLogo(17));
        const QString path = QDir(db_->dataFolder()).filePath(QStringLiteral("logo.jpg"));
        QVERIFY(QFile::remove(path));
        // Empty bytes write no file, which gives the missing case; any other bytes replace the
        // JPEG.
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        encabezadoreporte(17);
        QVERIFY2(!hasLogo(17), "the picture of an earlier call does not stay");
        QCOMPARE(caption(17, "laboratorio"), QStringLiteral("Laboratorio Clinico Central"));
        QCOMPARE(caption(17, "rtn"), QStringLiteral("08011999123456"));
    }

    // Any other number, and a layout not registered yet, touch no layout and open no recordset.
    void otherNumbersTouchNothing_data() {
        QTest::addColumn<int>("numero");
        // 0, -1 and 28 lie outside 1 to 27, and kUnregistered has no layout.
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("28") << 28;
        QTest::newRow("not registered") << kUnregistered;
    }
    void otherNumbersTouchNothing() {
        QFETCH(int, numero);
        addDatos({});
        // Counts openings of the scratch recordset; none may happen.
        QSignalSpy opened(&amb1().rsmultiusos, &data::Recordset::opened);
        encabezadoreporte(numero);
        QCOMPARE(opened.count(), 0);
        // cleanup unloaded layouts 1 and 27, so finding them still unloaded shows the call built
        // no instance.
        QVERIFY(!report::isLoaded<Stand<0>>());
        QVERIFY(!report::isLoaded<Stand<26>>());
    }

    // The header travels with the instance into its preview and onto its sheet, logo included (the
    // ticket's picture has no width and prints nothing).
    void headerReachesThePreviewAndThePdf_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("pageSize"); // as pdfinfo gives it
        QTest::addColumn<int>("pictures");
        QTest::newRow("half-letter invoice") << 1 << "612 x 396 pts" << 1;
        QTest::newRow("letter") << 2 << "612 x 792 pts (letter)" << 1;
        QTest::newRow("ticket") << 20 << "164 x 157 pts" << 0;
    }
    void headerReachesThePreviewAndThePdf() {
        QFETCH(int, numero);
        QFETCH(QString, pageSize);
        QFETCH(int, pictures);
        addDatos({});
        writeLogo(db_->dataFolder());
        encabezadoreporte(numero);
        // ReportPreviews records preview requests, and last() is the one this call made.
        tavtest::ReportPreviews previews;
        report::preview(*report::instance(layoutdereporte(numero)));
        const report::PreviewRequest shown = previews.last();
        QCOMPARE(shown.layout, layoutdereporte(numero));
        QCOMPARE(shown.document.pages.front().find(QStringLiteral("laboratorio")).front()->text,
                 QStringLiteral("Laboratorio Clinico Central"));

        const QString pdf = QDir(db_->dataFolder()).filePath(QStringLiteral("encabezado.pdf"));
        QVERIFY(report::writePdf(shown.document, pdf));
        // -raw keeps the text in content order, and simplified() joins the address if the PDF
        // breaks it across lines.
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        QVERIFY2(
            text.simplified().contains(QStringLiteral("Barrio El Centro telefono: 2222-1111 fax: 2222-1112")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Laboratorio Clinico Central")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("08011999123456")), qPrintable(text));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.simplified().contains(QStringLiteral("Page size: ") + pageSize), qPrintable(info));
        // pdfimages -list prints two heading lines before one line per image, hence the minus two.
        const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(images.size() - 2, pictures);
    }
};

TAV_TEST(EncabezadoReporteTest);
#include "tst_encabezadoreporte.moc"
