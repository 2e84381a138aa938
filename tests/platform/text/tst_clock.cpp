/*
 * Checks that today() and now() follow whichever clock a ClockScope has installed. A FixedClock
 * stands still until it is advanced or set. Scopes nest, and each one restores the clock that was
 * current before it. Once all scopes have closed, the calls read system time again.
 */
#include "platform/text/clock.h"
#include "support/fixedclock.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::text;

class ClockTest : public QObject {
    Q_OBJECT
private slots:
    void fixedClockMovesOnlyWhenTold() {
        tavtest::FixedClock fixed(QDateTime(QDate(2014, 12, 31), QTime(23, 59, 59, 500)));
        tavtest::ClockScope scope(fixed);
        QCOMPARE(today(), QDate(2014, 12, 31));
        QCOMPARE(now(), QDateTime(QDate(2014, 12, 31), QTime(23, 59, 59, 500)));
        // Half a second before midnight plus 499 ms is 23:59:59.999, which is still the last day;
        // the next millisecond rolls both the date and the year.
        fixed.advance(499);
        QCOMPARE(today(), QDate(2014, 12, 31));
        fixed.advance(1);
        QCOMPARE(now(), QDateTime(QDate(2015, 1, 1), QTime(0, 0)));
        // setDate lands at midnight of the new day and drops the time of day.
        fixed.setDate(QDate(2016, 2, 29));
        QCOMPARE(now(), QDateTime(QDate(2016, 2, 29), QTime(0, 0)));
        fixed.set(QDateTime(QDate(2020, 5, 1), QTime(8, 30)));
        QCOMPARE(today(), QDate(2020, 5, 1));
    }

    void scopesRestoreTheClockBefore() {
        tavtest::FixedClock outer(QDateTime(QDate(2014, 1, 1), QTime(9, 0)));
        tavtest::FixedClock inner(QDateTime(QDate(2015, 1, 1), QTime(9, 0)));
        {
            tavtest::ClockScope a(outer);
            {
                tavtest::ClockScope b(inner);
                QCOMPARE(today(), QDate(2015, 1, 1));
            }
            QCOMPARE(today(), QDate(2014, 1, 1));
        }
        // After both scopes close, the current clock is not the outer fixed clock, and now() falls
        // between two system readings.
        QCOMPARE(&currentClock() == &outer, false);
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime system = now();
        QVERIFY2(system >= before && system <= QDateTime::currentDateTime(), qPrintable(system.toString()));
    }
};

TAV_TEST(ClockTest);
#include "tst_clock.moc"
