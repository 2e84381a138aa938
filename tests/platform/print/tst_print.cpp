#include "platform/print/print.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using tav::print::Outcome;
Q_DECLARE_METATYPE(tav::print::Outcome)

namespace {

bool isPdf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

} // namespace

// A window's image on the default printer or on one chosen in the printer dialog.
class TstPrint : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void printsWhereThePrinterSays_data() {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("printer"); // "file", "none", "unwritable", "cancelled"
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("default printer") << false << "file" << Outcome::Printed;
        QTest::newRow("no default printer") << false << "none" << Outcome::Failed;
        QTest::newRow("default printer refuses") << false << "unwritable" << Outcome::Failed;
        QTest::newRow("chosen printer") << true << "file" << Outcome::Printed;
        QTest::newRow("chosen printer refuses") << true << "unwritable" << Outcome::Failed;
        QTest::newRow("dialog cancelled") << true << "cancelled" << Outcome::Cancelled;
    }
    void printsWhereThePrinterSays() {
        QFETCH(bool, choose);
        QFETCH(QString, printer);
        QFETCH(Outcome, outcome);
        QWidget sheet;
        auto* layout = new QVBoxLayout(&sheet);
        layout->addWidget(new QLabel(QStringLiteral("HEMATOLOGIA"), &sheet));
        sheet.resize(300, 200);
        const QString path =
            dir.filePath(printer == QStringLiteral("unwritable") ? QStringLiteral("no/such/a.pdf")
                                                                 : QStringLiteral("a.pdf"));
        QFile::remove(path);
        if (printer == QStringLiteral("unwritable"))
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QList<QImage> images;
        tav::print::testing::setPrintHook([&](const QImage& i) { images << i; });
        {
            tavtest::ScriptedDialogs dialogs;
            if (choose)
                dialogs.expectPrinter(printer != QStringLiteral("cancelled"), path);
            else
                dialogs.expectDefaultPrinter(printer == QStringLiteral("none") ? QString() : path);
            const Outcome got =
                choose ? tav::print::printWidgetChoosing(sheet) : tav::print::printWidget(sheet);
            QCOMPARE(got, outcome);
        }
        tav::print::testing::setPrintHook({});
        QCOMPARE(isPdf(path), outcome == Outcome::Printed);
        const bool painted = printer == QStringLiteral("file") || printer == QStringLiteral("unwritable");
        QCOMPARE(images.size(), painted ? 1 : 0);
    }

    // The image is drawn sharper than the screen, at the widget's proportions.
    void imageOfAWidget() {
        QLabel label(QStringLiteral("Jefe de Laboratorio"));
        label.resize(200, 30);
        const QImage image = tav::print::widgetImage(label, 2);
        QCOMPARE(image.size(), QSize(400, 60));
        QCOMPARE(image.deviceIndependentSize(), QSizeF(200, 30));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    }
};

TAV_TEST(TstPrint);
#include "tst_print.moc"
