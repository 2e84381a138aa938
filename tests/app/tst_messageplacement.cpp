#include "app/form4.h"
#include "billing/factura3.h"
#include "billing/mabonos.h"
#include "entorno.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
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
#include "workqueue/form3view.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace forms = tav::forms;

namespace {

const QString kFechaIncompleta = QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");
const QString kDescartar = QStringLiteral("La factura no ha sido guardada. Desea descartarla?");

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

// How the clerk answers a box: a hand's click on its button, or Enter typed at the keyboard.
using Respuesta = std::function<void(QMessageBox&)>;

Respuesta boton(QMessageBox::StandardButton cual) {
    return [cual](QMessageBox& box) { tavtest::clicdemano(box.button(cual)); };
}

void enter(QMessageBox& box) {
    QTest::keyClick(box.windowHandle(), Qt::Key_Return);
}

// Every Qt message box that `gesto` brings up, read on the screen once it is framed and the window
// manager has stacked it, then answered as `respuesta` says. `ventana`, when given, is the window the
// box must leave in sight around it.
QList<Caja> cajas(const std::function<void()>& gesto, const QWidget* ventana,
                  const Respuesta& respuesta = boton(QMessageBox::Ok)) {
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
        for (int i = 0; ventana && i < 50 && !tapado(ventana, box).isEmpty(); ++i)
            QTest::qWait(20);
        QVERIFY(QTest::qWaitForWindowActive(box));
        vistas << Caja{box->text(), box->parentWidget(), tavtest::marco(*box), box->height(),
                       ventana ? tapado(ventana, box) : QStringList()};
        respuesta(*box);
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

// Empty when the frame `marco` of what `que` names stands centred over `donde`, to the pixel give or
// take `holgura`; else where both stand.
QString fueradecentro(const QString& que, const QRect& marco, const QRect& donde, QSize holgura) {
    const QPoint desvio = marco.center() - donde.center();
    if (qAbs(desvio.x()) <= 1 + holgura.width() && qAbs(desvio.y()) <= 1 + holgura.height())
        return {};
    return QStringLiteral("%1: %2,%3 %4x%5 over %6,%7 %8x%9")
        .arg(que)
        .arg(marco.x())
        .arg(marco.y())
        .arg(marco.width())
        .arg(marco.height())
        .arg(donde.x())
        .arg(donde.y())
        .arg(donde.width())
        .arg(donde.height());
}

// Empty when the box stands centred over `donde`, frames included (its own frame is not known before
// it shows), give or take `holgura`; else where both stand.
QString descentrada(const Caja& c, const QRect& donde, QSize holgura = {}) {
    return fueradecentro(c.texto, c.marco, donde, holgura + QSize(0, (c.marco.height() - c.alto) / 2));
}

// Where a modal window showed: its frame once the window manager has drawn it, and half what the frame
// adds to its size, the title bar's room where the window manager draws it.
struct Lugar {
    QRect marco;
    QSize holgura;
};

// Reads where the modal window it gets showed into `lugar`, then closes it; `titulo` is its title.
std::function<void(forms::Form&)> medir(Lugar& lugar, const QString& titulo = {}) {
    return [&lugar, titulo](forms::Form& w) {
        if (!titulo.isEmpty())
            QCOMPARE(w.windowTitle(), titulo);
        tavtest::waitFramed(w);
        lugar = {tavtest::marco(w), (tavtest::marco(w).size() - w.size()) / 2};
        w.unload();
    };
}

// The one box `vistas` holds, said `texto`, owned by `dueno` and centred over `ventana`.
void unacaja(const QList<Caja>& vistas, const QString& texto, const QWidget* dueno, const QWidget& ventana) {
    QCOMPARE(vistas.size(), 1);
    const Caja& c = vistas.first();
    QCOMPARE(c.texto, texto);
    QCOMPARE(c.dueno, dueno);
    QVERIFY2(c.tapado.isEmpty(), qPrintable(c.tapado.join(QLatin1String(", "))));
    const QString fuera = descentrada(c, dondeesta(ventana));
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera));
}

// A laboratory where an invoice can be typed: the clerk, a patient (whose code it gives), the exam
// "Hemograma" (code 10) and a doctor.
qint64 laboratorio() {
    tavtest::addEmployee();
    const qint64 paciente = tavtest::addPatient();
    tavtest::addExamType();
    tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
    tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
    return paciente;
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
                [&f] { tavtest::clicdemano(f.DT2, QPoint(4, f.DT2->height() / 2)); }};
    }
    if (item == QLatin1String("Ord")) {
        FOrden& f = forms::get<FOrden>();
        return {&f,
                [&f, &harness, paciente] {
                    harness.onModal<FBuscarCliente>([paciente](FBuscarCliente& b) {
                        tavtest::clickCell(b.Grid1, tavtest::rowOf(b.Grid1, QString::number(paciente)), 1);
                    });
                    tavtest::typeText(f.clinom, QStringLiteral("\r"));
                    tavtest::teclearentrada(f.Factura, QStringLiteral("1"), QStringLiteral("10\r"));
                    tavtest::click(f.generar);
                    tavtest::click(f.agregar);
                    mediafecha(f.DT, QStringLiteral("1512"));
                },
                [&f] { tavtest::clicdemano(f.generar); }};
    }
    if (item == QLatin1String("factpar")) {
        Mabonos& f = forms::get<Mabonos>();
        return {&f, [&f] { mediafecha(f.DT1, QStringLiteral("0512")); },
                [&f] { tavtest::clicdemano(f.Command3); }};
    }
    Form342& f = forms::get<Form342>();
    return {f.parentWidget(), [] {}, [&f] { tavtest::clicdemano(f.Command1); }};
}

// What the clerk does with the main window, by name: a click on a panel icon or label, a menu item
// chosen, or "x": its close box.
void hacer(MDIForm1& principal, const QString& como) {
    if (como == QLatin1String("x"))
        return tavtest::cerrarporlacasilla(principal);
    if (auto* item = principal.findChild<QAction*>(como))
        return tavtest::run(item);
    auto* atajo = forms::get<Form4>().findChild<QWidget*>(como);
    QVERIFY2(atajo, qPrintable(como));
    tavtest::clicdemano(atajo);
}

// The window the main window's area has in front.
forms::Form* enfrente(const MDIForm1& principal) {
    const QMdiSubWindow* marco = principal.Area->activeSubWindow();
    return marco ? qobject_cast<forms::Form*>(marco->widget()) : nullptr;
}

// The main window, maximised, after the clerk's login with no patient yet.
MDIForm1& sinpacientes() {
    registrarventanas();
    tavtest::addEmployee();
    return principalmaximizada();
}

// The main window, maximised, after the clerk's login with a patient, "Control Pacientes" opened in
// front by its panel icon.
MDIForm1& pacientesenfrente() {
    registrarventanas();
    tavtest::addEmployee();
    tavtest::addPatient();
    MDIForm1& principal = principalmaximizada();
    hacer(principal, QStringLiteral("Image1"));
    [&] { QCOMPARE(enfrente(principal), &forms::get<Form5>()); }();
    return principal;
}

// The controls that each key typed reaches first, in order (a key a control leaves goes on to those
// holding it).
class Teclas : public QObject {
public:
    Teclas() { qApp->installEventFilter(this); }
    ~Teclas() override { qApp->removeEventFilter(this); }
    QList<QPointer<QWidget>> receptores;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            if (auto* w = qobject_cast<QWidget*>(watched))
                receptores << w;
        return false;
    }
};

} // namespace

// A message stands over the window that asked: the window of the box it is about, or the window being
// opened, which before it shows stands for the main window's working area below the panel; never the
// panel's strip nor the whole main window with its menu bar. The window that asked stays in front of
// the main window while the message shows and after it, and the window opened after it has the keys.
class MessagePlacementTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> e_;

private slots:
    void init() { e_ = std::make_unique<Entorno>(); }
    void cleanup() { e_.reset(); }

    // A modal window opened from the main window's menu (whose handler waits below it) and a sign-in
    // shown in the main window's area.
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
        const qint64 paciente = laboratorio();
        MDIForm1& principal = principalmaximizada();

        auto mirar = [&] {
            const Pregunta p = pregunta(item, e_->forms, paciente);
            QWidget* propia = p.ventana->window();
            tavtest::waitFramed(*propia);
            QApplication::setActiveWindow(propia);
            QVERIFY(QTest::qWaitForWindowActive(propia));
            p.antes();
            // A refusal keeps refusing, once a press.
            for (int vez = 1; vez <= 2; ++vez) {
                unacaja(cajas(p.gesto, p.ventana), texto, propia, *p.ventana);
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

    // A hand's click on a panel icon while a date of the window in front is half typed: refused once
    // a press, over that window, the keys back in its date; the icon opens nothing.
    void panelClickIsRefusedOverTheWindowOfTheDate_data() {
        QTest::addColumn<QString>("abre"); // the panel icon that opened the window
        QTest::addColumn<QString>("icono");
        QTest::newRow("invoice's Fecha, Examenes") << "Image4"
                                                   << "Image2";
        QTest::newRow("invoice's Fecha, Resultados") << "Image4"
                                                     << "Image5";
        QTest::newRow("birth date, Examenes") << "Image1"
                                              << "Label7";
        QTest::newRow("birth date, Resultados") << "Image1"
                                                << "Image5";
    }
    void panelClickIsRefusedOverTheWindowOfTheDate() {
        QFETCH(QString, abre);
        QFETCH(QString, icono);
        registrarventanas();
        laboratorio();
        MDIForm1& principal = principalmaximizada();
        hacer(principal, abre);
        forms::Form* f = enfrente(principal);
        QVERIFY(f);
        if (auto* pacientes = qobject_cast<Form5*>(f))
            tavtest::clicdemano(pacientes->agregar);
        auto* fecha = f->findChild<tav::widgets::DateBox*>(QStringLiteral("DT"));
        mediafecha(fecha, QStringLiteral("1512"));
        const int pantalla = pantallaactual;
        for (int vez = 1; vez <= 2; ++vez) {
            unacaja(cajas([&] { hacer(principal, icono); }, f->parentWidget()), kFechaIncompleta, &principal,
                    *f->parentWidget());
            QTRY_COMPARE(tavtest::foco(), QStringLiteral("DT"));
            QCOMPARE(fecha->displayText(), QStringLiteral("15/12/    "));
        }
        QVERIFY(!forms::isLoaded<Form6>());
        QVERIFY(!forms::isLoaded<Form3view>());
        QCOMPARE(pantallaactual, pantalla);
    }

    // A message of the main window itself stands over its working area, clear of its menu bar and of
    // the panel, also when another window of the area is in front.
    void mainWindowAsksOverItsWorkingArea_data() {
        QTest::addColumn<bool>("conpacientes"); // "Control Pacientes" open in front first, with a patient
        QTest::newRow("close box") << false;
        QTest::newRow("close box over Control Pacientes") << true;
    }
    void mainWindowAsksOverItsWorkingArea() {
        QFETCH(bool, conpacientes);
        MDIForm1& principal = conpacientes ? pacientesenfrente() : sinpacientes();
        if (QTest::currentTestFailed())
            return;
        const QList<Caja> vistas = cajas([&] { hacer(principal, QStringLiteral("x")); }, nullptr,
                                         [](QMessageBox& box) { tavtest::clicdemano(box.escapeButton()); });
        unacaja(vistas, QStringLiteral("Esta Seguro que Desea Salir del Sistema"), &principal,
                *principal.Area->viewport());
        const QRect caja = vistas.first().marco;
        QVERIFY(!caja.intersects(dondeesta(*forms::get<Form4>().parentWidget())));
        QVERIFY(!caja.intersects(dondeesta(*principal.MenuBar)));
        QVERIFY(principal.isVisible());
    }

    // A message a window asks as it opens (in its load, before it shows) stands over the place where
    // the window then shows: a window of the main window's area at its place there ("Control
    // Pacientes" with no patient yet, "Control Examenes" with no exam, the invoice with no doctor over
    // "Control Pacientes"), a window of its own where it opens over the main window (the commission
    // windows and the orders with no doctor); never over the panel nor the menu bar.
    void openingWindowAsksOverItsPlace_data() {
        QTest::addColumn<QString>("como");      // see hacer()
        QTest::addColumn<bool>("conpacientes"); // "Control Pacientes" open in front first, with a patient
        QTest::addColumn<bool>("modal");        // the window opens as a modal window of its own
        QTest::addColumn<QString>("texto");
        const QString pacientes = QStringLiteral("no existe ningun paciente creado hasta el momento");
        const QString examenes = QStringLiteral("no existe ningun examen creado hasta el momento");
        const QString familias = QStringLiteral("no hay familias creadas");
        QTest::newRow("Pacientes icon, no patient yet") << "Image1" << false << false << pacientes;
        QTest::newRow("Control Pacientes item, no patient yet") << "paci" << false << false << pacientes;
        QTest::newRow("Examenes icon, no exam yet") << "Image2" << false << false << examenes;
        QTest::newRow("Control Examenes item, no exam yet") << "exa" << false << false << examenes;
        QTest::newRow("Facturacion icon over Control Pacientes, no doctor yet")
            << "Image4" << true << false << familias;
        QTest::newRow("Facturacion item, no doctor yet") << "fac" << false << false << familias;
        QTest::newRow("Reporte de Comisiones item, no doctor yet") << "rcomi" << false << true << familias;
        QTest::newRow("Pago de Comisiones item, no doctor yet") << "comi" << false << true << familias;
        QTest::newRow("Ordenes item, no doctor yet") << "Ord" << false << true << familias;
    }
    void openingWindowAsksOverItsPlace() {
        QFETCH(QString, como);
        QFETCH(bool, conpacientes);
        QFETCH(bool, modal);
        QFETCH(QString, texto);
        MDIForm1& principal = conpacientes ? pacientesenfrente() : sinpacientes();
        if (QTest::currentTestFailed())
            return;
        // Where the window showed once the message was answered; a window of its own is framed by the
        // window manager, and its frame is not known before it shows.
        Lugar lugar;
        if (modal)
            e_->forms.onAnyModal(medir(lugar));
        const QList<Caja> vistas = cajas([&] { hacer(principal, como); }, nullptr,
                                         [](QMessageBox& box) { tavtest::clicdemano(box.escapeButton()); });
        if (!modal) {
            forms::Form* f = enfrente(principal);
            QVERIFY(f && f->isVisible());
            lugar.marco = dondeesta(*f->parentWidget());
        }
        QVERIFY(!lugar.marco.isEmpty());
        QCOMPARE(vistas.size(), 1);
        const Caja& c = vistas.first();
        QCOMPARE(c.texto, texto);
        QCOMPARE(c.dueno, &principal);
        const QString fuera = descentrada(c, lugar.marco, lugar.holgura);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera));
        QVERIFY(!c.marco.intersects(dondeesta(*forms::get<Form4>().parentWidget())));
        QVERIFY(!c.marco.intersects(dondeesta(*principal.MenuBar)));
        QVERIFY(e_->forms.done());
    }

    // The panel asks nothing of its own: a message asked while one of its handlers runs, or while it
    // has the focus, stands over the window worked in before it, never over the panel's strip.
    void panelAsksOverTheWindowWorkedIn_data() {
        QTest::addColumn<bool>("manejador"); // asked by a handler of the panel; else with it focused
        QTest::newRow("a handler of the panel") << true;
        QTest::newRow("the panel focused") << false;
    }
    void panelAsksOverTheWindowWorkedIn() {
        QFETCH(bool, manejador);
        registrarventanas();
        tavtest::addEmployee();
        tavtest::addPatient();
        MDIForm1& principal = principalmaximizada();
        hacer(principal, QStringLiteral("Image1"));
        Form5& pacientes = forms::get<Form5>();
        QCOMPARE(enfrente(principal), &pacientes);
        tavtest::clicdemano(pacientes.Grid1);
        Form4& panel = forms::get<Form4>();
        const QString texto = forms::failureText();
        auto avisar = [&texto] { tav::dialogs::avisar(texto, tav::dialogs::Icon::Critical); };
        std::function<void()> gesto = [&] { forms::guard(&panel, avisar); };
        if (!manejador) {
            // A hand's click on the strip, clear of its icons.
            tavtest::clicdemano(&panel, QPoint(panel.width() / 2, panel.height() / 2));
            QTRY_COMPARE(forms::frameAround(QApplication::focusWidget()), panel.parentWidget());
            gesto = avisar;
        }
        QWidget* marco = pacientes.parentWidget();
        unacaja(cajas(gesto, marco), texto, &principal, *marco);
    }

    // After the message of its load the window opened has the keys, typed at once with no click
    // first: they go to its search box, the one box it takes typing in while it browses; Tab and
    // Shift+Tab move among its controls; a letter and Space reach that box.
    void windowOpenedAfterItsMessageHasTheKeys_data() {
        QTest::addColumn<QString>("como"); // see hacer()
        QTest::newRow("Pacientes icon") << "Image1";
        QTest::newRow("Control Pacientes item") << "paci";
        QTest::newRow("Examenes icon") << "Image2";
        QTest::newRow("Control Examenes item") << "exa";
    }
    void windowOpenedAfterItsMessageHasTheKeys() {
        QFETCH(QString, como);
        const QString primero = QStringLiteral("Text1");
        registrarventanas();
        tavtest::addEmployee();
        MDIForm1& principal = principalmaximizada();
        QCOMPARE(cajas([&] { hacer(principal, como); }, nullptr, enter).size(), 1);
        forms::Form* f = enfrente(principal);
        QVERIFY(f && f->isVisible());
        // Typed at the keyboard: the keys go to the active window, there to its control with the focus.
        Teclas teclas;
        auto teclear = [&](Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QWidget* activa = QApplication::activeWindow();
            teclas.receptores.clear();
            if (activa)
                QTest::keyClick(activa->windowHandle(), tecla, mods);
            const QWidget* recibe = teclas.receptores.isEmpty() ? nullptr : teclas.receptores.first().data();
            return recibe && f->isAncestorOf(recibe) ? recibe->objectName() : QStringLiteral("nothing");
        };
        QCOMPARE(tavtest::foco(), primero);
        QCOMPARE(teclear(Qt::Key_Tab), primero);
        const QString segundo = tavtest::foco();
        QVERIFY(segundo != primero && f->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(teclear(Qt::Key_Backtab, Qt::ShiftModifier), segundo);
        QCOMPARE(tavtest::foco(), primero);
        QCOMPARE(teclear(Qt::Key_A), primero);
        QCOMPARE(teclear(Qt::Key_Space), primero);
        QCOMPARE(f->findChild<QLineEdit*>(primero)->text(), QStringLiteral("a "));
        QVERIFY(e_->forms.done());
    }

    // A window given what it shows before it shows ("Historial del paciente" opened by "Estado" of
    // "Control Pacientes", for a patient with no exam yet) asks over the place where it then shows,
    // not over the window that opened it.
    void windowGivenItsContentsAsksOverItsPlace() {
        MDIForm1& principal = pacientesenfrente();
        if (QTest::currentTestFailed())
            return;
        Lugar lugar;
        e_->forms.onAnyModal(medir(lugar, QStringLiteral("Historial del paciente")));
        const QList<Caja> vistas =
            cajas([] { tavtest::clicdemano(forms::get<Form5>().Command1); }, nullptr, enter);
        QVERIFY(e_->forms.done());
        QVERIFY(!lugar.marco.isEmpty());
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas.first().texto, QStringLiteral("No existen Examenes pendientes creados"));
        QCOMPARE(vistas.first().dueno, &principal);
        const QString fuera = descentrada(vistas.first(), lugar.marco, lugar.holgura);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera));
    }

    // A window opens centred over its caller at the size it shows with, as wide as its contents need,
    // and the message of its load stands centred there too: "Buscar Orden..." with no order pending,
    // opened from the main window; "Proveedores / Insumos", opened from "Insumos por examen".
    void windowOpensCentredOverItsCaller_data() {
        QTest::addColumn<QString>("item");   // the main window's menu item
        QTest::addColumn<QString>("dentro"); // the item of the window it opens that opens the window
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto"); // what its load says
        QTest::newRow("Buscar Orden...") << "busord"
                                         << ""
                                         << "Buscar Orden..."
                                         << "No hay ordenes pendientes";
        QTest::newRow("Proveedores / Insumos") << "FMinsumosexamen"
                                               << "relprovins"
                                               << "Proveedores / Insumos"
                                               << "";
    }
    void windowOpensCentredOverItsCaller() {
        QFETCH(QString, item);
        QFETCH(QString, dentro);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        registrarventanas();
        tavtest::addEmployee();
        MDIForm1& principal = principalmaximizada();
        QRect sobre;
        Lugar lugar;
        if (dentro.isEmpty()) {
            sobre = tavtest::marco(principal);
            e_->forms.onAnyModal(medir(lugar, titulo));
        } else {
            e_->forms.onAnyModal([&](forms::Form& w) {
                tavtest::waitFramed(w);
                sobre = tavtest::marco(w);
                e_->forms.onAnyModal(medir(lugar, titulo));
                w.findChild<QAction*>(dentro)->trigger();
                w.unload();
            });
        }
        const QList<Caja> vistas = cajas([&] { hacer(principal, item); }, nullptr, enter);
        QVERIFY(e_->forms.done());
        QVERIFY(!lugar.marco.isEmpty());
        // Across, to the pixel; down, give or take the title bar, whose height a window manager tells
        // only once the window shows.
        const QString corrida = fueradecentro(titulo, lugar.marco, sobre, QSize(0, lugar.holgura.height()));
        QVERIFY2(corrida.isEmpty(), qPrintable(corrida));
        QCOMPARE(vistas.size(), texto.isEmpty() ? 0 : 1);
        if (texto.isEmpty())
            return;
        QCOMPARE(vistas.first().texto, texto);
        const QString fuera = descentrada(vistas.first(), lugar.marco, lugar.holgura);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera));
    }

    // An invoice holding lines not saved asks before the panel replaces it: over the invoice.
    void unsavedInvoiceAsksOverItself_data() {
        QTest::addColumn<QString>("como"); // see hacer()
        QTest::newRow("Pacientes icon") << "Image1";
        QTest::newRow("Examenes label") << "Label7";
        QTest::newRow("Facturacion icon") << "Image4";
        QTest::newRow("Control Pacientes item") << "paci";
    }
    void unsavedInvoiceAsksOverItself() {
        QFETCH(QString, como);
        registrarventanas();
        const qint64 ana = laboratorio();
        MDIForm1& principal = principalmaximizada();
        hacer(principal, QStringLiteral("Image4"));
        factura3& f = forms::get<factura3>();
        tavtest::elegirpaciente(e_->forms, f, ana);
        tavtest::escribirlinea(f, QStringLiteral("2"), QStringLiteral("10"));
        QWidget* marco = f.parentWidget();
        unacaja(cajas([&] { hacer(principal, como); }, marco, boton(QMessageBox::No)), kDescartar, &principal,
                *marco);
        QCOMPARE(enfrente(principal), &f);
        QCOMPARE(tavtest::gridRows(f.Factura), (QStringList{"2|10|Hemograma|150.00|300.00", "||||"}));
    }
};

TAV_TEST(MessagePlacementTest);
#include "tst_messageplacement.moc"
