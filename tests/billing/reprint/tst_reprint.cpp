/*
 * Tests the invoice reprint dialog FImpresion, opened from a saved invoice's window or from the
 * menu. init builds a fresh tavtest::Mundo from escena() and seeds a laboratory, a doctor, exam 10
 * and one patient; cleanup drops the Mundo, so no test sees another's invoices or windows. Each
 * test saves invoices through guardadofactura, types a number into Text1 and presses Command1 to
 * print, Command2 to clear or Command3 to close. Each expected message or printer dialog is queued
 * on w_->dialogs before the click, and done() confirms it appeared, while w_->previews records
 * what was printed and what was only shown. A form closed by a button is gone only after
 * tavtest::processDeletes.
 */
#include "app/form4.h"
#include "app/mdiform1.h"
#include "app/registro.h"
#include "billing/factura3.h"
#include "billing/fimpresion.h"
#include "billing/form31.h"
#include "billing/reglas/anulacion.h"
#include "billing/reglas/guardadofactura.h"
#include "masterdata/form5.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/clickablelabel.h"
#include "support/anchos.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using tav::text::Money;

namespace {

// Scene that init uses for every test except voidedInvoiceBarStaysInItsPreview, which builds its
// own with only ventanas set.
tavtest::Escena escena() {
    tavtest::Escena e;
    e.usuario = QStringLiteral("cajera");
    e.codigo = 1;
    e.rol = 1;
    e.previews = true;
    e.ventanas = true;
    return e;
}

// One line of a hemogram, with a discount when `descuento`.
qint64 guardar(qint64 paciente, bool descuento) {
    // The invoice totals trace as 150 for the single line, or 150 less the 15 discount, giving
    // 135.
    guardadofactura::Datos d;
    d.factura.fecha = QDate(2014, 8, 10);
    d.factura.paciente = paciente;
    d.factura.lineas = {{10, 1, Money::fromText(QStringLiteral("150"))}};
    d.factura.subtotal = Money::fromText(QStringLiteral("150"));
    d.factura.total = d.factura.subtotal;
    if (descuento) {
        d.factura.tipoadicion = facturacion::TipoAdicion::Descuento;
        d.factura.adicional = Money::fromText(QStringLiteral("15"));
        d.factura.total = Money::fromText(QStringLiteral("135"));
    }
    // Cash equal to the total, so the saved invoice owes nothing.
    d.pago.efectivo = d.factura.total;
    d.usuario = QStringLiteral("cajera");
    return guardadofactura::guardar(d);
}

void ticketera(bool si) {
    // The UPDATE has no WHERE, so every row of datos gets the flag; fromTheInvoiceWindow expects
    // the dialog to preselect Option1 when it is 1 and Option2 when it is 0.
    tav::data::exec(QStringLiteral("UPDATE datos SET ticketera = ?"), {si ? 1 : 0});
}

// The text of `pdf` in the order it was drawn, on one line.
QString textoPdf(const QString& pdf) {
    // "-raw" keeps the text in drawing order and "-" sends it to standard output instead of a
    // file.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // Past 30 seconds or on a non-zero exit the result is empty, so a contains() check on it fails
    // instead of passing.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // simplified() turns the line breaks of a wrapped ticket line into single spaces, so a long
    // name split over several lines still matches as one string.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

class ReprintTest : public QObject {
    Q_OBJECT
private:
    // Recreated in init and reset in cleanup.
    std::unique_ptr<tavtest::Mundo> w_;
    // Patient saved in init; every invoice of the default scene belongs to it.
    qint64 ana_ = 0;

    // Opens the dialog as the menu does, with no number preset.
    FImpresion& dialogo() { return tavtest::showWindow<FImpresion>(); }

private slots:
    void init() {
        w_ = std::make_unique<tavtest::Mundo>(escena());
        tavtest::addLab();
        tavtest::addDoctor(QStringLiteral("Pedro"), QStringLiteral("Diaz"));
        tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
        ana_ = tavtest::addPatient();
    }
    void cleanup() { w_.reset(); }

    // "Imprimir" of a saved invoice presets the dialog with its number and the laboratory's paper.
    void fromTheInvoiceWindow_data() {
        QTest::addColumn<bool>("tiket");
        QTest::newRow("ticket printer") << true;
        QTest::newRow("half letter") << false;
    }
    void fromTheInvoiceWindow() {
        QFETCH(bool, tiket);
        ticketera(tiket);
        const qint64 n = guardar(ana_, false);
        factura3& f = tavtest::showWindow<factura3>();
        // The invoice window offers "Imprimir" only after marcarguardada has given it a saved
        // number.
        QVERIFY(!f.imprimir->isEnabled());
        f.marcarguardada(n);
        tavtest::click(f.imprimir);
        QVERIFY(tav::forms::isLoaded<FImpresion>());
        FImpresion& d = tav::forms::get<FImpresion>();
        QVERIFY(d.isVisible());
        QCOMPARE(d.windowTitle(), QStringLiteral("Seleccione Papel"));
        // The number arrives locked: the box and Command2 are disabled so it cannot be changed or
        // cleared.
        QCOMPARE(d.Text1->text(), QString::number(n));
        QVERIFY(!d.Text1->isEnabled());
        QVERIFY(!d.Command2->isEnabled());
        QCOMPARE(d.Option1->isChecked(), tiket);
        QCOMPARE(d.Option2->isChecked(), !tiket);
        // Closed and opened from the menu, it comes back as designed.
        tavtest::click(d.Command3);
        // Lets the closed dialog be deleted; otherwise dialogo() would find the preset instance
        // again and the defaults could not be checked.
        tavtest::processDeletes();
        FImpresion& otra = dialogo();
        QCOMPARE(otra.windowTitle(), QStringLiteral("Re-impresion"));
        QVERIFY(otra.Text1->isEnabled() && otra.Command2->isEnabled() && otra.Option1->isChecked());
    }

    void numberBoxKeys() {
        FImpresion& d = dialogo();
        // Only digits, '.' and '/' survive the typing, so "a1.b/2 x" becomes "1./2".
        tavtest::escribir(d.Text1, QStringLiteral("a1.b/2 x"));
        QCOMPARE(d.Text1->text(), QStringLiteral("1./2"));
        tavtest::escribir(d.Text1, QString::number(guardar(ana_, false)));
        // Enter is kept but presses nothing: no printer dialog, nothing printed.
        QTest::keyClick(d.Text1, Qt::Key_Return);
        QVERIFY(w_->previews->printed().isEmpty());
        QVERIFY(tav::forms::isLoaded<FImpresion>());
        // Option2 is chosen before Command2 so the reset to Option1 is visible.
        tavtest::clickOption(d.Option2);
        tavtest::click(d.Command2);
        QVERIFY(d.Text1->text().isEmpty());
        QVERIFY(d.Option1->isChecked());
    }

    void refusals_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        // One invoice is saved first, so "0" and "2" are refused because the number is missing,
        // not because the table is empty.
        QTest::newRow("empty") << QString() << QStringLiteral("Ingrese el numero de factura");
        QTest::newRow("zero") << QStringLiteral("0")
                              << QStringLiteral("el numero de factura no existe verifique el dato");
        QTest::newRow("unknown") << QStringLiteral("2")
                                 << QStringLiteral("el numero de factura no existe verifique el dato");
        QTest::newRow("two numbers") << QStringLiteral("1/5")
                                     << QStringLiteral("Escriba el numero de factura solo con digitos");
    }
    void refusals() {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        guardar(ana_, false);
        FImpresion& d = dialogo();
        tavtest::escribir(d.Text1, texto);
        // Queued before the click; done() then proves the message was shown exactly as expected.
        w_->dialogs.expectMessage(mensaje);
        tavtest::click(d.Command1);
        QVERIFY(w_->dialogs.done());
        // A refusal leaves the dialog open and neither prints nor previews anything.
        QVERIFY(tav::forms::isLoaded<FImpresion>());
        QVERIFY(w_->previews->printed().isEmpty());
        QVERIFY(w_->previews->shown().isEmpty());
    }

    // After a refusal the number typed next replaces the one refused ("1" after "99" is 1, not 991):
    // the keys are back in the box, "Aceptar" refuses as often as it is pressed, Space presses
    // nothing, and the number mended prints its invoice.
    void aRefusedNumberIsTypedOver_data() { tavtest::filasdeclic(); }
    void aRefusedNumberIsTypedOver() {
        QFETCH(tavtest::Clic, clic);
        const qint64 n = guardar(ana_, false);
        FImpresion& d = dialogo();
        tavtest::numerosrechazados(
            w_->dialogs, d.Text1, d.Command1, clic,
            {{QStringLiteral("99"), QStringLiteral("el numero de factura no existe verifique el dato")},
             {QStringLiteral("1/5"), QStringLiteral("Escriba el numero de factura solo con digitos")},
             {QString(), QStringLiteral("Ingrese el numero de factura")}});
        // The space leads the typed keys, and the box ends up holding only the number.
        tavtest::teclearaqui(QStringLiteral(" ") + QString::number(n));
        QCOMPARE(d.Text1->text(), QString::number(n));
        QVERIFY(w_->previews->printed().isEmpty());
        // The printer dialog is accepted and the print is directed to factura.pdf under the Mundo.
        w_->dialogs.expectPrinter(true, w_->pdf(QStringLiteral("factura.pdf")));
        tavtest::clic(d.Command1, clic);
        QVERIFY(w_->dialogs.done());
        QCOMPARE(w_->previews->printed().size(), 1);
    }

    // The invoice prints on the chosen paper, its extra amount named by its kind.
    void printsTheInvoice_data() {
        QTest::addColumn<bool>("tiket");
        QTest::addColumn<bool>("descuento");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("ticket, discount")
            << true << true << QStringLiteral("DataReport20") << QStringLiteral("Descuento");
        QTest::newRow("ticket, none")
            << true << false << QStringLiteral("DataReport20") << QStringLiteral("Otros");
        QTest::newRow("half letter, discount")
            << false << true << QStringLiteral("DataReport1") << QStringLiteral("Descuento");
        QTest::newRow("half letter, none")
            << false << false << QStringLiteral("DataReport1") << QStringLiteral("Otros");
    }
    void printsTheInvoice() {
        QFETCH(bool, tiket);
        QFETCH(bool, descuento);
        QFETCH(QString, layout);
        QFETCH(QString, tipo);
        // A second invoice with the opposite discount is saved first, so the test sees that the
        // printed one is n, not just the only invoice.
        guardar(ana_, !descuento);
        const qint64 n = guardar(ana_, descuento);
        FImpresion& d = dialogo();
        tavtest::escribir(d.Text1, QString::number(n));
        tavtest::clickOption(tiket ? d.Option1 : d.Option2);
        w_->dialogs.expectPrinter(true, w_->pdf(QStringLiteral("factura.pdf")));
        tavtest::click(d.Command1);
        QVERIFY(w_->dialogs.done());
        QCOMPARE(w_->previews->printed().size(), 1);
        // DataReport20 is the ticket layout and DataReport1 the half-letter one, per the data
        // rows.
        const tav::report::PreviewRequest p = w_->previews->printed().first();
        QCOMPARE(p.layout, layout);
        const QStringList textos = p.document.texts();
        // "Descuento" or "Otros" names the kind of the extra amount; the failure message lists
        // every text of the document.
        QVERIFY2(textos.contains(tipo), qPrintable(textos.join('|')));
        QVERIFY2(textos.contains(QString::number(n)), qPrintable(textos.join('|')));
        QVERIFY(textos.contains(QStringLiteral("Laboratorio Clinico Central")));
        QVERIFY(w_->previews->shown().isEmpty());
        tavtest::processDeletes();
        // Printing unloads the dialog.
        QVERIFY(!tav::forms::isLoaded<FImpresion>());
    }

    // A long exam name prints whole on either paper and in the PDF: the half-letter form keeps every
    // line where a short name leaves it and prints the name smaller; the ticket wraps it.
    void longExamNamePrintsWhole_data() {
        QTest::addColumn<bool>("tiket");
        QTest::newRow("ticket") << true;
        QTest::newRow("half letter") << false;
    }
    void longExamNamePrintsWhole() {
        QFETCH(bool, tiket);
        const QString largo = QStringLiteral(
            "Perfil Lipidico Completo con Colesterol Total HDL LDL VLDL y Trigliceridos Sericos");
        const qint64 n = guardar(ana_, false);
        auto imprimir = [&]() {
            // Cleared before each print so value(0) is this print's document, or an empty default
            // if nothing printed.
            w_->previews->clear();
            FImpresion& d = dialogo();
            tavtest::escribir(d.Text1, QString::number(n));
            tavtest::clickOption(tiket ? d.Option1 : d.Option2);
            w_->dialogs.expectPrinter(true, w_->pdf(QStringLiteral("largo.pdf")));
            tavtest::click(d.Command1);
            tavtest::processDeletes();
            return w_->previews->printed().value(0).document;
        };
        // Printed while the exam still has its short name, as the layout baseline.
        const tav::report::Document corto = imprimir();
        // Renames exam 10, so the same invoice n now prints the long name.
        tav::data::exec(QStringLiteral("UPDATE Examenes SET examen = ? WHERE cod_descripcionexamen = 10"),
                        {largo});
        const tav::report::Document doc = imprimir();
        QVERIFY(w_->dialogs.done());
        QCOMPARE(doc.pages.size(), size_t(1));
        tavtest::textosEnteros(doc.pages.front(), QStringLiteral("invoice"));
        // Exactly one txt_examen item, holding the full name untruncated.
        const auto examen = tavtest::textosDe(doc, QStringLiteral("txt_examen"));
        QCOMPARE(examen.size(), size_t(1));
        QCOMPARE(examen.front()->text, largo);
        QVERIFY2(textoPdf(w_->pdf(QStringLiteral("largo.pdf"))).contains(largo),
                 qPrintable(textoPdf(w_->pdf(QStringLiteral("largo.pdf")))));
        // The font and position checks apply only to the half-letter layout.
        if (tiket)
            return;
        // Smaller than 8 points but at least 5.
        QVERIFY2(examen.front()->font.pointSize < 8 && examen.front()->font.pointSize >= 5,
                 qPrintable(QString::number(examen.front()->font.pointSize)));
        const auto& antes = corto.pages.front().items;
        const auto& ahora = doc.pages.front().items;
        // Same number of items, each with the same control, rect and line as the short-name print,
        // so the long name moved nothing.
        QCOMPARE(ahora.size(), antes.size());
        for (size_t i = 0; i < ahora.size(); ++i) {
            QCOMPARE(ahora[i].control, antes[i].control);
            QCOMPARE(ahora[i].rect, antes[i].rect);
            QCOMPARE(ahora[i].line, antes[i].line);
        }
    }

    void cancelledPrinterPrintsNothing() {
        const qint64 n = guardar(ana_, false);
        FImpresion& d = dialogo();
        tavtest::escribir(d.Text1, QString::number(n));
        // The printer dialog is cancelled: nothing is printed, yet the dialog still unloads.
        w_->dialogs.expectPrinter(false);
        tavtest::click(d.Command1);
        QVERIFY(w_->dialogs.done());
        QVERIFY(w_->previews->printed().isEmpty());
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<FImpresion>());
    }

    // A voided invoice is shown in the void bar under "FACTURA ANULADA", never printed.
    void voidedInvoiceShowsInTheBar() {
        const qint64 n = guardar(ana_, false);
        // Voided before the dialog opens, so Command1 finds it already voided.
        anulacion::anular(n, QStringLiteral("Duplicada"), QDate(2014, 8, 10));
        FImpresion& d = dialogo();
        tavtest::escribir(d.Text1, QString::number(n));
        tavtest::click(d.Command1);
        QVERIFY(w_->dialogs.done());
        QVERIFY(w_->previews->printed().isEmpty());
        QCOMPARE(w_->previews->layouts(), QStringList{QStringLiteral("DataReport15")});
        // The bar at Top 1120 over the preview at Top 1600, Height 7000, Width 14000: one window.
        QCOMPARE(w_->previews->last().geometry, std::optional<QRect>(QRect(0, 1120, 14000, 7480)));
        QVERIFY(w_->previews->last().document.texts().contains(QStringLiteral("FACTURA ANULADA")));
        Form31& barra = tav::forms::get<Form31>();
        QCOMPARE(w_->previews->last().bar(), static_cast<tav::forms::Form*>(&barra));
        QCOMPARE(barra.factura(), n);
        QVERIFY(!barra.Command1->isEnabled());
        // The x position is given in form units and converted with toPixels.
        QCOMPARE(barra.Command2->x(), tav::forms::toPixels(5900));
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<FImpresion>());
    }

    // On the main window the bar stands in the voided invoice's preview window, in front of the
    // window that had the keys before (the patients window), also once the main window is active
    // again; "SALIR", in the void button's place, still closes both.
    void voidedInvoiceBarStaysInItsPreview() {
        // The default scene's data went with the reset, so employee, laboratory, exam, patient and
        // voided invoice are seeded again.
        w_.reset();
        tavtest::Escena enpantalla;
        enpantalla.ventanas = true;
        w_ = std::make_unique<tavtest::Mundo>(enpantalla);
        tavtest::addEmployee();
        tavtest::addLab();
        tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
        const qint64 n = guardar(tavtest::addPatient(), false);
        anulacion::anular(n, QStringLiteral("Duplicada"), QDate(2014, 8, 10));
        MDIForm1& principal = tavtest::entrar();
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        // Clicking Image1 on Form4 opens the patients window, whose Text1 then holds the focus.
        QTest::mouseClick(tav::forms::get<Form4>().Image1, Qt::LeftButton);
        Form5& pacientes = tav::forms::get<Form5>();
        QTest::mouseClick(pacientes.Text1, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
        // Runs the main window's refactura action, which opens FImpresion.
        tavtest::run(principal.refactura);
        FImpresion& d = tav::forms::get<FImpresion>();
        tavtest::escribir(d.Text1, QString::number(n));
        tavtest::click(d.Command1);
        tavtest::processDeletes();
        Form31& barra = tav::forms::get<Form31>();
        // The preview window is a child of the main window.
        QCOMPARE(tavtest::vistasprevias().front()->parentWidget(), static_cast<QWidget*>(&principal));
        tavtest::barraalavista(barra);
        // A click on the bar activates the main window first.
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QTest::mouseClick(barra.Label1, Qt::LeftButton);
        tavtest::barraalavista(barra);
        // Command2 ("SALIR") closes both the preview and the bar.
        tavtest::click(barra.Command2);
        tavtest::processDeletes();
        QVERIFY(tavtest::vistasprevias().isEmpty());
        QVERIFY(!tav::forms::isLoaded<Form31>());
    }
};

// The .moc include supplies the meta-object code for the Q_OBJECT class declared in this .cpp.
TAV_TEST(ReprintTest);
#include "tst_reprint.moc"
