#include "billing/mabonos.h"
#include "entorno.h"
#include "masterdata/fbuscarcliente.h"
#include "orders/forden.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/datebox.h"
#include "platform/widgets/flexgrid.h"
#include "shell/form342.h"
#include "shell/form38.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

namespace forms = tav::forms;

namespace {

const QString kFechaIncompleta = QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");

// A hand's click: pressed, held a tenth of a second, released.
void clicdemano(QWidget* control, QPoint donde = {}) {
    tavtest::clic(control, tavtest::Clic::Mano, donde);
}

// Where `ventana` stands on the screen: a top-level window's frame, a child window's frame in the
// main window's area.
QRect dondeesta(const QWidget& ventana) {
    return ventana.isWindow() ? tavtest::marco(ventana)
                              : QRect(ventana.mapToGlobal(QPoint(0, 0)), ventana.size());
}

// The corners of `ventana` where the screen shows another window than it or the box `caja` (by
// title): empty while it stands in front of the main window.
QStringList tapado(const QWidget* ventana, const QWidget* caja) {
    const QRect r(ventana->mapToGlobal(QPoint(0, 0)), ventana->size());
    QStringList out;
    for (const QPoint p : {r.topLeft() + QPoint(4, 4), r.topRight() + QPoint(-4, 4),
                           r.bottomLeft() + QPoint(4, -4), r.bottomRight() + QPoint(-4, -4)}) {
        const QWidget* visto = QApplication::widgetAt(p);
        // The box's frame is the window manager's: no widget of the program.
        if (!visto && !(caja && tavtest::marco(*caja).contains(p)))
            out << QStringLiteral("nothing");
        else if (!visto)
            continue;
        else if (visto != ventana && !ventana->isAncestorOf(visto) && visto->window() != caja)
            out << visto->window()->windowTitle();
    }
    return out;
}

// A message box as the clerk saw it.
struct Caja {
    QString texto;
    QWidget* dueno = nullptr;
    QRect marco;
    int alto = 0;            // its client area's height
    QStringList tapado = {}; // what stood over the asking window while it showed
};

// Every Qt message box that `gesto` brings up, read on the screen once it is framed and the window
// manager has stacked it, then answered with a hand's click on "Aceptar".
QList<Caja> cajas(const std::function<void()>& gesto, const QWidget* ventana) {
    tav::dialogs::Provider* antes = &tav::dialogs::provider();
    tav::dialogs::install(nullptr);
    QList<Caja> vistas;
    bool atendiendo = false;
    QTimer reloj;
    reloj.setInterval(20);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (atendiendo || !box || !box->isVisible())
            return;
        atendiendo = true;
        tavtest::waitFramed(*box);
        for (int i = 0; i < 50 && !tapado(ventana, box).isEmpty(); ++i)
            QTest::qWait(20);
        vistas << Caja{box->text(), box->parentWidget(), tavtest::marco(*box), box->height(),
                       tapado(ventana, box)};
        clicdemano(box->button(QMessageBox::Ok));
        atendiendo = false;
    });
    reloj.start();
    gesto();
    // A refusal that waits for the event loop shows now.
    QTest::qWait(100);
    reloj.stop();
    tav::dialogs::install(antes);
    return vistas;
}

// What asks in a window opened from the main window's menu: the window the box must stand over, what
// the clerk does there first and the gesture that makes it ask.
struct Pregunta {
    QWidget* ventana;
    std::function<void()> antes;
    std::function<void()> gesto;
};

// Types the digits of a half date over the whole date of `caja`, clicked and selected with Ctrl+A.
void mediafecha(tav::widgets::DateBox* caja, const QString& digitos) {
    tavtest::clickSeccion(caja, QLatin1Char('d'));
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    tavtest::typeText(caja, digitos);
    QVERIFY2(caja->displayText().contains(QLatin1Char(' ')), qPrintable(caja->displayText()));
}

// A half-typed date left with a click, in the window opened by each menu item; the sign-in's
// "Aceptar" with no administrator chosen.
Pregunta pregunta(const QString& item, tavtest::FormsHarness& harness, qint64 paciente) {
    if (item == QLatin1String("rer")) {
        Form38& f = forms::get<Form38>();
        return {&f, [&f] { mediafecha(f.DT1, QStringLiteral("0512")); },
                [&f] { clicdemano(f.DT2, QPoint(4, f.DT2->height() / 2)); }};
    }
    if (item == QLatin1String("Ord")) {
        FOrden& f = forms::get<FOrden>();
        return {&f,
                [&f, &harness, paciente] {
                    harness.onModal<FBuscarCliente>([paciente](FBuscarCliente& b) {
                        tavtest::clickCell(b.Grid1, tavtest::rowOf(b.Grid1, QString::number(paciente)), 1);
                    });
                    tavtest::typeText(f.clinom, QStringLiteral("\r"));
                    tavtest::teclearentrada(f.Factura, QStringLiteral("1"), QStringLiteral("15\r"));
                    tavtest::click(f.generar);
                    tavtest::click(f.agregar);
                    mediafecha(f.DT, QStringLiteral("1512"));
                },
                [&f] { clicdemano(f.generar); }};
    }
    if (item == QLatin1String("factpar")) {
        Mabonos& f = forms::get<Mabonos>();
        return {&f, [&f] { mediafecha(f.DT1, QStringLiteral("0512")); }, [&f] { clicdemano(f.Command3); }};
    }
    Form342& f = forms::get<Form342>();
    return {f.parentWidget(), [] {}, [&f] { clicdemano(f.Command1); }};
}

} // namespace

// A message stands over the window of the control that asked, and that window stays in front of the
// main window while the message shows and after "Aceptar": a modal window opened from the main
// window's menu (whose handler waits below it) and a sign-in shown in the main window's area.
class MessagePlacementTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> e_;

private slots:
    void init() { e_ = std::make_unique<Entorno>(); }
    void cleanup() { e_.reset(); }

    void messageStandsOverTheWindowThatAsked_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Definicion de Fechas, Desde") << "rer" << true << kFechaIncompleta;
        QTest::newRow("orders after +, Fecha") << "Ord" << true << kFechaIncompleta;
        QTest::newRow("instalments, Fecha de Pago") << "factpar" << true << kFechaIncompleta;
        QTest::newRow("sign-in before result amendments")
            << "modifval" << false << QStringLiteral("Debe ingresar el Nombre de Usuario");
    }
    void messageStandsOverTheWindowThatAsked() {
        QFETCH(QString, item);
        QFETCH(bool, modal);
        QFETCH(QString, texto);
        registrarventanas();
        tavtest::addEmployee();
        const qint64 paciente = tavtest::addPatient();
        tavtest::addExamType();
        tavtest::addExamCode(15, QStringLiteral("Glucosa"), 75.5);
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        MDIForm1& principal = tavtest::entrar();
        // Maximized, as the login leaves it, once the window system has it so.
        QTRY_COMPARE(tavtest::marco(principal), principal.screen()->availableGeometry());

        auto mirar = [&] {
            const Pregunta p = pregunta(item, e_->forms, paciente);
            QWidget* propia = p.ventana->window();
            tavtest::waitFramed(*propia);
            QApplication::setActiveWindow(propia);
            QVERIFY(QTest::qWaitForWindowActive(propia));
            p.antes();
            // A refusal keeps refusing.
            for (int vez = 1; vez <= 2; ++vez) {
                const QList<Caja> vistas = cajas(p.gesto, p.ventana);
                QVERIFY2(!vistas.isEmpty(), "no message shown");
                QCOMPARE(vistas.first().texto, texto);
                const QRect donde = dondeesta(*p.ventana);
                for (const Caja& c : vistas) {
                    QCOMPARE(c.dueno, propia);
                    QVERIFY2(c.tapado.isEmpty(), qPrintable(c.tapado.join(QLatin1String(", "))));
                    // Centred, frames included; the box's own frame is not known before it shows.
                    const QPoint desvio = c.marco.center() - donde.center();
                    QVERIFY2(qAbs(desvio.x()) <= 1 && qAbs(desvio.y()) <= (c.marco.height() - c.alto) / 2 + 1,
                             qPrintable(QStringLiteral("%1: box %2,%3 %4x%5 over %6,%7 %8x%9")
                                            .arg(c.texto)
                                            .arg(c.marco.x())
                                            .arg(c.marco.y())
                                            .arg(c.marco.width())
                                            .arg(c.marco.height())
                                            .arg(donde.x())
                                            .arg(donde.y())
                                            .arg(donde.width())
                                            .arg(donde.height())));
                }
                QTRY_COMPARE(tapado(p.ventana, nullptr), QStringList());
            }
        };
        if (modal)
            e_->forms.onAnyModal([&](forms::Form& w) {
                mirar();
                w.unload();
            });
        principal.findChild<QAction*>(item)->trigger();
        if (!modal)
            mirar();
        QVERIFY(e_->forms.done());
    }
};

TAV_TEST(MessagePlacementTest);
#include "tst_messageplacement.moc"
