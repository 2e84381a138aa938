#include "platform/spreadsheet/workbook.h"

#include "support/otroproceso.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/xlsxsheet.h"

#include "platform/text/money.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

using tav::spreadsheet::Workbook;

namespace {

// The largest amount the check covers, in cents: 2,000,000.00.
constexpr qint64 kMaxCents = 200000000;

// The cells B1..B<n> of a sheet written with `amounts`, read back as numbers; the failures described.
QString readBack(const QString& path, const QList<double>& amounts) {
    const auto cells = tavtest::readSheet(path);
    for (int i = 0; i < amounts.size(); ++i) {
        const QString ref = QStringLiteral("B%1").arg(i + 1);
        const tavtest::XlsxCell c = cells.value(ref);
        bool ok = false;
        const double back = c.value.toDouble(&ok);
        if (!c.isNumber() || !ok || back != amounts[i])
            return QStringLiteral("%1 holds \"%2\" for %3").arg(ref, c.value).arg(amounts[i], 0, 'f', 2);
    }
    return {};
}

} // namespace

class TstWorkbook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cellsKeepTheirKind();
    void saveReplacesAWholeFileOnly();
    void numbersReadBackAsTheirValue_data();
    void numbersReadBackAsTheirValue();
    void everyCentAmountReadsBackAsItself();
    void aDecimalCommaInTheUsersLocaleChangesNoNumber();
    void aCellTheFileCannotHoldFailsTheSave_data();
    void aCellTheFileCannotHoldFailsTheSave();
    void aSheetOverADatabaseFileIsRefused();
};

void TstWorkbook::initTestCase() {
    if (!tavtest::canReadXlsx())
        QSKIP("unzip is needed to read the written workbooks back");
}

void TstWorkbook::cellsKeepTheirKind() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
    Workbook book;
    book.writeText(0, 0, QStringLiteral("Examen de sangre ñandú"));
    book.writeNumber(0, 1, 12);
    book.writeNumber(0, 2, 0.5, QStringLiteral("0.00"));
    book.writeText(1, 0, QStringLiteral("123")); // digits written as text stay a text
    book.writeNumber(2, 3, -1250.75, QStringLiteral("0.00"));
    book.setColumnWidth(0, 40);
    QString error;
    QVERIFY2(book.save(path, &error), qPrintable(error));

    const auto cells = tavtest::readSheet(path);
    QCOMPARE(cells.size(), 5);
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("Examen de sangre ñandú"));
    QVERIFY(!cells.value(QStringLiteral("A1")).isNumber());
    QVERIFY(cells.value(QStringLiteral("B1")).isNumber());
    QCOMPARE(cells.value(QStringLiteral("B1")).value.toDouble(), 12.0);
    QVERIFY(cells.value(QStringLiteral("C1")).isNumber());
    QCOMPARE(cells.value(QStringLiteral("C1")).value.toDouble(), 0.5);
    QVERIFY(!cells.value(QStringLiteral("C1")).style.isEmpty()); // shown with two decimals
    QVERIFY(!cells.value(QStringLiteral("A2")).isNumber());
    QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("123"));
    QCOMPARE(cells.value(QStringLiteral("D3")).value.toDouble(), -1250.75);
    QVERIFY(tavtest::xlsxMember(path, QStringLiteral("xl/styles.xml")).contains("0.00"));
}

// A number lands in the file as a text that reads back as the very value written, whatever digits a
// double's binary value drags along (65.85 may be written 65.84999999999999: the same double). Only a
// double finer than 16 significant digits, which no amount of money is, reads back as its rounding.
void TstWorkbook::numbersReadBackAsTheirValue_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("leido");
    QTest::newRow("65.85") << 65.85 << 65.85;
    QTest::newRow("3243.8") << 3243.8 << 3243.8;
    QTest::newRow("whole") << 200.0 << 200.0;
    QTest::newRow("negative") << -1250.75 << -1250.75;
    QTest::newRow("a computed 0.1 + 0.2") << 0.1 + 0.2 << 0.3;
    QTest::newRow("large") << 1e20 << 1e20;
    QTest::newRow("small") << 0.001 << 0.001;
    QTest::newRow("the largest amount typed") << 99999999.99 << 99999999.99;
}
void TstWorkbook::numbersReadBackAsTheirValue() {
    QFETCH(double, valor);
    QFETCH(double, leido);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
    Workbook book;
    book.writeText(0, 0, QStringLiteral("Examen"));
    book.writeNumber(0, 1, valor, QStringLiteral("0.00"));
    book.writeNumber(1, 27, valor);
    book.writeNumber(2, 0, 7);
    book.writeText(2, 0, QStringLiteral("texto encima")); // a cell written twice keeps its last value
    QString error;
    QVERIFY2(book.save(path, &error), qPrintable(error));
    const auto cells = tavtest::readSheet(path);
    QCOMPARE(cells.size(), 4);
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("Examen"));
    for (const QString& ref : {QStringLiteral("B1"), QStringLiteral("AB2")}) {
        const tavtest::XlsxCell c = cells.value(ref);
        QVERIFY2(c.isNumber(), qPrintable(ref));
        QVERIFY2(c.value.toDouble() == leido, qPrintable(ref + QStringLiteral(" holds ") + c.value));
    }
    QVERIFY(!cells.value(QStringLiteral("B1")).style.isEmpty());
    QVERIFY(!cells.value(QStringLiteral("A3")).isNumber());
    QCOMPARE(cells.value(QStringLiteral("A3")).value, QStringLiteral("texto encima"));
    // The whole file reads as a zip, every member whole.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    QVERIFY(unzip.waitForFinished(30000));
    QCOMPARE(unzip.exitCode(), 0);
}

// Amounts of money from 0.00 to 2,000,000.00, as a sheet holds them (their cents as a double), read
// back from the file as those very doubles: a spreadsheet shows what the grid showed. The sheet holds
// every cent up to 1,000.00, then a stride of 29.97 over the rest of the range, which comes to every
// ending from .00 to .99 in each stretch of 2,997.00, and the range's last two cents.
void TstWorkbook::everyCentAmountReadsBackAsItself() {
    std::vector<qint64> cents;
    for (qint64 c = 0; c <= 100000; ++c)
        cents.push_back(c);
    for (qint64 c = 100000 + 7; c < kMaxCents - 1; c += 2997)
        cents.push_back(c);
    cents.insert(cents.end(), {kMaxCents - 1, kMaxCents});

    constexpr int columns = 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("montos.xlsx"));
    Workbook book;
    for (size_t i = 0; i < cents.size(); ++i)
        book.writeNumber(int(i / columns), int(i % columns), tav::text::Money::fromCents(cents[i]).toDouble(),
                         QStringLiteral("0.00"));
    QString error;
    QVERIFY2(book.save(path, &error), qPrintable(error));

    const auto cells = tavtest::readSheet(path);
    QCOMPARE(cells.size(), qsizetype(cents.size()));
    for (size_t i = 0; i < cents.size(); ++i) {
        const double value = tav::text::Money::fromCents(cents[i]).toDouble();
        const QString ref = QChar(u'A' + int(i % columns)) + QString::number(i / columns + 1);
        const tavtest::XlsxCell c = cells.value(ref);
        bool ok = false;
        const double back = c.value.toDouble(&ok);
        if (!c.isNumber() || !ok || back != value)
            QFAIL(
                qPrintable(QStringLiteral("%1 holds \"%2\" for %3").arg(ref, c.value).arg(value, 0, 'f', 2)));
    }
}

// A user whose locale writes decimals with a comma gets the same numbers: the library's printf texts
// are written in the "C" locale.
void TstWorkbook::aDecimalCommaInTheUsersLocaleChangesNoNumber() {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A Spanish locale, installed or compiled here from the system's locale sources.
    QTemporaryDir locales;
    const QByteArray spanish = "es_ES.UTF-8";
    if (!std::setlocale(LC_NUMERIC, spanish.constData())) {
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("es_ES"), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), locales.filePath(QString::fromLatin1(spanish))});
        // It exits with 1 when it only warned.
        if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit ||
            localedef.exitCode() > 1)
            QSKIP("no Spanish locale is installed, and localedef cannot make one");
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        const bool made = std::setlocale(LC_NUMERIC, spanish.constData()) != nullptr;
        qunsetenv("LOCPATH");
        if (!made)
            QSKIP("the Spanish locale made by localedef does not load");
    }
    const char* comma = spanish.constData();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 65.85);
    const bool writesComma = QByteArray(text) == "65,85";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
    Workbook book;
    const QList<double> amounts{65.85, 3243.8, 0.5};
    for (int i = 0; i < amounts.size(); ++i)
        book.writeNumber(i, 1, amounts[i], QStringLiteral("0.00"));
    book.setColumnWidth(1, 12.5);
    QString error;
    const bool saved = book.save(path, &error);
    // The locale stays the user's for everything else.
    const QByteArray after = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, before.c_str());
    QVERIFY2(writesComma, comma);
    QCOMPARE(after, QByteArray(comma));
    QVERIFY2(saved, qPrintable(error));
    const QString changed = readBack(path, amounts);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    // The column's width too, which the library also writes with printf.
    const QString sheet =
        QString::fromUtf8(tavtest::xlsxMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY2(
        QRegularExpression(QStringLiteral("<col [^>]*width=\"[0-9]+\\.[0-9]+\"")).match(sheet).hasMatch(),
        qPrintable(sheet));
}

void TstWorkbook::saveReplacesAWholeFileOnly() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    Workbook book;
    book.writeNumber(0, 0, 7);
    QString error;
    QVERIFY2(book.save(path, &error), qPrintable(error));
    QCOMPARE(tavtest::readSheet(path).value(QStringLiteral("A1")).value.toDouble(), 7.0);

    // A folder that does not exist: a description, and nothing written anywhere.
    QVERIFY(!book.save(dir.filePath(QStringLiteral("no/libro.xlsx")), &error));
    QVERIFY(!error.isEmpty());

    // A name taken by a folder: the save fails and leaves no partial file beside it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ocupado.xlsx/dentro")));
    error.clear();
    QVERIFY(!book.save(dir.filePath(QStringLiteral("ocupado.xlsx")), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{QStringLiteral("libro.xlsx"), QStringLiteral("ocupado.xlsx")}));
}

void TstWorkbook::aCellTheFileCannotHoldFailsTheSave_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative row") << -1 << 0 << QStringLiteral("x");
    QTest::newRow("column past the last") << 0 << 20000 << QStringLiteral("x");
    QTest::newRow("text longer than a cell holds") << 0 << 0 << QString(40000, u'a');
}

void TstWorkbook::aCellTheFileCannotHoldFailsTheSave() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // A cell the sheet cannot take is never dropped in silence: the save fails and says why.
    Workbook book;
    book.writeNumber(0, 1, 7);
    book.writeText(row, col, text);
    QString error;
    QVERIFY(!book.save(path, &error));
    QVERIFY(!error.isEmpty());
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("libro.xlsx")});
}

// The sheet is renamed over its file at the end: over the database's, it would replace it under the
// other desks. Nothing is written.
void TstWorkbook::aSheetOverADatabaseFileIsRefused() {
    tavtest::TestDb db;
    const int candados = tavtest::candadosPropios();
    tav::spreadsheet::Workbook libro;
    libro.writeText(0, 0, QStringLiteral("Hemograma"));
    QString error;
    QVERIFY(!libro.save(db.databasePath(), &error));
    QCOMPARE(error, QStringLiteral("No se puede escribir en un archivo de la base de datos: ") +
                        QDir::toNativeSeparators(db.databasePath()));
    QCOMPARE(QDir(db.dataFolder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".xlsx")),
             QStringList());
    QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
}

TAV_TEST(TstWorkbook);
#include "tst_workbook.moc"
