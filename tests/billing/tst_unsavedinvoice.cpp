/*
 * Checks that an invoice holding unsaved lines asks before it is closed or replaced, and that
 * answering No leaves it exactly as it was. Each test first builds a fresh environment, adds an
 * employee, seeds billing data and logs in. facturaconlineas then opens the invoice from the
 * panel, picks Ana and types one line, and recorrer drives one way out of the window, chosen by
 * Ruta. Scripted answers must be queued on env->dialogs before the action that raises the
 * question, in the order the questions appear. Afterwards env->dialogs.done() and the loaded
 * windows are checked.
 */
#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "entorno.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "platform/widgets/clickablelabel.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <memory>

using tav::dialogs::Answer;
using tav::forms::get;
using tav::forms::isLoaded;

namespace {

// The exact discard question: scripted answers are matched against it, and enterOnQtMessageBox
// returns the real box's text to be compared with it.
const QString kDescartar = QStringLiteral("La factura no ha sido guardada. Desea descartarla?");

// Every way out of the invoice window; values travel as int through the data columns and are
// dispatched in recorrer, each one used by at least one data table.
enum Ruta {
    IconoPanel,
    RotuloPanel,
    MenuPacientes,
    MenuExamenes,
    IconoEmpleados,
    CierreVentana,
    OtraFactura,
    IconoPacientes,
    RotuloPacientes,
    IconoExamenes,
    RotuloExamenes,
    Salir
};

// The window the main window's area has in front, if any.
QWidget* alfrente(const MDIForm1& principal) {
    // activeSubWindow() gives null when no subwindow is active, so the caller then gets nullptr
    // instead of a widget.
    const QMdiSubWindow* marco = principal.Area->activeSubWindow();
    return marco ? marco->widget() : nullptr;
}

// Keys typed at the keyboard: they go to the active window, and there to the control with the focus.
void teclear(const QString& texto) {
    // The active window is looked up again before each character, as a keystroke can change which
    // window is active.
    for (const QChar c : texto) {
        QWidget* activa = QApplication::activeWindow();
        QVERIFY2(activa, "no window takes the keys");
        QTest::keyClick(activa->windowHandle(), c.toLatin1());
    }
}

} // namespace

// An invoice holding lines not saved asks one question before it is closed or replaced by another
// panel window; No keeps it as it is, lines and all.
class TstSinGuardar : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;

    // The invoice window opened from the panel, Ana chosen and one line of two Hemogramas typed.
    factura3& facturaconlineas() {
        // Image4 is the panel's billing shortcut; once it has opened the invoice window,
        // get<factura3>() returns that loaded window.
        QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
        factura3& f = get<factura3>();
        elegirpaciente(*env, f, ana);
        // Quantity 2 of exam 10, which the grid shows as "2|10|Hemograma|150.00|300.00": 2 ×
        // 150.00 = 300.00.
        escribirlinea(f, QStringLiteral("2"), QStringLiteral("10"));
        return f;
    }

    // Static, so it works only through the forms reached by get and the invoice passed in.
    static void recorrer(int ruta, factura3& f) {
        Form4& panel = get<Form4>();
        MDIForm1& principal = get<MDIForm1>();
        switch (ruta) {
        case IconoPanel:
            QTest::mouseClick(panel.Image4, Qt::LeftButton);
            break;
        case RotuloPanel:
            QTest::mouseClick(panel.Label9, Qt::LeftButton);
            break;
        case MenuPacientes:
            principal.paci->trigger();
            break;
        case MenuExamenes:
            principal.exa->trigger();
            break;
        case IconoEmpleados:
            QTest::mouseClick(panel.Image3, Qt::LeftButton);
            break;
        case CierreVentana:
            f.close();
            break;
        case OtraFactura:
            // Its button is off until the invoice is saved; the handler itself still asks.
            tav::forms::guard(&f, [&f] { f.Otrafact_Click(); });
            break;
        case IconoPacientes:
            QTest::mouseClick(panel.Image1, Qt::LeftButton);
            break;
        case RotuloPacientes:
            QTest::mouseClick(panel.Label6, Qt::LeftButton);
            break;
        case IconoExamenes:
            QTest::mouseClick(panel.Image2, Qt::LeftButton);
            break;
        case RotuloExamenes:
            QTest::mouseClick(panel.Label7, Qt::LeftButton);
            break;
        // Closing the main window raises an exit question before the discard one; the caller
        // scripts it.
        case Salir:
            principal.close();
            break;
        }
        // Flushes deferred deletions, so a window the route closed is gone before the caller
        // checks isLoaded or its QPointer.
        tavtest::processDeletes();
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        tavtest::addEmployee();
        // The first of the seeded pair is Ana, whose name the invoice later shows as "Ana, Lopez".
        ana = poblarfacturacion().first;
        tavtest::entrar();
    }
    void cleanup() { env.reset(); }

    // Each of the seven routes gives two rows, one answered Yes and one No, fourteen rows in all.
    void eachRouteAsks_data() {
        QTest::addColumn<int>("ruta");
        QTest::addColumn<bool>("si");
        const QList<std::pair<const char*, int>> rutas = {{"panel icon", IconoPanel},
                                                          {"panel caption", RotuloPanel},
                                                          {"patients menu item", MenuPacientes},
                                                          {"exams menu item", MenuExamenes},
                                                          {"employees panel icon", IconoEmpleados},
                                                          {"close box", CierreVentana},
                                                          {"Otra Factura", OtraFactura}};
        for (const auto& [nombre, ruta] : rutas) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Yes").arg(QLatin1String(nombre)))) << ruta << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, No").arg(QLatin1String(nombre)))) << ruta << false;
        }
    }
    void eachRouteAsks() {
        QFETCH(int, ruta);
        QFETCH(bool, si);
        factura3& f = facturaconlineas();
        // QPointer turns null if the invoice is deleted, so the Yes branch accepts either deletion
        // or a window left unloaded.
        const QPointer<factura3> antes(&f);
        // Otra Factura asks its own question first; answering Yes lets the discard question
        // follow, in the queued order.
        if (ruta == OtraFactura)
            env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra factura"), Answer::Yes);
        env->dialogs.expectMessage(kDescartar, si ? Answer::Yes : Answer::No);
        recorrer(ruta, f);
        QVERIFY(env->dialogs.done());
        // The discard question offers Yes and No, shows the question icon and defaults to No, so a
        // plain Enter keeps the invoice.
        QCOMPARE(env->dialogs.last().buttons, tav::dialogs::Buttons::YesNo);
        QCOMPARE(env->dialogs.last().icon, tav::dialogs::Icon::Question);
        QVERIFY(env->dialogs.last().defaultAnswer == Answer::No);
        if (!si) {
            QVERIFY(antes && antes->isLoaded() && antes->isVisible());
            QCOMPARE(gridRows(f.Factura), (QStringList{"2|10|Hemograma|150.00|300.00", "||||"}));
            QCOMPARE(f.clinom->text(), QStringLiteral("Ana, Lopez"));
            QCOMPARE(f.modo(), factura3::Modo::Lineas);
            // Answering No also keeps the billing screen current and opens neither the patients
            // window nor the exams window.
            QCOMPARE(pantallaactual, int(paneles::Facturacion));
            QVERIFY(!isLoaded<Form5>());
            QVERIFY(!isLoaded<Form6>());
            return;
        }
        QVERIFY(!antes || !antes->isLoaded());
        // Only the panel icon, its caption and Otra Factura load a fresh invoice, whose grid holds
        // just the empty row "||||".
        const bool otra = ruta == IconoPanel || ruta == RotuloPanel || ruta == OtraFactura;
        QCOMPARE(isLoaded<factura3>(), otra);
        if (otra)
            QCOMPARE(gridRows(get<factura3>().Factura), QStringList{"||||"});
        QCOMPARE(isLoaded<Form5>(), ruta == MenuPacientes);
        QCOMPARE(isLoaded<Form6>(), ruta == MenuExamenes);
    }

    // Enter on the real question answers No: the invoice stays as it was.
    void enterOnTheQuestionKeepsTheInvoice() {
        factura3& f = facturaconlineas();
        const QPointer<factura3> antes(&f);
        // The route runs against the real message box, and Enter is pressed on it; the default No
        // answers, as the checks that follow confirm.
        QCOMPARE(tavtest::enterOnQtMessageBox([&] { recorrer(MenuPacientes, f); }), kDescartar);
        QVERIFY(antes && antes->isLoaded() && antes->isVisible());
        QCOMPARE(gridRows(f.Factura), (QStringList{"2|10|Hemograma|150.00|300.00", "||||"}));
        QVERIFY(!isLoaded<Form5>());
    }

    // After No the invoice is the active window again and the keys go on into the grid cell that
    // had them, with no click back into it; the same whether the question was scripted or the real
    // box answered with Enter.
    void noGivesTheKeysBackToTheGrid_data() {
        QTest::addColumn<int>("ruta");
        QTest::addColumn<bool>("cajareal");
        const QList<std::pair<const char*, int>> rutas = {
            {"patients panel icon", IconoPacientes}, {"patients panel caption", RotuloPacientes},
            {"exams panel icon", IconoExamenes},     {"exams panel caption", RotuloExamenes},
            {"patients menu item", MenuPacientes},   {"close box", CierreVentana}};
        for (const auto& [nombre, ruta] : rutas) {
            QTest::newRow(qPrintable(QStringLiteral("%1, scripted").arg(QLatin1String(nombre))))
                << ruta << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, Enter on the box").arg(QLatin1String(nombre))))
                << ruta << true;
        }
        QTest::newRow("main window close box") << int(Salir) << false;
    }
    void noGivesTheKeysBackToTheGrid() {
        QFETCH(int, ruta);
        QFETCH(bool, cajareal);
        MDIForm1& principal = get<MDIForm1>();
        // The main window is made active first so that the keys sent by teclear reach it, and
        // through it the invoice.
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        factura3& f = facturaconlineas();
        // Row 2, column 0 is the quantity cell of the empty row below the typed line.
        clickCell(f.Factura, 2, 0);
        QCOMPARE(tavtest::foco(), QStringLiteral("Factura"));
        // A clerk sent back asks again: the second time behaves as the first.
        for (int vez = 0; vez < 2; ++vez) {
            // For Salir the exit question comes first, answered Yes, so that the discard question
            // is the one answered No.
            if (ruta == Salir)
                env->dialogs.expectMessage(QStringLiteral("Esta Seguro que Desea Salir del Sistema"),
                                           Answer::Yes);
            if (cajareal) {
                QCOMPARE(tavtest::enterOnQtMessageBox([&] { recorrer(ruta, f); }), kDescartar);
            } else {
                env->dialogs.expectMessage(kDescartar, Answer::No);
                recorrer(ruta, f);
                QVERIFY(env->dialogs.done());
            }
            QVERIFY(!isLoaded<Form5>() && !isLoaded<Form6>());
            // Activation, the front subwindow and the focus return through the event loop, so each
            // is polled rather than read once.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&principal));
            QTRY_COMPARE(alfrente(principal), static_cast<QWidget*>(&f));
            QTRY_COMPARE(tavtest::foco(), QStringLiteral("Factura"));
            teclear(QStringLiteral("3"));
            // The first pass types into the empty cell ("3"); the second appends to it ("33"),
            // showing that the cell kept its text after the second No.
            QCOMPARE(f.Factura->textMatrix(2, 0), vez == 0 ? QStringLiteral("3") : QStringLiteral("33"));
        }
    }

    // Nothing to lose, nothing asked: no line yet, or the invoice saved.
    void nothingUnsavedAsksNothing_data() {
        QTest::addColumn<bool>("guardada");
        QTest::newRow("a patient, no line") << false;
        QTest::newRow("saved") << true;
    }
    void nothingUnsavedAsksNothing() {
        QFETCH(bool, guardada);
        QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
        factura3& f = get<factura3>();
        elegirpaciente(*env, f, ana);
        if (guardada) {
            escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
            click(f.generar);
            env->dialogs.expectMessage(QStringLiteral("La factura se guardo Satisfactoriamente."));
            // Closes the progress window of the save; pagopacienteasegurado is then called
            // directly, leaving the invoice in mode Guardada.
            tavtest::cerrarsemaforo(env->forms);
            tav::forms::guard(&f, [&f] { f.pagopacienteasegurado(); });
            QCOMPARE(f.modo(), factura3::Modo::Guardada);
        }
        // Earlier messages are cleared, so the check below sees only what the patients menu
        // raised.
        env->dialogs.clearShown();
        get<MDIForm1>().paci->trigger();
        tavtest::processDeletes();
        QVERIFY(env->dialogs.shown().isEmpty());
        QVERIFY(!isLoaded<factura3>());
        QVERIFY(isLoaded<Form5>());
    }

    // The billing shortcut leaves an open patients window loaded but out of sight: the invoice
    // window stands alone in front.
    void invoiceOpensInFrontOfThePatientsWindow() {
        QTest::mouseClick(get<Form4>().Image1, Qt::LeftButton);
        Form5& pacientes = get<Form5>();
        QVERIFY(pacientes.isVisible());
        QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
        factura3& f = get<factura3>();
        QVERIFY(f.isVisible());
        QVERIFY(isLoaded<Form5>());
        // The patients window stays loaded but hidden behind the invoice, and the invoice is the
        // active subwindow.
        QVERIFY(!pacientes.isVisible());
        QCOMPARE(get<MDIForm1>().Area->activeSubWindow()->widget(), static_cast<QWidget*>(&f));
        // Its own entry shows it again, as it was.
        get<MDIForm1>().paci->trigger();
        tavtest::processDeletes();
        QVERIFY(pacientes.isVisible());
        QVERIFY(!isLoaded<factura3>());
    }
};

TAV_TEST(TstSinGuardar);
#include "tst_unsavedinvoice.moc"
