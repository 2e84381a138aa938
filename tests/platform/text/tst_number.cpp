/*
 * Checks three number readers. val reads the leading number of a text and gives 0 when there is
 * none. valInt reads a leading whole number into 64 bits. wholeNumber accepts a text only when all
 * of it, apart from blanks around it, is one unsigned decimal number. Each reader runs through its
 * own table of edge cases.
 */
#include "platform/text/number.h"
#include "support/testmain.h"

#include <QTest>

#include <limits>

using namespace tav::text;

class NumberTest : public QObject {
    Q_OBJECT
private slots:
    void readsLeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "42" << 42.0;
        QTest::newRow("decimal") << "12.34" << 12.34;
        // Leading blanks and tabs are skipped, and a number may start or end with its point.
        QTest::newRow("leading blanks") << "  \t 7.5" << 7.5;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("no leading digit") << ".5" << 0.5;
        QTest::newRow("trailing point") << "3." << 3.0;
        QTest::newRow("negative") << "-1.25" << -1.25;
        // A single sign is read only when a digit or a point follows it at once. A blank after the
        // sign, a second sign or nothing after it gives 0.
        QTest::newRow("plus sign") << "+8" << 8.0;
        QTest::newRow("negative fraction") << "-.5" << -0.5;
        // Reading stops at the first character that can't extend the number, so a second point, a
        // comma, a blank, a letter or a slash ends it. An exponent is never read.
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("comma stops") << "1,234.50" << 1.0;
        QTest::newRow("exponent not read") << "1e3" << 1.0;
        QTest::newRow("blank inside stops") << "1 2" << 1.0;
        QTest::newRow("blank after sign") << "- 5" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("only blanks") << "   " << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("double sign") << "--3" << 0.0;
        QTest::newRow("slash ends a date's day") << "05/03/2014" << 5.0;
        // Only ASCII digits count, so an Arabic-Indic digit reads as no number.
        QTest::newRow("non-ascii digit") << QString::fromUtf8("\u0663") << 0.0;
        QTest::newRow("long fraction") << "0.1234567890123456789" << 0.1234567890123456789;
        // A value beyond the double range gives the largest double, and one below its smallest
        // step gives 0.
        QTest::newRow("beyond double") << "1" + QString(400, u'0') << std::numeric_limits<double>::max();
        QTest::newRow("below double") << "0." + QString(400, u'0') + "1" << 0.0;
    }
    void readsLeadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(val(text), value);
    }

    void readsWholeCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("code") << "15" << qint64(15);
        QTest::newRow("caption with text") << " 1024 - Juan Perez" << qint64(1024);
        // The fraction is dropped toward zero, and the result is not limited to 16 bits.
        QTest::newRow("fraction dropped") << "12.9" << qint64(12);
        QTest::newRow("negative towards zero") << "-12.9" << qint64(-12);
        QTest::newRow("fraction only") << ".9" << qint64(0);
        QTest::newRow("beyond 16 bits") << "40000" << qint64(40000);
        // Digits are read exactly. 9007199254740993 is one past 2^53, so no double can hold it,
        // yet it comes back unchanged.
        QTest::newRow("beyond a double's integers") << "9007199254740993" << qint64(9007199254740993LL);
        QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        // Values beyond 64 bits saturate at the largest value, and negative ones at its negation,
        // not at the type's minimum. Leading zeros do not count toward the overflow.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond 64 bits negative")
            << "-99999999999999999999" << -std::numeric_limits<qint64>::max();
        QTest::newRow("leading zeros") << "000000000000000000000042" << qint64(42);
        QTest::newRow("none") << "abc" << qint64(0);
        QTest::newRow("exponent not read") << "2e5" << qint64(2);
    }
    void readsWholeCodes() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(valInt(text), value);
    }

    // A box read whole: one plainly written number, or nothing.
    void readsWholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // -1: refused
        QTest::newRow("whole") << "17" << 17.0;
        QTest::newRow("decimals") << "12.5" << 12.5;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "7." << 7.0;
        QTest::newRow("blanks around") << "  20 " << 20.0;
        // Text typed after what a box held makes two points, and the whole text is refused. A
        // slash, exponent, sign, blank inside, lone point, empty text, letters or non-ASCII digits
        // are refused the same way.
        QTest::newRow("typed after what it held") << ".00250.50" << -1.0;
        QTest::newRow("slash") << "12/5" << -1.0;
        QTest::newRow("two points") << "1.2.3" << -1.0;
        QTest::newRow("exponent") << "1e2" << -1.0;
        QTest::newRow("minus") << "-3" << -1.0;
        QTest::newRow("plus") << "+3" << -1.0;
        QTest::newRow("blank inside") << "1 000" << -1.0;
        QTest::newRow("point alone") << "." << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("other digits") << QStringLiteral("١٢") << -1.0;
    }
    void readsWholeNumbers() {
        QFETCH(QString, text);
        QFETCH(double, value);
        // A refused text becomes −1 through value_or. No accepted text can give −1, since signs
        // are refused.
        QCOMPARE(wholeNumber(text).value_or(-1.0), value);
    }
};

TAV_TEST(NumberTest);
#include "tst_number.moc"
