/*
 * Tests the printing of the grid result windows. It covers when the invoice lines get their
 * num_impresion mark, which printer dialogs and messages appear, where PDFs are written, and that
 * the printed image is the saved sheet rather than the screen's focus and selection. It also
 * checks that column headings fit and that the letterhead comes from the laboratory data. init and
 * cleanup give each test a fresh Entorno. Windows are driven from onModal callbacks that run once
 * abrirhoja opens a sheet. A print hook collects each printed image for comparison.
 */
#include "entorno.h"
#include "platform/print/print.h"
#include "rejillas.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>

#include <functional>
#include <memory>

using namespace resultados;
using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tavtest::typeText;

namespace {

// The failure message expected, with a critical icon, when a print job or PDF cannot be written.
const QString kNoImprimio = QStringLiteral("No se pudo imprimir el resultado.");

// How many pixels of `imagen` are exactly `color`.
int pixeles(const QImage& imagen, const QColor& color) {
    // Converting to RGB32 gives every pixel as one 32-bit QRgb, whatever the source format.
    const QImage rgb = imagen.convertToFormat(QImage::Format_RGB32);
    const QRgb buscado = color.rgb();
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* linea = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            n += (linea[x] & 0xffffff) == (buscado & 0xffffff) ? 1 : 0;
    }
    return n;
}

} // namespace

// The grid result sheets on paper: printing and its marks, the PDF, the headings and the letterhead.
class TstRejillasImpresas : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // "Imprimir" marks the sheet's lines only once the default printer took the job; "Crear PDF"
    // never marks; a cancelled printer dialog does and says nothing.
    void printing_data() {
        QTest::addColumn<bool>("guardarAntes");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("impresora"); // "pdf", "ninguna", "ninguna cancelada", "falla", "cancelada"
        QTest::addColumn<int>("marcada");
        QTest::addColumn<QString>("mensaje");
        // Printing an unsaved sheet produces an image and a PDF but leaves the line unmarked (0).
        QTest::newRow("print before saving") << false << "imprimir"
                                             << "pdf" << 0 << "";
        QTest::newRow("print after saving") << true << "imprimir"
                                            << "pdf" << 1 << "";
        QTest::newRow("no printer: the printer dialog") << true << "imprimir"
                                                        << "ninguna" << 1 << "";
        QTest::newRow("no printer, the dialog cancelled") << true << "imprimir"
                                                          << "ninguna cancelada" << 0 << "";
        QTest::newRow("job refused") << true << "imprimir"
                                     << "falla" << 0 << kNoImprimio;
        QTest::newRow("pdf through the dialog") << true << "pdf"
                                                << "pdf" << 0 << "";
        QTest::newRow("printer dialog cancelled") << true << "pdf"
                                                  << "cancelada" << 0 << "";
        QTest::newRow("pdf refused") << true << "pdf"
                                     << "falla" << 0 << kNoImprimio;
    }
    void printing() {
        QFETCH(bool, guardarAntes);
        QFETCH(QString, accion);
        QFETCH(QString, impresora);
        QFETCH(int, marcada);
        QFETCH(QString, mensaje);
        const Factura f = facturaConCola(kBruno);
        const Factura otra = facturaConCola(kBruno);
        // Another invoice's lines get sheet id 5 and must stay at num_impresion 0 whatever
        // happens.
        tav::data::exec(
            QStringLiteral(
                "UPDATE FacturaDetalle SET evaluado = 1, iduniversalformato = 5 WHERE factura = ?"),
            {otra.numero});
        plantillaHematologia();
        // "falla" aims the PDF into a folder that does not exist, so writing fails.
        const QString pdf = impresora == QStringLiteral("falla")
                                ? env->pdf(QStringLiteral("no/existe/hoja.pdf"))
                                : env->pdf();
        QList<QImage> impresas;
        tav::print::testing::setPrintHook([&](const QImage& i) { impresas << i; });
        if (impresora == QStringLiteral("falla"))
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");

        env->forms.onModal<Form20>([&](Form20& w) {
            if (guardarAntes) {
                env->dialogs.expectMessage(kGuardado);
                w.guardar->trigger();
            }
            // With no default printer "Imprimir" offers the printer dialog.
            const bool ninguna = impresora.startsWith(QStringLiteral("ninguna"));
            if (accion == QStringLiteral("imprimir"))
                env->dialogs.expectDefaultPrinter(ninguna ? QString() : pdf);
            if (accion != QStringLiteral("imprimir") || ninguna)
                env->dialogs.expectPrinter(!impresora.endsWith(QStringLiteral("cancelada")), pdf);
            if (!mensaje.isEmpty())
                env->dialogs.expectMessage(mensaje);
            // Clears the dialogs shown so far, so that messages() below lists only what this click
            // produced.
            env->dialogs.clearShown();
            (accion == QStringLiteral("imprimir") ? w.imprimir : w.pdf)->trigger();
            QCOMPARE(env->dialogs.messages(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
            if (!mensaje.isEmpty())
                QCOMPARE(env->dialogs.last().icon, Icon::Critical);
            if (impresas.size() == 1)
                QCOMPARE(impresas[0].size(), w.Frame1->size() * 3);
            w.salir->trigger();
        });
        abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {}));
        tav::print::testing::setPrintHook({});

        QCOMPARE(campoLinea(f.numero, "num_impresion").toInt(), marcada);
        QCOMPARE(campoLinea(otra.numero, "num_impresion").toInt(), 0);
        // A PDF exists only for "pdf" and "ninguna", where a printer was reached. The "cancelada"
        // modes and "falla" leave none.
        const bool escrito = impresora == QStringLiteral("pdf") || impresora == QStringLiteral("ninguna");
        QCOMPARE(pdfEscrito(pdf), escrito);
        // Every case except a cancelled dialog hands exactly one image to the hook, including the
        // failing ones.
        QCOMPARE(impresas.size(), impresora.endsWith(QStringLiteral("cancelada")) ? 0 : 1);
    }

    // Once saved, the sheet is what is stored: keys, clicks and the comment change nothing, and
    // "Imprimir" prints the saved values.
    void aSavedSheetIsWhatPrints() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        QList<QImage> impresas;
        tav::print::testing::setPrintHook([&](const QImage& i) { impresas << i; });
        env->forms.onModal<Form20>([&](Form20& w) {
            typeCell(w.Grid1, 1, 2, QStringLiteral("15.2"));
            typeText(w.Text1, QStringLiteral("Revisado"));
            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            // The frame as it looks right after saving is the reference that the later print must
            // match.
            const QImage guardada = tav::print::widgetImage(*w.Frame1);

            clickCell(w.Grid1, 1, 2);
            // After saving, keys, clicks and comment typing must leave both the model (celda) and
            // the grid display (textMatrix) unchanged.
            teclear(w.Grid1, QStringLiteral("9\r8"));
            clickCell(w.Grid1, 2, 2);
            typeText(w.Grid1, QStringLiteral("7"));
            w.Text1->setFocus();
            typeText(w.Text1, QStringLiteral(" luego"));
            QCOMPARE(w.celda(1, 2), QStringLiteral("15.2"));
            QCOMPARE(w.celda(2, 2), QString());
            QCOMPARE(w.Grid1->textMatrix(1, 2), QStringLiteral("15.2"));
            QCOMPARE(w.Text1->toPlainText(), QStringLiteral("Revisado"));
            QCOMPARE(w.estado(), VentanaResultado::Estado::Guardada);

            env->dialogs.expectDefaultPrinter(env->pdf());
            w.imprimir->trigger();
            QCOMPARE(impresas.size(), 1);
            // The print equals the image taken at save time, pixel for pixel.
            QVERIFY(impresas[0] == guardada);
            // The sheet is saved, so closing asks nothing.
            w.salir->trigger(); // saved: no question
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {})));
        tav::print::testing::setPrintHook({});
        // Only the grid value and the comment are stored, as cells "B1" and "W".
        QCOMPARE(celdas(f.numero), (QStringList{"B1=15.2", "W=Revisado"}));
        QCOMPARE(campoLinea(f.numero, "num_impresion").toInt(), 1);
    }

    // "Imprimir" with no default printer offers the printer dialog; the dialog, and "Crear PDF",
    // propose a PDF named after the invoice and the sheet in the data folder.
    void printerDialogAndPdfName() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        const QString carpeta = QDir(env->db.dataFolder()).absolutePath();
        env->forms.onModal<Form20>([&](Form20& w) {
            // With the dialog declined, "Crear PDF" still records the folder and name it proposed.
            env->dialogs.expectPrinter(false);
            w.pdf->trigger();
            QCOMPARE(env->dialogs.last().file.folder, carpeta);
            // "Crear PDF" proposes a name built from the invoice and the sheet's title.
            QCOMPARE(env->dialogs.last().file.proposedName,
                     QStringLiteral("Factura %1 HEMATOLOGIA.pdf").arg(f.numero));

            env->dialogs.expectMessage(kGuardado);
            w.guardar->trigger();
            env->dialogs.clearShown();
            // No default printer after saving makes "Imprimir" show two dialogs: the
            // default-printer query, then the printer dialog, here accepted.
            env->dialogs.expectDefaultPrinter(QString());
            env->dialogs.expectPrinter(true, env->pdf());
            w.imprimir->trigger();
            QCOMPARE(env->dialogs.shown().size(), 2);
            QCOMPARE(env->dialogs.last().kind, tavtest::ScriptedDialogs::Kind::Printer);
            QCOMPARE(env->dialogs.last().file.folder, carpeta);
            // Through "Imprimir", the proposed name uses "Hoja 1" in place of the sheet title.
            QCOMPARE(env->dialogs.last().file.proposedName,
                     QStringLiteral("Factura %1 Hoja 1.pdf").arg(f.numero));
            w.salir->trigger();
        });
        QVERIFY(abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {})));
        // The accepted printer dialog wrote the PDF and counted as one print.
        QVERIFY(pdfEscrito(env->pdf()));
        QCOMPARE(campoLinea(f.numero, "num_impresion").toInt(), 1);
    }

    // The printed image is the sheet, not the screen: a focused comment with selected text and a
    // selected range of cells print as the same sheet untouched; focus and selections come back.
    void printingLeavesTheScreensStateOff() {
        const Factura f = facturaConCola(kBruno);
        plantillaHematologia();
        env->forms.onModal<Form20>([&](Form20& w) {
            w.activateWindow();
            // Waits for the window to be active so that focus and the active highlight colour are
            // in effect.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            typeText(w.Text1, QStringLiteral("Revisado"));
            // Focus is removed before taking the clean reference image.
            w.Text1->clearFocus();
            const QImage limpia = tav::print::widgetImage(*w.Frame1);

            w.Text1->setFocus();
            w.Text1->selectAll();
            QVERIFY(w.Text1->hasFocus());
            const QImage enfocada = tav::print::widgetImage(*w.Frame1);
            // Taking the image leaves the comment's focus and selection as they were.
            QVERIFY(w.Text1->hasFocus());
            QVERIFY(w.Text1->textCursor().hasSelection());
            QVERIFY(enfocada == limpia);
            // The screen frames the current cell and shows the selection in the highlight colour.
            const QColor resalte = w.Grid1->palette().color(QPalette::Active, QPalette::Highlight);
            // The screen grab does show highlight pixels; the printed image shows none.
            QVERIFY(pixeles(w.Frame1->grab().toImage(), resalte) > 0);
            QCOMPARE(pixeles(enfocada, resalte), 0);

            clickCell(w.Grid1, 1, 1);
            // Shift+Down extends the cell selection to row 2.
            QTest::keyClick(w.Grid1, Qt::Key_Down, Qt::ShiftModifier);
            QCOMPARE(w.Grid1->rowSel(), 2);
            const QImage seleccion = tav::print::widgetImage(*w.Frame1);
            QVERIFY(seleccion == limpia);
            QCOMPARE(pixeles(seleccion, resalte), 0);
            // The selection and the focused cell editor survive the capture.
            QCOMPARE(w.Grid1->rowSel(), 2);
            QVERIFY(w.Grid1->cellWidget(1, 1)->hasFocus());

            // The sheet is unsaved, so closing asks to discard; it is answered Yes.
            env->dialogs.expectMessage(kDescartar, Answer::Yes);
            w.salir->trigger();
        });
        abrirhoja(hojanueva(plantillas::Plantilla::Hematologia, f.numero, f.entradas(), {}, {}));
    }

    // Every heading of the grid sheets fits its column, "R e p o r t e" of chemistry included.
    void headingsFitTheirColumns_data() {
        QTest::addColumn<int>("plantilla");
        QTest::newRow("hematology") << 2;
        QTest::newRow("urinalysis") << 3;
        QTest::newRow("chemistry") << 4;
    }
    // Template codes 2, 3 and 4 open as VentanaRejilla sheets through enRejilla.
    void headingsFitTheirColumns() {
        QFETCH(int, plantilla);
        enRejilla(*env, plantilla, [&](VentanaRejilla& w) {
            const tav::widgets::FlexGrid* g = w.Grid1;
            QFont negrita = g->font();
            negrita.setBold(true);
            const QFontMetrics medidas(negrita);
            // A cell draws its text inside a margin on either side.
            const int margenes = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            // Column 0 is skipped; only columns from 1 on carry the headings checked here.
            for (int c = 1; c < g->cols(); ++c) {
                const QString texto = g->textMatrix(0, c);
                // A heading fails when its bold width plus margins exceeds the column width
                // converted by toPixels; the failure names the heading.
                QVERIFY2(medidas.horizontalAdvance(texto) + margenes <= tav::forms::toPixels(g->colWidth(c)),
                         qPrintable(texto));
            }
            w.salir->trigger();
        });
        // Opens a preview of the template for that code with no invoice.
        abrirhoja(vistaprevia(plantillas::desdecodigo(plantilla), {}));
    }

    // The letterhead comes from the laboratory's data and its logo; without them it stays empty.
    void letterhead() {
        // addLab supplies the laboratory data that Label2, Label3 and Label6 are built from.
        tavtest::addLab();
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // The logo must be named logo.jpg in the data folder for Image1 to show it.
        QVERIFY(logo.save(env->db.dataFolder() + QStringLiteral("/logo.jpg")));
        env->forms.onModal<Form22>([&](Form22& w) {
            QCOMPARE(w.Label2->text(), QStringLiteral("Laboratorio Clinico Central"));
            QCOMPARE(w.Label3->text(), QStringLiteral("Su salud en buenas manos"));
            QCOMPARE(w.Label6->text(), QStringLiteral("Barrio El Centro telefono: 2222-1111 fax: 2222-1112"));
            QVERIFY(!w.Image1->pixmap().isNull());
            w.salir->trigger();
        });
        abrirhoja(vistaprevia(plantillas::Plantilla::QuimicaClinica, {}));

        // With the lab data and the logo both removed, the labels come out empty and the image has
        // no pixmap.
        tav::data::exec(QStringLiteral("DELETE FROM datos"));
        QFile::remove(env->db.dataFolder() + QStringLiteral("/logo.jpg"));
        env->forms.onModal<Form21>([&](Form21& w) {
            QCOMPARE(w.Label2->text(), QString());
            QCOMPARE(w.Label6->text(), QString());
            QVERIFY(w.Image1->pixmap().isNull());
            w.salir->trigger();
        });
        abrirhoja(vistaprevia(plantillas::Plantilla::Uroanalisis, {}));
    }
};

TAV_TEST(TstRejillasImpresas);
#include "tst_resultgridprinting.moc"
