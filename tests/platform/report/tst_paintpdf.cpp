#include "paintfixture.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/format.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace paintfixture;

Q_DECLARE_METATYPE(tav::report::PaperSize)

namespace {

// The standard output of a poppler tool run on a PDF; fails the test when the tool fails.
QString poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTest::qFail(
            qPrintable(tool + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError())),
            __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of page `page` (1-based) of `pdf`, laid out as printed.
QString pageText(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                                 QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}

// Width and height in points of page `page` of `pdf`.
QSizeF pageSize(const QString& pdf, int page) {
    const QString n = QString::number(page);
    const QString info =
        poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf});
    const auto m =
        QRegularExpression(QStringLiteral("Page +%1 size: +([0-9.]+) x ([0-9.]+) pts").arg(n)).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int pageCount(const QString& pdf) {
    const auto m = QRegularExpression(QStringLiteral("Pages: +([0-9]+)"))
                       .match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The number of pictures drawn on page `page`.
int imageCount(const QString& pdf, int page) {
    const QString n = QString::number(page);
    const QStringList lines =
        poppler(QStringLiteral("pdfimages"),
                {QStringLiteral("-list"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::max(0, static_cast<int>(lines.size()) - 2); // two heading lines
}

// The line of `text` that holds `needle`, simplified.
QString lineWith(const QString& text, const QString& needle) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(needle))
            return line.simplified();
    }
    return {};
}

} // namespace

class PaintPdfTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    // Each sheet the layouts use comes out at its size, every page printed, the header's logo and
    // texts on the first page, the columns on one line each and the totals on the last page.
    void onePdfPerPageSize_data() {
        QTest::addColumn<PaperSize>("paper");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<int>("days");
        QTest::addColumn<QSizeF>("points"); // height 0: as long as the ticket is
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("images");
        QTest::newRow("letter") << PaperSize::letter() << QMargins(1440, 1440, 1440, 1440) << 10
                                << QSizeF(612, 792) << 3 << 1;
        QTest::newRow("half letter") << PaperSize::halfLetter() << QMargins(720, 500, 720, 720) << 2
                                     << QSizeF(612, 396) << 2 << 1;
        // The ticket's picture has no width: it prints nothing.
        QTest::newRow("58 mm ticket")
            << PaperSize::ticket58() << QMargins(0, 0, 0, 1440) << 1 << QSizeF(164.4, 0) << 1 << 0;
    }
    void onePdfPerPageSize() {
        QFETCH(PaperSize, paper);
        QFETCH(QMargins, margins);
        QFETCH(int, days);
        QFETCH(QSizeF, points);
        QFETCH(int, pages);
        QFETCH(int, images);

        Ventas layout(paper, margins);
        fillHeader(layout);
        const Document doc = renderVentas(layout, days, 6);
        QCOMPARE(static_cast<int>(doc.pages.size()), pages);
        const QString pdf =
            dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        QVERIFY(writePdf(doc, pdf));

        QCOMPARE(pageCount(pdf), pages);
        const QSizeF expected =
            points.height() > 0 ? points : QSizeF(points.width(), doc.pages.front().size.height() / 20.0);
        for (int p = 1; p <= pages; ++p) {
            const QSizeF got = pageSize(pdf, p);
            QVERIFY2(
                qAbs(got.width() - expected.width()) < 0.5 && qAbs(got.height() - expected.height()) < 0.5,
                qPrintable(QStringLiteral("page %1: %2 x %3").arg(p).arg(got.width()).arg(got.height())));
        }
        QCOMPARE(imageCount(pdf, 1), images);
        QCOMPARE(imageCount(pdf, pages), pages == 1 ? images : 0);

        const QString first = pageText(pdf, 1);
        QVERIFY2(first.contains(QStringLiteral("Laboratorio Clinico Central")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("Barrio El Centro telefono: 2222-1111")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("08011999123456")), qPrintable(first));
        QCOMPARE(lineWith(first, QStringLiteral("1001")),
                 QStringLiteral("1001 Paciente 1001 Lopez L. 1,250.50"));
        double sum = 0;
        for (int n = 1001; n < 1001 + days * 6; ++n)
            sum += 1250.5 + n % 7;
        QCOMPARE(lineWith(pageText(pdf, pages), QStringLiteral("TOTAL GENERAL:")),
                 QStringLiteral("TOTAL GENERAL: ") + formatValue(sum, kMoney));
    }

    // A later page repeats nothing of the report header, and a group's rows never split from its
    // heading band.
    void laterPagesCarryNoHeader() {
        Ventas layout(PaperSize::letter(), {1440, 1440, 1440, 1440});
        fillHeader(layout);
        const QString pdf = dir_.filePath(QStringLiteral("pages.pdf"));
        QVERIFY(writePdf(renderVentas(layout, 10, 6), pdf));
        const QString second = pageText(pdf, 2);
        QVERIFY2(!second.contains(QStringLiteral("Laboratorio Clinico Central")), qPrintable(second));
        QVERIFY2(second.contains(QStringLiteral("Factura")), qPrintable(second));
        QCOMPARE(imageCount(pdf, 2), 0);
    }

    // A name longer than its column prints every word in the PDF, its row grown to hold its lines
    // and the next row printed whole below it.
    void longTextsPrintWholeInThePdf() {
        const QString largo = QStringLiteral(
            "Perfil Lipidico Completo con Colesterol Total HDL LDL VLDL y Trigliceridos Sericos en Ayunas "
            "de Doce Horas Segun Indicacion Medica");
        std::vector<Row> data = ventas(1, 3);
        data[0].children[1].fields[QStringLiteral("nombre")] = largo;
        MemoryRows rows(&data);
        Ventas layout;
        fillHeader(layout);
        const Document doc = render(layout, &rows, {QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
        const Item* grown = doc.pages.front().find(QStringLiteral("txt_nombre"))[1];
        QCOMPARE(grown->text, largo);
        QVERIFY(grown->rect.height() > 250);
        const QString pdf = dir_.filePath(QStringLiteral("largo.pdf"));
        QVERIFY(writePdf(doc, pdf));
        const QString raw =
            poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        QVERIFY2(raw.simplified().contains(largo), qPrintable(raw));
        const QString page = pageText(pdf, 1);
        QCOMPARE(lineWith(page, QStringLiteral("1003")),
                 QStringLiteral("1003 Paciente 1003 Lopez L. 1,252.50"));
    }

    // The printer the clerk accepts in the printer dialog: printing to a PDF file writes the file with
    // the program's PDF writer, each page on its own sheet whatever sheet the dialog showed; a printer
    // stays the printer. Printed twice, the file is written again.
    void aPrinterAcceptedInTheDialog_data() {
        QTest::addColumn<QString>("printer"); // "pdf", "pdf without a file", "native"
        QTest::newRow("printing to a PDF file") << "pdf";
        QTest::newRow("PDF printer without a file") << "pdf without a file";
        QTest::newRow("a printer") << "native";
    }
    void aPrinterAcceptedInTheDialog() {
        QFETCH(QString, printer);
        const QString pdf = dir_.filePath(QStringLiteral("elegido.pdf"));
        QFile::remove(pdf);
        auto accepted = std::make_shared<QPrinter>(QPrinter::HighResolution);
        if (printer == QLatin1String("native")) {
            accepted->setOutputFormat(QPrinter::NativeFormat);
            if (accepted->outputFormat() != QPrinter::NativeFormat)
                QSKIP("no printer is installed");
        } else {
            accepted->setOutputFormat(QPrinter::PdfFormat);
            accepted->setOutputFileName(printer == QLatin1String("pdf") ? pdf : QString());
            accepted->setPageSize(QPageSize(QPageSize::A5));
        }
        const tav::dialogs::PrintTarget target = tav::dialogs::acceptedTarget(accepted);
        if (printer != QLatin1String("pdf")) {
            QCOMPARE(target.printer, accepted);
            QVERIFY(target.pdfFile.isEmpty());
            return;
        }
        QVERIFY(!target.printer);
        QCOMPARE(target.pdfFile, pdf);
        QCOMPARE(target.pdfResolution, accepted->resolution());

        Ventas layout(PaperSize::letter(), {1440, 1440, 1440, 1440});
        fillHeader(layout);
        const Document doc = renderVentas(layout, 10, 6);
        for (int vez = 0; vez < 2; ++vez) {
            QFile::remove(pdf);
            tavtest::ScriptedDialogs dialogs;
            dialogs.expectPrinter(accepted);
            QVERIFY(tav::report::print(doc));
            QVERIFY(dialogs.done());
            QCOMPARE(pageCount(pdf), 3);
            QCOMPARE(pageSize(pdf, 1), QSizeF(612, 792));
            const QString first = pageText(pdf, 1);
            QVERIFY2(first.contains(QStringLiteral("Laboratorio Clinico Central")), qPrintable(first));
            QCOMPARE(lineWith(first, QStringLiteral("1001")),
                     QStringLiteral("1001 Paciente 1001 Lopez L. 1,250.50"));
        }
    }

    void unwritablePathFails() {
        Ventas layout;
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!writePdf(renderVentas(layout, 1, 1), dir_.filePath(QStringLiteral("no/such/folder/x.pdf"))));
    }
};

TAV_TEST(PaintPdfTest);
#include "tst_paintpdf.moc"
