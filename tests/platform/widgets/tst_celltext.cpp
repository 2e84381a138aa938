/*
 * Checks cellText, which turns one value into the text a grid cell shows, against a table of
 * values and expected texts. Nulls give an empty text, while dates, including ISO date text, show
 * as dd/MM/yyyy and a bool shows as "True". Integers stay exact, and doubles come out in plain
 * notation with no exponent, no trailing zeros and no binary rounding noise, with -0.0 shown as
 * "0".
 */
#include "platform/widgets/celltext.h"
#include "support/testmain.h"

#include <QDate>
#include <QTest>

using tav::widgets::cellText;

class CellTextTest : public QObject {
    Q_OBJECT
private slots:
    void valuesShowAsTheSystemShowsThem_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("date") << QVariant(QDate(2026, 1, 31)) << QStringLiteral("31/01/2026");
        QTest::newRow("stored date") << QVariant(QStringLiteral("2026-12-01"))
                                     << QStringLiteral("01/12/2026");
        QTest::newRow("flag") << QVariant(true) << QStringLiteral("True");
        // 2^53 + 1, which a double cannot hold, so the integer must not pass through floating
        // point.
        QTest::newRow("code") << QVariant(qlonglong(9007199254740993)) << QStringLiteral("9007199254740993");
        QTest::newRow("whole amount") << QVariant(12.0) << QStringLiteral("12");
        QTest::newRow("amount") << QVariant(1234.5) << QStringLiteral("1234.5");
        QTest::newRow("negative amount") << QVariant(-0.75) << QStringLiteral("-0.75");
        // A computed cost keeps no binary noise: 0.1 + 0.2 shows as 0.3.
        QTest::newRow("computed sum") << QVariant(0.1 + 0.2) << QStringLiteral("0.3");
        // In double arithmetic 3 * 1.1 is 3.3000000000000003; the cell shows 3.3.
        QTest::newRow("computed product") << QVariant(3 * 1.1) << QStringLiteral("3.3");
        QTest::newRow("large") << QVariant(1e20) << QStringLiteral("100000000000000000000");
        QTest::newRow("small") << QVariant(0.0000001) << QStringLiteral("0.0000001");
        QTest::newRow("negative zero") << QVariant(-0.0) << QStringLiteral("0");
        QTest::newRow("text") << QVariant(QStringLiteral("Hemograma")) << QStringLiteral("Hemograma");
    }
    void valuesShowAsTheSystemShowsThem() {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(cellText(value), shown);
    }
};

TAV_TEST(CellTextTest);
#include "tst_celltext.moc"
