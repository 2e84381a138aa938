#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/widgets/clickablelabel.h"
#include "support/formsharness.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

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

namespace {

QStringList g_log; // what the windows of these tests did, in order

// A card-data dialog: its public variables outlive it.
class Tarjeta : public forms::Form {
public:
    struct State {
        QString numtarjeta;
        int honduras = 0;
    };
    static State& vars() { return forms::state<Tarjeta>(); }

    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    QPushButton* Command1 = make<QPushButton>(QStringLiteral("Command1"));
    QPushButton* Command2 = make<QPushButton>(QStringLiteral("Command2"));

    Tarjeta() {
        Text1->setText(QStringLiteral("design"));
        on(Command1, &QPushButton::clicked, &Tarjeta::Command1_Click);
        on(Command2, &QPushButton::clicked, &Tarjeta::Command2_Click);
    }
    void Form_Load() override {
        g_log << QStringLiteral("Tarjeta load");
        vars().honduras = 0;
    }
    void Form_Unload(int& cancel) override {
        Q_UNUSED(cancel)
        g_log << QStringLiteral("Tarjeta unload");
    }
    void Command1_Click() {
        vars().numtarjeta = Text1->text();
        vars().honduras = 1;
        unload();
        // The rest of the handler still runs on a live window.
        Text1->setText(QStringLiteral("after unload"));
        g_log << QStringLiteral("Command1 done");
    }
    void Command2_Click() { hide(); }
};

// A window that opens the card dialog modally and reads its variables once it has closed.
class Factura : public forms::Form {
public:
    QLabel* Label1 = make<QLabel>(QStringLiteral("Label1"));
    QPushButton* Command1 = make<QPushButton>(QStringLiteral("Command1"));
    QLineEdit* Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    forms::Timer* Timer1 = new forms::Timer(this, QStringLiteral("Timer1"), 1000);
    widgets::ClickableLabel* Label6 = make<widgets::ClickableLabel>(QStringLiteral("Label6"));
    widgets::ClickableFrame* Frame1 = make<widgets::ClickableFrame>(QStringLiteral("Frame1"));
    QLabel* Label2 = make<QLabel>(QStringLiteral("Label2"), Frame1);
    QComboBox* Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    QLineEdit* Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    QLineEdit* Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    int ticks = 0;
    int clicks = 0;
    int frameClicks = 0;
    int cancelUnload = 0;

    Factura() {
        resize(300, 200);
        Label6->setGeometry(0, 0, 50, 20);
        Frame1->setGeometry(0, 50, 200, 100);
        Label2->setGeometry(10, 10, 50, 20);
        on(Command1, &QPushButton::clicked, &Factura::Command1_Click);
        on(Timer1, &forms::Timer::timeout, &Factura::Timer1_Timer);
        on(Label6, &widgets::ClickableLabel::clicked, &Factura::Label6_Click);
        on(Frame1, &widgets::ClickableFrame::clicked, [this] { ++frameClicks; });
        onKeyPress(Text2, &Factura::Text2_KeyPress);
        Combo1->setEditable(true);
        onKeyPress(Combo1, [](int& KeyAscii) { KeyAscii = 0; });
        onEvent(Text3, QEvent::FocusOut, &Factura::Text3_LostFocus);
        on(Text3, &QLineEdit::editingFinished,
           [this] { g_log << QStringLiteral("Text3 edited ") + Text3->text(); });
        onKeyPress(Text4, &Factura::Text4_KeyPress);
    }
    void Form_Unload(int& cancel) override {
        g_log << QStringLiteral("Factura unload");
        cancel = cancelUnload;
    }
    void Command1_Click() {
        g_log << QStringLiteral("before modal");
        forms::get<Tarjeta>().showModal();
        g_log << QStringLiteral("after modal");
        Label1->setText(Tarjeta::vars().numtarjeta);
    }
    void Timer1_Timer() { ++ticks; }
    void Text3_LostFocus() {
        g_log << QStringLiteral("Text3 lost focus");
        Text3->setText(Text3->text() + QStringLiteral(".00"));
    }
    void Label6_Click() { ++clicks; }
    // A price box: Enter, Backspace, '.', '/' and the digits pass; every key it sees is logged.
    void Text4_KeyPress(int& KeyAscii) {
        g_log << QStringLiteral("key %1").arg(KeyAscii);
        if (KeyAscii != 13 && KeyAscii != 8 && (KeyAscii < '.' || KeyAscii > '9'))
            KeyAscii = 0;
    }
    // Digits pass, letters are typed in upper case, Enter presses Command1, anything else is discarded.
    void Text2_KeyPress(int& KeyAscii) {
        const QChar c(KeyAscii);
        if (KeyAscii == 13)
            g_log << QStringLiteral("enter");
        else if (c.isLetter())
            KeyAscii = c.toUpper().unicode();
        else if (!c.isDigit() && KeyAscii != 8)
            KeyAscii = 0;
    }
};

// A window whose handler fails on the database halfway through its save.
class Guardar : public forms::Form {
public:
    QPushButton* guardar = make<QPushButton>(QStringLiteral("guardar"));
    QPushButton* Command2 = make<QPushButton>(QStringLiteral("Command2"));
    QPushButton* Command3 = make<QPushButton>(QStringLiteral("Command3"));
    QPushButton* Command4 = make<QPushButton>(QStringLiteral("Command4"));
    QPushButton* Command5 = make<QPushButton>(QStringLiteral("Command5"));
    bool canEnd = true;

    Guardar() {
        on(guardar, &QPushButton::clicked, &Guardar::guardar_Click);
        on(Command2, &QPushButton::clicked, [this] { canEnd = forms::programCanEnd(); });
        on(Command3, &QPushButton::clicked, &Guardar::Command3_Click);
        on(Command4, &QPushButton::clicked, &Guardar::Command4_Click);
        on(Command5, &QPushButton::clicked, &Guardar::Command5_Click);
    }
    // Presses "guardar" from code inside its own transaction and goes on writing.
    void Command4_Click() {
        data::Transaction t;
        guardar->click();
        g_log << QStringLiteral("after the click");
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {4});
        g_log << QStringLiteral("after the insert");
        t.commit();
    }
    // Presses "guardar" from code inside its own transaction, then drops the transaction.
    void Command5_Click() {
        data::Transaction t;
        guardar->click();
        g_log << QStringLiteral("after the click");
    }
    // Saves a row, then presses "guardar" from code inside the same transaction.
    void Command3_Click() {
        data::Transaction t;
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {3});
        guardar->click();
        t.commit();
    }
    void guardar_Click() {
        data::Transaction t;
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
        data::exec(QStringLiteral("INSERT INTO nosuch VALUES (?)"), {2});
        t.commit();
    }
};

// A database of one table t (v INTEGER) in a folder of its own, open while this lives, with the window
// Guardar shown over it and its dialogs scripted; the window goes before the database closes.
struct BaseT {
    QTemporaryDir dir;
    BaseT() {
        data::openConnection(dir.filePath(QStringLiteral("t.db")), data::OpenMode::Create);
        data::exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    }
    ~BaseT() { data::closeConnection(); }
};

struct GuardarSobreT : BaseT {
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    Guardar& g = forms::get<Guardar>();
    GuardarSobreT() { g.showModeless(); }
};

// A login window that gives up in its load.
class Ingreso : public forms::Form {
public:
    void Form_Load() override { unload(); }
};

// The main window: hosts child windows.
class Principal : public forms::Form {
public:
    QMdiArea* area = make<QMdiArea>(QStringLiteral("area"));
    Principal() { resize(toPixelsSize(14175, 9150)); }
    static QSize toPixelsSize(int w, int h) { return {forms::toPixels(w), forms::toPixels(h)}; }
    void Form_Load() override {
        area->resize(size());
        forms::setChildHost(area);
    }
    void Form_Unload(int& cancel) override {
        Q_UNUSED(cancel)
        g_log << QStringLiteral("Principal unload");
    }
};

class Panel : public forms::Form {
public:
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Panel() {
        setWindowFlags(Qt::FramelessWindowHint);
        resizeTwips(13995, 1095);
    }
    void Form_Unload(int& cancel) override {
        Q_UNUSED(cancel)
        g_log << QStringLiteral("Panel unload");
    }
};

// A dialog with a default and a cancel button, and a button of its own.
// A window that asks as it loads, before it shows.
class Cargando : public forms::Form {
public:
    void Form_Load() override { dialogs::msgbox(QStringLiteral("Fecha incompleta")); }
};

// A child window of the main window's area by design that asks as it loads, before it shows.
class CargandoHija : public forms::Form {
public:
    CargandoHija() {
        setWindowFlags(Qt::FramelessWindowHint);
        setChildPlace(1500, 750);
        resize(240, 120);
    }
    void Form_Load() override { dialogs::msgbox(QStringLiteral("Fecha incompleta")); }
};

class Dialogo : public forms::Form {
public:
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    QComboBox* Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    QPushButton* Command1 = make<QPushButton>(QStringLiteral("Command1"));
    QPushButton* Command2 = make<QPushButton>(QStringLiteral("Command2"));
    QPushButton* Command3 = make<QPushButton>(QStringLiteral("Command3"));
    Dialogo() {
        Combo1->setEditable(true);
        for (QPushButton* b : {Command1, Command2, Command3}) {
            b->setAutoDefault(false);
            on(b, &QPushButton::clicked, [b] { g_log << b->objectName(); });
        }
        setDefaultButton(Command1);
        setCancelButton(Command2);
    }
};

} // namespace

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { g_log.clear(); }

    void loadsOnFirstTouchHiddenFromDesignState() {
        tavtest::FormsHarness forms;
        QVERIFY(!forms::isLoaded<Tarjeta>());
        Tarjeta& t = forms::get<Tarjeta>();
        QVERIFY(forms::isLoaded<Tarjeta>());
        QVERIFY(!t.isVisible());
        QCOMPARE(&forms::get<Tarjeta>(), &t);
        QCOMPARE(g_log, QStringList{QStringLiteral("Tarjeta load")});
        QCOMPARE(t.Text1->objectName(), QStringLiteral("Text1"));

        t.Text1->setText(QStringLiteral("typed"));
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
        forms.onModal<Tarjeta>([](Tarjeta& t) {
            QVERIFY(t.isVisible());
            QVERIFY(t.isModal());
            t.Text1->setText(QStringLiteral("4111"));
            QTest::mouseClick(t.Command1, Qt::LeftButton);
        });
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QVERIFY(forms.done());
        QCOMPARE(g_log, (QStringList{"before modal", "Tarjeta load", "Tarjeta unload", "Command1 done",
                                     "after modal"}));
        QVERIFY(!forms::isLoaded<Tarjeta>());
        QCOMPARE(f.Label1->text(), QStringLiteral("4111"));
        QCOMPARE(Tarjeta::vars().honduras, 1);

        // A new load starts from the design state; the variables stay until code sets them.
        QCOMPARE(forms::get<Tarjeta>().Text1->text(), QStringLiteral("design"));
        QCOMPARE(Tarjeta::vars().numtarjeta, QStringLiteral("4111"));
        QCOMPARE(Tarjeta::vars().honduras, 0);
    }

    void unloadInsideOwnHandlerWaitsToDestroy() {
        tavtest::FormsHarness forms;
        Tarjeta& t = forms::get<Tarjeta>();
        t.showModeless();
        QPointer<QLineEdit> text(t.Text1);
        QTest::mouseClick(t.Command1, Qt::LeftButton);
        QVERIFY(!forms::isLoaded<Tarjeta>());
        QVERIFY(!t.isVisible());
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("after unload"));
        tavtest::processDeletes();
        QVERIFY(!text);
    }

    void unloadCanBeCancelled() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        f.showModeless();
        f.cancelUnload = 1;
        QVERIFY(!forms::unload<Factura>());
        QVERIFY(!f.close());
        QVERIFY(forms::isLoaded<Factura>());
        QVERIFY(f.isVisible());
        f.cancelUnload = 0;
        QVERIFY(f.close());
        QVERIFY(!forms::isLoaded<Factura>());
        QCOMPARE(g_log.count(QStringLiteral("Factura unload")), 3);
    }

    // Without a test driving it, a modal window runs its own event loop and the caller waits.
    void modalWindowWaitsInItsOwnLoop() {
        tavtest::FormsHarness forms;
        forms::testing::setModalInterceptor({});
        Tarjeta& t = forms::get<Tarjeta>();
        QMetaObject::invokeMethod(
            &t,
            [&t] {
                g_log << QStringLiteral("in loop");
                QTest::mouseClick(t.Command2, Qt::LeftButton); // hides it: the modal display ends
            },
            Qt::QueuedConnection);
        t.showModal();
        g_log << QStringLiteral("returned");
        QCOMPARE(g_log, (QStringList{"Tarjeta load", "in loop", "returned"}));
        QVERIFY(forms::isLoaded<Tarjeta>());
        QVERIFY(!t.isModal());
    }

    void unscriptedModalFailsInsteadOfHanging() {
        tavtest::FormsHarness forms;
        QEXPECT_FAIL("", "no action queued for the modal window", Continue);
        forms::get<Tarjeta>().showModal();
        QVERIFY(!forms::isLoaded<Tarjeta>());
    }

    // A tick that comes while the previous tick's handler still runs (its message box is up, the
    // event loop turns inside it) is skipped: the handler never runs inside itself.
    void timerTickNeverRunsInsideItself() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
        int depth = 0, deepest = 0, runs = 0;
        forms::Timer timer(&f, QStringLiteral("Timer2"), 100);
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
        QCOMPARE(f.Timer1->interval(), 1000);
        f.Timer1->fire();
        f.Timer1->fire();
        QCOMPARE(f.ticks, 2);
        f.Timer1->setEnabled(false);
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
        f.Text2->setText(QStringLiteral("123"));
        f.Text2->setCursorPosition(0);
        QTest::sendKeyEvent(QTest::Press, f.Text2, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, f.Text2, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        QCOMPARE(f.Text2->text(), QStringLiteral("23"));
    }

    // Editing keys act on a box whose handler lets only a number's characters through, and never
    // reach that handler: a price is selected and typed over, cut, copied, pasted.
    void editingKeysPassANumericFilter_data() {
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
        QTest::newRow("cut") << QStringList{"Shift+Left", "Shift+Left", "Ctrl+X"} << ""
                             << "12."
                             << "50";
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
        QStringList vistas;
        for (QChar c : tecleado)
            vistas << QStringLiteral("key %1").arg(c.unicode());
        QCOMPARE(g_log, vistas);
    }

    // LostFocus runs when the focus moves to another control, not when the window loses it for a
    // while (a message box or another program takes over, a menu or a list opens).
    void lostFocusOnlyWhenFocusMovesOn_data() {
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
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QCoreApplication::sendEvent(f.Text3, &out);
        QCOMPARE(f.Text3->text(), shown);
    }

    // A display-only combo box discards what is typed into it; LostFocus runs on leaving a box.
    void keysOfComboTextAndFocusEvents() {
        tavtest::FormsHarness forms;
        Factura& f = forms::get<Factura>();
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

        QTest::mouseClick(f.Frame1, Qt::LeftButton, {}, QPoint(150, 80));
        QCOMPARE(f.frameClicks, 1);
        QTest::mouseClick(f.Label2, Qt::LeftButton);
        QCOMPARE(f.frameClicks, 1);
        f.Label2->setEnabled(false);
        QTest::mouseClick(f.Label2, Qt::LeftButton);
        QCOMPARE(f.frameClicks, 1);
    }

    void databaseFailureInHandlerShowsMessageAndKeepsWindow() {
        GuardarSobreT f;
        tavtest::ScriptedDialogs& dialogs = f.dialogs;
        Guardar& g = f.g;
        dialogs
            .expectMessage(QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio."))
            .expectMessage()
            .expectMessage();
        const QRegularExpression logged(QStringLiteral("^Database failure in a handler: .*nosuch"));
        QTest::ignoreMessage(QtWarningMsg, logged);
        QTest::mouseClick(g.guardar, Qt::LeftButton);
        QTest::ignoreMessage(QtWarningMsg, logged);
        QTest::mouseClick(g.guardar, Qt::LeftButton);
        // A failure of a handler run from code inside another's transaction fails that one.
        QTest::ignoreMessage(QtWarningMsg, logged);
        QTest::mouseClick(g.Command3, Qt::LeftButton);
        QVERIFY(dialogs.done());
        QCOMPARE(dialogs.messages(), QStringList(3, forms::failureText()));
        const auto shown = dialogs.last();
        QCOMPARE(shown.text, forms::failureText());
        QCOMPARE(shown.icon, Icon::Critical);
        QCOMPARE(shown.buttons, Buttons::Ok);
        QCOMPARE(shown.title, QStringLiteral("Tavirelmon"));
        QVERIFY(forms::isLoaded<Guardar>());
        QVERIFY(g.isVisible());
        QCOMPARE(data::scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
        QVERIFY(!data::Transaction::active());
    }

    // A handler pressed from code inside another's transaction fails that handler's whole save: the
    // failure reaches it at its next statement, its commit or the end of its handler, and the user
    // sees one message.
    void failureOfAHandlerPressedFromCodeFailsTheSave_data() {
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
        QTest::keyClicks(f.Text3, QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), f.Text3);
        g_log.clear();
        if (diferida) {
            f.deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(g_log, QStringList());
        }
        forms::testing::reset();
        QCOMPARE(g_log, QStringList());
    }

    void programEndsWhenNoWindowIsShownAndNoHandlerRuns() {
        tavtest::FormsHarness forms;
        QVERIFY(forms::programCanEnd());
        Guardar& g = forms::get<Guardar>();
        QVERIFY2(forms::programCanEnd(), "a window loaded hidden does not keep the program running");
        g.showModeless();
        QVERIFY(!forms::programCanEnd());
        g.hide();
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
        QMetaObject::invokeMethod(
            &t, [&t] { QTest::mouseClick(t.Command1, Qt::LeftButton); }, Qt::QueuedConnection);
        QCOMPARE(forms::exec(), 0);
        QVERIFY(!forms::isLoaded<Tarjeta>());
        QVERIFY(!text);
    }

    void childWindowsLiveInTheHostAndCloseFirst() {
        tavtest::FormsHarness forms;
        Principal& main = forms::get<Principal>();
        main.showModeless();
        QCOMPARE(forms::childHost(), main.area);

        Panel& panel = forms::get<Panel>();
        panel.moveTwips(0, 1120);
        panel.showChild();
        QCOMPARE(main.area->subWindowList().size(), 1);
        QCOMPARE(panel.leftTwips(), 0);
        QCOMPARE(panel.topTwips(), 1125); // 1120 twips round to 75 pixels
        QCOMPARE(panel.size(), QSize(933, 73));

        QMdiSubWindow* frame = main.area->subWindowList().first();
        panel.hide();
        QVERIFY(!frame->isVisible());
        QVERIFY(forms::isLoaded<Panel>());

        panel.Text1->setText(QStringLiteral("kept"));
        forms::get<Panel>().showChild();
        QCOMPARE(main.area->subWindowList().size(), 1);
        QVERIFY(frame->isVisible());
        QCOMPARE(panel.Text1->text(), QStringLiteral("kept"));

        // Its frame's close box unloads it; the next opening is a new window.
        QVERIFY(frame->close());
        QVERIFY(!forms::isLoaded<Panel>());
        QCOMPARE(forms::get<Panel>().Text1->text(), QString());
        forms::get<Panel>().showChild();
        tavtest::processDeletes();
        QCOMPARE(main.area->subWindowList().size(), 1);

        QVERIFY(main.unload());
        QCOMPARE(g_log, (QStringList{"Panel unload", "Panel unload", "Principal unload"}));
        QVERIFY(!forms::isLoaded<Panel>());
        tavtest::processDeletes();
        QVERIFY(!forms::childHost());
    }

    void unloadAllClosesTheSessionsWindows() {
        tavtest::FormsHarness forms;
        forms::get<Principal>().showModeless();
        forms::get<Panel>().showChild();
        forms::get<Factura>().showModeless();
        forms::get<Tarjeta>().showModeless();
        QVERIFY(forms::unloadAll({typeid(Tarjeta)}));
        QVERIFY(forms::isLoaded<Tarjeta>());
        QVERIFY(!forms::isLoaded<Factura>());
        QVERIFY(!forms::isLoaded<Principal>());
        QCOMPARE(g_log, (QStringList{"Tarjeta load", "Factura unload", "Panel unload", "Principal unload"}));
    }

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

    void dialogKeys_data() {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("desactivado"); // the default button disabled
        QTest::addColumn<QStringList>("pulsados");
        const int enter = Qt::Key_Return;
        QTest::newRow("enter in a box") << "Text1" << enter << false << QStringList{"Command1"};
        QTest::newRow("keypad enter") << "Text1" << int(Qt::Key_Enter) << false << QStringList{"Command1"};
        QTest::newRow("enter on another button") << "Command3" << enter << false << QStringList{"Command3"};
        QTest::newRow("enter on the cancel button")
            << "Command2" << enter << false << QStringList{"Command2"};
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
        QTest::keyClick(w, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(g_log, pulsados);
        QVERIFY(d.Command1->isDefault());
    }

    // Without a cancel button Escape leaves a window alone, typing and all, unless the window asks
    // to close on it as its close box does.
    void escapeClosesOnlyWhenAsked() {
        tavtest::FormsHarness forms;
        forms.onModal<Tarjeta>([](Tarjeta& t) {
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
