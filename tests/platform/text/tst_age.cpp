/*
 * Checks the age helpers against fixed birth and reference dates. It covers month and year counts
 * that ignore the day of the month, the Spanish age caption built from those counts, the
 * calendar-year test for a child and the bare year difference. Each data row feeds one comparison
 * per helper, so a single table pins months, years and text together.
 */
#include "platform/text/age.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::text;

class AgeTest : public QObject {
    Q_OBJECT
private slots:
    void countsCalendarMonths_data() {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("text");
        // Months count calendar months only: (2014 − 1980) × 12 + (8 − 3) = 413. The caption
        // splits 413 into 34 years and 5 months.
        QTest::newRow("mid month") << QDate(1980, 3, 15) << QDate(2014, 8, 10) << 413 << 34
                                   << "34 Años 5 meses";
        QTest::newRow("born 31 Jan, day ignored")
            << QDate(1955, 1, 31) << QDate(2015, 1, 1) << 720 << 60 << "60 Años 0 meses";
        // The day never holds a month back: 31 January to 1 February is already one month, and 31
        // January to 28 February is still one.
        QTest::newRow("born 31 Jan, 1 Feb")
            << QDate(2014, 1, 31) << QDate(2014, 2, 1) << 1 << 0 << "0 Años 1 meses";
        QTest::newRow("born 31 Jan, 28 Feb")
            << QDate(2014, 1, 31) << QDate(2014, 2, 28) << 1 << 0 << "0 Años 1 meses";
        QTest::newRow("leap day, next 28 Feb")
            << QDate(2016, 2, 29) << QDate(2017, 2, 28) << 12 << 1 << "1 Años 0 meses";
        QTest::newRow("leap day, 1 Mar")
            << QDate(2016, 2, 29) << QDate(2017, 3, 1) << 13 << 1 << "1 Años 1 meses";
        QTest::newRow("eleven months")
            << QDate(2013, 9, 1) << QDate(2014, 8, 31) << 11 << 0 << "0 Años 11 meses";
        QTest::newRow("29 months") << QDate(2012, 3, 20) << QDate(2014, 8, 1) << 29 << 2 << "2 Años 5 meses";
        QTest::newRow("born this month")
            << QDate(2014, 8, 30) << QDate(2014, 8, 1) << 0 << 0 << "0 Años 0 meses";
        // A birth month after today gives −1 months. Years floor to −1 and the caption's months
        // stay non-negative, so −1 = −1 × 12 + 11 reads as "-1 Años 11 meses".
        QTest::newRow("birth date next month")
            << QDate(2014, 9, 1) << QDate(2014, 8, 31) << -1 << -1 << "-1 Años 11 meses";
        // An invalid birth date gives zero months, zero years and an empty caption.
        QTest::newRow("no birth date") << QDate() << QDate(2014, 8, 10) << 0 << 0 << "";
    }
    void countsCalendarMonths() {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(int, months);
        QFETCH(int, years);
        QFETCH(QString, text);
        QCOMPARE(ageMonths(birth, today), months);
        QCOMPARE(ageYears(birth, today), years);
        QCOMPARE(ageText(birth, today), text);
    }

    void childByCalendarYear_data() {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("eadulto");
        QTest::addColumn<bool>("child");
        // Childhood goes by calendar years alone. 2014 − 2000 = 14 is a child even on the last day
        // of the year, and 2014 − 1999 = 15 is not a child even on the first day.
        QTest::newRow("14 calendar years, born Jan")
            << QDate(2000, 1, 1) << QDate(2014, 12, 31) << false << true;
        QTest::newRow("15 calendar years, born Dec")
            << QDate(1999, 12, 31) << QDate(2014, 1, 1) << false << false;
        QTest::newRow("born 14 years back, Dec") << QDate(2000, 12, 31) << QDate(2014, 1, 1) << false << true;
        // The eadulto flag overrides the dates: a four-year-old flagged with it is not a child.
        QTest::newRow("child evaluated as adult") << QDate(2010, 5, 5) << QDate(2014, 1, 1) << true << false;
        QTest::newRow("adult with flag") << QDate(1970, 5, 5) << QDate(2014, 1, 1) << true << false;
        QTest::newRow("no birth date") << QDate() << QDate(2014, 1, 1) << false << false;
    }
    void childByCalendarYear() {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(bool, eadulto);
        QFETCH(bool, child);
        QCOMPARE(isChild(birth, today, eadulto), child);
    }

    void yearDifferenceIgnoresDayAndMonth() {
        // Only the years are subtracted, so a mid-June 1980 birth gives 34 both before and after
        // the birthday in 2014. An invalid date gives 0.
        QCOMPARE(yearDifference(QDate(1980, 6, 15), QDate(2014, 3, 1)), 34);
        QCOMPARE(yearDifference(QDate(1980, 6, 15), QDate(2014, 8, 1)), 34);
        QCOMPARE(yearDifference(QDate(), QDate(2014, 8, 1)), 0);
    }
};

TAV_TEST(AgeTest);
#include "tst_age.moc"
