#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/widgets/clickablelabel.h"
#include "support/formsharness.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include "ventanas.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace tav;
using namespace formstest;
using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;

// Where the windows open, who owns them and where their messages stand.
class FormPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void init() { g_log.clear(); }

    // Modal windows open owned by the main window and centred over it; one placed in twips keeps
    // its place. Before there is a main window they stay where they are.
    void modalWindowsOpenOverTheMainWindow() {
        tavtest::FormsHarness forms;
        QWidget* dueno = nullptr;
        QRect visto;
        auto mirar = [&](Tarjeta& t) {
            dueno = t.parentWidget();
            visto = t.frameGeometry();
            t.unload();
        };
        forms.onModal<Tarjeta>(mirar);
        forms::get<Tarjeta>().showModal();
        QCOMPARE(dueno, nullptr);

        Principal& main = forms::get<Principal>();
        main.setGeometry(60, 40, 500, 400);
        main.showModeless();
        forms::get<Tarjeta>().resize(200, 100);
        forms.onModal<Tarjeta>(mirar);
        forms::get<Tarjeta>().showModal();
        QCOMPARE(dueno, &main);
        QVERIFY(visto.isValid());
        const QPoint desvio = visto.center() - main.frameGeometry().center();
        QVERIFY2(desvio.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(desvio.x()).arg(desvio.y())));
        QVERIFY(forms.done());

        forms::get<Tarjeta>().moveTwips(1500, 750);
        forms.onModal<Tarjeta>(mirar);
        forms::get<Tarjeta>().showModal();
        QCOMPARE(dueno, &main);
        QCOMPARE(visto.topLeft(), QPoint(100, 50));
    }

    // A modal window shown from another window's handler is owned by that window, which the window
    // system keeps shown under it; once that window goes, what it owned passes to the main window.
    void modalWindowsStayOverTheWindowThatOpensThem() {
        tavtest::FormsHarness forms;
        Principal& main = forms::get<Principal>();
        main.setGeometry(60, 40, 500, 400);
        main.showModeless();
        QWidget* dueno = nullptr;
        QWindow* transitorio = nullptr;
        bool llamadorvisible = false;
        forms.onModal<Factura>([&](Factura& f) {
            forms.onModal<Tarjeta>([&](Tarjeta& t) {
                dueno = t.parentWidget();
                transitorio = t.windowHandle() ? t.windowHandle()->transientParent() : nullptr;
                llamadorvisible = f.isVisible();
                t.hide();
            });
            forms::guard(&f, [] { forms::get<Tarjeta>().showModal(); });
            QCOMPARE(dueno, &f);
            QVERIFY(transitorio);
            QCOMPARE(transitorio, f.windowHandle());
            QVERIFY(llamadorvisible);
            f.unload();
        });
        forms::get<Factura>().showModal();
        QVERIFY(forms.done());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::isLoaded<Factura>());
        QVERIFY(forms::isLoaded<Tarjeta>());
        QCOMPARE(forms::get<Tarjeta>().parentWidget(), &main);
        QCOMPARE(forms::get<Tarjeta>().Text1->text(), QStringLiteral("design"));
    }

    // A window of its own, modal or not, is owned by the window whose handler shows it, else by the
    // main window, as a dialog: the window system is told whose it is (its transient parent) and
    // keeps it above that window. The main window itself is owned by none.
    void windowsOfTheirOwnAreOwnedByTheirOpener_data() {
        QTest::addColumn<QString>("abre"); // the window whose handler shows it; empty: no handler runs
        QTest::addColumn<bool>("modal");
        QTest::newRow("without waiting, no handler running") << QString() << false;
        QTest::newRow("without waiting, by the main window") << "Principal" << false;
        QTest::newRow("without waiting, by another window") << "Factura" << false;
        QTest::newRow("modal, no handler running") << QString() << true;
        QTest::newRow("modal, by another window") << "Factura" << true;
    }
    void windowsOfTheirOwnAreOwnedByTheirOpener() {
        QFETCH(QString, abre);
        QFETCH(bool, modal);
        tavtest::FormsHarness forms;
        Principal& main = forms::get<Principal>();
        main.showModeless();
        QCOMPARE(main.parentWidget(), nullptr);
        Factura& f = forms::get<Factura>();
        f.showModeless();
        QWidget* dueno = nullptr;
        Qt::WindowType tipo = Qt::Widget;
        QWindow* transitorio = nullptr;
        auto mirar = [&](Tarjeta& t) {
            dueno = t.parentWidget();
            tipo = t.windowType();
            transitorio = t.windowHandle() ? t.windowHandle()->transientParent() : nullptr;
        };
        if (modal)
            forms.onModal<Tarjeta>([&mirar](Tarjeta& t) {
                mirar(t);
                t.unload();
            });
        auto mostrar = [modal] {
            Tarjeta& t = forms::get<Tarjeta>();
            if (modal)
                t.showModal();
            else
                t.showModeless();
        };
        if (abre.isEmpty())
            mostrar();
        else
            forms::guard(abre == QLatin1String("Factura") ? static_cast<forms::Form*>(&f) : &main, mostrar);
        if (!modal)
            mirar(forms::get<Tarjeta>());
        QWidget* esperado = abre == QLatin1String("Factura") ? static_cast<QWidget*>(&f) : &main;
        QCOMPARE(dueno, esperado);
        QCOMPARE(tipo, Qt::Dialog);
        QVERIFY(transitorio);
        QCOMPARE(transitorio, esperado->windowHandle());
        QCOMPARE(f.parentWidget(), &main);
        QCOMPARE(f.windowType(), Qt::Dialog);
    }

    // A top-level window shown from a handler opens centred over that handler's window, one shown
    // with no caller centred on the screen; either way its whole frame stays in the screen's
    // available area, a window larger than that area shrunk to it.
    void windowsOpenOverTheirCallerInsideTheScreen_data() {
        QTest::addColumn<QRect>("llamador"); // the calling window's client area; empty: no caller
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<bool>("centrada"); // centred over its caller (or the screen)
        QTest::newRow("over its caller") << QRect(40, 60, 400, 300) << QSize(200, 100) << true;
        QTest::newRow("no caller") << QRect() << QSize(200, 100) << true;
        QTest::newRow("caller at the right edge") << QRect(650, 60, 140, 300) << QSize(300, 100) << false;
        QTest::newRow("caller at the top left") << QRect(0, 0, 100, 80) << QSize(300, 200) << false;
        QTest::newRow("larger than the screen") << QRect(40, 60, 400, 300) << QSize(2000, 1000) << false;
    }
    void windowsOpenOverTheirCallerInsideTheScreen() {
        QFETCH(QRect, llamador);
        QFETCH(QSize, tamano);
        QFETCH(bool, centrada);
        tavtest::FormsHarness harness;
        Factura& f = forms::get<Factura>();
        Tarjeta& t = forms::get<Tarjeta>();
        t.resize(tamano);
        if (llamador.isValid()) {
            f.setGeometry(llamador);
            f.showModeless();
            forms::guard(&f, [&] { t.showModeless(); });
        } else {
            t.showModeless();
        }
        const QRect libre = t.screen()->availableGeometry();
        const QRect marco = t.frameGeometry();
        QVERIFY2(libre.contains(marco), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(marco.x())
                                                       .arg(marco.y())
                                                       .arg(marco.width())
                                                       .arg(marco.height())));
        if (centrada) {
            const QPoint centro = llamador.isValid() ? f.frameGeometry().center() : libre.center();
            const QPoint desvio = marco.center() - centro;
            // With no window shown before it, its frame is not known until it shows.
            QVERIFY2(desvio.manhattanLength() <= (llamador.isValid() ? 2 : 4),
                     qPrintable(QStringLiteral("%1,%2").arg(desvio.x()).arg(desvio.y())));
            QCOMPARE(t.size(), tamano);
        }
    }

    // A message box stands over the window that asks: a handler's window, else the window with the
    // focus. A modal window takes the place of a window it blocks (the main window whose menu
    // handler waits in the modal window's loop), and a child window of the main window asks over
    // its own frame there, the box owned by the main window. The main window itself asks over its
    // working area. A window being opened (asking in its load) asks over the place it will show at:
    // a window of its own centred over the window that opens it, which owns the box; a child window
    // by design at its place in the main window's area.
    void messageBoxStandsOverTheWindowThatAsks_data() {
        QTest::addColumn<QString>("quien"); // the window whose handler asks; empty: no handler runs
        QTest::addColumn<bool>("modal");    // asked while a modal window opened by the main window shows
        QTest::addColumn<QString>("abre");  // the window the handler opens, which asks as it loads
        QTest::newRow("modal window, no handler running") << QString() << true << QString();
        QTest::newRow("modal window's handler") << "Factura" << true << QString();
        QTest::newRow("main window's handler below the modal window") << "Principal" << true << QString();
        QTest::newRow("child window's handler") << "Dialogo" << false << QString();
        QTest::newRow("child window with the focus, no handler running") << QString() << false << QString();
        QTest::newRow("main window's handler") << "Principal" << false << QString();
        QTest::newRow("window opened by the modal window") << "Factura" << true << "Cargando";
        QTest::newRow("window opened by the main window") << "Principal" << false << "Cargando";
        QTest::newRow("window opened by a child window") << "Dialogo" << false << "Cargando";
        QTest::newRow("child window opened by the main window") << "Principal" << false << "CargandoHija";
        QTest::newRow("child window opened by a child window") << "Dialogo" << false << "CargandoHija";
    }
    void messageBoxStandsOverTheWindowThatAsks() {
        QFETCH(QString, quien);
        QFETCH(bool, modal);
        QFETCH(QString, abre);
        tavtest::FormsHarness harness;
        Principal& main = forms::get<Principal>();
        main.setGeometry(10, 10, 760, 560);
        // Its area below a strip, as the program's main window has its area below its menu bar.
        main.area->setGeometry(0, 120, main.width(), main.height() - 120);
        main.showModeless();
        Dialogo& dialogo = forms::get<Dialogo>();
        dialogo.resize(300, 150);
        dialogo.moveTwips(3000, 1500);
        dialogo.showChild();
        QWidget* sobre = nullptr;
        QWidget* dueno = nullptr;
        QRect caja;
        int alto = 0;
        auto preguntar = [&](forms::Form* ventana) {
            const QString texto = tavtest::onQtMessageBox(
                [ventana, abre] {
                    auto pregunta = [abre] {
                        if (abre == QLatin1String("Cargando"))
                            forms::get<Cargando>();
                        else if (abre == QLatin1String("CargandoHija"))
                            forms::get<CargandoHija>();
                        else
                            dialogs::msgbox(QStringLiteral("Fecha incompleta"));
                    };
                    if (ventana)
                        forms::guard(ventana, pregunta);
                    else
                        pregunta();
                },
                [&](QMessageBox& box) {
                    tavtest::waitFramed(box);
                    dueno = box.parentWidget();
                    caja = tavtest::marco(box);
                    alto = box.height();
                    box.button(QMessageBox::Ok)->click();
                });
            QCOMPARE(texto, QStringLiteral("Fecha incompleta"));
        };
        auto quienpregunta = [&](Factura* f) -> forms::Form* {
            if (quien == QLatin1String("Factura"))
                return f;
            if (quien == QLatin1String("Principal"))
                return &main;
            return quien == QLatin1String("Dialogo") ? &dialogo : nullptr;
        };
        QRect donde;
        if (modal) {
            harness.onModal<Factura>([&](Factura& f) {
                tavtest::waitFramed(f);
                sobre = &f;
                donde = tavtest::marco(f);
                preguntar(quienpregunta(&f));
                f.unload();
            });
            forms::guard(&main, [] { forms::get<Factura>().showModal(); });
            QVERIFY(harness.done());
        } else {
            QApplication::setActiveWindow(&main);
            QVERIFY(QTest::qWaitForWindowActive(&main));
            // Its title bar drawn: a frame half built would lend the box a wrong one.
            QTRY_VERIFY(main.windowHandle()->frameMargins().top() >
                            main.windowHandle()->frameMargins().left() ||
                        QGuiApplication::platformName() == QLatin1String("offscreen"));
            dialogo.Text1->setFocus();
            sobre = quien == QLatin1String("Principal") ? main.area->viewport() : dialogo.parentWidget();
            donde = QRect(sobre->mapToGlobal(QPoint(0, 0)), sobre->size());
            if (abre == QLatin1String("Cargando")) {
                // Where it will open: centred over the main window, whose handler (or whose child
                // window's) opens it.
                sobre = &main;
                donde = tavtest::marco(main);
            } else if (abre == QLatin1String("CargandoHija")) {
                sobre = main.area->viewport();
                donde = QRect(sobre->mapToGlobal(QPoint(100, 50)), QSize(240, 120));
            }
            preguntar(quienpregunta(nullptr));
        }
        QVERIFY(sobre);
        QCOMPARE(dueno, sobre->window());
        // Centred, frames included; the box's own frame is not known before it shows.
        const QPoint desvio = caja.center() - donde.center();
        QVERIFY2(qAbs(desvio.x()) <= 1 && qAbs(desvio.y()) <= (caja.height() - alto) / 2 + 1,
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 over %5,%6 %7x%8")
                                .arg(caja.x())
                                .arg(caja.y())
                                .arg(caja.width())
                                .arg(caja.height())
                                .arg(donde.x())
                                .arg(donde.y())
                                .arg(donde.width())
                                .arg(donde.height())));
    }
};

TAV_TEST(FormPlacementTest);
#include "tst_formplacement.moc"
