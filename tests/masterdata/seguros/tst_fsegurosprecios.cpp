/*
 * Drives the insurer price-list window through clicks and typed keys, then checks its two grids,
 * its insurer combo, its total and the rows left in RelSeguroPrecios. The helpers seed exams and
 * insurers, pick an insurer the way a user does, select a catalogue range with a plain click and
 * then a Shift click, and press the copy button. They also type prices over the current cell. Each
 * test first builds its own tavtest::Mundo, whose scripted dialogs must be told each expected
 * message before the click that shows it.
 */
#include "masterdata/fsegurosprecios.h"
#include "platform/data/db.h"
#include "platform/widgets/flexgrid.h"
#include "segurosfixture.h"
#include "support/formsharness.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tav;
using tav::data::exec;
using tav::data::scalar;
using tav::dialogs::Icon;
using tav::widgets::FlexGrid;

namespace {

// isNewRow compares cell backgrounds against exactly this colour. Copied rows that are not yet
// saved are painted this green and bold, while stored rows are not.
const QColor green(0, 255, 0);

// Three exams (1 "Acido urico" at 100, 2 "Bilirrubina" at `bilirrubina`, 3 "Colesterol" at 125) and
// the insurer 1 "Azul", whose list prices exam 2 at 70.
void addAzulCatalogue(double bilirrubina = 80) {
    addExamCode(1, QStringLiteral("Acido urico"), 100);
    addExamCode(2, QStringLiteral("Bilirrubina"), bilirrubina);
    addExamCode(3, QStringLiteral("Colesterol"), 125);
    addInsurer(1, QStringLiteral("Azul"));
    addInsurerPrice(1, 2, 70);
}

// Picks the insurer entry that begins with `code` as the user picks it from the list.
void chooseInsurer(FSegurosPrecios& w, qint64 code) {
    // The two spaces keep codes apart. For example, code 1 gives "1  ", which matches "1  Azul"
    // but not "12  Rosa Perez" or "3  12 Horas".
    const QString prefix = QString::number(code) + QStringLiteral("  ");
    for (int i = 0; i < w.Combo1->count(); ++i) {
        if (w.Combo1->itemText(i).startsWith(prefix)) {
            w.Combo1->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, because Qt sends that signal only for a
            // user's choice. The test emits it so that the window's handler loads the list as it
            // would after a real pick.
            emit w.Combo1->activated(i);
            return;
        }
    }
    // QFAIL returns only from this helper. The test is marked failed, but the caller's next lines
    // still run.
    QFAIL("no such insurer entry");
}

void clickCell(FlexGrid* g, int row, int col, Qt::KeyboardModifiers mods = {}) {
    const QRect cell = g->cellRect(row, col);
    // An empty rect means that the row or column is not on screen, which includes the -1 that
    // rowOf returns for a missing code.
    QVERIFY2(!cell.isEmpty(), qPrintable(QStringLiteral("cell %1,%2 not shown").arg(row).arg(col)));
    // The click goes to the viewport, whose coordinates are the ones cellRect gives.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, cell.center());
}

// Copies the catalogue rows `from` to `to` (a range selected with Shift) into the price list.
void copyRows(FSegurosPrecios& w, int from, int to) {
    // The plain click sets the anchor and the Shift click extends the selection to `to`, so every
    // catalogue row from `from` to `to` is selected before the copy button is pressed.
    clickCell(w.Grid1, from, 1);
    clickCell(w.Grid1, to, 1, Qt::ShiftModifier);
    QTest::mouseClick(w.Command7, Qt::LeftButton);
}

// The price window open with insurer `code` chosen and the catalogue rows `from` to `to` copied.
FSegurosPrecios& copied(qint64 code, int from, int to) {
    // The insurer is chosen before copying, because copying with no insurer only shows "debe
    // seleccionar un seguro" and adds nothing.
    FSegurosPrecios& w = tavtest::showWindow<FSegurosPrecios>();
    chooseInsurer(w, code);
    copyRows(w, from, to);
    return w;
}

// Exams 1 "Acido urico" at 125 and 2 "Bilirrubina" at 80, both copied into the list of "Sin Seguro".
FSegurosPrecios& acidoYBilirrubinaSinSeguro() {
    addExamCode(1, QStringLiteral("Acido urico"), 125);
    addExamCode(2, QStringLiteral("Bilirrubina"), 80);
    // Code 0, "Sin Seguro", is in the combo without any addInsurer call, as the first test's combo
    // check shows.
    return copied(0, 1, 2);
}

// "Guardar", its success message expected.
void save(tavtest::ScriptedDialogs& dialogs, FSegurosPrecios& w) {
    // The message is queued first because the dialog appears during the click.
    dialogs.expectMessage(QStringLiteral("Los examenes se asignaron exitosamente"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
}

int rowOf(FlexGrid* g, const QString& code) {
    // The loop starts at 1 to skip the header row, so a code is never matched against a column
    // title.
    for (int r = 1; r < g->rows(); ++r) {
        if (g->textMatrix(r, 0) == code)
            return r;
    }
    return -1;
}

bool isNewRow(FlexGrid* g, int row) {
    // Only columns 0 to 2 are checked, and a row is new only if all three are green and bold.
    for (int c = 0; c < 3; ++c) {
        if (g->cellBackColor(row, c) != green || !g->cellFontBold(row, c))
            return false;
    }
    return true;
}

// Empties a price cell and types `price` into it.
void typePrice(FSegurosPrecios& w, int row, const QString& price) {
    clickCell(w.Grid2, row, 2);
    // One Backspace is sent per character in the cell, followed by the price. For example, " 100"
    // gets four Backspaces, which stop at the leading blank, so an empty `price` leaves " " and
    // that is saved as 0.
    tavtest::typeText(w.Grid2, QString(w.Grid2->text().size(), QLatin1Char('\b')) + price);
}

} // namespace

class FSegurosPreciosTest : public QObject {
    Q_OBJECT
private slots:
    // Exam 2 is already in Azul's list at 70, so copying the catalogue must add only exams 1 and
    // 3, paint them as new and raise no dialog.
    void copyAddsOnlyExamsNotListed() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addAzulCatalogue(1234.5);
        FSegurosPrecios& w = tavtest::showWindow<FSegurosPrecios>();
        QCOMPARE(w.Combo1->count(), 2);
        QCOMPARE(w.Combo1->itemText(0), QStringLiteral("1  Azul"));
        QCOMPARE(w.Combo1->itemText(1), QStringLiteral("0  Sin Seguro"));
        // The five rows are the header, the three exams and an empty row kept at the bottom.
        QCOMPARE(w.Grid1->rows(), 5);
        // Catalogue prices show as money with the "L. " sign, grouping and two decimals, so 1234.5
        // reads "L. 1,234.50".
        QCOMPARE(w.Grid1->textMatrix(2, 2), QStringLiteral("L. 1,234.50"));
        QVERIFY(w.Grid1->textMatrix(4, 0).isEmpty());

        chooseInsurer(w, 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("1"));
        // A stored price is money: two decimals.
        QCOMPARE(w.Grid2->textMatrix(1, 2), QStringLiteral("70.00"));

        // The range takes in the listed exam and the bottom empty row; both are skipped silently.
        copyRows(w, 1, 4);
        // The grid had the header plus Azul's stored exam 2, and the two copied exams bring it to
        // 4 rows and the total to 3.
        QCOMPARE(w.Grid2->rows(), 4);
        QCOMPARE(w.txttotal->text(), QStringLiteral("3"));
        // After the copy, the current row is the last line that was added.
        QCOMPARE(w.Grid2->row(), 3);
        QCOMPARE(w.Grid2->textMatrix(2, 0), QStringLiteral("1"));
        QCOMPARE(w.Grid2->textMatrix(2, 1), QStringLiteral("Acido urico"));
        // A copied price carries the leading blank and drops the ".00" of the catalogue text.
        QCOMPARE(w.Grid2->textMatrix(2, 2), QStringLiteral(" 100"));
        QCOMPARE(w.Grid2->textMatrix(3, 2), QStringLiteral(" 125"));
        QVERIFY(!isNewRow(w.Grid2, 1));
        QVERIFY(isNewRow(w.Grid2, 2));
        QVERIFY(isNewRow(w.Grid2, 3));

        // A second copy of rows that are all listed now adds nothing and stays silent.
        copyRows(w, 1, 3);
        QCOMPARE(w.Grid2->rows(), 4);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The three refusals are checked in the order the window applies them: a copy with no insurer,
    // a save with no insurer, and then a save with an insurer but an empty list.
    void refusalsComeInOrderThenSinSeguroSaves() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addExamCode(1, QStringLiteral("Acido urico"), 100);
        FSegurosPrecios& w = tavtest::showWindow<FSegurosPrecios>();
        dialogs.expectMessage(QStringLiteral("debe seleccionar un seguro"));
        copyRows(w, 1, 1);
        QCOMPARE(w.Grid2->rows(), 1);
        dialogs.expectMessage(QStringLiteral("Debe ingresar un Seguro"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        chooseInsurer(w, 0);
        dialogs.expectMessage(QStringLiteral("Debe asignar al menos un examen al seguro"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        // None of the refused actions wrote a row.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM RelSeguroPrecios")).toInt(), 0);

        // "Sin Seguro" keeps a price list like any other insurer.
        copyRows(w, 1, 1);
        save(dialogs, w);
        QCOMPARE(storedPrices(0), (QMap<qint64, double>{{1, 100.0}}));
    }

    // Each entry shows "code  name" and carries its code: the list loaded and the list saved are those
    // of the insurer picked, whatever its name reads.
    void insurerEntryCarriesItsCode() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addExamCode(1, QStringLiteral("Acido urico"), 100);
        addExamCode(2, QStringLiteral("Bilirrubina"), 80);
        // The name "12 Horas" starts with digits, so only the code carried by the entry can tell
        // it apart from insurer 12.
        addInsurer(3, QStringLiteral("12 Horas"));
        addInsurer(12, QStringLiteral("Rosa Perez"));
        addInsurerPrice(12, 2, 70);
        addInsurerPrice(3, 1, 40);
        FSegurosPrecios& w = tavtest::showWindow<FSegurosPrecios>();
        QCOMPARE(w.Combo1->count(), 3);
        for (int i = 0; i < w.Combo1->count(); ++i) {
            const QString shown = w.Combo1->itemText(i);
            // section takes the text before the first space. For example, "3  12 Horas" gives 3,
            // which must equal the code stored as the item's data.
            QCOMPARE(w.Combo1->itemData(i).toLongLong(), shown.section(QLatin1Char(' '), 0, 0).toLongLong());
        }
        QCOMPARE(w.Combo1->itemText(0), QStringLiteral("3  12 Horas"));

        // The prefix "12  " matches "12  Rosa Perez" and not "3  12 Horas".
        chooseInsurer(w, 12);
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("12  Rosa Perez"));
        QCOMPARE(w.txttotal->text(), QStringLiteral("1"));
        QCOMPARE(w.Grid2->textMatrix(1, 0), QStringLiteral("2"));
        copyRows(w, 1, 1);
        save(dialogs, w);
        // Saving insurer 12 keeps its stored exam 2 at 70, adds exam 1 at the catalogue's 100, and
        // leaves insurer 3's row alone.
        QCOMPARE(storedPrices(12), (QMap<qint64, double>{{1, 100.0}, {2, 70.0}}));
        QCOMPARE(storedPrices(3), (QMap<qint64, double>{{1, 40.0}}));
    }

    // After ">>" the keys typed go to the copied line's price at once: the first digit replaces it,
    // Backspace first shortens it, and "Guardar" stores what the cells show.
    void priceTypedRightAfterTheCopyIsStored_data() {
        // Each of the two strings is typed right after its own copy. The expected numbers follow
        // from the copied " 150" and " 60". For example, "\b5" shortens " 150" to " 15" and then
        // appends, which gives 155.
        QTest::addColumn<QString>("hemograma");
        QTest::addColumn<QString>("glucosa");
        QTest::addColumn<double>("preciohemograma");
        QTest::addColumn<double>("precioglucosa");
        QTest::newRow("prices typed over the copied ones") << "\b\b\b140"
                                                           << "\b\b55" << 140.0 << 55.0;
        QTest::newRow("digits typed replace the copied price") << "140"
                                                               << ".5" << 140.0 << 0.5;
        QTest::newRow("backspace first edits the copied price") << "\b5"
                                                                << "\b\b7.25" << 155.0 << 7.25;
        // The letter and the minus sign are dropped, so "140" is still the first digits and
        // replaces the copied price.
        QTest::newRow("refused keys first, then digits") << "x-140"
                                                         << "a,9" << 140.0 << 9.0;
        QTest::newRow("nothing typed") << ""
                                       << "" << 150.0 << 60.0;
    }
    void priceTypedRightAfterTheCopyIsStored() {
        QFETCH(QString, hemograma);
        QFETCH(QString, glucosa);
        QFETCH(double, preciohemograma);
        QFETCH(double, precioglucosa);
        tavtest::Mundo mundo;
        addExamCode(1, QStringLiteral("Hemograma completo"), 150);
        addExamCode(2, QStringLiteral("Glucosa"), 60);
        addInsurer(1, QStringLiteral("Azul"));
        FSegurosPrecios& w = tavtest::showWindow<FSegurosPrecios>();
        // The window must be active so that QApplication::focusWidget is the grid and the typed
        // keys reach it.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        chooseInsurer(w, 1);
        const int filaHemograma = rowOf(w.Grid1, QStringLiteral("1"));
        const int filaGlucosa = rowOf(w.Grid1, QStringLiteral("2"));

        copyRows(w, filaHemograma, filaHemograma);
        // The copy itself moves the focus to the price column of the new line, so no click comes
        // before the typing.
        QCOMPARE(tavtest::foco(), QStringLiteral("Grid2"));
        QCOMPARE(w.Grid2->col(), 2);
        // Keys go to whatever widget holds the focus, which proves that the focus really moved
        // rather than that the grid accepts keys.
        tavtest::typeText(QApplication::focusWidget(), hemograma);
        copyRows(w, filaGlucosa, filaGlucosa);
        tavtest::typeText(QApplication::focusWidget(), glucosa);
        QCOMPARE(w.Grid2->textMatrix(1, 2).toDouble(), preciohemograma);
        QCOMPARE(w.Grid2->textMatrix(2, 2).toDouble(), precioglucosa);

        save(mundo.dialogs, w);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(storedPrices(1), (QMap<qint64, double>{{1, preciohemograma}, {2, precioglucosa}}));
    }

    // Each cell made current, by a click, an arrow or Enter moving on, takes a new price from its first
    // digit; the digits after it append.
    void firstDigitInACellReplacesItsPrice_data() {
        QTest::addColumn<QString>("keys"); // typed from the first price on; "^" is the Up arrow
        QTest::addColumn<double>("acido");
        QTest::addColumn<double>("bilirrubina");
        // Rows start from Acido urico at 125 on row 1 and Bilirrubina at 80 on row 2.
        QTest::newRow("digits after the first append") << "140" << 140.0 << 80.0;
        QTest::newRow("enter moves on to a new price") << "90\r45" << 90.0 << 45.0;
        // The Up arrow returns to row 1, where 8 replaces the 90 typed earlier.
        QTest::newRow("an arrow back takes a new price") << "90\r45^8" << 8.0 << 45.0;
        // The first Enter moves to row 2 and the second, on the last row, stays there, yet 7 still
        // replaces 80.
        QTest::newRow("enter on a price keeps it to be replaced") << "\r\r7" << 125.0 << 7.0;
        // Up on row 1 stays on row 1. The two Backspaces cut " 125" to " 1", and the 3 appends to
        // give 13.
        QTest::newRow("backspace then digits append") << "^\b\b3" << 13.0 << 80.0;
    }
    void firstDigitInACellReplacesItsPrice() {
        QFETCH(QString, keys);
        QFETCH(double, acido);
        QFETCH(double, bilirrubina);
        tavtest::Mundo mundo;
        FSegurosPrecios& w = acidoYBilirrubinaSinSeguro();
        // The click makes the price cell current, so the first digit replaces it.
        clickCell(w.Grid2, 1, 2);
        for (const QChar c : keys) {
            // The Up key is sent as a key click, because typeText sends characters.
            if (c == QLatin1Char('^'))
                QTest::keyClick(w.Grid2, Qt::Key_Up);
            else
                tavtest::typeText(w.Grid2, QString(c));
        }
        save(mundo.dialogs, w);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(storedPrices(0), (QMap<qint64, double>{{1, acido}, {2, bilirrubina}}));
    }

    void priceKeysEditOnlyThePriceColumn() {
        tavtest::Mundo mundo;
        FSegurosPrecios& w = acidoYBilirrubinaSinSeguro();
        FlexGrid* g = w.Grid2;

        clickCell(g, 1, 2);
        // The three Backspaces remove the digits of the copied " 125".
        tavtest::typeText(g, QStringLiteral("\b\b\b"));
        QCOMPARE(g->text(), QStringLiteral(" "));
        // Backspace stops at the leading blank.
        tavtest::typeText(g, QStringLiteral("\b"));
        QCOMPARE(g->text(), QStringLiteral(" "));
        // Enter on no value writes 0 and stays.
        tavtest::typeText(g, QStringLiteral("\r"));
        QCOMPARE(g->text(), QStringLiteral("0"));
        QCOMPARE(g->row(), 1);
        // The x, the minus sign and the comma are dropped, so the cell ends as 45.5.
        tavtest::typeText(g, QStringLiteral("\b4x-5.5,"));
        QCOMPARE(g->text(), QStringLiteral("45.5"));
        tavtest::typeText(g, QStringLiteral("\r"));
        QCOMPARE(g->row(), 2);
        // On the last row Enter keeps the row.
        tavtest::typeText(g, QStringLiteral("\r"));
        QCOMPARE(g->row(), 2);
        QCOMPARE(g->text(), QStringLiteral(" 80"));

        // Keys typed in the name column change nothing, and Enter there does not move the row.
        clickCell(g, 2, 1);
        tavtest::typeText(g, QStringLiteral("9\b\r"));
        QCOMPARE(g->textMatrix(2, 1), QStringLiteral("Bilirrubina"));
        QCOMPARE(g->row(), 2);
    }

    // New rows are added and stored rows rewritten, prices to the cent, in one save.
    void saveAddsNewRowsAndRewritesStoredOnes() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addAzulCatalogue();
        // Sin Seguro's stored price must survive a save of Azul.
        addInsurerPrice(0, 2, 55);
        // Rows 1 to 3 are copied, but exam 2 is already stored for Azul at 70, so only exams 1 and
        // 3 are new.
        FSegurosPrecios& w = copied(1, 1, 3);
        // Rows are looked up by code because the test relies on no order in the price list.
        typePrice(w, rowOf(w.Grid2, QStringLiteral("1")), QString());
        // 12.345 is rounded to the cent, giving 12.35.
        typePrice(w, rowOf(w.Grid2, QStringLiteral("2")), QStringLiteral("12.345"));

        save(dialogs, w);

        const QMap<qint64, double> expected{{1, 0.0}, {2, 12.35}, {3, 125.0}};
        QCOMPARE(storedPrices(1), expected);
        QCOMPARE(storedPrices(0), (QMap<qint64, double>{{2, 55.0}}));
        // After a save the window clears the insurer choice and the list.
        QVERIFY(w.Combo1->currentText().isEmpty());
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));

        // Chosen again, every row shows as stored.
        chooseInsurer(w, 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("3"));
        for (int r = 1; r < w.Grid2->rows(); ++r)
            QVERIFY(!isNewRow(w.Grid2, r));
        QCOMPARE(w.Grid2->textMatrix(rowOf(w.Grid2, QStringLiteral("2")), 2), QStringLiteral("12.35"));
        // A stored 0 reads back as ".00", with two decimals and no leading zero.
        QCOMPARE(w.Grid2->textMatrix(rowOf(w.Grid2, QStringLiteral("1")), 2), QStringLiteral(".00"));
    }

    void priceThatIsNoNumberStopsTheSaveBeforeAnyWrite() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addExamCode(1, QStringLiteral("Acido urico"), 100);
        addExamCode(3, QStringLiteral("Colesterol"), 125);
        addInsurer(1, QStringLiteral("Azul"));
        FSegurosPrecios& w = copied(1, 1, 2);
        // The text "1.2.3" is accepted by the keys but is not a number, and it sits on exam 3.
        typePrice(w, 2, QStringLiteral("1.2.3"));
        // Moving away first lets the checks below show that the refusal puts the cursor back on
        // the bad price.
        clickCell(w.Grid2, 1, 0);

        dialogs.expectMessage(QStringLiteral("El precio del examen 3 no es un numero valido"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        // The refusal is a warning, and nothing is written even for exam 1, whose price is valid.
        QCOMPARE(dialogs.last().icon, Icon::Warning);
        QVERIFY(storedPrices(1).isEmpty());
        QCOMPARE(w.Grid2->row(), 2);
        QCOMPARE(w.Grid2->col(), 2);
        QVERIFY(isNewRow(w.Grid2, 1) && isNewRow(w.Grid2, 2));
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("1  Azul"));
    }

    // A failure part way rolls the whole save back; the list stays as it was for another try.
    void failedSaveWritesNothing_data() {
        QTest::addColumn<QString>("meanwhile");
        // The trigger aborts only the insert for exam 3, after exam 1 may already have been
        // written.
        QTest::newRow("second insert fails")
            << "CREATE TRIGGER falla BEFORE INSERT ON RelSeguroPrecios WHEN NEW.Cod_descripcionexamen = 3 "
               "BEGIN SELECT RAISE(ABORT, 'disco'); END";
        QTest::newRow("insurer deleted at another desk") << "DELETE FROM seguros WHERE Cod_Seguro = 1";
        QTest::newRow("same exam saved at another desk")
            << "INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) VALUES (1, 3, 1)";
    }
    void failedSaveWritesNothing() {
        QFETCH(QString, meanwhile);
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addAzulCatalogue();
        FSegurosPrecios& w = copied(1, 1, 3);
        // Exam 2 is Azul's stored row, so the save also rewrites an existing row.
        typePrice(w, rowOf(w.Grid2, QStringLiteral("2")), QStringLiteral("99"));
        // The interference runs after the window has loaded its list and before the save is
        // pressed.
        exec(meanwhile);
        // The snapshot is taken after the interference, so the comparison shows what the save
        // itself left behind.
        const QMap<qint64, double> atPress = storedPrices(1);

        dialogs.expectMessage(forms::failureText());
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        // A database failure shows the shared failure text with the Critical icon, not the Warning
        // icon used for a bad price.
        QCOMPARE(dialogs.last().icon, Icon::Critical);
        QCOMPARE(storedPrices(1), atPress);
        // Exam 1 is absent, which shows that any insert done before the failure was rolled back.
        QVERIFY(!storedPrices(1).contains(1));
        QVERIFY(!data::Transaction::active());
        QCOMPARE(w.Grid2->rows(), 4);
        // The grid keeps its unsaved rows, still marked new, so the user can press "Guardar"
        // again.
        QVERIFY(isNewRow(w.Grid2, rowOf(w.Grid2, QStringLiteral("1"))));
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("1  Azul"));
    }

    void onlyNewRowsCanBeRemoved() {
        tavtest::Mundo mundo;
        addExamCode(1, QStringLiteral("Acido urico"), 100);
        addExamCode(2, QStringLiteral("Bilirrubina"), 80);
        addInsurer(1, QStringLiteral("Azul"));
        addInsurerPrice(1, 2, 70);
        FSegurosPrecios& w = copied(0, 1, 2);
        clickCell(w.Grid2, 1, 2);
        // Command2 removes the current row if it is new. Both copied rows here are new.
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(w.Grid2->rows(), 2);
        QCOMPARE(w.Grid2->textMatrix(1, 0), QStringLiteral("2"));
        QCOMPARE(w.txttotal->text(), QStringLiteral("1"));
        // The only data row: the list is set up again, header only.
        clickCell(w.Grid2, 1, 0);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.Grid2->textMatrix(0, 2), QStringLiteral("PRECIO"));
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));

        chooseInsurer(w, 1);
        // Azul's only row is its stored exam 2, so the removal that follows leaves it in place.
        clickCell(w.Grid2, 1, 1);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(w.Grid2->rows(), 2);
        QCOMPARE(w.txttotal->text(), QStringLiteral("1"));
    }

    void anotherInsurerOrCancelarDropsNewRows() {
        tavtest::Mundo mundo;
        tavtest::ScriptedDialogs& dialogs = mundo.dialogs;
        addExamCode(1, QStringLiteral("Acido urico"), 100);
        addInsurer(1, QStringLiteral("Azul"));
        FSegurosPrecios& w = copied(1, 1, 1);
        // Switching insurer reloads the list from storage, so the copied row that was never saved
        // is gone.
        chooseInsurer(w, 0);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        copyRows(w, 1, 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("1"));
        // Command4 is "Cancelar".
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        QCOMPARE(w.Grid2->rows(), 1);
        QVERIFY(w.Combo1->currentText().isEmpty());
        // The three rows are the header, the one exam and the empty bottom row.
        QCOMPARE(w.Grid1->rows(), 3);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM RelSeguroPrecios")).toInt(), 0);
    }

    // Typed text is a value: quotes, `%` and `_` match themselves.
    void searchTakesTheTypedTextLiterally_data() {
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // The names are chosen so that a wildcard or a quote taken as SQL would match the wrong
        // rows. The wildcards are `%` and `_`, and "Hemo_A" sits beside "HemoXA" and "%Hemo".
        const QStringList all{"3", "5", "12", "112", "120", "1234"};
        QTest::newRow("name, empty") << false << "" << all;
        // A name search matches by prefix, so "%Hemo" is not found by "hemo".
        QTest::newRow("name, prefix in any case") << false << "hemo" << QStringList{"5", "12", "120"};
        QTest::newRow("name, percent") << false << "%" << QStringList{"1234"};
        QTest::newRow("name, underscore") << false << "Hemo_" << QStringList{"12"};
        QTest::newRow("name, quote") << false << "D'" << QStringList{"3"};
        // A code search matches the code's digits as text, so 112 is not found by "12".
        QTest::newRow("code, prefix as text") << true << "12" << QStringList{"12", "120", "1234"};
        // Only the leading number of the typed text is used, as seguros::prefijocodigo shows.
        QTest::newRow("code, number then letters") << true << "12abc" << QStringList{"12", "120", "1234"};
        QTest::newRow("code, empty") << true << "" << all;
        QTest::newRow("code, percent") << true << "%" << QStringList{};
        QTest::newRow("code, underscore") << true << "_2" << QStringList{};
        QTest::newRow("code, quote") << true << "'" << QStringList{};
    }
    void searchTakesTheTypedTextLiterally() {
        QFETCH(bool, byCode);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        tavtest::Mundo mundo;
        addExamCode(12, QStringLiteral("Hemo_A"), 1);
        addExamCode(120, QStringLiteral("HemoXA"), 1);
        addExamCode(1234, QStringLiteral("%Hemo"), 1);
        addExamCode(3, QStringLiteral("D'Arcy"), 1);
        addExamCode(112, QStringLiteral("Orina"), 1);
        addExamCode(5, QStringLiteral("hemograma"), 1);
        FSegurosPrecios& w = tavtest::showWindow<FSegurosPrecios>();
        // Searching by name is the default when the window opens.
        QVERIFY(w.Option2->isChecked());
        if (byCode)
            QTest::mouseClick(w.Option1, Qt::LeftButton);
        QVERIFY(w.Option1->isChecked() == byCode);
        // Typing "x" and erasing it changes the text even when `typed` is empty, so a search
        // always runs on the typed value.
        tavtest::typeText(w.Text1, QStringLiteral("x\b") + typed);

        QStringList found;
        // The header row and the empty bottom row are skipped.
        for (int r = 1; r < w.Grid1->rows() - 1; ++r)
            found << w.Grid1->textMatrix(r, 0);
        found.sort();
        QStringList want = codes;
        want.sort();
        QCOMPARE(found, want);
        // For example, three matches give five rows: the header, the three exams and the empty
        // bottom row.
        QCOMPARE(w.Grid1->rows(), int(codes.size()) + 2);
        QVERIFY(w.Grid1->textMatrix(w.Grid1->rows() - 1, 0).isEmpty());
    }

    // Opened modally, as the main window opens it, until Salir.
    void salirClosesTheModalWindow() {
        tavtest::Mundo mundo;
        tavtest::FormsHarness& forms = mundo.forms;
        // The callback is registered first because showModal does not return until the window
        // closes. Command5 is "Salir".
        forms.onModal<FSegurosPrecios>([](FSegurosPrecios& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Precios por seguros"));
            QTest::mouseClick(w.Command5, Qt::LeftButton);
        });
        forms::get<FSegurosPrecios>().showModal();
        QVERIFY(forms.done());
        // Closing with Salir also unloads the form, not just hides it.
        QVERIFY(!forms::isLoaded<FSegurosPrecios>());
    }
};

TAV_TEST(FSegurosPreciosTest);
#include "tst_fsegurosprecios.moc"
