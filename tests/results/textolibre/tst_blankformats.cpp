/*
 * Drives the dialog that saves a free-text template as a stored result format and the dialog that
 * deletes one, checking the rows they leave in submenusformatoblanco and the messages they raise.
 * Each test builds a fresh world (Entorno), seeds formats with addFormat or raw SQL, opens a
 * dialog without blocking through openDialog, acts as a clerk would, then compares storedFormats()
 * with the expected "area|name|body" rows. Every message must be queued on the world's scripted
 * dialogs, with its answer, before the click that raises it. teclearEnPregunta is the one path
 * that puts Qt's own question box up instead, so real keystrokes on it can be tested.
 */
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "results/borrarformatoblanco.h"
#include "results/guardadoblanco.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/rechazos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

using namespace tav;
using tav::data::exec;
using tav::dialogs::Answer;
using tav::dialogs::Icon;

namespace {

using Entorno = tavtest::Mundo;
using tavtest::addFormat;
using tavtest::click;

// Every stored format as "area|name|body", in the order saved.
QStringList storedFormats() {
    // Ordering by id gives insertion order, so each comparison also checks the order in which rows
    // were saved.
    QSqlQuery q = exec(QStringLiteral(
        "SELECT codigo_formatoblanco, submenu, valorsubmenu FROM submenusformatoblanco ORDER BY id"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                   q.value(2).toString();
    return out;
}

template <class W> W& openDialog() {
    W& w = forms::get<W>();
    w.showModeless();
    // A window that never gets exposed only warns; the test goes on and fails later on whatever
    // needed the window.
    if (!QTest::qWaitForWindowExposed(&w))
        qWarning("window not exposed");
    return w;
}

// Saves a format through the dialog as the user does: name typed, area chosen or typed.
void saveFormat(const QString& name, const QString& area, const QString& body, bool chooseFromList = true) {
    // The body is not typed: it is put straight into textoformato, the text the dialog stores
    // under the chosen name.
    Guardadoblanco& g = openDialog<Guardadoblanco>();
    g.textoformato = body;
    tavtest::typeText(g.Text1, name);
    // When chooseFromList is false, or the caption is not in the list, the area is typed as free
    // text, e.g. "6 mias" or "Varios", instead of being selected.
    const int i = g.Combo1->findText(area);
    if (chooseFromList && i >= 0)
        g.Combo1->setCurrentIndex(i);
    else
        tavtest::typeText(g.Combo1, area);
    click(g.Command1);
}

// Clicks list row `fila` of the delete dialog as the user chooses a format.
void elegirFila(borrarformatoblanco& b, int fila) {
    // The click lands on the centre of the row's rectangle in the viewport, so the selection goes
    // through mouse events and not through setCurrentRow.
    QListWidgetItem* item = b.List1->item(fila);
    QTest::mouseClick(b.List1->viewport(), Qt::LeftButton, {}, b.List1->visualItemRect(item).center());
}

// What a clerk typing did to Qt's own question box: whether it stayed open, no button pressed,
// after the letters.
struct Tecleo {
    // Set from qWaitForWindowActive on the box; stays false when no QMessageBox was the active
    // modal widget.
    bool mostrada = false; ///< shown and active
    // True when, after the letters, the box was still visible with neither Yes nor No held down,
    // i.e. no letter answered it.
    bool abierta = false;
};

// Runs `act` with Qt's own dialogs; on the question box it shows, types `letras` as a clerk typing
// elsewhere would, then presses `tecla`.
std::shared_ptr<Tecleo> teclearEnPregunta(const std::function<void()>& act, const QString& letras,
                                          Qt::Key tecla) {
    // Shared between the caller and the queued lambda, which runs inside act's modal loop and
    // writes the result there.
    auto tecleo = std::make_shared<Tecleo>();
    // The current provider is kept so both the lambda and the code after act can put it back.
    tav::dialogs::Provider* antes = &tav::dialogs::provider();
    tav::dialogs::install(nullptr);
    // Queued, the lambda runs on the first event-loop pass after act starts, which is inside the
    // question box's own modal loop, so activeModalWidget is that box.
    QMetaObject::invokeMethod(
        qApp,
        [tecleo, letras, tecla, antes] {
            // A QPointer, because a letter that answered the box can destroy it before the checks
            // below; a null box then reads as not open.
            const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no message box up, both flags stay false and the caller's QVERIFY fails.
            if (!box)
                return;
            tecleo->mostrada = QTest::qWaitForWindowActive(box);
            QTest::keyClicks(box->focusWidget() ? box->focusWidget() : box.data(), letras);
            // Qt presses a button for its underlined letter with a short animation: a press shows as
            // a button held down.
            tecleo->abierta = box && box->isVisible() && !box->button(QMessageBox::Yes)->isDown() &&
                              !box->button(QMessageBox::No)->isDown();
            // The key is pressed only on a box still open, so a box a letter already answered gets
            // no second key.
            if (tecleo->abierta)
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), tecla);
            // What follows goes to the test's dialogs, which fail the test on a message nobody
            // expected instead of waiting on a box nobody answers.
            tav::dialogs::install(antes);
        },
        Qt::QueuedConnection);
    act();
    // Restored here as well, covering the early return in the lambda when no box appeared.
    tav::dialogs::install(antes);
    return tecleo;
}

} // namespace

class FormatosTest : public QObject {
    Q_OBJECT
private slots:
    void saveDialogOffersTheAreasAndStartsEmpty() {
        Entorno e;
        // Area 3's heading in formatoblanco is renamed first, to show the combo reads the headings
        // at opening, not fixed captions.
        exec(QStringLiteral(
            "UPDATE formatoblanco SET encabezado = 'Quimica sanguinea' WHERE codigo_formatoblanco = 3"));
        Guardadoblanco& g = openDialog<Guardadoblanco>();
        QCOMPARE(g.windowTitle(), QStringLiteral("Guardar la Plantilla como Formato de Resultado"));
        QStringList areas;
        for (int i = 0; i < g.Combo1->count(); ++i)
            areas << g.Combo1->itemText(i);
        QCOMPARE(areas, (QStringList{"1  Parasitologia", "2  Serologia", "3  Quimica sanguinea",
                                     "4  Inmunologia", "5  Hematologia", "6  Varios"}));
        // The dialog opens with no area chosen and no name.
        QCOMPARE(g.Combo1->currentText(), QString());
        QCOMPARE(g.Text1->text(), QString());
        QCOMPARE(g.No->text(), QStringLiteral("Nombre de la Plantilla"));
        QCOMPARE(g.Label1->text(), QStringLiteral("Seleccione el Submenu"));
    }

    // Each area shows "code  name" and carries its code as item data; a chosen area is filed under
    // that code, also when its name begins with a number.
    void theChosenAreaIsReadFromItsData() {
        Entorno e;
        // A heading that begins with a number makes the caption "3  24 horas", which starts with
        // two numbers; the code must still come out as 3.
        exec(QStringLiteral(
            "UPDATE formatoblanco SET encabezado = '24 horas' WHERE codigo_formatoblanco = 3"));
        Guardadoblanco& g = openDialog<Guardadoblanco>();
        QList<qint64> codes;
        for (int i = 0; i < g.Combo1->count(); ++i)
            codes << g.Combo1->itemData(i).toLongLong();
        QCOMPARE(codes, (QList<qint64>{1, 2, 3, 4, 5, 6}));
        g.textoformato = QStringLiteral("cuerpo");
        tavtest::typeText(g.Text1, QStringLiteral("Orina"));
        g.Combo1->setCurrentIndex(g.Combo1->findText(QStringLiteral("3  24 horas")));
        // areaelegida gives 3, the item data, before anything is saved.
        QCOMPARE(g.areaelegida(), 3);
        e.dialogs.expectMessage(QStringLiteral("Los datos se han almacenado satisfactoriamente"));
        click(g.Command1);
        QCOMPARE(storedFormats(), QStringList{"3|Orina|cuerpo"});
    }

    void savingStoresTheTextUnderTheAreaNumber_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("stored");
        // The rows trace how the area code is found: a chosen area gives its data; typed "6 mias"
        // is stored as 6; typed "Varios" and an empty area are stored as 0 even though "6  Varios"
        // is in the list; an empty name is not refused.
        QTest::newRow("chosen area") << "Heces"
                                     << "1  Parasitologia" << true << "1|Heces|Linea 1\nLinea 2";
        QTest::newRow("typed number") << "Heces"
                                      << "6 mias" << false << "6|Heces|Linea 1\nLinea 2";
        QTest::newRow("no area") << "Heces"
                                 << "" << false << "0|Heces|Linea 1\nLinea 2";
        QTest::newRow("typed text") << "Heces"
                                    << "Varios" << false << "0|Heces|Linea 1\nLinea 2";
        QTest::newRow("empty name") << ""
                                    << "2  Serologia" << true << "2||Linea 1\nLinea 2";
    }
    void savingStoresTheTextUnderTheAreaNumber() {
        QFETCH(QString, name);
        QFETCH(QString, area);
        QFETCH(bool, fromList);
        QFETCH(QString, stored);
        Entorno e;
        e.dialogs.expectMessage(QStringLiteral("Los datos se han almacenado satisfactoriamente"));
        saveFormat(name, area, QStringLiteral("Linea 1\nLinea 2"), fromList);
        QCOMPARE(storedFormats(), QStringList{stored});
        // The success message carries no icon.
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::None));
        // A successful save closes the dialog.
        QVERIFY(!forms::isLoaded<Guardadoblanco>());
    }

    void aNameAnyAreaHoldsIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The duplicate check spans every area ("Heces" is in area 1, the save goes to area 6) and
        // compares exactly: other case or a trailing blank is a new name.
        QTest::newRow("same name, other area") << "Heces" << false;
        QTest::newRow("small letters") << "heces" << true;
        QTest::newRow("final blank") << "Heces " << true;
    }
    void aNameAnyAreaHoldsIsRefused() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        Entorno e;
        addFormat(1, QStringLiteral("Heces"));
        if (accepted) {
            e.dialogs.expectMessage(QStringLiteral("Los datos se han almacenado satisfactoriamente"));
            saveFormat(name, QStringLiteral("6  Varios"), QStringLiteral("otro"));
            // An accepted name adds a row after the seeded one and leaves that one as it was.
            QCOMPARE(storedFormats(), (QStringList{"1|Heces|texto", "6|" + name + "|otro"}));
            return;
        }
        e.dialogs.expectMessage(
            QStringLiteral("El nombre del formato ya existe por favor modifiquelo y pruebe nuevamente"));
        saveFormat(name, QStringLiteral("6  Varios"), QStringLiteral("otro"));
        // A refused name is reported with the Information icon and stores nothing.
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Information));
        QCOMPARE(storedFormats(), QStringList{"1|Heces|texto"});
        // The dialog stays open with what was typed.
        QVERIFY(forms::isLoaded<Guardadoblanco>());
        QCOMPARE(forms::get<Guardadoblanco>().Text1->text(), name);
        QCOMPARE(forms::get<Guardadoblanco>().Combo1->currentText(), QStringLiteral("6  Varios"));
    }

    // A name refused after the clerk went on to type the area: the refusal names the name box, the
    // keys go back into it with the name selected, and the name typed next is the one stored.
    void aRefusedNameIsTypedOver() {
        Entorno e;
        addFormat(1, QStringLiteral("Heces"));
        Guardadoblanco& g = openDialog<Guardadoblanco>();
        // The window must be active so that teclearaqui's keys reach the box the clicks focused.
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        g.textoformato = QStringLiteral("otro");
        tavtest::clic(g.Text1, tavtest::Clic::Mano);
        tavtest::teclearaqui(QStringLiteral("Heces"));
        tavtest::clic(g.Combo1, tavtest::Clic::Mano);
        // Typing "6" in the combo picks "6  Varios", as checked after the refusal.
        tavtest::teclearaqui(QStringLiteral("6"));
        const QString aviso =
            QStringLiteral("El nombre del formato ya existe por favor modifiquelo y pruebe nuevamente");
        tavtest::rechazadoenlacaja(e.dialogs, g.Command1, tavtest::Clic::Mano, {aviso, aviso},
                                   QStringLiteral("Text1"));
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Information));
        // The refused name is left selected, so the next typing replaces it rather than adding to
        // it.
        QCOMPARE(g.Text1->selectedText(), QStringLiteral("Heces"));
        QCOMPARE(storedFormats(), QStringList{"1|Heces|texto"});
        tavtest::teclearaqui(QStringLiteral("Heces seriadas"));
        QCOMPARE(g.Text1->text(), QStringLiteral("Heces seriadas"));
        // The area chosen before the refusal is kept.
        QCOMPARE(g.Combo1->currentText(), QStringLiteral("6  Varios"));
        e.dialogs.expectMessage(QStringLiteral("Los datos se han almacenado satisfactoriamente"));
        tavtest::clic(g.Command1, tavtest::Clic::Mano);
        QCOMPARE(storedFormats(), (QStringList{"1|Heces|texto", "6|Heces seriadas|otro"}));
    }

    void saveDialogSalirStoresNothing() {
        Entorno e;
        Guardadoblanco& g = openDialog<Guardadoblanco>();
        g.textoformato = QStringLiteral("x");
        tavtest::typeText(g.Text1, QStringLiteral("Heces"));
        // Command2 closes the dialog without storing, even with a name and body set.
        click(g.Command2);
        QVERIFY(storedFormats().isEmpty());
        QVERIFY(!forms::isLoaded<Guardadoblanco>());
    }

    void deleteDialogListsEveryFormat() {
        Entorno e;
        addFormat(5, QStringLiteral("Hemograma"));
        addFormat(0, QStringLiteral("Sin area"));
        addFormat(1, QStringLiteral("Heces"));
        // Areas 0 and 9 are none of the six listed areas, yet their formats are listed too: the
        // list shows every stored name, in saved order, with no area.
        addFormat(9, QStringLiteral("Area nueve"));
        borrarformatoblanco& b = openDialog<borrarformatoblanco>();
        // The title is compared with its leading blanks.
        QCOMPARE(b.windowTitle(), QStringLiteral("       Borrar Formatos de Resultados"));
        QCOMPARE(b.Label1->text(), QStringLiteral("Formatos de Resultados Creados"));
        QCOMPARE(tavtest::listItems(b.List1), (QStringList{"Hemograma", "Sin area", "Heces", "Area nueve"}));
    }

    void deletingTheChosenFormat_data() {
        QTest::addColumn<int>("row"); // -1: none selected
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("closes");
        // Row 1 is "Sin area"; only Yes deletes it, but No closes the dialog as well. With no row
        // chosen (-1) no question is queued, nothing is deleted and the dialog stays open.
        QTest::newRow("yes") << 1 << int(Answer::Yes) << QStringList{"1|Heces|texto", "1|Orina|texto"}
                             << true;
        QTest::newRow("no") << 1 << int(Answer::No)
                            << QStringList{"1|Heces|texto", "0|Sin area|texto", "1|Orina|texto"} << true;
        QTest::newRow("nothing selected")
            << -1 << int(Answer::Ok) << QStringList{"1|Heces|texto", "0|Sin area|texto", "1|Orina|texto"}
            << false;
    }
    void deletingTheChosenFormat() {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(bool, closes);
        Entorno e;
        addFormat(1, QStringLiteral("Heces"));
        addFormat(0, QStringLiteral("Sin area"));
        addFormat(1, QStringLiteral("Orina"));
        borrarformatoblanco& b = openDialog<borrarformatoblanco>();
        // Messages are queued only when a row is chosen, and the confirmation only after Yes, in
        // the order the dialog raises them.
        if (row >= 0) {
            elegirFila(b, row);
            e.dialogs.expectMessage(
                QStringLiteral("Esta seguro que quiere eliminar este formato de resultado"), Answer(answer));
            if (Answer(answer) == Answer::Yes)
                e.dialogs.expectMessage(QStringLiteral("El formato de resultado ha sido borrado"));
        }
        click(b.Command1);
        QCOMPARE(storedFormats(), left);
        QCOMPARE(forms::isLoaded<borrarformatoblanco>(), !closes);
        // The "borrado" confirmation carries the Information icon.
        if (Answer(answer) == Answer::Yes)
            QCOMPARE(int(e.dialogs.last().icon), int(Icon::Information));
        if (row >= 0) {
            // Deleting is the answer a clerk must choose: Enter answers No.
            QCOMPARE(int(e.dialogs.shown().first().buttons), int(tav::dialogs::Buttons::YesNo));
            QVERIFY(e.dialogs.shown().first().defaultAnswer == Answer::No);
        } else {
            QVERIFY(e.dialogs.shown().isEmpty());
        }
    }

    // On the real question a letter typed alone answers nothing (a clerk still typing does not
    // delete): the box stays open, and the key after it answers as it does on its own.
    void aLetterTypedDoesNotAnswerTheDeleteQuestion_data() {
        QTest::addColumn<QString>("letras");
        QTest::addColumn<int>("tecla");
        // Each row types letters into the real question box, then presses Enter or Escape; in
        // every case the format must survive.
        QTest::newRow("y, then Enter") << "y" << int(Qt::Key_Return);
        QTest::newRow("s, then Enter") << "s" << int(Qt::Key_Return);
        QTest::newRow("a name, then Enter") << "Heces" << int(Qt::Key_Return);
        QTest::newRow("Y, then Escape") << "Y" << int(Qt::Key_Escape);
    }
    void aLetterTypedDoesNotAnswerTheDeleteQuestion() {
        QFETCH(QString, letras);
        QFETCH(int, tecla);
        Entorno e;
        addFormat(1, QStringLiteral("Heces"));
        addFormat(0, QStringLiteral("Sin area"));
        borrarformatoblanco& b = openDialog<borrarformatoblanco>();
        // Row 0 is "Heces", the format that must survive.
        elegirFila(b, 0);
        const std::shared_ptr<Tecleo> tecleo =
            teclearEnPregunta([&] { click(b.Command1); }, letras, Qt::Key(tecla));
        QVERIFY(tecleo->mostrada);
        QVERIFY(tecleo->abierta);
        // Enter or Escape after the letters leaves both formats, and the dialog closes all the
        // same.
        QCOMPARE(storedFormats(), (QStringList{"1|Heces|texto", "0|Sin area|texto"}));
        QVERIFY(!forms::isLoaded<borrarformatoblanco>());
        // The question went to Qt's box, so the scripted dialogs saw no message at all.
        QVERIFY(e.dialogs.shown().isEmpty());

        // Opened again, the same format is still there to delete.
        borrarformatoblanco& otra = openDialog<borrarformatoblanco>();
        // The second opening shows the typing spoiled nothing: the same row is there and a Yes
        // deletes it as usual.
        QCOMPARE(tavtest::listItems(otra.List1), (QStringList{"Heces", "Sin area"}));
        elegirFila(otra, 0);
        e.dialogs.expectMessage(QStringLiteral("Esta seguro que quiere eliminar este formato de resultado"),
                                Answer::Yes);
        e.dialogs.expectMessage(QStringLiteral("El formato de resultado ha sido borrado"));
        click(otra.Command1);
        QCOMPARE(storedFormats(), QStringList{"0|Sin area|texto"});
    }

    void aFormatDeletedAtAnotherDeskIsReported() {
        Entorno e;
        addFormat(1, QStringLiteral("Heces"));
        borrarformatoblanco& b = openDialog<borrarformatoblanco>();
        elegirFila(b, 0);
        // The rows vanish after the list was filled, as when another desk deletes them, so the
        // delete that follows the Yes finds nothing.
        exec(QStringLiteral("DELETE FROM submenusformatoblanco"));
        e.dialogs.expectMessage(QStringLiteral("Esta seguro que quiere eliminar este formato de resultado"),
                                Answer::Yes);
        // The failure is reported with forms::failureText() and the Critical icon.
        e.dialogs.expectMessage(forms::failureText());
        click(b.Command1);
        QCOMPARE(int(e.dialogs.last().icon), int(Icon::Critical));
    }
};

TAV_TEST(FormatosTest);
#include "tst_blankformats.moc"
