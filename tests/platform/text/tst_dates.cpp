#include "platform/text/dates.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::text;

class DatesTest : public QObject {
    Q_OBJECT
private slots:
    void showsAndStores_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("padded") << QDate(2014, 3, 5) << "05/03/2014"
                                << "2014-03-05";
        QTest::newRow("leap day") << QDate(2016, 2, 29) << "29/02/2016"
                                  << "2016-02-29";
        QTest::newRow("year end") << QDate(1999, 12, 31) << "31/12/1999"
                                  << "1999-12-31";
        QTest::newRow("invalid") << QDate() << ""
                                 << "";
    }
    void showsAndStores() {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QCOMPARE(dateText(date), shown);
        QCOMPARE(isoDate(date), stored);
        if (date.isValid()) {
            QCOMPARE(dateFromText(shown), date);
            QCOMPARE(dateFromIso(stored), date);
        }
    }

    void readsDayMonthYear_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05/03/2014" << QDate(2014, 3, 5);
        QTest::newRow("short day and month") << "5/3/2014" << QDate(2014, 3, 5);
        QTest::newRow("mixed") << "15/3/2014" << QDate(2014, 3, 15);
        QTest::newRow("blanks around") << " 05/03/2014 " << QDate(2014, 3, 5);
        QTest::newRow("leap day") << "29/02/2016" << QDate(2016, 2, 29);
        QTest::newRow("no leap day") << "29/02/2015" << QDate();
        QTest::newRow("day 31 of a short month") << "31/04/2014" << QDate();
        QTest::newRow("month 13") << "01/13/2014" << QDate();
        QTest::newRow("day 0") << "00/03/2014" << QDate();
        QTest::newRow("two-digit year") << "05/03/14" << QDate();
        QTest::newRow("iso") << "2014-03-05" << QDate();
        QTest::newRow("dashes") << "05-03-2014" << QDate();
        QTest::newRow("three-digit day") << "005/03/2014" << QDate();
        QTest::newRow("trailing text") << "05/03/2014x" << QDate();
        QTest::newRow("time after") << "05/03/2014 10:00" << QDate();
        QTest::newRow("sign") << "+5/03/2014" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("missing part") << "05/03/" << QDate();
    }
    void readsDayMonthYear() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(dateFromText(text), date);
    }

    void readsIso_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << "2014-03-05" << QDate(2014, 3, 5);
        QTest::newRow("leap day") << "2016-02-29" << QDate(2016, 2, 29);
        QTest::newRow("no leap day") << "2015-02-29" << QDate();
        QTest::newRow("short month") << "2014-3-05" << QDate();
        QTest::newRow("with time") << "2014-03-05 10:00:00" << QDate();
        QTest::newRow("shown form") << "05/03/2014" << QDate();
        QTest::newRow("letters") << "2014-0a-05" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void readsIso() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(dateFromIso(text), date);
    }
};

TAV_TEST(DatesTest);
#include "tst_dates.moc"
