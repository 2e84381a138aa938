#include "platform/dialogs/dialogs.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/retyping.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using tav::widgets::FlexGrid;
using tavtest::ScriptedDialogs;

namespace {

// A window where a clerk types an amount, a quantity in a grid cell, picks from a list, and presses
// "Guardar", which refuses what was typed.
struct Ventana {
    QWidget window;
    QLineEdit* monto = new QLineEdit(&window);
    FlexGrid* grid = new FlexGrid(&window);
    QListWidget* lista = new QListWidget(&window);
    QPushButton* guardar = new QPushButton(QStringLiteral("Guardar"), &window);
    tav::dialogs::Buttons botones = tav::dialogs::Buttons::Ok;

    Ventana() {
        tav::widgets::followTyping();
        monto->setObjectName(QStringLiteral("Text1"));
        grid->setObjectName(QStringLiteral("Grid1"));
        lista->setObjectName(QStringLiteral("List1"));
        guardar->setObjectName(QStringLiteral("Guardar"));
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(monto), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(lista), static_cast<QWidget*>(guardar)})
            layout->addWidget(w);
        lista->addItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")});
        grid->setRows(2);
        grid->setCols(2);
        // The cells take digits by appending them, the first one replacing the value shown.
        QObject::connect(grid, &FlexGrid::keyPress, grid, [this](int& key) {
            if (key >= '0' && key <= '9')
                grid->setText(grid->takeTypingBase(grid->text(), key) + QChar(key));
        });
        QObject::connect(guardar, &QPushButton::clicked, guardar,
                         [this] { tav::dialogs::msgbox(QStringLiteral("no coinciden los datos"), botones); });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // A hand's click on "Guardar": pressed, held a tenth of a second, released.
    void pulsarGuardar() { tavtest::clic(guardar, tavtest::Clic::Mano); }
};

// Types `text` where the keys go now.
void teclear(const QString& text) {
    QWidget* foco = QApplication::focusWidget();
    QVERIFY2(foco, "nothing has the keys");
    tavtest::typeText(foco, text);
}

} // namespace

class TstRetyping : public QObject {
    Q_OBJECT

private slots:
    void theKeysGoBackToTheBoxTypedIn() {
        Ventana v;
        ScriptedDialogs dialogs;
        v.monto->setFocus();
        tavtest::typeText(v.monto, QStringLiteral("100"));
        for (int vez = 0; vez < 2; ++vez) {
            dialogs.expectMessage(QStringLiteral("no coinciden los datos"));
            v.pulsarGuardar();
            QCOMPARE(tavtest::foco(), v.monto->objectName());
            teclear(QStringLiteral("120"));
            QCOMPARE(v.monto->text(), QStringLiteral("120"));
        }
        // Space and Return reach the box, not the button that refused.
        teclear(QStringLiteral(" "));
        QCOMPARE(v.monto->text(), QStringLiteral("120 "));
        QVERIFY(dialogs.done());
    }

    // The program's own message box: closed with Enter, the keys come back to the box typed in.
    void theKeysComeBackAfterARealMessageBox() {
        Ventana v;
        v.monto->setFocus();
        tavtest::typeText(v.monto, QStringLiteral("100"));
        bool cerrada = false;
        const QPoint centro = v.guardar->rect().center();
        QTest::mousePress(v.guardar, Qt::LeftButton, {}, centro);
        QTest::qWait(100);
        // The box shows at the release and runs its own loop: closed from there.
        QMetaObject::invokeMethod(
            qApp,
            [&cerrada] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY2(box, "no message box shows");
                QVERIFY(QTest::qWaitForWindowActive(box));
                QTest::keyClick(box, Qt::Key_Return);
                cerrada = true;
            },
            Qt::QueuedConnection);
        QTest::mouseRelease(v.guardar, Qt::LeftButton, {}, centro);
        QVERIFY(cerrada);
        // Headless, the window is not made active again: its own focus is what comes back.
        QTRY_COMPARE(v.window.focusWidget(), v.monto);
        tavtest::typeText(v.window.focusWidget(), QStringLiteral("120"));
        QCOMPARE(v.monto->text(), QStringLiteral("120"));
    }

    void aRefusedCellIsReplacedByTheNextDigit_data() {
        QTest::addColumn<bool>("porEnter");
        QTest::newRow("refused from the button") << false;
        QTest::newRow("refused from the cell") << true;
    }
    void aRefusedCellIsReplacedByTheNextDigit() {
        QFETCH(bool, porEnter);
        Ventana v;
        ScriptedDialogs dialogs;
        if (porEnter)
            QObject::connect(v.grid, &FlexGrid::keyPress, v.grid, [](int& key) {
                if (key == 13)
                    tav::dialogs::msgbox(QStringLiteral("La cantidad debe ser un número entero de 1 a 999."));
            });
        tavtest::clickCell(v.grid, 1, 1);
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("0"));
        QCOMPARE(v.grid->textMatrix(1, 1), QStringLiteral("0"));
        dialogs.expectMessage();
        if (porEnter)
            teclear(QStringLiteral("\r"));
        else
            v.pulsarGuardar();
        teclear(QStringLiteral("2"));
        QCOMPARE(v.grid->textMatrix(1, 1), QStringLiteral("2"));
        QVERIFY(dialogs.done());
    }

    void otherControlsKeepTheKeys() {
        Ventana v;
        ScriptedDialogs dialogs;
        tavtest::typeText(v.monto, QStringLiteral("100"));
        // A list the clerk picks from keeps the keys after a message.
        QTest::mouseClick(v.lista->viewport(), Qt::LeftButton, {},
                          v.lista->visualItemRect(v.lista->item(1)).center());
        QCOMPARE(tavtest::foco(), v.lista->objectName());
        dialogs.expectMessage();
        tav::dialogs::msgbox(QStringLiteral("Seleccione una forma de pago"));
        QCOMPARE(tavtest::foco(), v.lista->objectName());
        // A button of another window does not send the keys back to this one.
        QWidget otra;
        auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &otra);
        aceptar->setObjectName(QStringLiteral("Aceptar"));
        QObject::connect(aceptar, &QPushButton::clicked, aceptar,
                         [] { tav::dialogs::msgbox(QStringLiteral("no coinciden los datos")); });
        otra.show();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        dialogs.expectMessage();
        QTest::mouseClick(aceptar, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), aceptar->objectName());
        QCOMPARE(v.monto->text(), QStringLiteral("100"));
        QVERIFY(dialogs.done());
    }

    void aQuestionLeavesTheKeysWhereTheyAre() {
        Ventana v;
        ScriptedDialogs dialogs;
        v.botones = tav::dialogs::Buttons::YesNo;
        v.monto->setFocus();
        tavtest::typeText(v.monto, QStringLiteral("100"));
        dialogs.expectMessage(tav::dialogs::Answer::No);
        v.pulsarGuardar();
        QCOMPARE(tavtest::foco(), v.guardar->objectName());
        QVERIFY(dialogs.done());
    }
};

TAV_TEST(TstRetyping);

#include "tst_retyping.moc"
