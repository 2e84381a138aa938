/*
 * Checks the date helpers of the text layer. It covers the day/month/year form shown to users and
 * the ISO form stored, read back both ways, and the strict reader for typed day/month/year text.
 * It also covers the classification of what a masked date box shows and the rewriting of a
 * hand-written date into that box's form. Each test pairs a data table of edge cases with a slot
 * that runs them through one helper.
 */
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
        // Both the shown and the stored forms pad day and month to two digits; an invalid date
        // gives an empty string for both.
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
        // Only valid dates are read back, since their texts are the only ones that name a date.
        if (date.isValid()) {
            QCOMPARE(dateFromText(shown), date);
            QCOMPARE(dateFromIso(stored), date);
        }
    }

    void readsDayMonthYear_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05/03/2014" << QDate(2014, 3, 5);
        // Day and month may have one or two digits, but the year needs exactly four and the
        // separators must be slashes.
        QTest::newRow("short day and month") << "5/3/2014" << QDate(2014, 3, 5);
        QTest::newRow("mixed") << "15/3/2014" << QDate(2014, 3, 15);
        // Blanks around the text are dropped, but anything else next to the date, even a time,
        // leaves the whole text unread.
        QTest::newRow("blanks around") << " 05/03/2014 " << QDate(2014, 3, 5);
        QTest::newRow("leap day") << "29/02/2016" << QDate(2016, 2, 29);
        // A well-formed text that names a day the calendar lacks reads as no date, never as a
        // nearby day.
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

    // What a date box shows, read as a date, no date, a date typed in part or a day that does not
    // exist, whatever the mask shows where no digit was typed.
    void readsADateBoxText_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("date");
        // Each row stores the kind as an int, and the slot compares it as an int. The date
        // defaults to an invalid QDate for every kind but Date.
        const auto fila = [](const char* nombre, const char* shown, TypedDate kind, QDate date = {}) {
            QTest::newRow(nombre) << QString::fromLatin1(shown) << int(kind) << date;
        };
        fila("whole", "20/05/1985", TypedDate::Date, QDate(1985, 5, 20));
        fila("leap day", "29/02/2024", TypedDate::Date, QDate(2024, 2, 29));
        // A box with no digits at all is Blank, whether its mask shows spaces or underscores.
        fila("blank", "  /  /    ", TypedDate::Blank);
        fila("blank, another blank character", "__/__/____", TypedDate::Blank);
        fila("day only", "20/  /    ", TypedDate::Incomplete);
        // A box with some but not all digits typed is Incomplete, whatever the mask shows in the
        // gaps. A text stripped down to its slashes counts the same.
        fila("year half typed", "20/05/19  ", TypedDate::Incomplete);
        fila("one digit of the day", "2 /05/1985", TypedDate::Incomplete);
        fila("day missing, another blank character", "__/05/1985", TypedDate::Incomplete);
        fila("blanks stripped", "//", TypedDate::Incomplete);
        // When every digit is typed but no such date exists, the kind is Impossible and it carries
        // no date. All zeros lands here too, not in Blank.
        fila("no such day", "31/02/2000", TypedDate::Impossible);
        fila("29 February of a common year", "29/02/2023", TypedDate::Impossible);
        fila("month 13", "01/13/2000", TypedDate::Impossible);
        fila("zeros", "00/00/0000", TypedDate::Impossible);
    }
    void readsADateBoxText() {
        QFETCH(QString, shown);
        QFETCH(int, kind);
        QFETCH(QDate, date);
        const TypedDateReading leida = readTypedDate(shown);
        QCOMPARE(int(leida.kind), kind);
        QCOMPARE(leida.date, date);
    }

    // A date written as people write it becomes the text a date box shows; anything else nothing.
    void writtenDateAsABoxText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        // Slashes, dashes or dots may separate the parts, and eight digits alone are read as day,
        // month and year. The box form always has a two-digit day and month and a four-digit year,
        // joined by slashes.
        QTest::newRow("slashes") << "20/05/1985"
                                 << "20/05/1985";
        QTest::newRow("one-digit day and month") << "3/5/1987"
                                                 << "03/05/1987";
        QTest::newRow("dashes") << "03-05-1987"
                                << "03/05/1987";
        QTest::newRow("dots") << "3.5.1987"
                              << "03/05/1987";
        QTest::newRow("digits alone") << "20051985"
                                      << "20/05/1985";
        QTest::newRow("blanks around") << " 3/5/1987\n"
                                       << "03/05/1987";
        // The calendar is not checked here: 31 February is kept as written, and readsADateBoxText
        // reads that box text as Impossible.
        QTest::newRow("no such day kept as written") << "31/02/2000"
                                                     << "31/02/2000";
        // Any text that is not exactly one such date gives nothing. That includes a two-digit
        // year, ISO order, seven or nine digits, a blank inside and text after the date.
        QTest::newRow("two-digit year") << "3/5/87" << QString();
        QTest::newRow("iso") << "1987-05-03" << QString();
        QTest::newRow("seven digits") << "2005198" << QString();
        QTest::newRow("nine digits") << "200519855" << QString();
        QTest::newRow("three-digit day") << "003/05/1987" << QString();
        QTest::newRow("blank inside") << "3/ 5/1987" << QString();
        QTest::newRow("text after") << "3/5/1987 10:00" << QString();
        QTest::newRow("a name") << "Col. Kennedy" << QString();
        QTest::newRow("a box half typed") << "20/05/19  " << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void writtenDateAsABoxText() {
        QFETCH(QString, text);
        QFETCH(QString, box);
        // A null expected text in a row stands for nullopt.
        QCOMPARE(boxTextOfWrittenDate(text), box.isNull() ? std::nullopt : std::optional<QString>(box));
    }

    void readsIso_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // The stored form is read strictly: a four-digit year, a two-digit month and a two-digit
        // day joined by hyphens, nothing after them, and a real calendar day.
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
