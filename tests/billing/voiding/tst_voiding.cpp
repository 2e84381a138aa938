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
#include "support/rechazos.h"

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

#include <memory>
#include <tuple>

using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tav::text::Money;

namespace {

const QString kConfirmar = QStringLiteral("Esta seguro que desea anular la factura");
const QString kMotivo = QStringLiteral("Ingrese el motivo de anulacion de la factura");
const QRect kPreview(0, 1600, 14000, 7000);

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
    void aRefusedNumberIsTypedOver_data() {
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        for (const bool mano : {true, false}) {
            const char* como = mano ? "hand's click" : "instant click";
            QTest::addRow("no such invoice, %s", como)
                << mano << QStringLiteral("99") << QStringLiteral("El numero de Factura no existe");
            QTest::addRow("two numbers, %s", como)
                << mano << QStringLiteral("1/5")
                << QStringLiteral("Escriba el numero de factura solo con digitos");
            QTest::addRow("empty, %s", como)
                << mano << QString() << QStringLiteral("Ingrese el numero de factura");
        }
    }
    void aRefusedNumberIsTypedOver() {
        QFETCH(bool, mano);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        guardar(ana_);
        const qint64 f = guardar(ana_);
        Form32& p = prompt();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QTest::mouseClick(p.Text1, Qt::LeftButton);
        tavtest::teclearaqui(texto);
        tavtest::rechazadodosveces(w_->dialogs, p.Command1,
                                   mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo, mensaje,
                                   QStringLiteral("Text1"));
        tavtest::teclearaqui(QStringLiteral(" ") + QString::number(f));
        QCOMPARE(p.Text1->text(), QString::number(f));
        QVERIFY(!tav::forms::isLoaded<Form31>());
        tavtest::clic(p.Command1, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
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
        QCOMPARE(barra.leftTwips(), 0);
        QCOMPARE(barra.topTwips(), tav::forms::toTwips(tav::forms::toPixels(1120)));
        QCOMPARE(barra.Command1->isEnabled(), !anulada);
        QCOMPARE(barra.Command2->x(), tav::forms::toPixels(salir));
        QCOMPARE(w_->previews->layouts(), QStringList{layout});
        const tav::report::PreviewRequest r = w_->previews->last();
        QCOMPARE(r.geometry, std::optional<QRect>(kPreview));
        QVERIFY(!r.modal);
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

    // On the main window the bar stands in front of its preview: No first, the bar and its preview
    // stay as they were; then Yes voids, and the voided invoice's preview, the bar in front of it
    // now, stands where the first was.
    void barStaysAboveItsPreview() {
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
        QCOMPARE(tavtest::vistasprevias().front()->frameGeometry(), primera);

        tavtest::click(barra.Command2);
        tavtest::processDeletes();
        QVERIFY(tavtest::vistasprevias().isEmpty());
        QVERIFY(!tav::forms::isLoaded<Form31>());
    }

    // From every window that shows it: the void bar is a window owned by its preview, so that the
    // window manager keeps it in front whatever the clerk does with the preview (maximises it by
    // Qt or by a double click on its title, drags it over the bar, clicks into it); each button of
    // the bar is then where the clerk sees it (the window system finds it at its centre), the
    // preview still scrolls, zooms and prints, and "SALIR" clicked where it is seen closes both, or
    // the preview's close box does. Twice from each window.
    void voidBarStandsInFrontOfItsPreview_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("anulada");
        QTest::addColumn<QString>("gesto");
        const QList<std::tuple<const char*, QString, bool>> llamadores{
            {"Anular Factura, an invoice to void", QStringLiteral("anular"), false},
            {"Anular Factura, a voided invoice", QStringLiteral("anular"), true},
            {"Reimpresion de Factura", QStringLiteral("refactura"), true},
            {"Facturas con Pagos Parciales", QStringLiteral("factpar"), true}};
        const QStringList gestos{QStringLiteral("maximised"), QStringLiteral("maximised by its title"),
                                 QStringLiteral("moved over the bar"), QStringLiteral("clicked"),
                                 QStringLiteral("closed by its close box")};
        for (const auto& [nombre, menu, anulada] : llamadores)
            for (const QString& gesto : gestos)
                QTest::addRow("%s, preview %s", nombre, qPrintable(gesto)) << menu << anulada << gesto;
    }
    void voidBarStandsInFrontOfItsPreview() {
        QFETCH(QString, menu);
        QFETCH(bool, anulada);
        QFETCH(QString, gesto);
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
        // Headless no window stands in front of another: what the window manager keeps is read on
        // the screen only.
        const bool gestor = QGuiApplication::platformName() != QLatin1String("offscreen");

        auto enfrente = [&](qint64 f) {
            QVERIFY(tav::forms::isLoaded<Form31>());
            Form31& barra = tav::forms::get<Form31>();
            QCOMPARE(barra.factura(), f);
            QCOMPARE(tavtest::vistasprevias().size(), 1);
            auto* vista = static_cast<QPrintPreviewDialog*>(tavtest::vistasprevias().front());
            tavtest::waitFramed(*vista);
            tavtest::waitFramed(barra);
            QTRY_COMPARE(QGuiApplication::focusWindow(), barra.windowHandle());
            tavtest::barraalavista(barra);
            QList<QPushButton*> botones{barra.Command2};
            if (barra.Command1->isEnabled())
                botones << barra.Command1;
            auto pagina = vista->findChild<QPrintPreviewWidget*>();
            QVERIFY(pagina);

            if (gesto.startsWith(QLatin1String("maximised"))) {
                if (gesto == QLatin1String("maximised"))
                    vista->showMaximized();
                else
                    tavtest::maximizarporeltitulo(*vista);
                QTRY_VERIFY(vista->isMaximized());
                if (gestor)
                    QTRY_COMPARE(tavtest::marco(*vista), vista->screen()->availableGeometry());
            } else if (gesto == QLatin1String("moved over the bar")) {
                vista->windowHandle()->setFramePosition(tavtest::marco(barra).topLeft());
                QTRY_VERIFY(tavtest::marco(*vista).contains(tavtest::marco(barra).topLeft()));
            } else if (gesto == QLatin1String("clicked")) {
                tavtest::clicdemano(pagina->findChild<QGraphicsView*>()->viewport());
                if (gestor)
                    QTRY_COMPARE(QGuiApplication::focusWindow(), vista->windowHandle());
            }
            tavtest::barraalavista(barra);
            if (gestor)
                for (QPushButton* b : botones)
                    QTRY_COMPARE(tavtest::alavista(b), static_cast<QWidget*>(b));

            // The preview answers with the bar in front of it: it zooms, scrolls and prints. Zoomed
            // in until the page is taller than the window shows, laid out as it stands now.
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

            if (gesto == QLatin1String("closed by its close box")) {
                tavtest::cerrarporlacasilla(*vista);
                QTRY_VERIFY(!tav::forms::isLoaded<Form31>());
            } else {
                tavtest::clicvisible(barra.Command2);
            }
            tavtest::processDeletes();
            QVERIFY(!tav::forms::isLoaded<Form31>());
            QVERIFY(tavtest::vistasprevias().isEmpty());
        };

        if (menu == QLatin1String("factpar")) {
            // Each invoice paid, then voided at another desk, then its receipt asked for.
            bool hecho = false;
            w_->forms.onModal<Mabonos>([&](Mabonos& w) {
                for (qint64 f : facturas) {
                    const int fila = tavtest::rowOf(w.Grid1, QString::number(f));
                    QVERIFY(fila > 0);
                    tavtest::clickCell(w.Grid1, fila, 1);
                    tavtest::escribir(w.Text4, QStringLiteral("25"));
                    w_->dialogs.expectMessage(QStringLiteral("el pago de abono se efectuo con exito"));
                    tavtest::click(w.Command3);
                    QVERIFY(w_->dialogs.done());
                    anulacion::anular(f, QStringLiteral("Duplicada"), QDate(2014, 8, 10));
                    tavtest::clicenpantalla(w.Command4);
                    QCOMPARE(tavtest::vistasprevias().front()->parentWidget(), static_cast<QWidget*>(&w));
                    enfrente(f);
                    if (QTest::currentTestFailed())
                        return;
                    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&w));
                }
                hecho = true;
                w.unload();
            });
            tavtest::run(principal.factpar);
            QVERIFY(w_->forms.done());
            QVERIFY(hecho);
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
        QCOMPARE(anulacionde(facturas.at(0)).left(1), anulada ? QStringLiteral("1") : QStringLiteral("0"));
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
