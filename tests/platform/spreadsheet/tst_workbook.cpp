#include "platform/spreadsheet/workbook.h"

#include "support/testmain.h"
#include "support/xlsxsheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tav::spreadsheet::Workbook;

class TstWorkbook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cellsKeepTheirKind();
    void saveReplacesAWholeFileOnly();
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

TAV_TEST(TstWorkbook);
#include "tst_workbook.moc"
