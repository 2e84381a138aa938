/*
 * Checks formatValue against the format patterns the report layouts use. A table of rows pairs a
 * value with a pattern and the exact text expected, covering money with sign sections, half
 * rounding, plain numbers, Spanish dates and times, unparseable values and missing formats. A
 * second table runs awkward amounts through the three money patterns and 0.00, and each result
 * must equal the matching conversion from platform/text/money.h.
 */
#include "platform/report/format.h"
#include "platform/text/money.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::report;

namespace {
// Quoted text prints as written, the comma groups thousands and .00 fixes two decimals.
const QString kMoney = QStringLiteral("\"L.\" #,##0.00");
// The section after the semicolon is used for negatives, giving (L. 1,234.50) where kMoney gives
// -L. 1,234.50.
const QString kMoneyParens = QStringLiteral("\"L.\" #,##0.00;(\"L.\" #,##0.00)");
// The same as kMoney with no decimals, so amounts round to whole lempiras.
const QString kWhole = QStringLiteral("\"L.\" #,##0");
} // namespace

class FormatTest : public QObject {
    Q_OBJECT
private slots:
    void formats_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");

        // Money as the layouts print it.
        QTest::newRow("card charge computed by the query")
            << QVariant(201.0 * 0.015) << kMoney << "L. 3.02"; // the query's ROUND gives 3.02 too
        QTest::newRow("money") << QVariant(1234.5) << kMoney << "L. 1,234.50";
        QTest::newRow("money millions") << QVariant(1234567.891) << kMoney << "L. 1,234,567.89";
        QTest::newRow("money under a thousand") << QVariant(999.99) << kMoney << "L. 999.99";
        QTest::newRow("money zero") << QVariant(0.0) << kMoney << "L. 0.00";
        QTest::newRow("money integer column") << QVariant(qlonglong(1500)) << kMoney << "L. 1,500.00";
        // Without a negative section the minus sign goes ahead of the quoted prefix.
        QTest::newRow("money negative") << QVariant(-1234.5) << kMoney << "-L. 1,234.50";
        QTest::newRow("money negative in parens") << QVariant(-1234.5) << kMoneyParens << "(L. 1,234.50)";
        QTest::newRow("parens form, positive") << QVariant(80.0) << kMoneyParens << "L. 80.00";
        // The double nearest 2.675 lies just below it, yet the expected text is 2.68, so the half
        // is rounded on the decimal amount and not on the raw binary value.
        QTest::newRow("money rounds half away") << QVariant(2.675) << kMoney << "L. 2.68";
        // The magnitude rounds the same as its positive and the sign is kept.
        QTest::newRow("money negative rounds half away") << QVariant(-2.675) << kMoney << "-L. 2.68";
        QTest::newRow("money from numeric text") << QVariant(QStringLiteral("45.5")) << kMoney << "L. 45.50";
        // A null value prints as empty text, not as zero.
        QTest::newRow("money null") << QVariant() << kMoney << "";
        QTest::newRow("whole amounts") << QVariant(1234.4) << kWhole << "L. 1,234";
        // Rounding 999.5 up carries into a new thousands group: L. 1,000.
        QTest::newRow("whole amounts half up") << QVariant(999.5) << kWhole << "L. 1,000";
        // Plain amounts and quantities.
        QTest::newRow("two decimals") << QVariant(12.0) << "0.00"
                                      << "12.00";
        // 1.005 is also stored just below its decimal value and still rounds up to 1.01.
        QTest::newRow("two decimals 1.005") << QVariant(1.005) << "0.00"
                                            << "1.01";
        // A negative that rounds to zero prints without its sign.
        QTest::newRow("tiny negative is zero") << QVariant(-0.004) << "0.00"
                                               << "0.00";
        // A pattern with no comma prints no grouping.
        QTest::newRow("no thousands") << QVariant(12345.678) << "0.00"
                                      << "12345.68";
        QTest::newRow("quantity") << QVariant(3.0) << "0"
                                  << "3";
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, not the even neighbour.
        QTest::newRow("quantity half") << QVariant(2.5) << "0"
                                       << "3";
        QTest::newRow("quantity negative half") << QVariant(-2.5) << "0"
                                                << "-3";
        // Text that is not a number passes through unchanged.
        QTest::newRow("text under number format") << QVariant(QStringLiteral("abc")) << "0.00"
                                                  << "abc";
        // A third section applies to zero and can be plain quoted text.
        QTest::newRow("zero section") << QVariant(0.0) << "0.00;(0.00);\"cero\""
                                      << "cero";
        // Dates: stored ISO text or date values, Spanish month names.
        QTest::newRow("dd/MM/yyyy") << QVariant(QStringLiteral("2026-12-04")) << "dd/MM/yyyy"
                                    << "04/12/2026";
        // Lowercase mm reads as the month here and as minutes after hh, as the hh:mm:ss row shows.
        QTest::newRow("dd/mm/yyyy date value") << QVariant(QDate(2026, 3, 9)) << "dd/mm/yyyy"
                                               << "09/03/2026";
        QTest::newRow("d/MM/yyyy") << QVariant(QStringLiteral("2026-12-04")) << "d/MM/yyyy"
                                   << "4/12/2026";
        // MMM gives the lowercase Spanish abbreviation and MMMM the full month name.
        QTest::newRow("dd/MMM/yyyy") << QVariant(QStringLiteral("2026-12-04")) << "dd/MMM/yyyy"
                                     << "04/dic/2026";
        QTest::newRow("d/MMM/yyyy") << QVariant(QStringLiteral("2026-01-04")) << "d/MMM/yyyy"
                                    << "4/ene/2026";
        // Quoted slashes print as literals between the parts.
        QTest::newRow("full month with quoted slashes")
            << QVariant(QStringLiteral("2026-09-14")) << "d\"/\"MMMM\"/\"yyyy"
            << "14/septiembre/2026";
        // Long Date and Short Date are named formats; the single-quoted text in the next row
        // prints as written.
        QTest::newRow("long date") << QVariant(QStringLiteral("2026-12-04")) << "Long Date"
                                   << "4 de diciembre de 2026";
        QTest::newRow("long date picture") << QVariant(QDate(2026, 8, 1)) << "d' de 'mmmm' de 'yyyy"
                                           << "1 de agosto de 2026";
        QTest::newRow("short date") << QVariant(QDate(2026, 8, 1)) << "Short Date"
                                    << "01/08/2026";
        // dddd gives the full Spanish weekday, with its accent.
        QTest::newRow("day names") << QVariant(QDate(2026, 12, 16)) << "dddd dd"
                                   << QString::fromUtf8("miércoles 16");
        QTest::newRow("minutes after hours")
            << QVariant(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7))) << "hh:mm:ss"
            << "09:05:07";
        // A timestamp stored as text is parsed, and nn gives minutes.
        QTest::newRow("timestamp text")
            << QVariant(QStringLiteral("2026-12-14 17:30:00")) << "dd/mm/yyyy hh:nn"
            << "14/12/2026 17:30";
        // Text that cannot be read as a date passes through the date pattern unchanged.
        QTest::newRow("date format on text") << QVariant(QStringLiteral("pendiente")) << "dd/MM/yyyy"
                                             << "pendiente";
        // Without a format.
        QTest::newRow("plain decimal") << QVariant(12.5) << ""
                                       << "12.5";
        // A whole double prints with no decimal part.
        QTest::newRow("plain whole double") << QVariant(3.0) << ""
                                            << "3";
        // A 64-bit integer beyond the 32-bit range prints in full.
        QTest::newRow("plain integer") << QVariant(qlonglong(12345678901)) << ""
                                       << "12345678901";
        // ISO date text prints as dd/MM/yyyy even with no format.
        QTest::newRow("plain ISO date") << QVariant(QStringLiteral("2026-12-04")) << ""
                                        << "04/12/2026";
        QTest::newRow("plain text") << QVariant(QStringLiteral("Hemograma")) << ""
                                    << "Hemograma";
        QTest::newRow("plain null") << QVariant() << ""
                                    << "";
        // An invalid date prints as empty text, even under a date pattern.
        QTest::newRow("no date") << QVariant(QDateTime()) << "dddd dd/mm/yyyy"
                                 << "";
    }
    void formats() {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, format), expected);
    }

    // The layouts' money formats print exactly what the system's money conversions print.
    void moneyFormatsAgreeWithTheMoneyConversions_data() {
        // The amounts mix binary-inexact halves (0.005, 2.675, 0.285), a rounding carry across a
        // thousands boundary (999.995), a large value with an exact binary fraction (1e12 +
        // 0.125), and products or sums whose float error lands near a half.
        QTest::addColumn<double>("amount");
        for (double v :
             {0.0,       0.005,         -0.005,           0.004,      1.005,        2.675, 12.345, -12.345,
              999.995,   1234.5,        -1234.5,          999999.999, 1e12 + 0.125, 80.0,  0.285,  1.115,
              3 * 1.005, 201.0 * 0.015, -(201.0 * 0.015), 0.1 + 0.185})
            QTest::addRow("%.6f", v) << v;
    }
    void moneyFormatsAgreeWithTheMoneyConversions() {
        QFETCH(double, amount);
        // Each layout pattern is paired with the conversion that prints the same kind of amount:
        // kMoney, the parentheses form, whole amounts, and plain two decimals.
        QCOMPARE(formatValue(amount, kMoney), tav::text::moneyText(amount));
        QCOMPARE(formatValue(amount, kMoneyParens), tav::text::moneyTextParens(amount));
        QCOMPARE(formatValue(amount, kWhole), tav::text::wholeMoneyText(amount));
        QCOMPARE(formatValue(amount, QStringLiteral("0.00")), tav::text::plainAmountText(amount));
    }
};

TAV_TEST(FormatTest);
#include "tst_format.moc"
