#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/widgets/datebox.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/retyping.h"
#include "support/gestos.h"
#include "support/rechazos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using tav::widgets::FlexGrid;
using tavtest::Clic;
using tavtest::ScriptedDialogs;

namespace {

const QString kMonto = QStringLiteral("El monto debe ser un numero entre 0 y 99999999.99");

// A window where a clerk types an amount and a name, a quantity in a grid cell, picks from a list,
// ticks a check box or an option, and presses "Guardar", which says what `accion` says (by default,
// that the data do not match).
struct Ventana {
    QWidget window;
    QLineEdit* monto = new QLineEdit(&window);
    QLineEdit* nombre = new QLineEdit(&window);
    FlexGrid* grid = new FlexGrid(&window);
    QListWidget* lista = new QListWidget(&window);
    QCheckBox* pagada = new QCheckBox(QStringLiteral("Pagada"), &window);
    QRadioButton* contado = new QRadioButton(QStringLiteral("Contado"), &window);
    QPushButton* guardar = new QPushButton(QStringLiteral("Guardar"), &window);
    tav::dialogs::Buttons botones = tav::dialogs::Buttons::Ok;
    std::function<void()> accion = [this] {
        tav::dialogs::msgbox(QStringLiteral("no coinciden los datos"), botones);
    };

    Ventana() {
        tav::widgets::followTyping();
        monto->setObjectName(QStringLiteral("Text1"));
        nombre->setObjectName(QStringLiteral("Text2"));
        grid->setObjectName(QStringLiteral("Grid1"));
        lista->setObjectName(QStringLiteral("List1"));
        pagada->setObjectName(QStringLiteral("Check1"));
        contado->setObjectName(QStringLiteral("Option1"));
        guardar->setObjectName(QStringLiteral("Guardar"));
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{monto, nombre, grid, lista, pagada, contado, guardar})
            layout->addWidget(w);
        lista->addItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")});
        grid->setRows(2);
        grid->setCols(2);
        // The cells take digits by appending them, the first one replacing the value shown.
        grid->setCellsTyped(true);
        QObject::connect(grid, &FlexGrid::keyPress, grid, [this](int& key) {
            if (key >= '0' && key <= '9')
                grid->setText(grid->takeTypingBase(grid->text(), key) + QChar(key));
        });
        QObject::connect(guardar, &QPushButton::clicked, guardar, [this] { accion(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // A hand's click on "Guardar": pressed, held a tenth of a second, released.
    void pulsarGuardar() { tavtest::clic(guardar, Clic::Mano); }
};

// Types `text` where the keys go now.
void teclear(const QString& text) {
    QWidget* foco = QApplication::focusWidget();
    QVERIFY2(foco, "nothing has the keys");
    tavtest::typeText(foco, text);
}

// A window of its own with a box, as a dialog whose value another window refuses.
struct Otra {
    QWidget window;
    QLineEdit* cantidad = new QLineEdit(&window);

    Otra() {
        cantidad->setObjectName(QStringLiteral("Text9"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(cantidad);
        window.setWindowTitle(QStringLiteral("Cantidad"));
    }
};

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

    // The amount refused by name, after the clerk went on to type the name: the keys go into the
    // amount, its value selected, each time "Guardar" refuses it.
    void theKeysGoIntoTheBoxARefusalNames_data() { tavtest::filasdeclic(); }
    void theKeysGoIntoTheBoxARefusalNames() {
        QFETCH(Clic, clic);
        Ventana v;
        ScriptedDialogs dialogs;
        v.accion = [&v] { tav::dialogs::rechazar(v.monto, kMonto, tav::dialogs::Icon::Critical); };
        v.monto->setFocus();
        tavtest::typeText(v.monto, QStringLiteral("1/2"));
        v.nombre->setFocus();
        tavtest::typeText(v.nombre, QStringLiteral("Ana"));
        tavtest::rechazadoenlacaja(dialogs, v.guardar, clic, {kMonto, kMonto}, v.monto->objectName());
        QCOMPARE(v.monto->selectedText(), QStringLiteral("1/2"));
        teclear(QStringLiteral("9"));
        QCOMPARE(v.monto->text(), QStringLiteral("9"));
        QCOMPARE(v.nombre->text(), QStringLiteral("Ana"));
    }

    // A box refused that takes keys but no typing (read-only: a value given, whose Enter opens a
    // search) takes the focus, nothing selected in it nor left selected elsewhere. One that takes no
    // keys now (disabled, hidden) leaves them as a message tied to no box does: they go back to the
    // box typed in last.
    void aRefusedBoxThatTakesNoTypingTakesTheFocusOnly_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("foco");
        QTest::newRow("read-only") << "solo lectura"
                                   << "Text1";
        QTest::newRow("disabled") << "deshabilitada"
                                  << "Text2";
        QTest::newRow("hidden") << "oculta"
                                << "Text2";
    }
    void aRefusedBoxThatTakesNoTypingTakesTheFocusOnly() {
        QFETCH(QString, caja);
        QFETCH(QString, foco);
        Ventana v;
        ScriptedDialogs dialogs;
        v.monto->setText(QStringLiteral("150"));
        v.monto->setReadOnly(caja == QLatin1String("solo lectura"));
        v.monto->setEnabled(caja != QLatin1String("deshabilitada"));
        v.monto->setVisible(caja != QLatin1String("oculta"));
        v.accion = [&v] { tav::dialogs::rechazar(v.monto, kMonto); };
        tavtest::clic(v.nombre, Clic::Mano);
        teclear(QStringLiteral("Ana"));
        dialogs.expectMessage(kMonto);
        v.pulsarGuardar();
        QVERIFY(dialogs.done());
        QCOMPARE(dialogs.last().about, v.monto->objectName());
        QCOMPARE(tavtest::foco(), foco);
        QCOMPARE(v.nombre->selectedText(),
                 foco == v.nombre->objectName() ? QStringLiteral("Ana") : QString());
        QCOMPARE(v.monto->selectedText(), QString());
        QCOMPARE(v.monto->text(), QStringLiteral("150"));
    }

    // A read-only date box (a stored date shown) takes no typing: after a message from a button the
    // keys never go back into it, whether the clerk only clicked into it after typing elsewhere (the
    // keys go back to that box) or typed in it before the button made it read-only (they stay).
    void aReadOnlyDateBoxGetsNoKeysBack_data() {
        QTest::addColumn<bool>("tecleada");
        QTest::addColumn<QString>("foco");
        QTest::newRow("clicked into while read-only") << false << "Text1";
        QTest::newRow("typed in, then read-only") << true << "Guardar";
    }
    void aReadOnlyDateBoxGetsNoKeysBack() {
        QFETCH(bool, tecleada);
        QFETCH(QString, foco);
        Ventana v;
        ScriptedDialogs dialogs;
        auto* fecha = new tav::widgets::DateBox(&v.window);
        fecha->setObjectName(QStringLiteral("DT"));
        v.window.layout()->addWidget(fecha);
        fecha->setDate(QDate(2014, 8, 10));
        fecha->setReadOnly(!tecleada);
        const QString aviso = QStringLiteral("La factura se guardo Satisfactoriamente.");
        v.accion = [fecha, aviso] {
            fecha->setReadOnly(true);
            tav::dialogs::msgbox(aviso);
        };
        tavtest::clic(v.monto, Clic::Mano);
        teclear(QStringLiteral("100"));
        tavtest::clic(fecha, Clic::Mano);
        QCOMPARE(tavtest::foco(), fecha->objectName());
        if (tecleada)
            teclear(QStringLiteral("09082014"));
        dialogs.expectMessage(aviso);
        v.pulsarGuardar();
        QVERIFY(dialogs.done());
        QCOMPARE(tavtest::foco(), foco);
        QCOMPARE(fecha->selectedText(), QString());
        teclear(QStringLiteral("120"));
        QCOMPARE(fecha->text(), tecleada ? QStringLiteral("09/08/2014") : QStringLiteral("10/08/2014"));
        QCOMPARE(v.monto->text(), tecleada ? QStringLiteral("100") : QStringLiteral("120"));
    }

    // The message stands over the window of the box it refuses, not over the window that asked;
    // once it is closed that window has the keys, in the box, its value selected.
    void aRefusalStandsOverTheWindowOfItsBox() {
        Ventana v;
        Otra otra;
        otra.window.setGeometry(420, 300, 300, 120);
        otra.window.show();
        tavtest::waitExposed(otra.window);
        tavtest::typeText(otra.cantidad, QStringLiteral("0"));
        v.window.move(10, 10);
        v.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.window));
        QWidget* dueno = nullptr;
        QPoint centro;
        const QString texto = tavtest::onQtMessageBox(
            [&otra] {
                tav::dialogs::rechazar(otra.cantidad, QStringLiteral("La cantidad no puede ser cero"));
            },
            [&](QMessageBox& box) {
                dueno = box.parentWidget();
                centro = box.frameGeometry().center();
                QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
            });
        QCOMPARE(texto, QStringLiteral("La cantidad no puede ser cero"));
        QCOMPARE(dueno, &otra.window);
        const QPoint medio = otra.window.frameGeometry().center();
        QVERIFY2((centro - medio).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("centred at %1,%2, the box's window at %3,%4")
                                .arg(centro.x())
                                .arg(centro.y())
                                .arg(medio.x())
                                .arg(medio.y())));
        QTRY_VERIFY(otra.window.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), otra.cantidad);
        QCOMPARE(otra.cantidad->selectedText(), QStringLiteral("0"));
    }

    void aRefusedCellIsReplacedByTheNextDigit_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("refused from the button") << "boton";
        QTest::newRow("refused from the cell") << "enter";
        QTest::newRow("refused by name after typing elsewhere") << "nombrada";
    }
    void aRefusedCellIsReplacedByTheNextDigit() {
        QFETCH(QString, como);
        Ventana v;
        ScriptedDialogs dialogs;
        const QString aviso = QStringLiteral("La cantidad debe ser un número entero de 1 a 999.");
        if (como == QLatin1String("boton"))
            v.accion = [aviso] { tav::dialogs::msgbox(aviso); };
        if (como == QLatin1String("enter"))
            QObject::connect(v.grid, &FlexGrid::keyPress, v.grid, [aviso](int& key) {
                if (key == 13)
                    tav::dialogs::msgbox(aviso);
            });
        if (como == QLatin1String("nombrada"))
            v.accion = [&v, aviso] {
                v.grid->setRow(1);
                v.grid->setCol(1);
                tav::dialogs::rechazar(v.grid, aviso);
            };
        tavtest::clickCell(v.grid, 1, 1);
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("0"));
        QCOMPARE(v.grid->textMatrix(1, 1), QStringLiteral("0"));
        if (como == QLatin1String("nombrada")) {
            tavtest::clic(v.monto, Clic::Mano);
            teclear(QStringLiteral("100"));
        }
        dialogs.expectMessage(aviso);
        if (como == QLatin1String("enter"))
            teclear(QStringLiteral("\r"));
        else
            v.pulsarGuardar();
        QCOMPARE(tavtest::foco(), v.grid->objectName());
        teclear(QStringLiteral("2"));
        QCOMPARE(v.grid->textMatrix(1, 1), QStringLiteral("2"));
        QVERIFY(dialogs.done());
    }

    // A message tied to no box leaves the keys on what the clerk picks with them: a list, a check box,
    // an option button. Only a button pressed to act hands them back to the box.
    void otherControlsKeepTheKeys_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("a list") << "List1";
        QTest::newRow("a check box") << "Check1";
        QTest::newRow("an option button") << "Option1";
    }
    void otherControlsKeepTheKeys() {
        QFETCH(QString, control);
        Ventana v;
        ScriptedDialogs dialogs;
        v.monto->setFocus();
        tavtest::typeText(v.monto, QStringLiteral("100"));
        if (control == v.lista->objectName())
            QTest::mouseClick(v.lista->viewport(), Qt::LeftButton, {},
                              v.lista->visualItemRect(v.lista->item(1)).center());
        else
            tavtest::clickOption(control == v.pagada->objectName() ? static_cast<QAbstractButton*>(v.pagada)
                                                                   : v.contado);
        QCOMPARE(tavtest::foco(), control);
        dialogs.expectMessage();
        tav::dialogs::msgbox(QStringLiteral("Seleccione una forma de pago"));
        QCOMPARE(tavtest::foco(), control);
        QCOMPARE(v.monto->selectedText(), QString());
        QVERIFY(dialogs.done());
    }

    // A button of another window does not send the keys back to this one, whether it takes the focus
    // or not (a tool bar's button takes none: that window then has no focus at all).
    void aButtonOfAnotherWindowSendsNoKeysBack_data() {
        QTest::addColumn<bool>("tomafoco");
        QTest::newRow("a button that takes the focus") << true;
        QTest::newRow("a button that takes none") << false;
    }
    void aButtonOfAnotherWindowSendsNoKeysBack() {
        QFETCH(bool, tomafoco);
        Ventana v;
        ScriptedDialogs dialogs;
        v.monto->setFocus();
        tavtest::typeText(v.monto, QStringLiteral("100"));
        QTest::mouseClick(v.lista->viewport(), Qt::LeftButton, {},
                          v.lista->visualItemRect(v.lista->item(1)).center());
        QWidget otra;
        auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &otra);
        aceptar->setObjectName(QStringLiteral("Aceptar"));
        if (!tomafoco)
            aceptar->setFocusPolicy(Qt::NoFocus);
        QObject::connect(aceptar, &QPushButton::clicked, aceptar,
                         [] { tav::dialogs::msgbox(QStringLiteral("no coinciden los datos")); });
        otra.show();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        dialogs.expectMessage();
        tavtest::clic(aceptar, Clic::Mano);
        QVERIFY(dialogs.done());
        QCOMPARE(tavtest::foco(), tomafoco ? aceptar->objectName() : QString());
        QCOMPARE(v.window.focusWidget(), v.lista);
        QCOMPARE(v.monto->selectedText(), QString());
        QCOMPARE(v.monto->text(), QStringLiteral("100"));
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

    // What the clerk did not cause (a timed notice, the report of a failed save) moves no focus and
    // selects nothing: the keys stay where they were, the caret too.
    void aMessageTheClerkDidNotCauseMovesNothing_data() {
        QTest::addColumn<QString>("cuando");
        QTest::addColumn<QString>("foco");
        QTest::newRow("a notice while typing") << "tecleando"
                                               << "Text1";
        QTest::newRow("a notice after a button") << "boton"
                                                 << "Guardar";
        QTest::newRow("a failure of the button's save") << "falla"
                                                        << "Guardar";
    }
    void aMessageTheClerkDidNotCauseMovesNothing() {
        QFETCH(QString, cuando);
        QFETCH(QString, foco);
        Ventana v;
        ScriptedDialogs dialogs;
        const QString aviso = QStringLiteral("Su base de Datos se respaldo exitosamente");
        v.accion = [] {};
        if (cuando == QLatin1String("falla"))
            v.accion = [] {
                tav::forms::guard(nullptr,
                                  [] { throw tav::data::DbError(QStringLiteral("disk I/O error")); });
            };
        v.monto->setFocus();
        tavtest::typeText(v.monto, QStringLiteral("100"));
        QTest::keyClick(v.monto, Qt::Key_Left);
        if (cuando == QLatin1String("falla")) {
            dialogs.expectMessage(tav::forms::failureText());
            QTest::ignoreMessage(QtWarningMsg, "Database failure in a handler: disk I/O error");
            v.pulsarGuardar();
        } else {
            if (cuando == QLatin1String("boton"))
                v.pulsarGuardar();
            dialogs.expectMessage(aviso);
            tav::dialogs::avisar(aviso);
        }
        QVERIFY(dialogs.done());
        QCOMPARE(tavtest::foco(), foco);
        QCOMPARE(v.monto->selectedText(), QString());
        QCOMPARE(v.monto->cursorPosition(), 2);
        QCOMPARE(dialogs.last().about, QString());
    }
};

TAV_TEST(TstRetyping);

#include "tst_retyping.moc"
