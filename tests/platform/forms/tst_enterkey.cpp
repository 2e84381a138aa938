/*
 * Tests that Return, or keypad Enter, presses only a focused, enabled button. Ventana holds a line
 * edit, an editable combo and three buttons, and each click adds the button's object name to
 * g_pulsados. Each data row focuses one widget, sends one key and compares the names recorded. A
 * second test checks a plain QPushButton outside the forms, where a repeated Return and
 * Ctrl+Return add no further click.
 */
#include "platform/forms/form.h"
#include "support/formsharness.h"
#include "support/testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tav;

namespace {

// Global because the clicked lambdas in Ventana's constructor append to it; init() empties it so
// each row sees only its own presses.
QStringList g_pulsados; // the buttons pressed, in order

// A window with no default button: a box, an editable list, two buttons, one of them disabled.
class Ventana : public forms::Form {
public:
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    QComboBox* Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    QPushButton* Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Aceptar"));
    QPushButton* Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Salir"));
    QPushButton* Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Otro"));
    Ventana() {
        Combo1->setEditable(true);
        // Disabled so the "enter on a disabled button" row can expect an empty list.
        Command3->setEnabled(false);
        for (QPushButton* b : {Command1, Command2, Command3})
            on(b, &QPushButton::clicked, [b] { g_pulsados << b->objectName(); });
    }
};

} // namespace

class EnterKeyTest : public QObject {
    Q_OBJECT
private slots:
    void init() { g_pulsados.clear(); }

    void enterPressesOnlyTheFocusedButton_data() {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QStringList>("pulsados");
        const int enter = Qt::Key_Return;
        const int keypad = Qt::Key_Enter;
        QTest::newRow("enter on a button") << "Command1" << enter << QStringList{"Command1"};
        QTest::newRow("keypad enter on a button") << "Command1" << keypad << QStringList{"Command1"};
        QTest::newRow("enter on another button") << "Command2" << enter << QStringList{"Command2"};
        QTest::newRow("enter on a disabled button") << "Command3" << enter << QStringList{};
        QTest::newRow("enter in a box") << "Text1" << enter << QStringList{};
        QTest::newRow("keypad enter in a box") << "Text1" << keypad << QStringList{};
        QTest::newRow("enter in an editable list") << "Combo1" << enter << QStringList{};
        QTest::newRow("space on a button") << "Command2" << int(Qt::Key_Space) << QStringList{"Command2"};
    }
    void enterPressesOnlyTheFocusedButton() {
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        QFETCH(QStringList, pulsados);
        tavtest::FormsHarness forms;
        Ventana& v = forms::get<Ventana>();
        v.showModeless();
        QApplication::setActiveWindow(&v);
        auto* w = v.findChild<QWidget*>(foco);
        w->setFocus();
        QTest::keyClick(w, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(g_pulsados, pulsados);
        // Checked after the key: a button that is default or autoDefault could be pressed by Enter
        // without having the focus.
        for (QPushButton* b : {v.Command1, v.Command2, v.Command3})
            QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
    }

    // Outside the program's windows too (a plain widget), and a held key presses once; Enter with a
    // modifier is another key.
    void enterOnAnyButtonOnce() {
        auto ventana = std::make_unique<QWidget>();
        auto* boton = new QPushButton(QStringLiteral("Imprimir"), ventana.get());
        int pulsado = 0;
        connect(boton, &QPushButton::clicked, [&pulsado] { ++pulsado; });
        ventana->show();
        QTest::keyClick(boton, Qt::Key_Return);
        QCOMPARE(pulsado, 1);
        // The last argument marks the event as an autorepeat, as a held key sends, so the count
        // must stay at 1.
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(boton, &repetida);
        QCOMPARE(pulsado, 1);
        // With Control held, Return is another key and presses nothing.
        QTest::keyClick(boton, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(pulsado, 1);
    }
};

TAV_TEST(EnterKeyTest);
#include "tst_enterkey.moc"
