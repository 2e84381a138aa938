/*
 * Checks converting a double to an int and to a 64-bit integer in two ways. A checked conversion
 * gives nothing when the truncated value falls outside the target range. A clamped conversion
 * gives the nearest bound instead. Fractions are dropped toward zero before the range check, and
 * NaN clamps to 0.
 */
#include "platform/text/wholes.h"
#include "support/testmain.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tav::text;

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 2^63, and the largest double below it.
const double kTwo63 = std::ldexp(1.0, 63);
// Stepping toward zero from 2^63 gives 2^63 − 1024, which is 9223372036854774784, the largest
// double that still fits a 64-bit integer.
const double kBelowTwo63 = std::nextafter(kTwo63, 0.0);

} // namespace

class WholesTest : public QObject {
    Q_OBJECT
private slots:
    // Each value to an int and to a 64-bit integer: whether it fits (a checked read gives the clamped
    // value then, nothing otherwise) and what a clamped read gives.
    void toInteger_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fitsInt");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<bool>("fitsInt64");
        QTest::addColumn<qint64>("asInt64");
        QTest::newRow("zero") << 0.0 << true << 0 << true << qint64(0);
        QTest::newRow("fraction dropped") << 12.9 << true << 12 << true << qint64(12);
        QTest::newRow("negative towards zero") << -12.9 << true << -12 << true << qint64(-12);
        QTest::newRow("largest int") << 2147483647.0 << true << kIntMax << true << qint64(kIntMax);
        // A fraction past the bound still fits because it is dropped first: 2147483647.9 truncates
        // to the largest int.
        QTest::newRow("largest int with a fraction")
            << 2147483647.9 << true << kIntMax << true << qint64(kIntMax);
        // One past the largest int fails the check and clamps to the bound, yet fits 64 bits
        // exactly.
        QTest::newRow("one past the largest int")
            << 2147483648.0 << false << kIntMax << true << qint64(2147483648LL);
        QTest::newRow("smallest int") << -2147483648.0 << true << kIntMin << true << qint64(kIntMin);
        QTest::newRow("smallest int with a fraction")
            << -2147483648.9 << true << kIntMin << true << qint64(kIntMin);
        QTest::newRow("one below the smallest int")
            << -2147483649.0 << false << kIntMin << true << qint64(-2147483649LL);
        QTest::newRow("cents of a large amount")
            << 1e15 << false << kIntMax << true << qint64(1'000'000'000'000'000);
        QTest::newRow("largest below 2^63")
            << kBelowTwo63 << false << kIntMax << true << qint64(9223372036854774784LL);
        // 2^63 itself is one past the largest 64-bit integer and does not fit, while −2^63 is
        // exactly the smallest and does.
        QTest::newRow("2^63") << kTwo63 << false << kIntMax << false << kInt64Max;
        QTest::newRow("-2^63") << -kTwo63 << false << kIntMin << true << kInt64Min;
        QTest::newRow("below -2^63") << std::nextafter(-kTwo63, -kInf) << false << kIntMin << false
                                     << kInt64Min;
        QTest::newRow("huge") << 1e20 << false << kIntMax << false << kInt64Max;
        QTest::newRow("huge negative") << -1e20 << false << kIntMin << false << kInt64Min;
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << false << kIntMax << false << kInt64Max;
        // Infinities clamp to the matching bound, and NaN fits neither type and clamps to 0.
        QTest::newRow("infinity") << kInf << false << kIntMax << false << kInt64Max;
        QTest::newRow("negative infinity") << -kInf << false << kIntMin << false << kInt64Min;
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << false << 0 << false << qint64(0);
    }
    void toInteger() {
        QFETCH(double, value);
        QFETCH(bool, fitsInt);
        QFETCH(int, asInt);
        QFETCH(bool, fitsInt64);
        QFETCH(qint64, asInt64);
        // When the value fits, a checked read must give the same value as the clamped read, so one
        // expected column serves both.
        QCOMPARE(checkedInt(value), fitsInt ? std::optional<int>(asInt) : std::nullopt);
        QCOMPARE(clampedInt(value), asInt);
        QCOMPARE(checkedInt64(value), fitsInt64 ? std::optional<qint64>(asInt64) : std::nullopt);
        QCOMPARE(clampedInt64(value), asInt64);
    }
};

TAV_TEST(WholesTest);
#include "tst_wholes.moc"
