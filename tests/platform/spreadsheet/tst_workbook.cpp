#include "platform/spreadsheet/workbook.h"

#include "support/testmain.h"
#include "support/xlsxsheet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tav::spreadsheet::Workbook;

class TstWorkbook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cellsKeepTheirKind();
    void saveReplacesAWholeFileOnly();
    void numbersAreWrittenInTheirShortestText_data();
    void numbersAreWrittenInTheirShortestText();
    void aCellTheFileCannotHoldFailsTheSave_data();
    void aCellTheFileCannotHoldFailsTheSave();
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

// A number lands in the file as the shortest text that reads back as it, never with the digits a
// double's binary value drags along.
void TstWorkbook::numbersAreWrittenInTheirShortestText_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("65.85") << 65.85 << "65.85";
    QTest::newRow("3243.8") << 3243.8 << "3243.8";
    QTest::newRow("whole") << 200.0 << "200";
    QTest::newRow("negative") << -1250.75 << "-1250.75";
    QTest::newRow("a computed 0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("large") << 1e20 << "1E+20";
    QTest::newRow("small") << 0.001 << "0.001";
}
void TstWorkbook::numbersAreWrittenInTheirShortestText() {
    QFETCH(double, valor);
    QFETCH(QString, texto);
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
    QVERIFY(cells.value(QStringLiteral("B1")).isNumber());
    QCOMPARE(cells.value(QStringLiteral("B1")).value, texto);
    QVERIFY(!cells.value(QStringLiteral("B1")).style.isEmpty());
    QVERIFY(cells.value(QStringLiteral("AB2")).isNumber());
    QCOMPARE(cells.value(QStringLiteral("AB2")).value, texto);
    QVERIFY(!cells.value(QStringLiteral("A3")).isNumber());
    QCOMPARE(cells.value(QStringLiteral("A3")).value, QStringLiteral("texto encima"));
    // The whole file still reads as a zip, every member whole.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    QVERIFY(unzip.waitForFinished(30000));
    QCOMPARE(unzip.exitCode(), 0);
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
    QCOMPARE(tavtest::readSheet(path).value(QStringLiteral("A1")).value, QStringLiteral("7"));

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

TAV_TEST(TstWorkbook);
#include "tst_workbook.moc"
