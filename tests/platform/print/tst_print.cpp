/*
 * Tests tav::print's printing of a widget or image to the default printer or to one chosen in the
 * printer dialog. Most cases script the dialogs through ScriptedDialogs. Two cases uninstall that
 * provider so Qt's own QPrintDialog opens, and drive it with a queued call that runs once the
 * modal dialog is up. A print hook collects each image handed to a printer, and the written file's
 * header and MediaBox show what reached it. Every case writes into the one QTemporaryDir member,
 * so each first removes the file it will check.
 */
#include "platform/dialogs/dialogs.h"
#include "platform/print/print.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using tav::print::Outcome;
// Needed so Outcome can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(tav::print::Outcome)

namespace {

// Only a file that opens and begins with the five-byte PDF header counts, so a file never written
// gives false and the check doubles as "was it written".
bool isPdf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

// Whether the PDF file at `path` lays its pages on A4, as a PDF printer does.
bool onA4(const QString& path) {
    // 595 by 842 points is A4 in PDF units (1/72 inch): 210 mm is about 595 pt and 297 mm about
    // 842 pt. The whole file is searched for that exact text.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("/MediaBox [0 0 595.000000 842.000000]");
}

// A sheet of one label, as a result window prints its image.
void hoja(QWidget& window) {
    // The layout and label are parented to the window, which owns and deletes them.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("HEMATOLOGIA"), &window));
    window.resize(300, 200);
}

} // namespace

// A window's image on the default printer or on one chosen in the printer dialog.
class TstPrint : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // "unwritable" names a file under a folder that does not exist, so opening the output fails.
    // "none" gives no default printer, and "cancelled" rejects the dialog.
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
    // Row "default printer refuses": the path is dir/no/such/a.pdf. The hook still receives the
    // image, so painted is true, but the file is never written, so isPdf is false, matching
    // outcome != Printed.
    void printsWhereThePrinterSays() {
        QFETCH(bool, choose);
        QFETCH(QString, printer);
        QFETCH(Outcome, outcome);
        QWidget sheet;
        hoja(sheet);
        const QString path =
            dir.filePath(printer == QStringLiteral("unwritable") ? QStringLiteral("no/such/a.pdf")
                                                                 : QStringLiteral("a.pdf"));
        // The temporary folder is shared by every row, so a file left by an earlier row would pass
        // isPdf.
        QFile::remove(path);
        if (printer == QStringLiteral("unwritable"))
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QList<QImage> images;
        tav::print::testing::setPrintHook([&](const QImage& i) { images << i; });
        {
            // The block ends the scripted dialogs before the hook is cleared and the file is
            // inspected.
            tavtest::ScriptedDialogs dialogs;
            if (choose)
                dialogs.expectPrinter(printer != QStringLiteral("cancelled"), path);
            else
                dialogs.expectDefaultPrinter(printer == QStringLiteral("none") ? QString() : path);
            // The row's choose flag picks the call: the dialog path, or the default printer alone.
            const Outcome got =
                choose ? tav::print::printWidgetChoosing(sheet) : tav::print::printWidget(sheet);
            QCOMPARE(got, outcome);
        }
        // The hook captures the local `images` by reference, so it is cleared before the function
        // returns.
        tav::print::testing::setPrintHook({});
        QCOMPARE(isPdf(path), outcome == Outcome::Printed);
        QCOMPARE(onA4(path), outcome == Outcome::Printed);
        const bool painted = printer == QStringLiteral("file") || printer == QStringLiteral("unwritable");
        QCOMPARE(images.size(), painted ? 1 : 0);
    }

    // With no default printer the printer dialog is offered, proposing the PDF file it was given;
    // a default printer prints with no dialog.
    void defaultElseTheDialog_data() {
        QTest::addColumn<bool>("predeterminada");
        QTest::newRow("default printer") << true;
        QTest::newRow("no default printer") << false;
    }
    // With a default printer, only that lookup is shown (one entry) and impresora is written.
    // Without one, the lookup plus the dialog make two entries, and the proposed file is written.
    void defaultElseTheDialog() {
        QFETCH(bool, predeterminada);
        const QString propuesto = dir.filePath(QStringLiteral("Factura 7 Hoja 1.pdf"));
        const QString impresora = dir.filePath(QStringLiteral("predeterminada.pdf"));
        QFile::remove(propuesto);
        QFile::remove(impresora);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        tavtest::ScriptedDialogs dialogs;
        // The row with no default printer gets an empty name.
        dialogs.expectDefaultPrinter(predeterminada ? impresora : QString());
        if (!predeterminada)
            dialogs.expectPrinter(true); // the user keeps the proposed file
        QCOMPARE(tav::print::printImage(image, tav::print::Printer::DefaultOrChoose, tav::print::Pages::One,
                                        propuesto),
                 Outcome::Printed);
        QCOMPARE(dialogs.shown().size(), predeterminada ? 1 : 2);
        if (!predeterminada) {
            // The proposed path reaches the dialog split into its folder and its file name.
            QCOMPARE(dialogs.last().file.folder, QFileInfo(propuesto).absolutePath());
            QCOMPARE(dialogs.last().file.proposedName, QStringLiteral("Factura 7 Hoja 1.pdf"));
        }
        QCOMPARE(isPdf(propuesto), !predeterminada);
        QCOMPARE(isPdf(impresora), predeterminada);
    }

    // The image is what prints, not the screen: a focused box with selected text and a selected
    // range of a list draw as they do untouched; focus and selections come back after.
    void imageLeavesTheScreensStateOff() {
        // The line edit, plain text edit and list give a focus frame, text selection and item
        // selection that must not show in the printed image.
        QWidget sheet;
        auto* layout = new QVBoxLayout(&sheet);
        auto* line = new QLineEdit(QStringLiteral("15.2 g/dL"), &sheet);
        auto* text = new QPlainTextEdit(QStringLiteral("Muestra lipemica"), &sheet);
        auto* list = new QListWidget(&sheet);
        list->addItems({QStringLiteral("Hemoglobina"), QStringLiteral("Hematocrito")});
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(line);
        layout->addWidget(text);
        layout->addWidget(list);
        sheet.resize(300, 300);
        sheet.show();
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        // Clearing the current row and the focus gives a baseline image with nothing highlighted.
        list->setCurrentRow(-1);
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        const QImage untouched = tav::print::widgetImage(sheet, 1);

        line->setFocus();
        line->setSelection(2, 3);
        text->selectAll();
        list->selectAll();
        QVERIFY(line->hasFocus());
        const QImage focused = tav::print::widgetImage(sheet, 1);
        // Pixel-equal images show that focus and selections are not drawn.
        QVERIFY(focused == untouched);
        // Focus and every selection must be as they were before the image was taken.
        QVERIFY(line->hasFocus());
        QCOMPARE(line->selectedText(), QStringLiteral(".2 "));
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("Muestra lipemica"));
        QCOMPARE(list->selectedItems().size(), 2);
    }

    // A PDF file chosen in the printer dialog is written by the program's PDF writer, on the sheet
    // the dialog left: no printer system prints it. Printed twice, the file is written again.
    void aPdfChosenInTheDialogKeepsItsSheet_data() {
        QTest::addColumn<int>("sheet"); // QPageSize::PageSizeId
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QByteArray>("mediaBox");
        QTest::newRow("A4") << int(QPageSize::A4) << false
                            << QByteArray("/MediaBox [0 0 595.000000 842.000000]");
        // Letter is 8.5 by 11 inches, 612 by 792 points; landscape swaps them to 792 wide and 612
        // high.
        QTest::newRow("letter, landscape")
            << int(QPageSize::Letter) << true << QByteArray("/MediaBox [0 0 792.000000 612.000000]");
    }
    void aPdfChosenInTheDialogKeepsItsSheet() {
        QFETCH(int, sheet);
        QFETCH(bool, landscape);
        QFETCH(QByteArray, mediaBox);
        QWidget window;
        hoja(window);
        const QString path = dir.filePath(QStringLiteral("elegido.pdf"));
        QFile::remove(path);
        // Each pass builds a new printer and script. The file is removed at the end of a pass, so
        // the second pass proves it is written again.
        for (int vez = 0; vez < 2; ++vez) {
            // The configured printer is handed to the script, so the dialog returns it with its
            // sheet and orientation.
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setPageSize(QPageSize(QPageSize::PageSizeId(sheet)));
            printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            tavtest::ScriptedDialogs dialogs;
            dialogs.expectPrinter(printer);
            QCOMPARE(tav::print::printWidgetChoosing(window), Outcome::Printed);
            QVERIFY(dialogs.done());
            QVERIFY(isPdf(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray pdf = file.readAll();
            QVERIFY2(pdf.contains(mediaBox), mediaBox.constData());
            QFile::remove(path);
        }
    }

    // The system's own printer dialog, left on the PDF file it proposes and accepted with its print
    // button, as a clerk does: the file is written, on A4. Printed twice, it is written again.
    void theSystemsDialogWritesThePdfFileChosen() {
        QWidget window;
        hoja(window);
        const QString path = dir.filePath(QStringLiteral("Hoja 1.pdf"));
        tav::dialogs::Provider* before = &tav::dialogs::provider();
        tav::dialogs::install(nullptr);
        for (int vez = 0; vez < 2; ++vez) {
            QFile::remove(path);
            bool accepted = false;
            // The queued call runs only once the event loop turns, which is inside the modal
            // dialog. It is queued again on each pass because each queued call runs once.
            QMetaObject::invokeMethod(
                qApp,
                [&accepted] {
                    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                    if (!dialog)
                        return;
                    auto* buttons = dialog->findChild<QDialogButtonBox*>();
                    QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
                    if (print) {
                        QTest::mouseClick(print, Qt::LeftButton);
                        accepted = true;
                    }
                    // If the click did not close the dialog, rejecting it lets printImage return
                    // instead of waiting forever.
                    if (dialog->isVisible())
                        dialog->reject();
                },
                Qt::QueuedConnection);
            const Outcome got = tav::print::printImage(
                tav::print::widgetImage(window), tav::print::Printer::Choose, tav::print::Pages::One, path);
            // The flag proves the print button was found and clicked, rather than the dialog being
            // rejected.
            QVERIFY(accepted);
            QCOMPARE(got, Outcome::Printed);
            QVERIFY(isPdf(path));
            QVERIFY(onA4(path));
        }
        tav::dialogs::install(before);
    }

    // The image is drawn sharper than the screen, at the widget's proportions.
    void imageOfAWidget() {
        QLabel label(QStringLiteral("Jefe de Laboratorio"));
        label.resize(200, 30);
        // At scale 2 the 200 by 30 label gives 400 by 60 pixels. The device pixel ratio of 2 keeps
        // its independent size at 200 by 30.
        const QImage image = tav::print::widgetImage(label, 2);
        QCOMPARE(image.size(), QSize(400, 60));
        QCOMPARE(image.deviceIndependentSize(), QSizeF(200, 30));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    }
};

TAV_TEST(TstPrint);
#include "tst_print.moc"
