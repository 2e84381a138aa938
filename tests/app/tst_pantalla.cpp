#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "entorno.h"
#include "masterdata/fbuscararticulo.h"
#include "platform/data/db.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/flexgrid.h"
#include "recorrido.h"
#include "support/caja.h"
#include "support/reportpreviews.h"
#include "support/titulos.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include <memory>

namespace forms = tav::forms;

namespace {

// The program's test screen (offscreen.json): a laptop's 1366 by 768, all of it available.
const QRect kPantalla(0, 0, 1366, 768);

// "Class x,y wxh" for each top-level window on the screen whose frame leaves the available area.
QStringList fuera() {
    QStringList out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = w->windowType();
        if (!w->isVisible() || tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::Desktop)
            continue;
        const QRect marco = tavtest::marco(*w);
        if (!w->screen()->availableGeometry().contains(marco))
            out << QStringLiteral("%1 %2,%3 %4x%5")
                       .arg(QString::fromLatin1(w->metaObject()->className()))
                       .arg(marco.x())
                       .arg(marco.y())
                       .arg(marco.width())
                       .arg(marco.height());
    }
    return out;
}

// "Class 'title' ..." for each window of the program on the screen (a top-level window's frame, a
// child window's frame in the main window) that does not show its title whole or is wider than
// the screen.
QStringList estrechas() {
    QStringList out;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* f = qobject_cast<forms::Form*>(w);
        if (!f || !f->isLoaded() || !f->isVisible() || f->windowTitle().isEmpty())
            continue;
        QWidget* marco = f->isWindow() ? static_cast<QWidget*>(f) : f->parentWidget();
        if ((!f->isWindow() && !qobject_cast<QMdiSubWindow*>(marco)) ||
            marco->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        // A child window's frame stands inside the main window: only its width counts.
        QRect donde = marco->frameGeometry();
        donde.moveLeft(kPantalla.left());
        donde.moveTop(kPantalla.top());
        const QString cortado = tavtest::tituloCortado(f->windowTitle(), donde, kPantalla);
        if (!cortado.isEmpty())
            out << QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(' ') + cortado;
    }
    return out;
}

} // namespace

// Every top-level window of the program opens with its whole frame inside the available area of a
// 1366x768 screen: over its caller, or centred when it has none.
class ScreenPlacementTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> e_;

    // Logs in over a laboratory with a row of each kind the menus need and opens the row's item (a
    // menu action, or "Form4.name" for a shortcut of the start window), expecting the row's messages.
    // `hallado` gets what `mirar` found in the modal window before it closed, then once the item had
    // opened; with `alEntrar`, `mirar` must find nothing right after the login either.
    void abrirYMirar(QStringList (*mirar)(), bool alEntrar, QStringList& hallado) {
        QFETCH(QString, item);
        QFETCH(bool, modal);
        QFETCH(QStringList, mensajes);
        registrarventanas();
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        tavtest::addEmployee();
        tavtest::addPatient();
        tavtest::addExam();
        tav::data::exec(QStringLiteral("INSERT INTO proveedor (prvcod, prvnom) VALUES (1, 'DROGUERIA')"));
        MDIForm1& principal = tavtest::entrar();
        if (alEntrar)
            QCOMPARE(mirar(), QStringList());

        for (const QString& m : mensajes)
            e_->dialogs.expectMessage(m);
        if (modal)
            e_->forms.onAnyModal([&hallado, mirar](forms::Form& w) {
                hallado = mirar();
                w.unload();
            });
        tavtest::ReportPreviews previews;
        if (item.startsWith(QStringLiteral("Form4."))) {
            auto* atajo = forms::get<Form4>().findChild<tav::widgets::ClickableLabel*>(item.mid(6));
            QVERIFY2(atajo, qPrintable(item));
            QTest::mouseClick(atajo, Qt::LeftButton);
        } else {
            auto* accion = principal.findChild<QAction*>(item);
            QVERIFY2(accion, qPrintable(item));
            accion->trigger();
        }
        hallado += mirar();
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kPantalla); }
    void init() { e_ = std::make_unique<Entorno>(); }
    void cleanup() { e_.reset(); }

    void everyWindowOpensInsideTheScreen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QStringList>("mensajes");
        for (const PasoMenu& p : recorrido()) {
            const QString abre = QString::fromLatin1(p.administrador);
            if (abre.startsWith(QStringLiteral("modal ")) || abre.startsWith(QStringLiteral("ventana ")))
                QTest::addRow("%s", p.item)
                    << QString::fromLatin1(p.item) << abre.startsWith(QStringLiteral("modal ")) << p.mensajes;
        }
    }
    void everyWindowOpensInsideTheScreen() {
        QStringList afuera;
        abrirYMirar(fuera, true, afuera);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(afuera, QStringList());
        QVERIFY(e_->forms.done());
        QVERIFY(e_->dialogs.done());
    }

    // Every window of the menus is as wide as its title needs, so that the window manager does not
    // cut the title short, and no wider than the screen.
    void everyWindowIsAsWideAsItsTitle_data() { everyWindowOpensInsideTheScreen_data(); }
    void everyWindowIsAsWideAsItsTitle() {
        QStringList cortas;
        abrirYMirar(estrechas, false, cortas);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(cortas, QStringList());
        QVERIFY(e_->forms.done());
        QVERIFY(e_->dialogs.done());
    }

    // Every menu of every window with a menu bar shows its title whole in the bar, none of them
    // behind the bar's overflow button: the main window's and each window's of the menus.
    void everyMenuIsShownWholeInItsBar_data() { everyWindowOpensInsideTheScreen_data(); }
    void everyMenuIsShownWholeInItsBar() {
        QStringList cortados;
        abrirYMirar(tavtest::menusCortados, true, cortados);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(cortados, QStringList());
        QVERIFY(e_->forms.done());
        QVERIFY(e_->dialogs.done());
    }

    // The cut by dates and the voided invoices open over the main window that calls them, wherever
    // it stands.
    void reportWindowsOpenOverTheMainWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("corteintervalo") << "corteintervalo";
        QTest::newRow("imprifactanu") << "imprifactanu";
        QTest::newRow("FMDIRAN") << "FMDIRAN";
    }
    void reportWindowsOpenOverTheMainWindow() {
        QFETCH(QString, item);
        tavtest::addEmployee();
        MDIForm1& principal = tavtest::entrar();
        // Maximized, as the login leaves it, once the window system has it so.
        QTRY_COMPARE(tavtest::marco(principal), principal.screen()->availableGeometry());
        principal.findChild<QAction*>(item)->trigger();
        QWidget* ventana = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &principal && w->isVisible() && qobject_cast<forms::Form*>(w))
                ventana = w;
        QVERIFY(ventana);
        // Frames as the window system has them: the main window's QWidget geometry follows its
        // maximized size only once the window system's answer is delivered. The window's own frame
        // is not known before it shows: it is taken to be the main window's, which a window manager
        // draws without borders on a maximized window, and the centre may be off by half of that.
        tavtest::waitFramed(*ventana);
        const QPoint desvio = tavtest::marco(*ventana).center() - tavtest::marco(principal).center();
        const QSize suyo = tavtest::marco(*ventana).size() - ventana->size();
        const QSize prestado = tavtest::marco(principal).size() - principal.size();
        const QSize holgura = (suyo - prestado) / 2;
        QVERIFY2(qAbs(desvio.x()) <= 1 + qAbs(holgura.width()) &&
                     qAbs(desvio.y()) <= 1 + qAbs(holgura.height()),
                 qPrintable(QStringLiteral("%1,%2").arg(desvio.x()).arg(desvio.y())));
        QCOMPARE(fuera(), QStringList());
    }

    // The exam search opens beside the invoice, or over its right-hand part where the screen ends;
    // either way its frame stays on the screen, wherever the main window stands.
    void theExamSearchStaysOnTheScreen_data() {
        QTest::addColumn<bool>("derecha");
        QTest::newRow("main window at the left") << false;
        QTest::newRow("main window at the right") << true;
    }
    void theExamSearchStaysOnTheScreen() {
        QFETCH(bool, derecha);
        registrarventanas();
        tavtest::addEmployee();
        const qint64 paciente = tavtest::addPatient();
        tavtest::addExamType();
        tavtest::addExam();
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        MDIForm1& principal = tavtest::entrar();
        principal.move(derecha ? kPantalla.right() + 1 - principal.frameGeometry().width() : 0,
                       principal.y());
        principal.fac->trigger();
        factura3& f = forms::get<factura3>();
        tavtest::elegirpaciente(e_->forms, f, paciente);
        tavtest::typeText(f.Factura, QStringLiteral("2\r"));
        QVERIFY(forms::isLoaded<FBuscarArticulo>() && forms::get<FBuscarArticulo>().isVisible());
        QCOMPARE(fuera(), QStringList());
    }
};

TAV_TEST(ScreenPlacementTest);
#include "tst_pantalla.moc"
