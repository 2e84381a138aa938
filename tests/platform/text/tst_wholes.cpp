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
const double kBelowTwo63 = std::nextafter(kTwo63, 0.0);

} // namespace

class WholesTest : public QObject {
    Q_OBJECT
private slots:
    // Each value to an int: whether it fits, what a checked read gives and what a clamped one gives.
    void toInt_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("clamped");
        QTest::newRow("zero") << 0.0 << true << 0;
        QTest::newRow("fraction dropped") << 12.9 << true << 12;
        QTest::newRow("negative towards zero") << -12.9 << true << -12;
        QTest::newRow("largest") << 2147483647.0 << true << kIntMax;
        QTest::newRow("largest with a fraction") << 2147483647.9 << true << kIntMax;
        QTest::newRow("one past the largest") << 2147483648.0 << false << kIntMax;
        QTest::newRow("smallest") << -2147483648.0 << true << kIntMin;
        QTest::newRow("smallest with a fraction") << -2147483648.9 << true << kIntMin;
        QTest::newRow("one below the smallest") << -2147483649.0 << false << kIntMin;
        QTest::newRow("huge") << 1e20 << false << kIntMax;
        QTest::newRow("huge negative") << -1e20 << false << kIntMin;
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << false << kIntMax;
        QTest::newRow("infinity") << kInf << false << kIntMax;
        QTest::newRow("negative infinity") << -kInf << false << kIntMin;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 0;
    }
    void toInt() {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(int, clamped);
        QCOMPARE(checkedInt(value).has_value(), fits);
        if (fits)
            QCOMPARE(*checkedInt(value), clamped);
        QCOMPARE(clampedInt(value), clamped);
    }

    void toInt64_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("clamped");
        QTest::newRow("zero") << 0.0 << true << qint64(0);
        QTest::newRow("cents of an amount") << 1234567.0 << true << qint64(1234567);
        QTest::newRow("negative towards zero") << -12.9 << true << qint64(-12);
        QTest::newRow("beyond an int") << 1e15 << true << qint64(1'000'000'000'000'000);
        QTest::newRow("largest below 2^63") << kBelowTwo63 << true << qint64(9223372036854774784LL);
        QTest::newRow("2^63") << kTwo63 << false << kInt64Max;
        QTest::newRow("smallest") << -kTwo63 << true << kInt64Min;
        QTest::newRow("below the smallest") << std::nextafter(-kTwo63, -kInf) << false << kInt64Min;
        QTest::newRow("huge") << 1e20 << false << kInt64Max;
        QTest::newRow("huge negative") << -1e20 << false << kInt64Min;
        QTest::newRow("infinity") << kInf << false << kInt64Max;
        QTest::newRow("negative infinity") << -kInf << false << kInt64Min;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    }
    void toInt64() {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(qint64, clamped);
        QCOMPARE(checkedInt64(value).has_value(), fits);
        if (fits)
            QCOMPARE(*checkedInt64(value), clamped);
        QCOMPARE(clampedInt64(value), clamped);
    }
};

TAV_TEST(WholesTest);
#include "tst_wholes.moc"
