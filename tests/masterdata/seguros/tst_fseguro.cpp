/*
 * Drives the insurer window through its add, change and delete paths as a clerk would, then checks
 * both the widgets' states and the rows left in the database. Each test builds its own database
 * and window runtime, either through tavtest::Mundo or piece by piece when it needs a dialog
 * double of its own. The scripted dialogs are told in advance which messages to expect and what to
 * answer. DialogsWatching also runs a test step while a message is up, which lets a test change
 * the database between a question and the write that follows it. CajasReales instead lets the
 * toolkit's real box appear so its position can be measured. Two tests add SQL triggers that abort
 * a delete or an insert, to check what a failed write leaves behind.
 */
#include "masterdata/fseguro.h"
#include "platform/data/db.h"
#include "platform/widgets/datagrid.h"
#include "segurosfixture.h"
#include "support/catalogo.h"
#include "support/formsharness.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace tav;
using tav::data::exec;
using tav::data::scalar;
using tav::dialogs::Answer;
using tav::dialogs::Icon;

namespace {

// Scripted dialogs that also run a step of the test while a message is on screen.
class DialogsWatching : public tavtest::ScriptedDialogs {
public:
    // Called with each message's text before the scripted answer is taken; a default-constructed
    // function is empty, so without it the class acts as plain ScriptedDialogs.
    std::function<void(const QString&)> whileShown;
    dialogs::Answer message(const dialogs::Message& m) override {
        if (whileShown)
            whileShown(m.text);
        return ScriptedDialogs::message(m);
    }
};

// Shows each message in the toolkit's own box, as the program does, and notes where the box stood
// on the screen, once shown and settled, before it answers OK.
class CajasReales : public tavtest::ScriptedDialogs {
public:
    // Text of every box shown, in order.
    QStringList textos;
    // Frame of each box, taken after its showing has settled; kept parallel to textos.
    QList<QRect> marcos;
    dialogs::Answer message(const dialogs::Message& m) override {
        // Remembers the installed provider so it can be put back once the real box has been
        // answered.
        dialogs::Provider* antes = &dialogs::provider();
        // With the scripted provider removed, the call below goes to the provider that shows a
        // real box, which the queued step then finds as the active modal widget.
        dialogs::install(nullptr);
        // Queued so that it runs inside the box's own modal event loop; run at once, no modal
        // widget would exist yet.
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(caja);
                QVERIFY(QTest::qWaitForWindowExposed(caja));
                // Every event its showing brought on (Qt sizes the box again after it shows).
                for (int i = 0;
                     i < 100 && QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
                     ++i) {
                }
                // Read only after the event flush, so the text and frame are those of the box's
                // final size and position.
                textos << caja->text();
                marcos << caja->frameGeometry();
                // Accepting closes the box and ends the modal loop that the provider call below is
                // blocked in.
                caja->accept();
            },
            Qt::QueuedConnection);
        // Returns only after the queued step has accepted the box.
        const dialogs::Answer a = dialogs::provider().message(m);
        // Restored before returning, so any later message in the same test is scripted again.
        dialogs::install(antes);
        return a;
    }
};

} // namespace

class FseguroTest : public QObject {
    Q_OBJECT
private slots:
    // Each row lists the codes added beside the built-in code 0, and the code Agregar should
    // propose: the highest plus one. With {1, 5} that is 6, so the gap at 2 is not reused. With
    // 40000 it is 40001, a value past 32767, the top of a signed 16-bit number.
    void proposesTheHighestCodePlusOne_data() {
        QTest::addColumn<QList<qint64>>("codes");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("only Sin Seguro") << QList<qint64>{} << "1";
        QTest::newRow("gap after a delete") << QList<qint64>{1, 5} << "6";
        QTest::newRow("beyond 16 bits") << QList<qint64>{40000} << "40001";
    }
    void proposesTheHighestCodePlusOne() {
        QFETCH(QList<qint64>, codes);
        QFETCH(QString, proposal);
        tavtest::Mundo mundo;
        for (qint64 c : codes)
            addInsurer(c, QStringLiteral("Seguro %1").arg(c));

        Fseguro& w = tavtest::showWindow<Fseguro>();
        // Browsing opens on the first row, the built-in code 0.
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Sin Seguro"));
        tavtest::click(w.agregar);
        QCOMPARE(w.Text1->text(), proposal);
        QVERIFY(w.Text2->text().isEmpty());
        QVERIFY(w.Text2->isEnabled());
        // While adding, the code box is read-only, the list is locked and only the entry boxes are
        // open, so the proposal cannot be typed over.
        QVERIFY(!w.Text1->isEnabled());
        QVERIFY(!w.DataGrid1->isEnabled());
        QVERIFY(!w.agregar->isEnabled() && !w.modificar->isEnabled() && !w.eliminar->isEnabled());
    }

    // The code shown while adding is a proposal: the save takes the highest plus one again.
    void storesTheCodeTakenAtSaveAndShowsIt() {
        // Assembled by hand rather than through Mundo, so the dialog double can be
        // DialogsWatching.
        tavtest::TestDb db;
        tavtest::FormsHarness forms;
        DialogsWatching dialogs;
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::click(w.agregar);
        // On a table holding only code 0, the proposal is 0 plus one.
        QCOMPARE(w.Text1->text(), QStringLiteral("1"));

        // Code 1 is now taken outside the window, so the proposal on screen is stale by the time
        // of the save.
        addInsurer(1, QStringLiteral("Otra Estacion")); // another desk saves meanwhile
        // The blanks around the name must be trimmed away before storing, as the Empresa check
        // below shows.
        tavtest::typeText(w.Text2, QStringLiteral("  Seguros Azules "));
        tavtest::typeText(w.Text5, QStringLiteral(" Marta "));
        tavtest::typeText(w.Text3, QStringLiteral("2222-0000"));
        QString shownCode;
        // Records the code box while the confirmation is up. With 1 now taken, the highest code
        // plus one is 2, and the box must already show that.
        dialogs.whileShown = [&](const QString&) { shownCode = w.Text1->text(); };
        dialogs.expectMessage(QStringLiteral("El nuevo seguro ha sido ingresado a sus datos"));
        tavtest::click(w.guardar);

        QCOMPARE(shownCode, QStringLiteral("2"));
        QCOMPARE(scalar(QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = 2")).toString(),
                 QStringLiteral("Seguros Azules"));
        QCOMPARE(scalar(QStringLiteral("SELECT Contacto FROM seguros WHERE Cod_Seguro = 2")).toString(),
                 QStringLiteral("Marta"));
        QCOMPARE(scalar(QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = 1")).toString(),
                 QStringLiteral("Otra Estacion"));
        // Back to browsing on the list's first row, which now holds all three.
        QCOMPARE(w.DataGrid1->rowCount(), 3);
        // The reset selects the first row, code 0.
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QVERIFY(w.modificar->isEnabled() && w.agregar->isEnabled() && !w.guardar->isEnabled());
    }

    // The message of a new insurer lies within the insurer window, wherever that window stands.
    void theNewInsurerMessageLiesWithinTheWindow_data() {
        // Where the window is moved before adding: left as shown, against the left edge, or
        // against the right edge of the available area.
        QTest::addColumn<QString>("donde");
        QTest::newRow("centred") << QStringLiteral("centro");
        QTest::newRow("at the screen's left edge") << QStringLiteral("izquierda");
        QTest::newRow("at the screen's right edge") << QStringLiteral("derecha");
    }
    void theNewInsurerMessageLiesWithinTheWindow() {
        QFETCH(QString, donde);
        tavtest::TestDb db;
        tavtest::FormsHarness forms;
        CajasReales cajas;
        Fseguro& w = tavtest::showWindow<Fseguro>();
        // The available geometry leaves out areas such as task bars, so the edge placements stay
        // fully on screen.
        const QRect pantalla = w.screen()->availableGeometry();
        if (donde == QLatin1String("izquierda"))
            w.move(pantalla.left(), w.y());
        else if (donde == QLatin1String("derecha"))
            w.move(pantalla.right() + 1 - w.frameGeometry().width(), w.y());
        w.activateWindow();
        // The moved window must be active again before the clicks and keys that follow.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, QStringLiteral("Aseguradora del Pacífico"));
        tavtest::click(w.guardar);
        QCOMPARE(cajas.textos, QStringList{QStringLiteral("El nuevo seguro ha sido ingresado a sus datos")});
        // The whole frame of the box must fit inside the window's frame; on failure both
        // rectangles are printed.
        QVERIFY2(w.frameGeometry().contains(cajas.marcos.value(0)),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 in window %5,%6 %7x%8")
                                .arg(cajas.marcos.value(0).x())
                                .arg(cajas.marcos.value(0).y())
                                .arg(cajas.marcos.value(0).width())
                                .arg(cajas.marcos.value(0).height())
                                .arg(w.frameGeometry().x())
                                .arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
    }

    void addingChecksTheTrimmedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The icon travels as an int, so this column needs no registered meta type.
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("stored"); // empty: nothing is added
        // An empty or all-blank name is refused with a warning.
        QTest::newRow("empty") << ""
                               << "Debe Ingresar la Empresa." << int(Icon::Warning) << "";
        QTest::newRow("only blanks") << "   "
                                     << "Debe Ingresar la Empresa." << int(Icon::Warning) << "";
        // Names are trimmed before they are compared, so blanks around an existing name still make
        // a duplicate.
        QTest::newRow("repeated with blanks")
            << "  Seguros Azules "
            << "El nombre de esa Empresa ya existe, verifique el nombre" << int(Icon::None) << "";
        // The comparison is case-sensitive: a name that differs only in letter case is added.
        QTest::newRow("other letter case")
            << "seguros azules"
            << "El nuevo seguro ha sido ingresado a sus datos" << int(Icon::None) << "seguros azules";
    }
    void addingChecksTheTrimmedName() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, stored);
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addInsurer(1, QStringLiteral("Seguros Azules"));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, typed);
        dialogs.expectMessage(message);
        tavtest::click(w.guardar);
        QCOMPARE(int(dialogs.last().icon), icon);

        // An empty stored value means the save is refused.
        if (stored.isEmpty()) {
            // Only code 0 and Seguros Azules remain.
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros")), 2);
            // A refused save stays in the adding state with an empty name box.
            QVERIFY(w.guardar->isEnabled() && w.Text2->isEnabled());
            QVERIFY(w.Text2->text().trimmed().isEmpty());
            // The proposal stays at the highest code, 1, plus one.
            QCOMPARE(w.Text1->text(), QStringLiteral("2"));
        } else {
            QCOMPARE(scalar(QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = 2")).toString(),
                     stored);
        }
    }

    // A name refused at "Guardar" after the clerk went on to the contact: the keys go back into the
    // name box, and the name typed next is the one stored.
    void aRefusedNameIsTypedOver_data() {
        // The shared rows are built from the two refusal messages and the name that already
        // exists.
        tavtest::filasdenombre(QStringLiteral("Debe Ingresar la Empresa."),
                               QStringLiteral("El nombre de esa Empresa ya existe, verifique el nombre"),
                               QStringLiteral("Seguros Azules"));
    }
    void aRefusedNameIsTypedOver() {
        tavtest::Mundo mundo;
        addInsurer(1, QStringLiteral("Seguros Azules"));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        // Text5 is the box the clerk goes on to; the Contacto value checked below shows it is the
        // contact box.
        tavtest::nombrecorregido(mundo.dialogs, w, w.Text5, QStringLiteral("Luis Mejia"),
                                 QStringLiteral("Seguros Verdes"),
                                 QStringLiteral("El nuevo seguro ha sido ingresado a sus datos"));
        // The table holds code 0, Seguros Azules and the one new row.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros")), 3);
        QCOMPARE(scalar(QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = 2")).toString(),
                 QStringLiteral("Seguros Verdes"));
        QCOMPARE(scalar(QStringLiteral("SELECT Contacto FROM seguros WHERE Cod_Seguro = 2")).toString(),
                 QStringLiteral("Luis Mejia"));
    }

    void nameBoxTakesSpanishLettersBlanksAndTheSignsBetween() {
        tavtest::Mundo mundo;
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::click(w.agregar);
        // Digits, '&', '-' and the carriage return are dropped. '[', '_' and '\\' pass, since they
        // lie between the capital and the small letters. So "Seg7&-ñuro áB[_\\x1\r" becomes
        // "Segñuro áB[_\\x".
        tavtest::typeText(w.Text2, QStringLiteral("Seg7&-ñuro áB[_\\x1\r"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Segñuro áB[_\\x"));
        // Backspace is never filtered out: two of them remove "\\x".
        tavtest::typeText(w.Text2, QStringLiteral("\b\b"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Segñuro áB[_"));
        // Every Spanish letter passes, small or capital.
        w.Text2->clear();
        // ç and à are dropped, while Ü, the accented vowels and Ñ pass, as does the blank before
        // them.
        tavtest::typeText(w.Text2, QStringLiteral("Compañía Atlántida ÜÉÍÓÚÑ çà"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Compañía Atlántida ÜÉÍÓÚÑ "));
        // The other boxes take anything.
        tavtest::typeText(w.Text3, QStringLiteral("(504) 2222-0000"));
        QCOMPARE(w.Text3->text(), QStringLiteral("(504) 2222-0000"));
    }

    void codeZeroCanBeNeitherChangedNorDeleted() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addInsurer(1, QStringLiteral("Seguros Azules"));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        // Modificar waits for the first reset.
        QVERIFY(!w.modificar->isEnabled());
        tavtest::click(w.agregar);
        tavtest::click(w.cancelar);
        QVERIFY(w.modificar->isEnabled());
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));

        // Code 0 is refused for change, and the window stays in browsing, with the name box and
        // Guardar still locked.
        dialogs.expectMessage(QStringLiteral("el Seguro con codigo 0 Sin seguro no puede ser Modificado"));
        tavtest::click(w.modificar);
        QVERIFY(!w.Text2->isEnabled() && !w.guardar->isEnabled());
        dialogs.expectMessage(QStringLiteral("el Seguro con codigo 0 Sin seguro no puede ser eliminado"));
        tavtest::click(w.eliminar);
        // The refused delete leaves the code 0 row in place.
        QCOMPARE(scalar(QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = 0")).toString(),
                 QStringLiteral("Sin Seguro"));
    }

    // A change makes no check: an empty name or another row's name is stored, trimmed.
    void changeStoresTheBoxesOfTheSelectedRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty name") << ""
                                    << "";
        // Once trimmed, this is row 1's name, and a change does not refuse it.
        QTest::newRow("another row's name") << " Azul "
                                            << "Azul";
    }
    void changeStoresTheBoxesOfTheSelectedRow() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addInsurer(1, QStringLiteral("Azul"));
        addInsurer(2, QStringLiteral("Verde"));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::click(w.agregar);
        tavtest::click(w.cancelar);
        // The list rows follow the codes here (0, 1, 2), so row 2 is Verde.
        tavtest::selectRow(w.DataGrid1, 2);
        QCOMPARE(w.Text1->text(), QStringLiteral("2"));
        QCOMPARE(w.Text2->text(), QStringLiteral("Verde"));

        tavtest::click(w.modificar);
        // While changing, the list and the code box are locked, so the row being changed cannot
        // shift.
        QVERIFY(!w.DataGrid1->isEnabled() && !w.Text1->isEnabled());
        w.Text2->clear();
        tavtest::typeText(w.Text2, typed);
        // Text6 holds the Cuenta column; its blanks are trimmed on save, as with the name.
        w.Text6->clear();
        tavtest::typeText(w.Text6, QStringLiteral(" 001-22 "));
        dialogs.expectMessage(QStringLiteral("El seguro ha sido modificado exitosamente"));
        tavtest::click(w.guardar);

        QCOMPARE(scalar(QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = 2")).toString(),
                 stored);
        QCOMPARE(scalar(QStringLiteral("SELECT Cuenta FROM seguros WHERE Cod_Seguro = 2")).toString(),
                 QStringLiteral("001-22"));
        QCOMPARE(scalar(QStringLiteral("SELECT Empresa FROM seguros WHERE Cod_Seguro = 1")).toString(),
                 QStringLiteral("Azul"));
        // A change adds no row.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros")), 3);
    }

    void deleteRefusesInsurersOfPatients() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addInsurer(1, QStringLiteral("Azul"));
        // One patient insured by code 1 is enough to block the delete, before any question is
        // asked.
        tavtest::addPatient({.seguro = 1});
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::selectRow(w.DataGrid1, 1);
        dialogs.expectMessage(
            QStringLiteral("No puede eliminar el seguro porque tiene pacientes relacionados"));
        tavtest::click(w.eliminar);
        // The insurer is still there.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros WHERE Cod_Seguro = 1")), 1);
        // Every outcome ends in a reset on the first row.
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QVERIFY(w.modificar->isEnabled());
    }

    void deleteTakesThePriceRowsWithTheInsurer_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteTakesThePriceRowsWithTheInsurer() {
        QFETCH(bool, confirm);
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addInsurer(1, QStringLiteral("Azul"));
        addInsurer(2, QStringLiteral("Verde"));
        const qint64 exam = tavtest::addExam();
        // Insurer 2's price row must survive the deletion of insurer 1.
        addInsurerPrice(1, exam, 100);
        addInsurerPrice(2, exam, 90);
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::selectRow(w.DataGrid1, 1);
        dialogs.expectMessage(QStringLiteral("Esta seguro de querer eliminar el seguro"),
                              confirm ? Answer::Yes : Answer::No);
        if (confirm)
            dialogs.expectMessage(QStringLiteral("El seguro se elimino extosamente"));
        tavtest::click(w.eliminar);
        // The question offers Yes and No and defaults to No.
        QCOMPARE(dialogs.shown().first().buttons, dialogs::Buttons::YesNo);
        QVERIFY(dialogs.shown().first().defaultAnswer == dialogs::Answer::No);

        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros WHERE Cod_Seguro = 1")), confirm ? 0 : 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RelSeguroPrecios WHERE cod_seguro = 1")),
                 confirm ? 0 : 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RelSeguroPrecios WHERE cod_seguro = 2")), 1);
        // Three rows (codes 0, 1, 2) lose one only when the delete is confirmed.
        QCOMPARE(w.DataGrid1->rowCount(), confirm ? 2 : 3);
    }

    // A patient given the insurer while the question was open still stops the delete.
    void deleteChecksPatientsAgainWhenItWrites() {
        // Assembled by hand so that the dialog double can be DialogsWatching.
        tavtest::TestDb db;
        tavtest::FormsHarness forms;
        DialogsWatching dialogs;
        addInsurer(1, QStringLiteral("Azul"));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::selectRow(w.DataGrid1, 1);
        // The patient is added only while the question is up, after the check done at the press
        // has passed. Only a second check made when writing can catch it.
        dialogs.whileShown = [&](const QString& text) {
            if (text.startsWith(QStringLiteral("Esta seguro")))
                tavtest::addPatient({.seguro = 1});
        };
        dialogs.expectMessage(QStringLiteral("Esta seguro de querer eliminar el seguro"), Answer::Yes);
        dialogs.expectMessage(
            QStringLiteral("No puede eliminar el seguro porque tiene pacientes relacionados"));
        tavtest::click(w.eliminar);
        // The insurer is still there.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros WHERE Cod_Seguro = 1")), 1);
    }

    // A failure part way leaves nothing written and the window as it was before the press.
    void failedDeleteKeepsThePriceRows() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addInsurer(1, QStringLiteral("Azul"));
        addInsurerPrice(1, tavtest::addExam(), 100);
        // Aborts every delete on seguros, whatever the delete has already written by then.
        exec(QStringLiteral(
            "CREATE TRIGGER falla BEFORE DELETE ON seguros BEGIN SELECT RAISE(ABORT, 'disco'); END"));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::selectRow(w.DataGrid1, 1);
        dialogs.expectMessage(QStringLiteral("Esta seguro de querer eliminar el seguro"), Answer::Yes);
        // The failure is reported with the runtime's common text and a critical icon.
        dialogs.expectMessage(forms::failureText());
        tavtest::click(w.eliminar);
        QCOMPARE(dialogs.last().icon, Icon::Critical);
        // The insurer's price row is still there after the failed delete.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RelSeguroPrecios WHERE cod_seguro = 1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros WHERE Cod_Seguro = 1")), 1);
        // No transaction may be left open after the failure.
        QVERIFY(!data::Transaction::active());
    }

    void failedAddStaysInTheAddingState() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        // Aborts every insert on seguros, so the save of a new insurer fails.
        exec(QStringLiteral(
            "CREATE TRIGGER falla BEFORE INSERT ON seguros BEGIN SELECT RAISE(ABORT, 'disco'); END"));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        tavtest::click(w.agregar);
        tavtest::typeText(w.Text2, QStringLiteral("Azul"));
        dialogs.expectMessage(forms::failureText());
        tavtest::click(w.guardar);
        // Only code 0 remains.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM seguros")), 1);
        QCOMPARE(w.Text2->text(), QStringLiteral("Azul"));
        // The window keeps the typed name and the proposed code, and Guardar stays usable for
        // another try.
        QCOMPARE(w.Text1->text(), QStringLiteral("1"));
        QVERIFY(w.guardar->isEnabled());
    }

    void emptyTableHasNothingToDelete() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        // This also removes the built-in code 0, leaving the table empty.
        exec(QStringLiteral("DELETE FROM seguros"));
        // Expected before the window opens, because opening on an empty table raises it; the
        // trailing blank is part of the text.
        dialogs.expectMessage(QStringLiteral("No existe ningun seguro ingresado hasta el momento "));
        Fseguro& w = tavtest::showWindow<Fseguro>();
        // With no row to show, the code box is empty.
        QVERIFY(w.Text1->text().isEmpty());
        // Eliminar with nothing selected warns, with no title.
        dialogs.expectMessage(QStringLiteral("Debe seleccionar el dato a eliminar."));
        tavtest::click(w.eliminar);
        QCOMPARE(dialogs.last().icon, Icon::Warning);
        QCOMPARE(dialogs.last().title, QString());
        // After a reset on the empty table only Agregar and Salir are left.
        tavtest::click(w.agregar);
        tavtest::click(w.cancelar);
        QVERIFY(!w.modificar->isEnabled() && !w.eliminar->isEnabled() && w.agregar->isEnabled());
    }

    // Opened modally, as the main window opens it, until Salir.
    void salirClosesTheModalWindow() {
        tavtest::Mundo mundo;
        tavtest::FormsHarness& forms = mundo.forms;
        // Registered before showModal, which does not return until the window closes; the callback
        // clicks Salir while the window is up.
        forms.onModal<Fseguro>([](Fseguro& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Seguros"));
            QTest::mouseClick(w.salir, Qt::LeftButton);
        });
        forms::get<Fseguro>().showModal();
        // The registered callback ran.
        QVERIFY(forms.done());
        // Salir unloads the window, not only hides it.
        QVERIFY(!forms::isLoaded<Fseguro>());
    }
};

TAV_TEST(FseguroTest);
#include "tst_fseguro.moc"
