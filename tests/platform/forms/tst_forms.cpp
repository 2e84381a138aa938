/*
 * Tests the forms layer with a QtTest suite, FormsTest. Each test builds its own FormsHarness and
 * drives windows such as Tarjeta, Factura, Principal, Panel and Dialogo with synthetic mouse, key
 * and focus events. Most checks compare g_log, a shared list that the windows' code appends to and
 * that init() empties before every test function, so the exact order of loads, unloads and handler
 * runs is part of each assertion. Data-driven cases pair a _data slot that adds rows with a slot
 * that QFETCHes them. Database cases use GuardarSobreT, whose ScriptedDialogs records each message
 * shown.
 */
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

#include <algorithm>

using namespace tav;
using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;

using namespace formstest;

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row. Tests compare g_log to
    // exact lists, so entries left over from an earlier test would break them.
    void init() { g_log.clear(); }

    void loadsOnFirstTouchHiddenFromDesignState() {
        tavtest::FormsHarness forms;
        QVERIFY(!forms::isLoaded<Tarjeta>());
        // The first get creates the window and runs its load, which logs "Tarjeta load". The
        // window stays hidden until code shows it. A later get returns the same instance without
        // loading again.
        Tarjeta& t = forms::get<Tarjeta>();
        QVERIFY(forms::isLoaded<Tarjeta>());
        QVERIFY(!t.isVisible());
        QCOMPARE(&forms::get<Tarjeta>(), &t);
        QCOMPARE(g_log, QStringList{QStringLiteral("Tarjeta load")});
        QCOMPARE(t.Text1->objectName(), QStringLiteral("Text1"));

        t.Text1->setText(QStringLiteral("typed"));
        // unload returns true when the unload went through. The next get builds a fresh window:
        // Text1 shows its design text again instead of "typed", and the load runs a second time.
        QVERIFY(forms::unload<Tarjeta>());
        QVERIFY(!forms::isLoaded<Tarjeta>());
        QCOMPARE(forms::get<Tarjeta>().Text1->text(), QStringLiteral("design"));
        QCOMPARE(g_log.count(QStringLiteral("Tarjeta load")), 2);
    }

    // The invoice window reads the card dialog's variables after the dialog has closed; the
    // code after showModal() runs only once the dialog is gone.
    void modalDialogDrivenByTestKeepsItsVariables() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        f.showModeless();
        // The harness runs this script when Tarjeta is shown modally, in place of a real nested
        // loop. The script fills the field and clicks Command1, which closes the dialog.
        forms.onModal<Tarjeta>([](Tarjeta& t) {
            QVERIFY(t.isVisible());
            QVERIFY(t.isModal());
            t.Text1->setText(QStringLiteral("4111"));
            QTest::mouseClick(t.Command1, Qt::LeftButton);
        });
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        // done() confirms that every queued modal script has run.
        QVERIFY(forms.done());
        // The order shows that Factura's handler resumes only after Tarjeta has unloaded: "after
        // modal" comes last.
        QCOMPARE(g_log, (QStringList{"before modal", "Tarjeta load", "Tarjeta unload", "Command1 done",
                                     "after modal"}));
        QVERIFY(!forms::isLoaded<Tarjeta>());
        QCOMPARE(f.Label1->text(), QStringLiteral("4111"));
        // honduras still holds the value set while the dialog was open, even though the dialog has
        // unloaded.
        QCOMPARE(Tarjeta::vars().honduras, 1);

        // A new load starts from the design state; the variables stay until code sets them.
        QCOMPARE(forms::get<Tarjeta>().Text1->text(), QStringLiteral("design"));
        // numtarjeta keeps the value from the closed dialog. honduras reads 0 again, so the new
        // load sets it and numtarjeta is left alone.
        QCOMPARE(Tarjeta::vars().numtarjeta, QStringLiteral("4111"));
        QCOMPARE(Tarjeta::vars().honduras, 0);
    }

    void unloadInsideOwnHandlerWaitsToDestroy() {
        tavtest::FormsHarness forms;
        Tarjeta& t = forms::get<Tarjeta>();
        t.showModeless();
        // QPointer turns null when the widget is deleted. This lets the test see when the line
        // edit is really destroyed.
        QPointer<QLineEdit> text(t.Text1);
        // Command1's handler unloads Tarjeta and then writes "after unload" into Text1. That write
        // works only because destruction waits until the handler has returned.
        QTest::mouseClick(t.Command1, Qt::LeftButton);
        QVERIFY(!forms::isLoaded<Tarjeta>());
        QVERIFY(!t.isVisible());
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("after unload"));
        // Running the pending deferred deletes finally destroys the window, so the guarded pointer
        // goes null.
        tavtest::processDeletes();
        QVERIFY(!text);
    }

    void unloadCanBeCancelled() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        f.showModeless();
        // While cancelUnload is nonzero, both forms::unload and a plain close() are refused, and
        // the window stays loaded and shown.
        f.cancelUnload = 1;
        QVERIFY(!forms::unload<Factura>());
        QVERIFY(!f.close());
        QVERIFY(forms::isLoaded<Factura>());
        QVERIFY(f.isVisible());
        f.cancelUnload = 0;
        QVERIFY(f.close());
        QVERIFY(!forms::isLoaded<Factura>());
        // Three entries: the refused unload, the refused close and the final close. The unload
        // handler runs on every attempt, including the cancelled ones.
        QCOMPARE(g_log.count(QStringLiteral("Factura unload")), 3);
    }

    // Without a test driving it, a modal window runs its own event loop and the caller waits.
    void modalWindowWaitsInItsOwnLoop() {
        tavtest::FormsHarness forms;
        // Clearing the interceptor turns off the harness's scripted modals. showModal then spins a
        // real nested event loop.
        forms::testing::setModalInterceptor({});
        Tarjeta& t = forms::get<Tarjeta>();
        // A queued call runs only once an event loop processes events, which here is the loop
        // inside showModal.
        QMetaObject::invokeMethod(
            &t,
            [&t] {
                g_log << QStringLiteral("in loop");
                QTest::mouseClick(t.Command2, Qt::LeftButton); // hides it: the modal display ends
            },
            Qt::QueuedConnection);
        // This blocks until Command2 hides the window, which ends the modal loop.
        t.showModal();
        g_log << QStringLiteral("returned");
        QCOMPARE(g_log, (QStringList{"Tarjeta load", "in loop", "returned"}));
        QVERIFY(forms::isLoaded<Tarjeta>());
        // Hiding ends the modal display without unloading, so the window stays loaded and is no
        // longer modal.
        QVERIFY(!t.isModal());
    }

    void unscriptedModalFailsInsteadOfHanging() {
        tavtest::FormsHarness forms;
        // With Continue, the next failing check is recorded as an expected failure and the
        // function goes on. The failure raised for the unscripted modal window therefore does not
        // fail the test.
        QEXPECT_FAIL("", "no action queued for the modal window", Continue);
        forms::get<Tarjeta>().showModal();
        // After that failure the window is expected to be unloaded rather than left open.
        QVERIFY(!forms::isLoaded<Tarjeta>());
    }

    // A tick that comes while the previous tick's handler still runs (its message box is up, the
    // event loop turns inside it) is skipped: the handler never runs inside itself.
    void timerTickNeverRunsInsideItself() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        int depth = 0, deepest = 0, runs = 0;
        // The timer is parented to Factura, named Timer2 and set to 100 ms. The test drives it
        // only through fire().
        forms::Timer timer(&f, QStringLiteral("Timer2"), 100);
        // Trace: the first fire gives runs 1 and depth 1. The nested fire inside the handler is
        // skipped, so depth only ever reaches 1. The second outer fire gives runs 2. If reentry
        // were allowed, depth would climb to 3 and deepest would be 3.
        QObject::connect(&timer, &forms::Timer::timeout, [&] {
            ++runs;
            deepest = std::max(deepest, ++depth);
            if (depth < 3)
                timer.fire(); // the next interval passes while this one still runs
            --depth;
        });
        timer.fire();
        timer.fire();
        QCOMPARE(runs, 2);
        QCOMPARE(deepest, 1);
    }

    void timerTicksByHandOnlyWhileItCan() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        // Timer1 gets its 1000 ms interval from the window's design. Each fire() that goes through
        // adds one to f.ticks.
        QCOMPARE(f.Timer1->interval(), 1000);
        f.Timer1->fire();
        f.Timer1->fire();
        QCOMPARE(f.ticks, 2);
        f.Timer1->setEnabled(false);
        // A disabled timer ignores fire(). So does one with interval 0, and so does one whose
        // window has unloaded, even after the interval is set back to 200.
        f.Timer1->fire();
        QCOMPARE(f.ticks, 2);
        f.Timer1->setEnabled(true);
        f.Timer1->setInterval(0);
        f.Timer1->fire();
        QCOMPARE(f.ticks, 2);
        f.Timer1->setInterval(200);
        f.unload();
        f.Timer1->fire();
        QCOMPARE(f.ticks, 2);
    }

    // Text2's KeyPress handler drops the dot and the space, turns letters upper case (including ñ
    // and é), lets backspace through and passes Enter to a handler that logs "enter" instead of
    // inserting it. For example, "12\b3" leaves "13", because the backspace deletes the 2.
    void keyPress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("enters");
        QTest::newRow("digits pass") << "1.5"
                                     << "15" << 0;
        QTest::newRow("letters upper case") << "ab1"
                                            << "AB1" << 0;
        QTest::newRow("outside ASCII") << QStringLiteral("peña é") << QStringLiteral("PEÑAÉ") << 0;
        QTest::newRow("backspace passes") << "12\b3"
                                          << "13" << 0;
        QTest::newRow("enter reaches handler") << "7\r"
                                               << "7" << 1;
    }
    void keyPress() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, enters);
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        tavtest::typeText(f.Text2, typed);
        QCOMPARE(f.Text2->text(), shown);
        QCOMPARE(g_log.count(QStringLiteral("enter")), enters);
    }

    // Delete is an editing key, not a character, though the X11 keyboard gives it the text "\x7f": a
    // handler that lets only digits pass never sees it, and it deletes as usual.
    void deleteKeyBypassesTheKeyPressHandler() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        // Cursor at 0, so a working Delete removes the first character: "123" becomes "23".
        f.Text2->setText(QStringLiteral("123"));
        f.Text2->setCursorPosition(0);
        // The press carries the text "\x7f", as an X11 keyboard gives it, so the check covers keys
        // that come with text.
        QTest::sendKeyEvent(QTest::Press, f.Text2, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, f.Text2, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        QCOMPARE(f.Text2->text(), QStringLiteral("23"));
    }

    // Editing keys act on a box whose handler lets only a number's characters through, and never
    // reach that handler: a price is selected and typed over, cut, copied, pasted.
    void editingKeysPassANumericFilter_data() {
        // Each row starts from "12.50" in Text4 with "99" on the clipboard. setText leaves the
        // cursor at the end. Example: two Shift+Left select "50" and typing "75" gives "12.75".
        // The copy row selects everything, copies "12.50", goes to End and pastes, giving
        // "12.5012.50".
        QTest::addColumn<QStringList>("teclas");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("portapapeles");
        QTest::newRow("select all and type over") << QStringList{"Ctrl+A"} << "250.50"
                                                  << "250.50"
                                                  << "99";
        QTest::newRow("shift and arrows select") << QStringList{"Shift+Left", "Shift+Left"} << "75"
                                                 << "12.75"
                                                 << "99";
        QTest::newRow("home") << QStringList{"Home"} << "1"
                              << "112.50"
                              << "99";
        QTest::newRow("end") << QStringList{"Home", "End"} << "1"
                             << "12.501"
                             << "99";
        QTest::newRow("shift and home select") << QStringList{"Shift+Home"} << "8"
                                               << "8"
                                               << "99";
        QTest::newRow("paste") << QStringList{"Ctrl+V"} << ""
                               << "12.5099"
                               << "99";
        QTest::newRow("copy") << QStringList{"Ctrl+A", "Ctrl+C", "End", "Ctrl+V"} << ""
                              << "12.5012.50"
                              << "12.50";
        // Cut takes the selected "50" out of the box and puts it on the clipboard, leaving "12.".
        QTest::newRow("cut") << QStringList{"Shift+Left", "Shift+Left", "Ctrl+X"} << ""
                             << "12."
                             << "50";
        // Ctrl+X empties the box and puts "12.50" on the clipboard. Ctrl+Z brings the text back,
        // and the clipboard keeps the cut text.
        QTest::newRow("undo") << QStringList{"Ctrl+A", "Ctrl+X", "Ctrl+Z"} << ""
                              << "12.50"
                              << "12.50";
    }
    void editingKeysPassANumericFilter() {
        QFETCH(QStringList, teclas);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QString, portapapeles);
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        // The window is shown, activated and focused so that shortcut key sequences act on Text4
        // the way they would for a user.
        f.showModeless();
        QApplication::setActiveWindow(&f);
        f.Text4->setFocus();
        f.Text4->setText(QStringLiteral("12.50"));
        QApplication::clipboard()->setText(QStringLiteral("99"));
        for (const QString& tecla : teclas)
            QTest::keySequence(f.Text4, QKeySequence(tecla));
        tavtest::typeText(f.Text4, tecleado);
        QCOMPARE(f.Text4->text(), queda);
        QCOMPARE(QApplication::clipboard()->text(), portapapeles);
        // The KeyPress handler logs "key <code>" for each character it sees. The expected log has
        // one entry per typed character and none for the editing keys, so an editing key that
        // reached the handler would fail the comparison.
        QStringList vistas;
        for (QChar c : tecleado)
            vistas << QStringLiteral("key %1").arg(c.unicode());
        QCOMPARE(g_log, vistas);
    }

    // LostFocus runs when the focus moves to another control, not when the window loses it for a
    // while (a message box or another program takes over, a menu or a list opens).
    void lostFocusOnlyWhenFocusMovesOn_data() {
        // Only a Tab or a click formats "12" as "12.00". Losing focus to another window, a popup
        // or the menu bar leaves the text as typed.
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << QStringLiteral("12.00");
        QTest::newRow("click") << int(Qt::MouseFocusReason) << QStringLiteral("12.00");
        QTest::newRow("window deactivated") << int(Qt::ActiveWindowFocusReason) << QStringLiteral("12");
        QTest::newRow("popup opened") << int(Qt::PopupFocusReason) << QStringLiteral("12");
        QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason) << QStringLiteral("12");
    }
    void lostFocusOnlyWhenFocusMovesOn() {
        QFETCH(int, reason);
        QFETCH(QString, shown);
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        f.Text3->setText(QStringLiteral("12"));
        // sendEvent delivers the FocusOut at once, with the chosen reason, without moving the real
        // focus anywhere.
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QCoreApplication::sendEvent(f.Text3, &out);
        QCOMPARE(f.Text3->text(), shown);
    }

    // A display-only combo box discards what is typed into it; LostFocus runs on leaving a box.
    void keysOfComboTextAndFocusEvents() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        // Nothing typed reaches Combo1's text, so currentText stays empty.
        tavtest::typeText(f.Combo1, QStringLiteral("abc"));
        QCOMPARE(f.Combo1->currentText(), QString());
        f.Text3->setText(QStringLiteral("12"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f.Text3, &out);
        QCOMPARE(f.Text3->text(), QStringLiteral("12.00"));
    }

    void clickableLabelsAndFrames() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        f.showModeless();
        QTest::mouseClick(f.Label6, Qt::LeftButton);
        QCOMPARE(f.clicks, 1);
        QTest::mouseClick(f.Label6, Qt::RightButton);
        QCOMPARE(f.clicks, 1);
        f.Label6->setEnabled(false);
        QTest::mouseClick(f.Label6, Qt::LeftButton);
        QCOMPARE(f.clicks, 1);

        // The click lands at a set point inside the frame rather than at its centre.
        QTest::mouseClick(f.Frame1, Qt::LeftButton, {}, QPoint(150, 80));
        QCOMPARE(f.frameClicks, 1);
        // Clicking Label2 does not count as a frame click, whether the label is enabled or not.
        QTest::mouseClick(f.Label2, Qt::LeftButton);
        QCOMPARE(f.frameClicks, 1);
        f.Label2->setEnabled(false);
        QTest::mouseClick(f.Label2, Qt::LeftButton);
        QCOMPARE(f.frameClicks, 1);
    }

    void databaseFailureInHandlerShowsMessageAndKeepsWindow() {
        // The fixture supplies the Guardar window and the ScriptedDialogs that answer and record
        // its messages.
        GuardarSobreT f;
        tavtest::ScriptedDialogs& dialogs = f.dialogs;
        Guardar& g = f.g;
        // Three messages are queued, one for each click below. Only the first gives its text.
        dialogs
            .expectMessage(QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio."))
            .expectMessage()
            .expectMessage();
        const QRegularExpression logged(QStringLiteral("^Database failure in a handler: .*nosuch"));
        // Each handler failure logs one warning matching this pattern, so each click needs its own
        // ignoreMessage. Without it, QtTest would report the warning as unexpected.
        QTest::ignoreMessage(QtWarningMsg, logged);
        QTest::mouseClick(g.guardar, Qt::LeftButton);
        QTest::ignoreMessage(QtWarningMsg, logged);
        QTest::mouseClick(g.guardar, Qt::LeftButton);
        // A failure of a handler run from code inside another's transaction fails that one.
        QTest::ignoreMessage(QtWarningMsg, logged);
        QTest::mouseClick(g.Command3, Qt::LeftButton);
        QVERIFY(dialogs.done());
        // All three failures show the same failureText, which the first expectation spelled out.
        QCOMPARE(dialogs.messages(), QStringList(3, forms::failureText()));
        const auto shown = dialogs.last();
        QCOMPARE(shown.text, forms::failureText());
        QCOMPARE(shown.icon, Icon::Critical);
        QCOMPARE(shown.buttons, Buttons::Ok);
        QCOMPARE(shown.title, QStringLiteral("Tavirelmon"));
        QVERIFY(forms::isLoaded<Guardar>());
        QVERIFY(g.isVisible());
        // Table t is still empty and no transaction is left open, so none of the failed saves
        // wrote anything.
        QCOMPARE(data::scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
        QVERIFY(!data::Transaction::active());
    }

    // A handler pressed from code inside another's transaction fails that handler's whole save: the
    // failure reaches it at its next statement, its commit or the end of its handler, and the user
    // sees one message.
    void failureOfAHandlerPressedFromCodeFailsTheSave_data() {
        // hecho is what g_log must hold afterwards. Command3 logs nothing; Command4 and Command5
        // log "after the click" before the failure reaches them.
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QStringList>("hecho");
        QTest::newRow("commits after the click") << QStringLiteral("Command3") << QStringList();
        QTest::newRow("writes after the click")
            << QStringLiteral("Command4") << QStringList{QStringLiteral("after the click")};
        QTest::newRow("ends without its commit")
            << QStringLiteral("Command5") << QStringList{QStringLiteral("after the click")};
    }
    void failureOfAHandlerPressedFromCodeFailsTheSave() {
        QFETCH(QString, boton);
        QFETCH(QStringList, hecho);
        GuardarSobreT f;
        tavtest::ScriptedDialogs& dialogs = f.dialogs;
        Guardar& g = f.g;
        dialogs.expectMessage(
            QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio."));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Database failure in a handler: .*nosuch")));
        // The button is looked up by its objectName from the data row.
        QTest::mouseClick(g.findChild<QPushButton*>(boton), Qt::LeftButton);
        QVERIFY(dialogs.done());
        QCOMPARE(dialogs.last().icon, Icon::Critical);
        QCOMPARE(g_log, hecho);
        QCOMPARE(data::scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
        QVERIFY(!data::Transaction::active());

        // The next save starts clean.
        data::Transaction t;
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {9});
        t.commit();
        QCOMPARE(data::scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    }

    // A window destroyed while a box of it holds the focus runs none of its handlers on the way out:
    // neither the box's LostFocus nor a signal the box sends as it goes.
    // Also as an unloaded window goes: destroyed later while still shown, its focused box loses the
    // focus as the window's controls go (a sanitizer build catches any use of the half-gone window).
    void noHandlerRunsOnceTheWindowIsDestroyed_data() {
        // hija shows Factura as a child inside Principal; otherwise it is a top-level window.
        // diferida destroys it through deleteLater before the harness is reset.
        QTest::addColumn<bool>("hija");
        QTest::addColumn<bool>("diferida");
        QTest::newRow("top-level window") << false << false;
        QTest::newRow("child of the main window") << true << false;
        QTest::newRow("top-level window destroyed later") << false << true;
        QTest::newRow("child destroyed later") << true << true;
    }
    void noHandlerRunsOnceTheWindowIsDestroyed() {
        QFETCH(bool, hija);
        QFETCH(bool, diferida);
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        if (hija) {
            forms::get<Principal>().showModeless();
            f.showChild();
        } else {
            f.showModeless();
        }
        QApplication::setActiveWindow(f.window());
        f.Text3->setFocus();
        // Text3 now holds "12", which its LostFocus would reformat if it ran while the window is
        // destroyed.
        QTest::keyClicks(f.Text3, QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), f.Text3);
        // The log is cleared so that only what happens during destruction is compared.
        g_log.clear();
        if (diferida) {
            f.deleteLater();
            // This delivers the DeferredDelete at once, destroying Factura while Text3 still has
            // the focus.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(g_log, QStringList());
        }
        // Resetting tears down the remaining windows, and still nothing may be logged.
        forms::testing::reset();
        QCOMPARE(g_log, QStringList());
    }

    void programEndsWhenNoWindowIsShownAndNoHandlerRuns() {
        tavtest::FormsHarness forms;
        // Loaded-but-hidden windows do not keep the program alive. Only a shown window or a
        // running handler does.
        QVERIFY(forms::programCanEnd());
        Guardar& g = forms::get<Guardar>();
        QVERIFY2(forms::programCanEnd(), "a window loaded hidden does not keep the program running");
        g.showModeless();
        QVERIFY(!forms::programCanEnd());
        g.hide();
        // Command2's handler stores programCanEnd() in g.canEnd while it runs. After it returns,
        // nothing keeps the program alive.
        QTest::mouseClick(g.Command2, Qt::LeftButton);
        QVERIFY2(!g.canEnd, "a running handler keeps the program running");
        QVERIFY(forms::programCanEnd());

        // A window that unloaded itself in its load is not shown by the show that follows.
        Ingreso& ingreso = forms::get<Ingreso>();
        ingreso.showModeless();
        QVERIFY(!ingreso.isVisible());
        QVERIFY(forms::programCanEnd());
    }

    // The program's loop ends by itself once its last window has closed.
    void execReturnsWhenLastWindowCloses() {
        tavtest::FormsHarness forms;
        Tarjeta& t = forms::get<Tarjeta>();
        t.showModeless();
        QPointer<QLineEdit> text(t.Text1);
        // The queued click runs once exec's loop starts. Command1 unloads Tarjeta, the last shown
        // window, so exec returns 0.
        QMetaObject::invokeMethod(
            &t, [&t] { QTest::mouseClick(t.Command1, Qt::LeftButton); }, Qt::QueuedConnection);
        QCOMPARE(forms::exec(), 0);
        QVERIFY(!forms::isLoaded<Tarjeta>());
        // Deferred deletion ran inside exec's loop, so the line edit is already gone.
        QVERIFY(!text);
    }

    void childWindowsLiveInTheHostAndCloseFirst() {
        tavtest::FormsHarness forms;
        Principal& main = forms::get<Principal>();
        main.showModeless();
        // Showing Principal makes its MDI area the host for child windows.
        QCOMPARE(forms::childHost(), main.area);

        Panel& panel = forms::get<Panel>();
        // 1120 twips / 15 ≈ 74.67, which rounds to 75 pixels. Read back, 75 × 15 gives 1125. The
        // 933×73 size matches the 13995 and 1095 twips rows of twips_data.
        panel.moveTwips(0, 1120);
        panel.showChild();
        QCOMPARE(main.area->subWindowList().size(), 1);
        QCOMPARE(panel.leftTwips(), 0);
        QCOMPARE(panel.topTwips(), 1125); // 1120 twips round to 75 pixels
        QCOMPARE(panel.size(), QSize(933, 73));

        QMdiSubWindow* frame = main.area->subWindowList().first();
        // Hiding the child hides its subwindow frame but keeps the form loaded.
        panel.hide();
        QVERIFY(!frame->isVisible());
        QVERIFY(forms::isLoaded<Panel>());

        panel.Text1->setText(QStringLiteral("kept"));
        // Showing it again reuses the same subwindow, and the text typed earlier is still there.
        forms::get<Panel>().showChild();
        QCOMPARE(main.area->subWindowList().size(), 1);
        QVERIFY(frame->isVisible());
        QCOMPARE(panel.Text1->text(), QStringLiteral("kept"));

        // Its frame's close box unloads it; the next opening is a new window.
        QVERIFY(frame->close());
        QVERIFY(!forms::isLoaded<Panel>());
        QCOMPARE(forms::get<Panel>().Text1->text(), QString());
        forms::get<Panel>().showChild();
        // After the old frame is deleted, only the new panel's subwindow is left.
        tavtest::processDeletes();
        QCOMPARE(main.area->subWindowList().size(), 1);

        QVERIFY(main.unload());
        // The first "Panel unload" comes from the frame close. Unloading Principal then unloads
        // the new panel before itself.
        QCOMPARE(g_log, (QStringList{"Panel unload", "Panel unload", "Principal unload"}));
        QVERIFY(!forms::isLoaded<Panel>());
        tavtest::processDeletes();
        // Once Principal is deleted, there is no child host left.
        QVERIFY(!forms::childHost());
    }

    void unloadAllClosesTheSessionsWindows() {
        tavtest::FormsHarness forms;
        forms::get<Principal>().showModeless();
        forms::get<Panel>().showChild();
        forms::get<Factura>().showModeless();
        forms::get<Tarjeta>().showModeless();
        // Tarjeta is in the exception set, so it stays loaded. Only Tarjeta's load shows in the
        // log because the other windows' loads write nothing. Panel unloads before its host
        // Principal.
        QVERIFY(forms::unloadAll({typeid(Tarjeta)}));
        QVERIFY(forms::isLoaded<Tarjeta>());
        QVERIFY(!forms::isLoaded<Factura>());
        QVERIFY(!forms::isLoaded<Principal>());
        QCOMPARE(g_log, (QStringList{"Tarjeta load", "Factura unload", "Panel unload", "Principal unload"}));
    }

    // foco is the objectName that gets focus. pulsados is the list of buttons whose handlers must
    // log, in order.
    void dialogKeys_data() {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("desactivado"); // the default button disabled
        QTest::addColumn<QStringList>("pulsados");
        const int enter = Qt::Key_Return;
        // Enter anywhere but on a button presses the default button, Command1. Escape presses the
        // cancel button, Command2. Enter on a button presses that button.
        QTest::newRow("enter in a box") << "Text1" << enter << false << QStringList{"Command1"};
        QTest::newRow("keypad enter") << "Text1" << int(Qt::Key_Enter) << false << QStringList{"Command1"};
        QTest::newRow("enter on another button") << "Command3" << enter << false << QStringList{"Command3"};
        QTest::newRow("enter on the cancel button")
            << "Command2" << enter << false << QStringList{"Command2"};
        // With the default button disabled, Enter presses nothing.
        QTest::newRow("default disabled") << "Text1" << enter << true << QStringList{};
        QTest::newRow("enter in an editable list") << "Combo1" << enter << false << QStringList{"Command1"};
        QTest::newRow("escape") << "Text1" << int(Qt::Key_Escape) << false << QStringList{"Command2"};
        QTest::newRow("escape on a button")
            << "Command1" << int(Qt::Key_Escape) << false << QStringList{"Command2"};
    }
    void dialogKeys() {
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        QFETCH(bool, desactivado);
        QFETCH(QStringList, pulsados);
        tavtest::FormsHarness forms;
        Dialogo& d = forms::get<Dialogo>();
        d.showModeless();
        QApplication::setActiveWindow(&d);
        d.Command1->setEnabled(!desactivado);
        auto* w = d.findChild<QWidget*>(foco);
        w->setFocus();
        // Keypad Enter arrives as Key_Enter with KeypadModifier, as a real keypad sends it.
        QTest::keyClick(w, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(g_log, pulsados);
        // Command1 stays the default button even while focus sits on another button.
        QVERIFY(d.Command1->isDefault());
    }

    // Without a cancel button Escape leaves a window alone, typing and all, unless the window asks
    // to close on it as its close box does.
    void escapeClosesOnlyWhenAsked() {
        tavtest::FormsHarness forms;
        forms.onModal<Tarjeta>([](Tarjeta& t) {
            // Without a cancel button, the first Escape leaves the dialog open. After
            // setEscapeCloses(true), Escape closes it like its close box, and that unloads it.
            QTest::keyClick(t.Text1, Qt::Key_Escape);
            QVERIFY(t.isVisible());
            t.setEscapeCloses(true);
            QTest::keyClick(t.Text1, Qt::Key_Escape);
        });
        forms::get<Tarjeta>().showModal();
        QVERIFY(forms.done());
        QVERIFY(!forms::isLoaded<Tarjeta>());
        QCOMPARE(g_log, (QStringList{"Tarjeta load", "Tarjeta unload"}));
    }

    void twips_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // Twips map to pixels at 15 per pixel, rounded to the nearest: 15 gives 1, 1095 gives 73,
        // 1120 (74.67) gives 75, and 13995 gives 933.
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("rounds down") << 1095 << 73;
        QTest::newRow("rounds up") << 1120 << 75;
        QTest::newRow("panel width") << 13995 << 933;
    }
    void twips() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(forms::toPixels(twips), pixels);
    }
};

TAV_TEST(FormsTest);
#include "tst_forms.moc"
