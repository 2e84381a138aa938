#include "app/mdiform1.h"
#include "billing/fimpresion.h"
#include "billing/form31.h"
#include "billing/form32.h"
#include "billing/mabonos.h"
#include "billing/reglas/anulacion.h"
#include "billing/reglas/guardadofactura.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "shared/reglas/sesion.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>
#include <tuple>

using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tav::text::Money;

namespace {

const QString kConfirmar = QStringLiteral("Esta seguro que desea anular la factura");
const QString kMotivo = QStringLiteral("Ingrese el motivo de anulacion de la factura");
// The bar at Top 1120 and the preview under it at Top 1600, Height 7000, Width 14000 twips: one window.
const QRect kVentana(0, 1120, 14000, 7480);

tavtest::Escena escena() {
    tavtest::Escena e;
    e.usuario = QStringLiteral("cajera");
    e.codigo = 1;
    e.rol = 1;
    e.previews = true;
    return e;
}

// The program as a clerk sees it: signed in through the login window, previews in their windows.
tavtest::Escena enpantalla() {
    tavtest::Escena e;
    e.ventanas = true;
    return e;
}

// An invoice as the paid save stores it: two units of a hemogram and one urinalysis, paid with a
// card, so that it has three queue rows and its card data.
qint64 guardar(qint64 paciente, bool credito = false) {
    guardadofactura::Datos d;
    d.factura.fecha = QDate(2014, 8, 10);
    d.factura.paciente = paciente;
    d.factura.lineas = {{10, 2, Money::fromText(QStringLiteral("300"))},
                        {11, 1, Money::fromText(QStringLiteral("90"))}};
    d.factura.subtotal = Money::fromText(QStringLiteral("390"));
    d.factura.total = d.factura.subtotal;
    d.via = credito ? guardadofactura::Via::Cuotas : guardadofactura::Via::Pagada;
    d.pago.tarjeta = Money::fromText(credito ? QStringLiteral("100") : QStringLiteral("390"));
    if (credito)
        d.pago.abono = d.pago.tarjeta;
    d.tarjeta = cobro::Tarjeta{4411, QStringLiteral("Ana Lopez"), QStringLiteral("0801")};
    d.usuario = QStringLiteral("cajera");
    return guardadofactura::guardar(d);
}

qint64 filas(const QString& tabla, qint64 factura) {
    return tavtest::count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE factura = ?").arg(tabla), {factura});
}

// anulada|motivo|fecha of an invoice row.
QString anulacionde(qint64 factura) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT anulada, motivo_anulacion, fecha_anulacion FROM Factura WHERE factura = ?"),
        {factura});
    if (!q.next())
        return QStringLiteral("(none)");
    return QStringLiteral("%1|%2|%3")
        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
}

// The tool bar button of a preview window whose action reads `texto` in the program's language.
QToolButton* boton(QWidget& vista, const char* texto) {
    const QString buscado = QCoreApplication::translate("QPrintPreviewDialog", texto);
    for (QToolButton* b : vista.findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->text() == buscado && b->isVisible())
            return b;
    qFatal("no button %s", qPrintable(buscado));
}

} // namespace

class VoidingTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<tavtest::Mundo> w_;
    qint64 ana_ = 0;

    Form32& prompt() { return tavtest::showWindow<Form32>(); }

    // A fresh world with the lab and the two exams every invoice here bills.
    void abrir(const tavtest::Escena& e) {
        w_.reset();
        w_ = std::make_unique<tavtest::Mundo>(e);
        tavtest::addLab();
        tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
        tavtest::addExamCode(11, QStringLiteral("Orina"), 90);
    }

    // The instalments window opened from the menu, modal, driven by `pasos`, then unloaded.
    void enabonos(MDIForm1& principal, const std::function<void(Mabonos&)>& pasos) {
        bool hecho = false;
        w_->forms.onModal<Mabonos>([&](Mabonos& w) {
            pasos(w);
            if (QTest::currentTestFailed())
                return;
            hecho = true;
            w.unload();
        });
        tavtest::run(principal.factpar);
        QVERIFY(w_->forms.done());
        QVERIFY(hecho);
    }

    // The receipt of credit invoice `f` asked for in the instalments window, after an instalment
    // paid and the invoice voided at another desk meanwhile.
    void reciboanulado(Mabonos& w, qint64 f) {
        const int fila = tavtest::rowOf(w.Grid1, QString::number(f));
        QVERIFY(fila > 0);
        tavtest::clickCell(w.Grid1, fila, 1);
        tavtest::escribir(w.Text4, QStringLiteral("25"));
        w_->dialogs.expectMessage(QStringLiteral("el pago de abono se efectuo con exito"));
        tavtest::click(w.Command3);
        QVERIFY(w_->dialogs.done());
        anulacion::anular(f, QStringLiteral("Duplicada"), QDate(2014, 8, 10));
        tavtest::clicenpantalla(w.Command4);
    }

private slots:
    void init() {
        abrir(escena());
        ana_ = tavtest::addPatient();
    }
    void cleanup() { w_.reset(); }

    // The write: the first void sets the three columns and empties the invoice's queue, leaving
    // its lines, instalments and card data and every other invoice alone; a second changes nothing.
    void voidingWritesOnce_data() {
        QTest::addColumn<bool>("antes");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<qint64>("cola");
        QTest::newRow("fresh") << false << int(anulacion::Resultado::Anulada)
                               << QStringLiteral("1|Error de digitacion|2014-08-10") << qint64(0);
        QTest::newRow("voided before") << true << int(anulacion::Resultado::YaAnulada)
                                       << QStringLiteral("1|Paciente duplicado|2014-07-01") << qint64(0);
    }
    void voidingWritesOnce() {
        QFETCH(bool, antes);
        QFETCH(int, resultado);
        QFETCH(QString, fila);
        QFETCH(qint64, cola);
        const qint64 f = guardar(ana_, true);
        const qint64 otra = guardar(ana_);
        QCOMPARE(filas(QStringLiteral("EvaluadoTemporal"), f), 3);
        if (antes)
            QCOMPARE(anulacion::anular(f, QStringLiteral("Paciente duplicado"), QDate(2014, 7, 1)),
                     anulacion::Resultado::Anulada);
        QCOMPARE(int(anulacion::anular(f, QStringLiteral("Error de digitacion"), QDate(2014, 8, 10))),
                 resultado);
        QCOMPARE(anulacionde(f), fila);
        QCOMPARE(filas(QStringLiteral("EvaluadoTemporal"), f), cola);
        QCOMPARE(filas(QStringLiteral("FacturaDetalle"), f), 2);
        QCOMPARE(filas(QStringLiteral("creditos"), f), 1);
        QCOMPARE(filas(QStringLiteral("Datostarjeta"), f), 1);
        QCOMPARE(anulacionde(otra), QStringLiteral("0||"));
        QCOMPARE(filas(QStringLiteral("EvaluadoTemporal"), otra), 3);
        QCOMPARE(anulacion::anular(999, QString(), QDate(2014, 8, 10)), anulacion::Resultado::NoExiste);
    }

    // "Mostrar" refuses what names no invoice and shows the rest in the bar over the right preview.
    void showRefusals_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        QTest::newRow("empty") << QString() << QStringLiteral("Ingrese el numero de factura")
                               << int(Icon::Information);
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("El numero de Factura no existe")
                              << int(Icon::None);
        QTest::newRow("beyond the last")
            << QStringLiteral("3") << QStringLiteral("El numero de Factura no existe") << int(Icon::None);
        QTest::newRow("two numbers") << QStringLiteral("1/5")
                                     << QStringLiteral("Escriba el numero de factura solo con digitos")
                                     << int(Icon::Warning);
        QTest::newRow("a fraction") << QStringLiteral("1.5")
                                    << QStringLiteral("Escriba el numero de factura solo con digitos")
                                    << int(Icon::Warning);
    }
    void showRefusals() {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        guardar(ana_);
        guardar(ana_);
        Form32& p = prompt();
        tavtest::escribir(p.Text1, texto);
        w_->dialogs.expectMessage(mensaje);
        tavtest::click(p.Command1);
        QVERIFY(w_->dialogs.done());
        QCOMPARE(int(w_->dialogs.last().icon), icono);
        QVERIFY(tav::forms::isLoaded<Form32>());
        QVERIFY(!tav::forms::isLoaded<Form31>());
        QVERIFY(w_->previews->shown().isEmpty());
    }

    // After a refusal the number typed next replaces the one refused ("2" after "99" is 2, not 992):
    // the keys are back in the box, "Mostrar" refuses as often as it is pressed, Space presses
    // nothing, and the number mended shows its invoice.
    void aRefusedNumberIsTypedOver_data() { tavtest::filasdeclic(); }
    void aRefusedNumberIsTypedOver() {
        QFETCH(tavtest::Clic, clic);
        guardar(ana_);
        const qint64 f = guardar(ana_);
        Form32& p = prompt();
        tavtest::numerosrechazados(
            w_->dialogs, p.Text1, p.Command1, clic,
            {{QStringLiteral("99"), QStringLiteral("El numero de Factura no existe")},
             {QStringLiteral("1/5"), QStringLiteral("Escriba el numero de factura solo con digitos")},
             {QString(), QStringLiteral("Ingrese el numero de factura")}});
        tavtest::teclearaqui(QStringLiteral(" ") + QString::number(f));
        QCOMPARE(p.Text1->text(), QString::number(f));
        QVERIFY(!tav::forms::isLoaded<Form31>());
        tavtest::clic(p.Command1, clic);
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<Form32>());
        QCOMPARE(tav::forms::get<Form31>().factura(), f);
    }

    void numberBoxTakesDigitsOnly() {
        Form32& p = prompt();
        tavtest::escribir(p.Text1, QStringLiteral("a1.b/2 x"));
        QCOMPARE(p.Text1->text(), QStringLiteral("1./2"));
    }

    void showsTheInvoiceInTheBar_data() {
        QTest::addColumn<bool>("anulada");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("salir");
        QTest::newRow("valid") << false << QStringLiteral("DataReport13") << 13080;
        QTest::newRow("voided") << true << QStringLiteral("DataReport15") << 5900;
    }
    void showsTheInvoiceInTheBar() {
        QFETCH(bool, anulada);
        QFETCH(QString, layout);
        QFETCH(int, salir);
        guardar(ana_);
        const qint64 f = guardar(ana_);
        if (anulada)
            anulacion::anular(f, QStringLiteral("Duplicada"), QDate(2014, 8, 1));
        Form32& p = prompt();
        tavtest::escribir(p.Text1, QString::number(f));
        QTest::keyClick(p.Text1, Qt::Key_Return);
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<Form32>());
        QCOMPARE(facturaanular, f);
        Form31& barra = tav::forms::get<Form31>();
        QCOMPARE(barra.factura(), f);
        QVERIFY(barra.isVisible());
        QCOMPARE(barra.Command1->isEnabled(), !anulada);
        QCOMPARE(barra.Command2->x(), tav::forms::toPixels(salir));
        QCOMPARE(w_->previews->layouts(), QStringList{layout});
        const tav::report::PreviewRequest r = w_->previews->last();
        QCOMPARE(r.bar(), static_cast<tav::forms::Form*>(&barra));
        QCOMPARE(r.geometry, std::optional<QRect>(kVentana));
        QVERIFY(!r.modal());
        const QStringList textos = r.document.texts();
        QVERIFY2(textos.contains(QString::number(f)), qPrintable(textos.join('|')));
        QVERIFY(textos.contains(QStringLiteral("Laboratorio Clinico Central")));
        QCOMPARE(textos.contains(QStringLiteral("FACTURA ANULADA")), anulada);
    }

    // The void button voids the bar's own invoice, whatever another window chose since; the
    // answers are taken before the write.
    void voidButton_data() {
        QTest::addColumn<bool>("si");
        QTest::addColumn<std::optional<QString>>("motivo");
        QTest::addColumn<QString>("fila");
        QTest::newRow("no") << false << std::optional<QString>() << QStringLiteral("0||");
        QTest::newRow("reason") << true << std::optional<QString>(QStringLiteral("Error de digitación"))
                                << QStringLiteral("1|Error de digitación|2014-08-10");
        QTest::newRow("reason box cancelled")
            << true << std::optional<QString>() << QStringLiteral("1||2014-08-10");
    }
    void voidButton() {
        QFETCH(bool, si);
        QFETCH(std::optional<QString>, motivo);
        QFETCH(QString, fila);
        const qint64 f = guardar(ana_);
        const qint64 otra = guardar(ana_);
        Form31::mostrar(f, false);
        facturaanular = otra;
        Form31& barra = tav::forms::get<Form31>();
        w_->previews->clear();
        w_->dialogs.expectMessage(kConfirmar, si ? Answer::Yes : Answer::No);
        if (si)
            w_->dialogs.expectInput(motivo);
        tavtest::click(barra.Command1);
        QVERIFY(w_->dialogs.done());
        // Yes voids: Enter answers No.
        QVERIFY(w_->dialogs.shown().at(0).defaultAnswer == Answer::No);
        if (si) {
            QCOMPARE(w_->dialogs.shown().at(1).title, QStringLiteral("Anulacion de factura"));
            QCOMPARE(w_->dialogs.shown().at(1).text, kMotivo);
        }
        QCOMPARE(anulacionde(f), fila);
        // A voided invoice's reason is text, empty when the box was cancelled.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM Factura WHERE factura = ? AND "
                                               "motivo_anulacion IS NOT NULL"),
                                {f}),
                 si ? 1 : 0);
        QCOMPARE(filas(QStringLiteral("EvaluadoTemporal"), f), si ? 0 : 3);
        QCOMPARE(anulacionde(otra), QStringLiteral("0||"));
        QCOMPARE(filas(QStringLiteral("EvaluadoTemporal"), otra), 3);
        QCOMPARE(barra.Command1->isEnabled(), !si);
        QCOMPARE(w_->previews->layouts(), si ? QStringList{QStringLiteral("DataReport15")} : QStringList());
        QVERIFY(tav::forms::isLoaded<Form31>());
    }

    // Escape or "Cancelar" on the reason box voids with an empty text as the reason, never with no
    // value: the clerk voiding two invoices so gets the same twice.
    void cancelledReasonIsEmptyText() {
        const QList<qint64> facturas = {guardar(ana_), guardar(ana_)};
        for (const qint64 f : facturas) {
            Form31::mostrar(f, false);
            w_->dialogs.expectMessage(kConfirmar, Answer::Yes);
            w_->dialogs.expectInput(std::nullopt);
            tavtest::click(tav::forms::get<Form31>().Command1);
            QVERIFY(w_->dialogs.done());
            QCOMPARE(anulacionde(f), QStringLiteral("1||2014-08-10"));
            QCOMPARE(
                tav::data::scalar(
                    QStringLiteral("SELECT typeof(motivo_anulacion) FROM Factura WHERE factura = ?"), {f})
                    .toString(),
                QStringLiteral("text"));
            tavtest::click(tav::forms::get<Form31>().Command2);
            tavtest::processDeletes();
        }
        // The rule itself, handed no reason at all.
        const qint64 otra = guardar(ana_);
        QCOMPARE(anulacion::anular(otra, QString(), QDate(2014, 8, 10)), anulacion::Resultado::Anulada);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM Factura WHERE motivo_anulacion = ''")),
                 3);
    }

    // An invoice voided at another desk after the bar opened keeps its first reason.
    void voidedMeanwhileKeepsItsReason() {
        const qint64 f = guardar(ana_);
        Form31::mostrar(f, false);
        anulacion::anular(f, QStringLiteral("Primera"), QDate(2014, 8, 9));
        w_->dialogs.expectMessage(kConfirmar, Answer::Yes);
        w_->dialogs.expectInput(QStringLiteral("Segunda"));
        w_->dialogs.expectMessage(QStringLiteral("La factura ya fue anulada. No se guardo ningun cambio."));
        tavtest::click(tav::forms::get<Form31>().Command1);
        QVERIFY(w_->dialogs.done());
        QCOMPARE(anulacionde(f), QStringLiteral("1|Primera|2014-08-09"));
        QVERIFY(!tav::forms::get<Form31>().Command1->isEnabled());
    }

    // On the main window the bar stands in its preview's window: No first, the bar and its preview
    // stay as they were; then Yes voids, and the voided invoice shows in the same window, where the
    // clerk left it, the bar still in it.
    void barStaysInItsPreview() {
        abrir(enpantalla());
        tavtest::addEmployee();
        const qint64 f = guardar(tavtest::addPatient());
        MDIForm1& principal = tavtest::entrar();
        tavtest::run(principal.anular);
        Form32& p = tav::forms::get<Form32>();
        tavtest::escribir(p.Text1, QString::number(f));
        QTest::keyClick(p.Text1, Qt::Key_Return);
        tavtest::processDeletes();
        Form31& barra = tav::forms::get<Form31>();
        QCOMPARE(tavtest::vistasprevias().front()->parentWidget(), static_cast<QWidget*>(&principal));
        QCOMPARE(tavtest::vistasprevias().front()->windowTitle(), QStringLiteral("Factura"));
        tavtest::barraalavista(barra);
        const QRect primera = tavtest::vistasprevias().front()->frameGeometry();

        QTest::mouseClick(barra.Label1, Qt::LeftButton);
        tavtest::barraalavista(barra);
        w_->dialogs.expectMessage(kConfirmar, Answer::No);
        QTest::mouseClick(barra.Command1, Qt::LeftButton);
        QVERIFY(w_->dialogs.done());
        QCOMPARE(anulacionde(f), QStringLiteral("0||"));
        tavtest::barraalavista(barra);

        w_->dialogs.expectMessage(kConfirmar, Answer::Yes);
        w_->dialogs.expectInput(QStringLiteral("Duplicada"));
        QTest::mouseClick(barra.Command1, Qt::LeftButton);
        QVERIFY(w_->dialogs.done());
        QCOMPARE(anulacionde(f), QStringLiteral("1|Duplicada|2014-08-10"));
        QVERIFY(!barra.Command1->isEnabled());
        tavtest::barraalavista(barra);
        QCOMPARE(tavtest::vistasprevias().front()->windowTitle(), QStringLiteral("Factura Anulada"));
        QCOMPARE(tavtest::vistasprevias().front()->frameGeometry(), primera);

        tavtest::click(barra.Command2);
        tavtest::processDeletes();
        QVERIFY(tavtest::vistasprevias().isEmpty());
        QVERIFY(!tav::forms::isLoaded<Form31>());
    }

    // From every window that shows it: the void bar and its preview are one window, the bar laid out
    // above the preview's tool bar, whatever the clerk does with it (maximises it by Qt or by a
    // double click on its title, moves it, clicks into it) and after a void, which shows the voided
    // invoice in the same window where the clerk left it. Every button of the bar and of the tool
    // bar is where the clerk sees it (the window system finds it at its centre), nothing stands over
    // the title bar, the preview still scrolls, zooms and prints, and every way of closing closes
    // both: "SALIR" clicked where it is seen, the close box, Escape on the bar, Alt+F4. Twice from
    // each window; each caller meets every gesture and every way of closing.
    void voidBarAndItsPreviewAreOneWindow_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("anulada");
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<QString>("cierre");
        const QList<std::tuple<const char*, QString, bool>> llamadores{
            {"Anular Factura, an invoice to void", QStringLiteral("anular"), false},
            {"Anular Factura, a voided invoice", QStringLiteral("anular"), true},
            {"Reimpresion de Factura", QStringLiteral("refactura"), true},
            {"Facturas con Pagos Parciales", QStringLiteral("factpar"), true}};
        const QStringList gestos{QStringLiteral("maximised"), QStringLiteral("maximised by its title"),
                                 QStringLiteral("moved"), QStringLiteral("clicked")};
        const QStringList cierres{QStringLiteral("SALIR"), QStringLiteral("its close box"),
                                  QStringLiteral("Escape on the bar"), QStringLiteral("Alt+F4")};
        for (qsizetype i = 0; i < llamadores.size(); ++i) {
            const auto& [nombre, menu, anulada] = llamadores.at(i);
            for (qsizetype j = 0; j < gestos.size(); ++j) {
                const QString& cierre = cierres.at((i + j) % cierres.size());
                QTest::addRow("%s, preview %s, closed by %s", nombre, qPrintable(gestos.at(j)),
                              qPrintable(cierre))
                    << menu << anulada << gestos.at(j) << cierre;
            }
        }
    }
    void voidBarAndItsPreviewAreOneWindow() {
        QFETCH(QString, menu);
        QFETCH(bool, anulada);
        QFETCH(QString, gesto);
        QFETCH(QString, cierre);
        abrir(enpantalla());
        tavtest::addEmployee();
        const qint64 paciente = tavtest::addPatient();
        // Credit invoices, which the instalments window lists.
        const QList<qint64> facturas{guardar(paciente, true), guardar(paciente, true)};
        if (anulada && menu != QLatin1String("factpar"))
            for (qint64 f : facturas)
                anulacion::anular(f, QStringLiteral("Duplicada"), QDate(2014, 8, 10));
        MDIForm1& principal = tavtest::entrar();
        // The clerk works in the main window once it stands maximized on the screen.
        QTRY_COMPARE(tavtest::marco(principal), principal.screen()->availableGeometry());
        // Headless no window has a frame the window manager draws: what it keeps is read on the
        // screen only.
        const bool gestor = QGuiApplication::platformName() != QLatin1String("offscreen");

        auto enfrente = [&](qint64 f) {
            QVERIFY(tav::forms::isLoaded<Form31>());
            Form31& barra = tav::forms::get<Form31>();
            QCOMPARE(barra.factura(), f);
            QCOMPARE(tavtest::vistasprevias().size(), 1);
            QWidget* vista = tavtest::vistasprevias().front();
            tavtest::waitFramed(*vista);
            QTRY_COMPARE(QGuiApplication::focusWindow(), vista->windowHandle());
            tavtest::barraalavista(barra);

            if (gesto.startsWith(QLatin1String("maximised"))) {
                if (gesto == QLatin1String("maximised"))
                    vista->showMaximized();
                else
                    tavtest::maximizarporeltitulo(*vista);
                QTRY_VERIFY(vista->isMaximized());
                if (gestor)
                    QTRY_COMPARE(tavtest::marco(*vista), vista->screen()->availableGeometry());
            } else if (gesto == QLatin1String("moved")) {
                const QPoint donde = tavtest::marco(*vista).topLeft() + QPoint(90, 60);
                vista->windowHandle()->setFramePosition(donde);
                QTRY_COMPARE(tavtest::marco(*vista).topLeft(), donde);
            } else if (gesto == QLatin1String("clicked")) {
                tavtest::clicdemano(
                    vista->findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>()->viewport());
                if (gestor)
                    QTRY_COMPARE(QGuiApplication::focusWindow(), vista->windowHandle());
            }
            tavtest::barraalavista(barra);

            // A void shows the voided invoice in the same window, where the clerk left it.
            if (barra.Command1->isEnabled()) {
                const QRect donde = tavtest::marco(*vista);
                w_->dialogs.expectMessage(kConfirmar, Answer::Yes);
                w_->dialogs.expectInput(QStringLiteral("Duplicada"));
                tavtest::clicvisible(barra.Command1);
                QVERIFY(w_->dialogs.done());
                QCOMPARE(anulacionde(f), QStringLiteral("1|Duplicada|2014-08-10"));
                tavtest::processDeletes();
                QCOMPARE(tavtest::vistasprevias().size(), 1);
                vista = tavtest::vistasprevias().front();
                QCOMPARE(vista->windowTitle(), QStringLiteral("Factura Anulada"));
                QCOMPARE(vista->isMaximized(), gesto.startsWith(QLatin1String("maximised")));
                QTRY_COMPARE(tavtest::marco(*vista), donde);
                QTRY_COMPARE(QGuiApplication::focusWindow(), vista->windowHandle());
                tavtest::barraalavista(barra);
            }

            // The preview answers with the bar in its window: it zooms, scrolls and prints. Zoomed
            // in until the page is taller than the window shows, laid out as it stands now.
            auto pagina = vista->findChild<QPrintPreviewWidget*>();
            QVERIFY(pagina);
            QCoreApplication::processEvents();
            const qreal antes = pagina->zoomFactor();
            for (int vez = 0; vez < 3; ++vez)
                tavtest::click(boton(*vista, "Zoom in"));
            QVERIFY2(pagina->zoomFactor() > antes, qPrintable(QString::number(pagina->zoomFactor())));
            QCoreApplication::processEvents();
            QScrollBar* barrita = pagina->findChild<QGraphicsView*>()->verticalScrollBar();
            QVERIFY(barrita->maximum() > 0);
            const int arriba = barrita->value();
            tavtest::rueda(pagina->findChild<QGraphicsView*>()->viewport(), -2);
            QVERIFY2(barrita->value() > arriba, qPrintable(QString::number(barrita->value())));
            bool pregunto = false;
            QTimer::singleShot(0, vista, [&pregunto] {
                if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                    pregunto = true;
                    d->reject();
                }
            });
            tavtest::click(boton(*vista, "Print"));
            QVERIFY(pregunto);
            QVERIFY(vista->isVisible());

            if (cierre == QLatin1String("SALIR")) {
                tavtest::clicvisible(barra.Command2);
            } else if (cierre == QLatin1String("its close box")) {
                tavtest::cerrarporlacasilla(*vista);
            } else if (cierre == QLatin1String("Escape on the bar")) {
                QTest::keyClick(barra.Command2, Qt::Key_Escape);
            } else {
                // The window manager closes the window that has the keys; headless no window
                // manager takes the keys, and the preview is closed as it would close it.
                if (gestor)
                    QTRY_COMPARE(QApplication::activeWindow(), vista);
                tavtest::cerrarporlacasilla(*vista);
            }
            QTRY_VERIFY(!tav::forms::isLoaded<Form31>());
            tavtest::processDeletes();
            QVERIFY(tavtest::vistasprevias().isEmpty());
        };

        if (menu == QLatin1String("factpar")) {
            enabonos(principal, [&](Mabonos& w) {
                for (qint64 f : facturas) {
                    reciboanulado(w, f);
                    QCOMPARE(tavtest::vistasprevias().front()->parentWidget(), static_cast<QWidget*>(&w));
                    enfrente(f);
                    if (QTest::currentTestFailed())
                        return;
                    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&w));
                }
            });
            return;
        }
        for (int vez = 0; vez < 2; ++vez) {
            const qint64 f = facturas.at(vez);
            if (menu == QLatin1String("anular")) {
                tavtest::run(principal.anular);
                Form32& p = tav::forms::get<Form32>();
                tavtest::escribir(p.Text1, QString::number(f));
                QTest::keyClick(p.Text1, Qt::Key_Return);
            } else {
                tavtest::run(principal.refactura);
                FImpresion& d = tav::forms::get<FImpresion>();
                tavtest::escribir(d.Text1, QString::number(f));
                tavtest::click(d.Command1);
            }
            tavtest::processDeletes();
            QCOMPARE(tavtest::vistasprevias().front()->parentWidget(), static_cast<QWidget*>(&principal));
            enfrente(f);
            if (QTest::currentTestFailed())
                return;
        }
        // Each invoice voided once, before or in the bar.
        for (qint64 f : facturas)
            QCOMPARE(anulacionde(f), QStringLiteral("1|Duplicada|2014-08-10"));
    }

    // Closing either closes both, by whatever way; the bar leaves its window before the window goes,
    // so a bar shown again opens in a new preview, and nothing left keeps the program running.
    void closingEitherClosesBoth_data() {
        QTest::addColumn<QString>("cierre");
        QTest::newRow("SALIR") << QStringLiteral("SALIR");
        QTest::newRow("Escape in the page") << QStringLiteral("Escape");
        QTest::newRow("its close box") << QStringLiteral("close box");
        QTest::newRow("the bar unloaded") << QStringLiteral("unload");
    }
    void closingEitherClosesBoth() {
        QFETCH(QString, cierre);
        abrir(enpantalla());
        const qint64 f = guardar(tavtest::addPatient());
        for (int vez = 0; vez < 2; ++vez) {
            Form31::mostrar(f, false);
            Form31& barra = tav::forms::get<Form31>();
            QCOMPARE(tavtest::vistasprevias().size(), 1);
            QWidget* vista = tavtest::vistasprevias().front();
            tavtest::waitFramed(*vista);
            tavtest::barraalavista(barra);
            QVERIFY(!tav::forms::programCanEnd());
            if (cierre == QLatin1String("SALIR")) {
                tavtest::clicvisible(barra.Command2);
            } else if (cierre == QLatin1String("Escape")) {
                QTest::keyClick(vista->findChild<QGraphicsView*>()->viewport(), Qt::Key_Escape);
            } else if (cierre == QLatin1String("close box")) {
                tavtest::cerrarporlacasilla(*vista);
            } else {
                QVERIFY(tav::forms::unload<Form31>());
            }
            QTRY_VERIFY(!tav::forms::isLoaded<Form31>());
            tavtest::processDeletes();
            QVERIFY(tavtest::vistasprevias().isEmpty());
            QVERIFY(tav::forms::programCanEnd());
        }
        QCOMPARE(anulacionde(f), QStringLiteral("0||"));
    }

    // The bar shown again while it is open, from a second "Mostrar": the same window shows the other
    // invoice where the clerk left it, the voided one under "Factura Anulada" with its void button
    // disabled and "SALIR" in its place.
    void aBarShownAgainStaysWhereTheClerkLeftIt() {
        abrir(enpantalla());
        const qint64 paciente = tavtest::addPatient();
        const qint64 primera = guardar(paciente);
        const qint64 segunda = guardar(paciente);
        const qint64 anulada = guardar(paciente);
        anulacion::anular(anulada, QStringLiteral("Duplicada"), QDate(2014, 8, 10));
        Form31::mostrar(primera, false);
        QWidget* vista = tavtest::vistasprevias().front();
        tavtest::waitFramed(*vista);
        const QPoint donde = tavtest::marco(*vista).topLeft() + QPoint(90, 60);
        vista->windowHandle()->setFramePosition(donde);
        QTRY_COMPARE(tavtest::marco(*vista).topLeft(), donde);
        Form31& barra = tav::forms::get<Form31>();
        const QList<std::tuple<qint64, bool, QString>> luego{
            {segunda, false, QStringLiteral("Factura")}, {anulada, true, QStringLiteral("Factura Anulada")}};
        for (const auto& [f, anulado, titulo] : luego) {
            Form31::mostrar(f, anulado);
            tavtest::processDeletes();
            QCOMPARE(barra.factura(), f);
            QCOMPARE(barra.Command1->isEnabled(), !anulado);
            QCOMPARE(barra.Command2->x(), tav::forms::toPixels(anulado ? 5900 : 13080));
            QCOMPARE(tavtest::vistasprevias().size(), 1);
            vista = tavtest::vistasprevias().front();
            QCOMPARE(vista->windowTitle(), titulo);
            QTRY_COMPARE(tavtest::marco(*vista).topLeft(), donde);
            tavtest::barraalavista(barra);
        }
        tavtest::clicvisible(barra.Command2);
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<Form31>());
        QVERIFY(tavtest::vistasprevias().isEmpty());
    }

    // A bar open from "Anular Factura" when the modal instalments window shows a voided invoice's
    // receipt: its window shows that invoice and answers with the instalments window, which has
    // the keys; "SALIR" closes both and the instalments window answers again.
    void anOpenBarAnswersOverTheInstalmentsWindow() {
        abrir(enpantalla());
        tavtest::addEmployee();
        const qint64 paciente = tavtest::addPatient();
        const qint64 abierta = guardar(paciente, true);
        const qint64 f = guardar(paciente, true);
        MDIForm1& principal = tavtest::entrar();
        tavtest::run(principal.anular);
        Form32& p = tav::forms::get<Form32>();
        tavtest::escribir(p.Text1, QString::number(abierta));
        QTest::keyClick(p.Text1, Qt::Key_Return);
        tavtest::processDeletes();
        tavtest::barraalavista(tav::forms::get<Form31>());
        enabonos(principal, [&](Mabonos& w) {
            reciboanulado(w, f);
            Form31& barra = tav::forms::get<Form31>();
            QCOMPARE(barra.factura(), f);
            QVERIFY(!barra.Command1->isEnabled());
            QCOMPARE(tavtest::vistasprevias().size(), 1);
            QWidget* vista = tavtest::vistasprevias().front();
            QCOMPARE(vista->windowTitle(), QStringLiteral("Factura Anulada"));
            QCOMPARE(vista->parentWidget(), static_cast<QWidget*>(&w));
            tavtest::barraalavista(barra);
            tavtest::clicenpantalla(barra.Command2);
            QTRY_VERIFY(!tav::forms::isLoaded<Form31>());
            tavtest::processDeletes();
            QVERIFY(tavtest::vistasprevias().isEmpty());
            QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&w));
        });
        QCOMPARE(anulacionde(abierta), QStringLiteral("0||"));
    }

    void exitClosesTheBar() {
        const qint64 f = guardar(ana_);
        Form31::mostrar(f, false);
        tavtest::click(tav::forms::get<Form31>().Command2);
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<Form31>());
        QCOMPARE(anulacionde(f), QStringLiteral("0||"));
    }
};

TAV_TEST(VoidingTest);
#include "tst_voiding.moc"
