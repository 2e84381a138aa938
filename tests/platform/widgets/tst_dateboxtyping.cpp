/*
 * Drives a date box through real key presses, mouse clicks, pastes, a drop and its drop-down
 * calendar. It checks what the box shows and selects, which messages it raises and which dates
 * reach its action. Each test builds a fresh Caja, activates its window and brings the focus into
 * w.fecha with llegar. It then types or clicks and compares displayText and selectedText against
 * the dd/MM/yyyy mask, where blank sections show as spaces. ScriptedDialogs records every message
 * shown; a test declares each expected message before the step that raises it, then waits on
 * done(). Most checks run twice, so a refusal or a pick must leave the box ready for the same step
 * again.
 */
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "platform/text/number.h"
#include "platform/widgets/datebox.h"
#include "platform/widgets/flexgrid.h"
#include "support/fixedclock.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

using tav::widgets::DateBox;
using tav::widgets::dateIncompleteText;
using tav::widgets::dateInvalidText;

#include "cajafecha.h"

namespace {

// Clicks the day `dia` of the month the calendar shows.
void clickdia(QCalendarWidget* calendario, int dia) {
    // The calendar's day grid is the QTableView with this Qt object name. Row 0 of its model holds
    // the weekday headers, so the search below starts at row 1.
    auto* tabla = calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(tabla);
    const QAbstractItemModel* modelo = tabla->model();
    // The first cell whose text equals the number is clicked. Day 20, the one the tests pick,
    // shows once in any month's grid: neighbouring months' days shown there are either at most 14
    // or at least 22.
    for (int r = 1; r < modelo->rowCount(); ++r)
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QModelIndex celda = modelo->index(r, c);
            if (celda.data().toString() == QString::number(dia)) {
                // The click lands at the centre of the cell's rectangle in viewport coordinates,
                // as a user's would, so the calendar's own click handling selects the date.
                QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualRect(celda).center());
                return;
            }
        }
    // Reached only when no day cell shows the number.
    QFAIL("the day is not shown");
}

} // namespace

// The date box as it is typed into, pasted into and shown, and its calendar.
class DateBoxTypingTest : public QObject {
    Q_OBJECT

private slots:

    // A key that is no digit changes nothing in a date box, over a date selected whole or over one
    // typed half; "/", "-" and "." complete no section there.
    void strayKeysChangeNothing_data() {
        // antes is typed after Tab before the stray key; tecla is the key or string typed then,
        // one character at a time.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("tecla");
        // The empty start leaves the date Tab selected whole; "20/05/19" leaves the year half
        // typed with the caret in it. Two starts times nine keys give 18 rows.
        for (const char* antes : {"", "20/05/19"})
            for (const char* tecla : {"a", "Col. Kennedy", "Z", " ", ".", "-", "ñ", "+", ","})
                QTest::newRow(qPrintable(QString::fromLatin1(*antes ? "half typed, " : "selected, ") +
                                         QString::fromUtf8(tecla)))
                    << QString::fromLatin1(antes) << QString::fromUtf8(tecla);
    }
    void strayKeysChangeNothing() {
        QFETCH(QString, antes);
        QFETCH(QString, tecla);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        llegar(w, QStringLiteral("tab"));
        tavtest::typeText(w.fecha, antes);
        // Text and selection are taken after the first typing, so the comparison sees only what
        // the stray key did.
        const QString mostrada = w.fecha->displayText();
        const QString seleccion = w.fecha->selectedText();
        tavtest::typeText(w.fecha, tecla);
        QCOMPARE(w.fecha->displayText(), mostrada);
        QCOMPARE(w.fecha->selectedText(), seleccion);
        // No stray key may raise a message either.
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The editing keys still work in a date box: Ctrl+A selects, Ctrl+C copies, Ctrl+X cuts, Ctrl+V
    // pastes, Shift and an arrow select.
    void editingKeysStillWork() {
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        // llegar with "d" clicks into the day; clickSeccion then moves into the year, which
        // selects its four digits.
        llegar(w, QStringLiteral("d"));
        tavtest::clickSeccion(w.fecha, QLatin1Char('y'));
        QCOMPARE(w.fecha->selectedText(), QStringLiteral("2026"));
        QTest::keyClick(w.fecha, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.fecha->selectedText(), QStringLiteral("15/12/2026"));
        QTest::keyClick(w.fecha, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("15/12/2026"));
        QTest::keyClick(w.fecha, Qt::Key_X, Qt::ControlModifier);
        // Cutting the whole date leaves the empty mask: every section blank, the separators kept.
        QCOMPARE(w.fecha->displayText(), QStringLiteral("  /  /    "));
        // The clipboard still holds 15/12/2026 from the copy and the cut, so the paste restores
        // the date.
        QTest::keyClick(w.fecha, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.fecha->displayText(), QStringLiteral("15/12/2026"));
        // Home puts the caret before the day, so Shift+Right selects one character, the first
        // digit of 15.
        QTest::keyClick(w.fecha, Qt::Key_Home);
        QTest::keyClick(w.fecha, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(w.fecha->selectedText(), QStringLiteral("1"));
        // Shift+End extends from the anchor at the start to the end, covering the whole text.
        QTest::keyClick(w.fecha, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(w.fecha->selectedText(), QStringLiteral("15/12/2026"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // "/", "-" or "." after the one digit typed of a day or a month makes it two ("5/" is "05");
    // over a whole section or a selection they change nothing.
    void separatorCompletesOnlyAHalfSection_data() {
        // escrito is typed after Tab; derechas counts Right presses from Home, -1 meaning the
        // caret stays where typing left it; tecla is typed next; muestra is the text expected.
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<int>("derechas");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("muestra");
        // A whole, valid leap date, so the first rows test a separator over full sections where
        // nothing is left to complete.
        const QString leap = QStringLiteral("29/02/2000");
        // In "29/02/2000", Home and one Right put the caret between the day digits. Four Rights
        // put it between the month digits, two just after the whole day.
        QTest::newRow("/ in a whole day") << leap << 1 << "/" << leap;
        QTest::newRow("- in a whole day") << leap << 1 << "-" << leap;
        QTest::newRow(". in a whole month") << leap << 4 << "." << leap;
        QTest::newRow("/ after a whole day") << leap << 2 << "/" << leap;
        // Typing nothing after Tab leaves the starting 15/12/2026 selected whole, and the
        // separator must not change it.
        QTest::newRow("/ over the date selected") << QString() << -1 << "/"
                                                  << "15/12/2026";
        QTest::newRow("- over the date selected") << QString() << -1 << "-"
                                                  << "15/12/2026";
        // One day digit then "/" pads the day to 05 and moves on; month and year stay blank.
        QTest::newRow("/ after one digit of the day") << "5" << -1 << "/"
                                                      << "05/  /    ";
        QTest::newRow(". after one digit of the month") << "05/1" << -1 << "."
                                                        << "05/01/    ";
        // Rows with an empty key check only the completion done while typing: each separator after
        // a one-digit part pads it, so 5-5-1987 ends as 05/05/1987.
        QTest::newRow("typed with dashes") << "5-5-1987" << -1 << ""
                                           << "05/05/1987";
        QTest::newRow("typed with dots") << "3.5.1987" << -1 << ""
                                         << "03/05/1987";
        QTest::newRow("typed with slashes, one digit") << "3/5/1987" << -1 << ""
                                                       << "03/05/1987";
    }
    void separatorCompletesOnlyAHalfSection() {
        QFETCH(QString, escrito);
        QFETCH(int, derechas);
        QFETCH(QString, tecla);
        QFETCH(QString, muestra);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        llegar(w, QStringLiteral("tab"));
        tavtest::typeText(w.fecha, escrito);
        // With a negative derechas the caret stays where the typing left it.
        if (derechas >= 0) {
            QTest::keyClick(w.fecha, Qt::Key_Home);
            for (int i = 0; i < derechas; ++i)
                QTest::keyClick(w.fecha, Qt::Key_Right);
        }
        tavtest::typeText(w.fecha, tecla);
        QCOMPARE(w.fecha->displayText(), muestra);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A date pasted as people write it is read as that date, by every way of pasting; anything else
    // is refused as incomplete and the box keeps the date it had. A drop takes nothing.
    void pastedDateIsReadAsWritten_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("muestra");
        QTest::addColumn<bool>("rechazo");
        // Four ways of pasting, each with the same six texts, give 24 rows; the drop row makes 25.
        for (const char* via : {"ctrl+v", "shift+insert", "menu", "middle"}) {
            const auto fila = [via](const char* nombre, const char* pegado, const char* muestra,
                                    bool rechazo) {
                QTest::newRow(
                    qPrintable(QString::fromLatin1(via) + QStringLiteral(", ") + QString::fromLatin1(nombre)))
                    << QString::fromLatin1(via) << QString::fromLatin1(pegado) << QString::fromLatin1(muestra)
                    << rechazo;
            };
            fila("one-digit parts", "3/5/1987", "03/05/1987", false);
            fila("dashes", "03-05-1987", "03/05/1987", false);
            fila("dots", "3.5.1987", "03/05/1987", false);
            // Eight bare digits are read as day, month and year in that order.
            fila("digits", "20051985", "20/05/1985", false);
            // A two-digit year is not read as a date: the box keeps 15/12/2026 and a message is
            // expected.
            fila("two-digit year", "3/5/87", "15/12/2026", true);
            fila("a name", "Col. Kennedy", "15/12/2026", true);
        }
        // The drop carries digits a paste would accept, yet the box must keep its date and raise
        // no message.
        QTest::newRow("drop") << QStringLiteral("drop") << QStringLiteral("20051985")
                              << QStringLiteral("15/12/2026") << false;
    }
    void pastedDateIsReadAsWritten() {
        QFETCH(QString, via);
        QFETCH(QString, pegado);
        QFETCH(QString, muestra);
        QFETCH(bool, rechazo);
        QClipboard* portapapeles = QGuiApplication::clipboard();
        // A middle click pastes from QClipboard::Selection; where the clipboard keeps no
        // selection, those rows are skipped instead of failed.
        if (via == QStringLiteral("middle") && !portapapeles->supportsSelection())
            QSKIP("the window system keeps no selection to paste with the middle button");
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        llegar(w, QStringLiteral("d"));
        // Each way runs twice: a refusal must allow a second refusal with a second message, and an
        // accepted paste pasted again gives the same date.
        for (int vez = 1; vez <= 2; ++vez) {
            // The expected message is declared before the paste that raises it.
            if (rechazo)
                dialogs.expectMessage(dateIncompleteText());
            if (via == QStringLiteral("drop")) {
                QMimeData datos;
                datos.setText(pegado);
                const QPoint p = w.fecha->rect().center();
                // The drag-enter is sent and checked first; the drop is still sent directly, so it
                // must be refused on its own too.
                QDragEnterEvent entra(p, Qt::CopyAction, &datos, Qt::LeftButton, {});
                QApplication::sendEvent(w.fecha, &entra);
                QVERIFY(!entra.isAccepted());
                QDropEvent suelta(p, Qt::CopyAction, &datos, Qt::LeftButton, {});
                QApplication::sendEvent(w.fecha, &suelta);
                QVERIFY(!suelta.isAccepted());
            } else if (via == QStringLiteral("middle")) {
                // The text goes to the selection buffer, which is where a middle click pastes
                // from.
                portapapeles->setText(pegado, QClipboard::Selection);
                QTest::mouseClick(w.fecha, Qt::MiddleButton, {}, w.fecha->rect().center());
            } else if (via == QStringLiteral("menu")) {
                portapapeles->setText(pegado);
                const QPoint p = w.fecha->rect().center();
                // A context-menu event at the centre, for mouse, opens the box's line-edit menu as
                // the active popup.
                QContextMenuEvent menu(QContextMenuEvent::Mouse, p, w.fecha->mapToGlobal(p));
                QApplication::sendEvent(w.fecha, &menu);
                auto* abierto = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(abierto);
                QAction* pegar = nullptr;
                // The Paste action is found by its translated text, the part before a tab that
                // holds the shortcut; if several match, the last one is kept.
                for (QAction* accion : abierto->actions())
                    if (accion->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
                        pegar = accion;
                QVERIFY(pegar);
                QVERIFY(pegar->isEnabled());
                // As a click on it: the menu closes, then the paste runs.
                abierto->close();
                pegar->trigger();
            } else {
                portapapeles->setText(pegado);
                if (via == QStringLiteral("ctrl+v"))
                    QTest::keyClick(w.fecha, Qt::Key_V, Qt::ControlModifier);
                else
                    QTest::keyClick(w.fecha, Qt::Key_Insert, Qt::ShiftModifier);
            }
            // QTRY_VERIFY keeps the event loop running while it polls, so a message raised by a
            // queued step is still waited for.
            QTRY_VERIFY(dialogs.done());
            QCOMPARE(w.fecha->displayText(), muestra);
            // Refusals add one message per round, 1 then 2; accepted pastes and the drop show
            // none.
            QCOMPARE(dialogs.shown().size(), rechazo ? vez : 0);
            if (rechazo) {
                // After a refusal the focus stays in the box and the kept date is selected whole,
                // ready to be typed over.
                QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
                QCOMPARE(w.fecha->selectedText(), QStringLiteral("15/12/2026"));
            }
        }
        // The action then gets exactly one date: the pasted one, or the starting 15/12/2026 after
        // a refusal or a drop.
        QTest::mouseClick(w.boton, Qt::LeftButton);
        QCOMPARE(w.guardadas, QList<QDate>{QDate::fromString(muestra, QStringLiteral("dd/MM/yyyy"))});
    }

    // The calendar shows no week numbers: its rows start on Sunday, as weeks do in the Spanish of
    // Honduras, and Qt numbers weeks from Monday. November 2026 shows its seven days a row, from
    // Sunday, and no 47.
    void calendarShowsNoWeekNumbers() {
        Caja w;
        // The date is set before the window shows, so the calendar opens on November 2026.
        w.fecha->setDate(QDate(2026, 11, 15));
        activar(w);
        QCalendarWidget* calendario = abrircalendario(w.fecha);
        QVERIFY(calendario);
        QTRY_VERIFY(calendario->isVisible());
        const auto* tabla = calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(tabla);
        const QAbstractItemModel* modelo = tabla->model();
        // Seven columns leave no room for a week-number column.
        QCOMPARE(modelo->columnCount(), 7);
        // The first header cell holds the short Spanish name of Sunday, so each row starts on
        // Sunday.
        QCOMPARE(modelo->index(0, 0).data().toString(), QStringLiteral("dom"));
        QStringList filas;
        for (int r = 1; r < modelo->rowCount(); ++r) {
            QStringList dias;
            for (int c = 0; c < modelo->columnCount(); ++c)
                dias << modelo->index(r, c).data().toString();
            filas << dias.join(QLatin1Char(' '));
        }
        // ISO week 47 of 2026 falls in mid-November, so its number would appear if week numbers
        // were shown, while no day cell reaches 47. The rows are printed if the check fails.
        QVERIFY2(!filas.join(QLatin1Char('|')).contains(QStringLiteral("47")),
                 qPrintable(filas.join(QLatin1Char('|'))));
        // The popup is closed with Escape and waited on, so it is gone before the test object
        // goes.
        QTest::keyClick(calendario, Qt::Key_Escape);
        QTRY_VERIFY(!calendario->isVisible());
    }

    // The action reads the text shown as day, month and year: a whole, possible date within the
    // box's range is given; an incomplete or impossible one is refused with its message at every
    // press, the text kept.
    void theTextShownIsTheDateGiven_data() {
        // escrito is typed into the cleared box. sinfecha is passed to Caja. mensaje is the
        // message expected, empty for none. fecha is the date expected in guardadas and
        // fechaMostrada, invalid for none.
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("sinfecha");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("whole") << QStringLiteral("20/05/1985") << false << QString() << QDate(1985, 5, 20);
        QTest::newRow("leap day") << QStringLiteral("29/02/2024") << false << QString() << QDate(2024, 2, 29);
        // Every section is filled but no 31 February exists, so it is invalid rather than
        // incomplete.
        QTest::newRow("31 February") << QStringLiteral("31/02/2000") << false << dateInvalidText() << QDate();
        QTest::newRow("29 February of a common year")
            << QStringLiteral("29/02/2023") << false << dateInvalidText() << QDate();
        QTest::newRow("month 13") << QStringLiteral("01/13/2000") << false << dateInvalidText() << QDate();
        QTest::newRow("year 0000") << QStringLiteral("01/01/0000") << false << dateInvalidText() << QDate();
        // The test sets the minimum to 1 January 1900, so the last day of 1899 is out of range.
        QTest::newRow("before the range")
            << QStringLiteral("31/12/1899") << false << dateInvalidText() << QDate();
        QTest::newRow("year half typed")
            << QStringLiteral("20/05/19") << false << dateIncompleteText() << QDate();
        // With sinfecha a fully blank box passes with no message and gives an invalid QDate; a box
        // with some sections filled is still incomplete.
        QTest::newRow("blank, no date allowed") << QString() << true << QString() << QDate();
        QTest::newRow("blank") << QString() << false << dateIncompleteText() << QDate();
        QTest::newRow("blank day, no date allowed")
            << QStringLiteral("  /05/1985") << true << dateIncompleteText() << QDate();
    }
    void theTextShownIsTheDateGiven() {
        QFETCH(QString, escrito);
        QFETCH(bool, sinfecha);
        QFETCH(QString, mensaje);
        QFETCH(QDate, fecha);
        tavtest::ScriptedDialogs dialogs;
        Caja w(sinfecha);
        // The lower bound the before-the-range row depends on.
        w.fecha->setMinimumDate(QDate(1900, 1, 1));
        activar(w);
        llegar(w, QStringLiteral("tab"));
        // Delete over the date Tab selected whole clears it, so typing starts from the empty mask.
        QTest::keyClick(w.fecha, Qt::Key_Delete);
        tavtest::typeText(w.fecha, escrito);
        const QString typed = w.fecha->displayText();
        // Two presses: a refusal must keep the text and raise the same message again, and a valid
        // date must be given each time.
        for (int vez = 1; vez <= 2; ++vez) {
            if (!mensaje.isEmpty())
                dialogs.expectMessage(mensaje);
            QTest::mouseClick(w.boton, Qt::LeftButton);
            QTRY_VERIFY(dialogs.done());
            QCOMPARE(w.fecha->displayText(), typed);
            if (!mensaje.isEmpty()) {
                QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
                // An impossible date is selected to be typed over; an incomplete one is finished.
                QCOMPARE(w.fecha->selectedText(), mensaje == dateInvalidText() ? typed : QString());
                // Each refusal is shown with the warning icon.
                QCOMPARE(dialogs.last().icon, tav::dialogs::Icon::Warning);
            }
        }
        // Accepted rows give the date at both presses, so guardadas holds it twice; a message
        // means nothing reached the action. The blank row with sinfecha expects two invalid dates.
        QCOMPARE(w.guardadas, (mensaje.isEmpty() ? QList<QDate>{fecha, fecha} : QList<QDate>{}));
        // fechaMostrada must match: the accepted date, or an invalid QDate wherever a message was
        // raised.
        QCOMPARE(w.fecha->fechaMostrada(), fecha);
    }

    // The calendar the box's button drops down names months and days in Spanish whatever the
    // machine's language (the tests run under LANG=C); the box still shows dd/mm/yyyy and numbers
    // keep their decimal point.
    void calendarSpeaksSpanish() {
        Caja w;
        activar(w);
        // Opened twice, so the Spanish names must still be there after the first popup closes.
        for (int vez = 0; vez < 2; ++vez) {
            QCalendarWidget* calendario = abrircalendario(w.fecha);
            QVERIFY(calendario);
            QTRY_VERIFY(calendario->isVisible());
            const auto* mes = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(mes);
            // The starting date is in December, so the month button names December in Spanish.
            QCOMPARE(mes->text(), QStringLiteral("diciembre"));
            const auto* tabla =
                calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
            QVERIFY(tabla);
            QStringList dias;
            for (int c = 0; c < tabla->model()->columnCount(); ++c)
                dias << tabla->model()->index(0, c).data().toString();
            // Qt::Monday to Qt::Sunday run from 1 to 7; each short Spanish day name given by
            // QLocale must be one of the header cells.
            for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
                QVERIFY2(dias.contains(QLocale(QLocale::Spanish).dayName(d, QLocale::ShortFormat)),
                         qPrintable(dias.join(QLatin1Char('|'))));
            // Two of the names are also checked as literal text, not through QLocale.
            QVERIFY2(dias.contains(QStringLiteral("lun")) && dias.contains(QStringLiteral("dom")),
                     qPrintable(dias.join(QLatin1Char('|'))));
            QTest::keyClick(calendario, Qt::Key_Escape);
            QTRY_VERIFY(!calendario->isVisible());
        }
        // Closed twice without a pick, the box keeps its text in dd/mm/yyyy.
        QCOMPARE(w.fecha->text(), QStringLiteral("15/12/2026"));
        // The default locale still uses "." as decimal point, and the program's formatters agree:
        // amounts with two decimals, "12.5" read as 12.5, dates as dd/MM/yyyy.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(tav::text::amountText(3243.8), QStringLiteral("3243.80"));
        QCOMPARE(tav::text::val(u"12.5"), 12.5);
        QCOMPARE(tav::text::dateText(QDate(2026, 12, 15)), QStringLiteral("15/12/2026"));
    }

    // The calendar opens at the date shown, or at today's while the date is not whole. A day picked in
    // it is written as the box's text; the calendar closed without a pick changes nothing, and a
    // read-only box opens none. Each time twice.
    void calendarButton_data() {
        // antes is the text typed before opening, skipped when it equals the current text.
        // rechazada makes Tab refuse that text first. como names how the calendar is closed, or
        // "read-only". despues is the text expected after each of two rounds.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("rechazada");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("despues");
        QTest::newRow("a day picked") << QStringLiteral("15/12/2026") << false << QStringLiteral("pick")
                                      << QStringLiteral("20/12/2026");
        QTest::newRow("a day picked over a date typed half")
            << QStringLiteral("14/12/") << false << QStringLiteral("pick") << QStringLiteral("20/12/2026");
        // Tab first refuses 14/12/ with a message; the pick must still replace the half date.
        QTest::newRow("a day picked over a date refused")
            << QStringLiteral("14/12/") << true << QStringLiteral("pick") << QStringLiteral("20/12/2026");
        QTest::newRow("closed with Escape") << QStringLiteral("15/12/2026") << false
                                            << QStringLiteral("escape") << QStringLiteral("15/12/2026");
        // Escape over a half date keeps it, shown with the year blank.
        QTest::newRow("closed with Escape over a date typed half")
            << QStringLiteral("14/12/") << false << QStringLiteral("escape") << QStringLiteral("14/12/    ");
        QTest::newRow("closed by a click elsewhere")
            << QStringLiteral("15/12/2026") << false << QStringLiteral("elsewhere")
            << QStringLiteral("15/12/2026");
        QTest::newRow("read-only") << QStringLiteral("15/12/2026") << false << QStringLiteral("read-only")
                                   << QStringLiteral("15/12/2026");
    }
    void calendarButton() {
        QFETCH(QString, antes);
        QFETCH(bool, rechazada);
        QFETCH(QString, como);
        QFETCH(QString, despues);
        tavtest::ScriptedDialogs dialogs;
        // The clock is fixed at 3 December 2026 for this scope, so the calendar's today is known
        // when the shown date is not whole.
        const tavtest::FixedClock reloj(QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
        const tavtest::ClockScope hoy(reloj);
        Caja w;
        activar(w);
        w.fecha->setReadOnly(como == QStringLiteral("read-only"));
        // Typing only when the wanted text differs from the starting 15/12/2026, so those rows
        // keep the box as it began.
        if (antes != w.fecha->text()) {
            llegar(w, QStringLiteral("tab"));
            tavtest::typeText(w.fecha, antes);
        }
        if (rechazada) {
            dialogs.expectMessage(dateIncompleteText());
            // Tab out of 14/12/ raises the incomplete message and keeps the half date.
            QTest::keyClick(w.fecha, Qt::Key_Tab);
            QVERIFY(dialogs.done());
        }
        for (int vez = 1; vez <= 2; ++vez) {
            // Parsing with the mask's format gives an invalid date for a half text such as "14/12/
            // ", which the check below replaces with today.
            const QDate mostrada = QDate::fromString(w.fecha->displayText(), QStringLiteral("dd/MM/yyyy"));
            QCalendarWidget* calendario = abrircalendario(w.fecha);
            if (como == QStringLiteral("read-only")) {
                // A read-only box may give no calendar at all, or one that stays hidden.
                QVERIFY(!calendario || !calendario->isVisible());
            } else {
                QVERIFY(calendario);
                QTRY_VERIFY(calendario->isVisible());
                // The calendar opens at the shown date, or at the fixed today, 3 December 2026,
                // while the text is not whole.
                QCOMPARE(calendario->selectedDate(), mostrada.isValid() ? mostrada : QDate(2026, 12, 3));
                if (como == QStringLiteral("pick"))
                    clickdia(calendario, 20);
                else if (como == QStringLiteral("escape"))
                    QTest::keyClick(calendario, Qt::Key_Escape);
                else
                    tavtest::clicenpantalla(w.antes);
                QTRY_VERIFY(!calendario->isVisible());
                // The button's click gave the box the focus: its date is selected whole, to be typed over.
                if (como != QStringLiteral("elsewhere")) {
                    QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
                    QCOMPARE(w.fecha->selectedText(), w.fecha->displayText());
                }
            }
            // In the pick rows the first round writes 20/12/2026; the second opens at that date
            // and picks 20 again.
            QCOMPARE(w.fecha->displayText(), despues);
        }
        if (rechazada) {
            // The date picked is no refused one: back from another window it is selected whole.
            QWidget otra;
            activar(otra);
            activar(w);
            QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
            QCOMPARE(w.fecha->selectedText(), despues);
        }
        // Only the Tab refusal raises a message; opening, picking or closing the calendar raise
        // none.
        QCOMPARE(dialogs.shown().size(), rechazada ? 1 : 0);
    }

    // However the box took the focus, the digits typed land section by section.
    void typedDigitsFillTheSections_data() {
        // llegada says how the focus arrives: a section letter to click, "tab", "backtab", "tab y"
        // for Tab then a click in the year, or "active" for the window coming back. sinfecha is
        // passed to Caja.
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("muestra");
        QTest::addColumn<bool>("sinfecha");
        const QString mayo = QStringLiteral("20/05/1985");
        QTest::newRow("click in the day") << "d"
                                          << "20051985" << mayo << false;
        QTest::newRow("click in the day, separators") << "d"
                                                      << "20/05/1985" << mayo << false;
        QTest::newRow("click in the day, short parts") << "d"
                                                       << "5/5/1985"
                                                       << "05/05/1985" << false;
        QTest::newRow("click in the day, one digit parts") << "d"
                                                           << "1/2/1985"
                                                           << "01/02/1985" << false;
        QTest::newRow("click in the month") << "M"
                                            << "20/05/1985" << mayo << false;
        QTest::newRow("click in the year") << "y"
                                           << "20051985" << mayo << false;
        QTest::newRow("Tab") << "tab"
                             << "20051985" << mayo << false;
        QTest::newRow("Tab, separators") << "tab"
                                         << "20/05/1985" << mayo << false;
        QTest::newRow("Tab, short parts") << "tab"
                                          << "5/5/1985"
                                          << "05/05/1985" << false;
        QTest::newRow("Shift+Tab") << "backtab"
                                   << "20/05/1985" << mayo << false;
        // Typing only the year after clicking into it replaces that section alone: 15/12/1985.
        QTest::newRow("Tab, then a click in the year") << "tab y"
                                                       << "1985"
                                                       << "15/12/1985" << false;
        QTest::newRow("window active again") << "active"
                                             << "20/05/1985" << mayo << false;
        // With sinfecha set, the digits must still fill the sections the same way.
        QTest::newRow("no date shown, click") << "d"
                                              << "20051985" << mayo << true;
        QTest::newRow("no date shown, Tab") << "tab"
                                            << "20/05/1985" << mayo << true;
    }
    void typedDigitsFillTheSections() {
        QFETCH(QString, llegada);
        QFETCH(QString, escrito);
        QFETCH(QString, muestra);
        QFETCH(bool, sinfecha);
        Caja w(sinfecha);
        activar(w);
        // "tab" and "tab y" both start with "tab"; "backtab" does not, and goes to llegar.
        if (llegada.startsWith(QStringLiteral("tab"))) {
            llegar(w, QStringLiteral("tab"));
            if (llegada.endsWith(QLatin1Char('y')))
                tavtest::clickSeccion(w.fecha, QLatin1Char('y'));
        } else if (llegada == QStringLiteral("active")) {
            // The caret left inside the day, with nothing selected, when the user went to another window.
            w.fecha->setFocus();
            // Position 1 is between the two day digits.
            w.fecha->setCursorPosition(1);
            QWidget otra;
            activar(otra);
            activar(w);
        } else {
            llegar(w, llegada);
        }
        QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
        // The text goes to whichever widget holds the focus, as a keyboard's would, not to w.fecha
        // directly.
        tavtest::typeText(QApplication::focusWidget(), escrito);
        QCOMPARE(w.fecha->text(), muestra);
    }

    // A date typed whole is the date kept, wherever the click landed and whatever was typed first to
    // clear the box; the digits alone or with their separators.
    void wholeDateTypedIsKept_data() {
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("muestra");
        // Five arrivals, four ways of clearing first and two ways of typing give 40 rows.
        const QStringList llegadas = {QStringLiteral("d"), QStringLiteral("M"), QStringLiteral("y"),
                                      QStringLiteral("middle"), QStringLiteral("tab")};
        // An empty entry clears nothing before typing; the others name the keys preparar presses.
        const QStringList antes = {QString(), QStringLiteral("ctrl+a"), QStringLiteral("backspaces"),
                                   QStringLiteral("ctrl+a delete")};
        for (const QString& llegada : llegadas) {
            for (const QString& a : antes) {
                // Each row name joins the arrival and the clearing, "-" for none.
                const QString fila = llegada + QLatin1Char(' ') + (a.isEmpty() ? QStringLiteral("-") : a);
                QTest::newRow(qPrintable(fila + QStringLiteral(", separators")))
                    << llegada << a << QStringLiteral("20/05/1985") << QStringLiteral("20/05/1985");
                QTest::newRow(qPrintable(fila + QStringLiteral(", digits")))
                    << llegada << a << QStringLiteral("12031955") << QStringLiteral("12/03/1955");
            }
        }
    }
    void wholeDateTypedIsKept() {
        QFETCH(QString, llegada);
        QFETCH(QString, antes);
        QFETCH(QString, escrito);
        QFETCH(QString, muestra);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        llegar(w, llegada);
        QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
        preparar(w.fecha, antes);
        tavtest::typeText(w.fecha, escrito);
        // Tab out commits the date and moves the focus to the next widget, despues.
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->text(), muestra);
        // One press gives one date, parsed from the expected text: 20/05/1985 or 12/03/1955.
        QTest::mouseClick(w.boton, Qt::LeftButton);
        QCOMPARE(w.guardadas, QList<QDate>{QDate::fromString(muestra, QStringLiteral("dd/MM/yyyy"))});
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A date erased whole shows none of its parts; a part typed then is not a date.
    void erasedDateShowsNothing_data() {
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("antes");
        // llegada is how the focus arrives; antes names the keys that erase the whole date.
        QTest::newRow("Tab, Delete") << QStringLiteral("tab") << QStringLiteral("delete");
        QTest::newRow("Tab, Backspace") << QStringLiteral("tab") << QStringLiteral("backspace");
        QTest::newRow("click, Delete") << QStringLiteral("middle") << QStringLiteral("delete");
        QTest::newRow("click in the day, Ctrl+A, Delete")
            << QStringLiteral("d") << QStringLiteral("ctrl+a delete");
        QTest::newRow("click in the year, Ctrl+A, Backspace")
            << QStringLiteral("y") << QStringLiteral("ctrl+a backspace");
    }
    void erasedDateShowsNothing() {
        QFETCH(QString, llegada);
        QFETCH(QString, antes);
        tavtest::ScriptedDialogs dialogs;
        Caja w;
        activar(w);
        llegar(w, llegada);
        // For the Ctrl+A rows the caret first goes into the section named by llegada's first
        // letter, "d" or "y", before all is selected.
        if (antes.startsWith(QStringLiteral("ctrl+a"))) {
            tavtest::clickSeccion(w.fecha, llegada.at(0)); // the caret into one section first
            QTest::keyClick(w.fecha, Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClick(w.fecha,
                        antes.endsWith(QStringLiteral("delete")) ? Qt::Key_Delete : Qt::Key_Backspace);
        // Delete or Backspace over the whole selection clears all three sections, not only the one
        // the caret was in.
        QCOMPARE(w.fecha->displayText(), QStringLiteral("  /  /    "));
        // Two digits fill the day alone; month and year stay blank.
        tavtest::typeText(w.fecha, QStringLiteral("25"));
        QCOMPARE(w.fecha->displayText(), QStringLiteral("25/  /    "));
        // Leaving with only the day filled must be refused as incomplete.
        dialogs.expectMessage(dateIncompleteText());
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QVERIFY(dialogs.done());
        // The refusal keeps the focus in the box.
        QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
    }
};

// The Q_OBJECT class is declared in this source file, so its generated moc file is included right
// after.
TAV_TEST(DateBoxTypingTest);
#include "tst_dateboxtyping.moc"
