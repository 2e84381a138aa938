/*
 * Checks the money helpers. They cover text forms of an amount in several patterns, the Money type
 * that counts whole cents, readers for typed amounts, and arithmetic that saturates at a limit. A
 * double amount is rounded as its decimal text reads, half away from zero, and each text form is
 * compared for both the double and the Money overloads. Typed text is read in two ways: a lenient
 * leading-number read, and a whole-text read that refuses anything but one plain non-negative
 * amount within a ceiling.
 */
#include "platform/text/money.h"
#include "support/testmain.h"

#include <QTest>

#include <limits>

using namespace tav::text;

namespace {
// The limit Money saturates to. The range is symmetric, so the negative limit is −kMax, not the
// type's minimum.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
}

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void formatsAmounts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("hash");  // "#.00"
        QTest::addColumn<QString>("plain"); // "0.00"
        QTest::addColumn<QString>("money"); // "L." #,##0.00
        QTest::addColumn<QString>("parens");
        QTest::addColumn<QString>("whole"); // "L." #,##0
        QTest::newRow("zero") << 0.0 << ".00"
                              << "0.00"
                              << "L. 0.00"
                              << "L. 0.00"
                              << "L. 0";
        // Whole units round half away from zero, so 0.5 shows as L. 1 and −1.5 as −L. 2.
        QTest::newRow("half") << 0.5 << ".50"
                              << "0.50"
                              << "L. 0.50"
                              << "L. 0.50"
                              << "L. 1";
        // 12.345 as a double lies just below the half cent, as the row name says, yet it shows as
        // 12.35. Rounding follows the decimal value.
        QTest::newRow("binary below half") << 12.345 << "12.35"
                                           << "12.35"
                                           << "L. 12.35"
                                           << "L. 12.35"
                                           << "L. 12";
        QTest::newRow("another") << 1.005 << "1.01"
                                 << "1.01"
                                 << "L. 1.01"
                                 << "L. 1.01"
                                 << "L. 1";
        QTest::newRow("thousands") << 1234.5 << "1234.50"
                                   << "1234.50"
                                   << "L. 1,234.50"
                                   << "L. 1,234.50"
                                   << "L. 1,235";
        QTest::newRow("millions") << 1234567.891 << "1234567.89"
                                  << "1234567.89"
                                  << "L. 1,234,567.89"
                                  << "L. 1,234,567.89"
                                  << "L. 1,234,568";
        // Rounding can carry into a new digit: 999.999 becomes 1000.00 and gains a thousands
        // separator in the money forms.
        QTest::newRow("hundreds") << 999.999 << "1000.00"
                                  << "1000.00"
                                  << "L. 1,000.00"
                                  << "L. 1,000.00"
                                  << "L. 1,000";
        // A negative amount puts the minus before the currency sign, or the parens form wraps the
        // whole text in parentheses. The #.00 pattern drops the zero before the point, as in -.01.
        QTest::newRow("negative") << -1.5 << "-1.50"
                                  << "-1.50"
                                  << "-L. 1.50"
                                  << "(L. 1.50)"
                                  << "-L. 2";
        QTest::newRow("negative thousands") << -1234.5 << "-1234.50"
                                            << "-1234.50"
                                            << "-L. 1,234.50"
                                            << "(L. 1,234.50)"
                                            << "-L. 1,235";
        // An amount that rounds to zero cents shows no sign. −0.005 rounds away from zero to −0.01
        // at the cent, while whole units give L. 0 without a sign.
        QTest::newRow("negative below a cent") << -0.004 << ".00"
                                               << "0.00"
                                               << "L. 0.00"
                                               << "L. 0.00"
                                               << "L. 0";
        QTest::newRow("negative half cent") << -0.005 << "-.01"
                                            << "-0.01"
                                            << "-L. 0.01"
                                            << "(L. 0.01)"
                                            << "L. 0";
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << ".30"
                                       << "0.30"
                                       << "L. 0.30"
                                       << "L. 0.30"
                                       << "L. 0";
        // A computed amount rounds as it was meant, as the database's ROUND does: 3 × 1.005 is
        // 3.0149999999999997 as a double, and 201 × 0.015 (a card charge) the same.
        QTest::newRow("product below its half cent") << 3 * 1.005 << "3.02"
                                                     << "3.02"
                                                     << "L. 3.02"
                                                     << "L. 3.02"
                                                     << "L. 3";
        QTest::newRow("negative product") << -(201.0 * 0.015) << "-3.02"
                                          << "-3.02"
                                          << "-L. 3.02"
                                          << "(L. 3.02)"
                                          << "-L. 3";
        // A NaN amount shows as zero in every form.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << ".00"
                                      << "0.00"
                                      << "L. 0.00"
                                      << "L. 0.00"
                                      << "L. 0";
    }
    void formatsAmounts() {
        QFETCH(double, amount);
        QFETCH(QString, hash);
        QFETCH(QString, plain);
        QFETCH(QString, money);
        QFETCH(QString, parens);
        QFETCH(QString, whole);
        QCOMPARE(amountText(amount), hash);
        QCOMPARE(plainAmountText(amount), plain);
        QCOMPARE(moneyText(amount), money);
        QCOMPARE(moneyTextParens(amount), parens);
        QCOMPARE(wholeMoneyText(amount), whole);
        // The Money overloads agree, except for whole units, which round the exact amount once.
        const Money m = Money::fromDouble(amount);
        // toText gives the #.00 pattern of the rounded cents.
        QCOMPARE(m.toText(), hash);
        QCOMPARE(plainAmountText(m), plain);
        QCOMPARE(moneyText(m), money);
        QCOMPARE(moneyTextParens(m), parens);
    }

    void wholeUnitsRoundOnce() {
        // 2.495 is 2 in whole units, although it is 2.50 at the cent.
        QCOMPARE(wholeMoneyText(2.495), QStringLiteral("L. 2"));
        // From exact cents, a half unit rounds away from zero in both directions: 250 gives L. 3
        // and −250 gives −L. 3.
        QCOMPARE(wholeMoneyText(Money::fromCents(250)), QStringLiteral("L. 3"));
        QCOMPARE(wholeMoneyText(Money::fromCents(-250)), QStringLiteral("-L. 3"));
    }

    void readsTypedAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("plain") << "150" << qint64(15000);
        // fromText rounds the leading number to cents, half away from zero. So 12.345 gives 1235,
        // −12.345 gives −1235, and 9.995 carries to 1000 cents.
        QTest::newRow("half cent up") << "12.345" << qint64(1235);
        QTest::newRow("below half cent") << "12.3449999" << qint64(1234);
        QTest::newRow("negative half cent") << "-12.345" << qint64(-1235);
        QTest::newRow("carry") << "9.995" << qint64(1000);
        QTest::newRow("leading point") << ".5" << qint64(50);
        // Leading blanks are skipped, and reading stops at the first character that can't continue
        // a number. A comma or an e therefore leaves just the 1 of 1,500.00 or 1e3, which is 100
        // cents.
        QTest::newRow("blanks and text") << "  20.10 Lps" << qint64(2010);
        QTest::newRow("stored pattern") << ".50" << qint64(50);
        QTest::newRow("separator stops") << "1,500.00" << qint64(100);
        QTest::newRow("exponent not read") << "1e3" << qint64(100);
        // Text with no leading number reads as 0 cents.
        QTest::newRow("none") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        // A number too large for the cent count saturates at kMax, or at −kMax for a negative
        // number.
        QTest::newRow("beyond range") << "1" + QString(30, u'0') << kMax;
        QTest::newRow("beyond range negative") << "-1" + QString(30, u'0') << -kMax;
    }
    void readsTypedAmounts() {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        QCOMPARE(Money::fromText(text).cents(), cents);
    }

    // A box whose keys let the slash and a second point through refuses such a text whole.
    void readsWholeTypedAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents"); // -1: refused
        QTest::newRow("plain") << "150" << qint64(15000);
        QTest::newRow("rounded to the cent") << "12.345" << qint64(1235);
        QTest::newRow("leading point") << ".5" << qint64(50);
        // Blanks around the text and a point at either end are accepted, but a point alone is
        // refused.
        QTest::newRow("trailing point") << "7." << qint64(700);
        QTest::newRow("blanks around") << " 20.10 " << qint64(2010);
        QTest::newRow("zero") << "0" << qint64(0);
        // The ceiling is 99,999,999.99: 9999999999 cents passes, and 100000000, one cent above the
        // ceiling, is refused.
        QTest::newRow("ceiling") << "99999999.99" << qint64(9999999999);
        QTest::newRow("above the ceiling") << "100000000" << qint64(-1);
        QTest::newRow("slash") << "12/5" << qint64(-1);
        QTest::newRow("two points") << "1.2.3" << qint64(-1);
        QTest::newRow("point alone") << "." << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // Only plain non-negative amounts pass. A sign, a second point, a slash, trailing text or
        // non-ASCII digits make the whole text refused.
        QTest::newRow("negative") << "-3" << qint64(-1);
        QTest::newRow("text after") << "20 Lps" << qint64(-1);
        QTest::newRow("other digits") << QStringLiteral("١٢") << qint64(-1);
    }
    void readsWholeTypedAmounts() {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const std::optional<Money> amount = wholeTypedAmount(text);
        QCOMPARE(amount ? amount->cents() : -1, cents);
    }

    // An amount box reads like the whole-text rule, except that an empty box is nothing to pay: 0.
    void readsAmountBoxes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents"); // -1: refused
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blanks") << "   " << qint64(0);
        QTest::newRow("amount") << "250.50" << qint64(25050);
        QTest::newRow("rounded") << " 12.345 " << qint64(1235);
        // A box holding .00 with 250.50 typed after it has two points and is refused; it is not
        // read as its leading .00.
        QTest::newRow("typed after what it held") << ".00250.50" << qint64(-1);
        QTest::newRow("slash") << "12/5" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("above the ceiling") << "100000000" << qint64(-1);
    }
    void readsAmountBoxes() {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const std::optional<Money> amount = boxAmount(text);
        QCOMPARE(amount ? amount->cents() : -1, cents);
    }

    void roundTripsThroughDouble() {
        // Each cent count, up to fifteen digits, must survive unchanged a trip through a double
        // and a trip through the #.00 text.
        for (qint64 c : {qint64(0), qint64(1), qint64(-1), qint64(10), qint64(1235), qint64(-1235),
                         qint64(99999999999), qint64(123456789012345)}) {
            const Money m = Money::fromCents(c);
            QCOMPARE(Money::fromDouble(m.toDouble()), m);
            QCOMPARE(Money::fromText(m.toText()), m);
        }
    }

    void addsAndComparesInCents() {
        // Ten times 0.10 as doubles is not 1.0; in cents it is.
        double d = 0;
        Money m;
        // Each 0.1 becomes exactly 10 cents, so ten of them sum to exactly 100.
        for (int i = 0; i < 10; ++i) {
            d += 0.1;
            m += Money::fromDouble(0.1);
        }
        QVERIFY(d != 1.0);
        QCOMPARE(m, Money::fromDouble(1.0));
        QCOMPARE(m.cents(), 100);
        QVERIFY(Money::fromText(u"10.01") > Money::fromText(u"10"));
        QVERIFY(Money::fromText(u"-0.01") < Money());
        QCOMPARE(Money::fromCents(500) - Money::fromCents(750), Money::fromCents(-250));
        QCOMPARE(-Money::fromCents(250), Money::fromCents(-250));
        QVERIFY(Money().isZero());
        // Adding or subtracting past the limit stays at ±kMax. fromCents clamps the type's minimum
        // to −kMax, so negating any Money stays in range.
        QCOMPARE((Money::fromCents(kMax) + Money::fromCents(1)).cents(), kMax);
        QCOMPARE((Money::fromCents(-kMax) - Money::fromCents(5)).cents(), -kMax);
        QCOMPARE(Money::fromCents(std::numeric_limits<qint64>::min()).cents(), -kMax);
    }

    void multipliesByRate_data() {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("result");
        QTest::newRow("five percent") << qint64(1000) << 0.05 << qint64(50);
        QTest::newRow("half cent up") << qint64(1050) << 0.05 << qint64(53);
        // times rounds the product as a decimal. 2500 × 0.051 = 127.5 cents rounds up to 128 even
        // though the double rate lies below 0.051, and 1500 × 0.009 = 13.5 rounds up to 14.
        QTest::newRow("rate below its decimal") << qint64(2500) << 0.051 << qint64(128); // 1.275
        QTest::newRow("another below") << qint64(1500) << 0.009 << qint64(14);           // 0.135
        // A negative amount or a negative rate gives a negative result, and the half rounds away
        // from zero, to −128.
        QTest::newRow("negative amount") << qint64(-2500) << 0.051 << qint64(-128);
        QTest::newRow("negative rate") << qint64(2500) << -0.051 << qint64(-128);
        QTest::newRow("below half cent") << qint64(1) << 0.49 << qint64(0);
        QTest::newRow("quantity") << qint64(1999) << 3.0 << qint64(5997);
        QTest::newRow("zero rate") << qint64(1999) << 0.0 << qint64(0);
        // 10000 × 1/3 = 3333.33… cents gives 3333, and a product far below a cent gives 0.
        QTest::newRow("third") << qint64(10000) << 1.0 / 3.0 << qint64(3333);
        QTest::newRow("tiny rate") << qint64(10000) << 1e-30 << qint64(0);
        // An overflowing product saturates at kMax with the sign of the result, but zero times any
        // rate stays 0.
        QTest::newRow("saturates") << qint64(100) << 1e300 << kMax;
        QTest::newRow("saturates negative") << qint64(-100) << 1e300 << -kMax;
        QTest::newRow("zero times huge") << qint64(0) << 1e300 << qint64(0);
    }
    void multipliesByRate() {
        QFETCH(qint64, cents);
        QFETCH(double, rate);
        QFETCH(qint64, result);
        QCOMPARE(Money::fromCents(cents).times(rate).cents(), result);
    }
};

TAV_TEST(MoneyTest);
#include "tst_money.moc"
