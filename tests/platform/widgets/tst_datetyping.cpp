/*
 * Tests the date-typing behaviour that tav::widgets::installDateTyping adds to QDateEdit boxes.
 * Each test builds a fresh Ventana: a line edit, the date box, another line edit and a button.
 * Helpers reach the box by a click, Tab or Shift+Tab, clear it with keys, type into it and leave
 * it in one of six ways. Each data-driven test then checks where the focus went, the date the box
 * holds, the text its inner line edit shows, and which messages ScriptedDialogs recorded. A
 * refusal is checked by expecting the message before the leave and calling dialogs.done() after
 * it.
 */
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "platform/text/number.h"
#include "platform/widgets/datetyping.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A box before the date, the date box showing 15/12/2026, a box after it and a button.
struct Ventana : QWidget {
    // The children are parented to the window in this order, and Qt's default tab chain follows
    // creation order. That makes Tab from antes reach fecha and Shift+Tab from despues reach
    // fecha, which llegar and salir rely on.
    QLineEdit* antes = new QLineEdit(this);
    QDateEdit* fecha = new QDateEdit(this);
    QLineEdit* despues = new QLineEdit(this);
    // The ampersand makes Alt+G the button's shortcut, which salir sends for the "shortcut" leave.
    QPushButton* boton = new QPushButton(QStringLiteral("&Guardar"), this);

    explicit Ventana(bool sinfecha = false) {
        // The object names are the strings the tests compare tavtest::foco() against, such as
        // "fecha" and "despues".
        antes->setObjectName(QStringLiteral("antes"));
        fecha->setObjectName(QStringLiteral("fecha"));
        despues->setObjectName(QStringLiteral("despues"));
        boton->setObjectName(QStringLiteral("boton"));
        // This format gives the three sections d, M and y that clickSeccion targets, and the
        // "15/12/2026" text the tests expect.
        fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The popup is needed by calendarSpeaksSpanish, whose click on the box's right edge drops
        // this calendar down.
        fecha->setCalendarPopup(true);
        fecha->setDate(QDate(2026, 12, 15));
        if (sinfecha) {
            // The box shows no date: its minimum, written as a blank.
            fecha->setMinimumDate(QDate(1800, 1, 1));
            // QDateEdit shows the special value text whenever the date equals the minimum. Setting
            // the minimum first and then the date to it makes the box show a single blank.
            fecha->setSpecialValueText(QStringLiteral(" "));
            fecha->setDate(fecha->minimumDate());
        }
        auto* todo = new QVBoxLayout(this);
        todo->addWidget(antes);
        todo->addWidget(fecha);
        todo->addWidget(despues);
        todo->addWidget(boton);
    }

    // The box's own line edit holds the shown text and the selection. Only a direct child is
    // taken, so a line edit nested deeper under the box is not returned.
    QLineEdit* editor() const { return fecha->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }

    void mostrar() {
        show();
        // Key clicks reach a widget only in the active window, so the window is activated and
        // awaited before any test types.
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
    }
};

// Reaches the date box from the box before it as `llegada` says: a click into a section ("d", "M",
// "y") or into the middle of the box, Tab, or Shift+Tab from the box after it.
void llegar(Ventana& w, const QString& llegada) {
    // Tab from antes moves the focus along the creation-order chain into fecha.
    if (llegada == QStringLiteral("tab")) {
        w.antes->setFocus();
        QTest::keyClick(w.antes, Qt::Key_Tab);
    } else if (llegada == QStringLiteral("backtab")) {
        w.despues->setFocus();
        QTest::keyClick(w.despues, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (llegada == QStringLiteral("middle")) {
        w.antes->setFocus();
        // The click lands at the centre of the inner line edit, so which section it hits depends
        // on the box's width, not on a chosen section.
        QTest::mouseClick(w.editor(), Qt::LeftButton, {}, w.editor()->rect().center());
    } else {
        w.antes->setFocus();
        // Any other value is read by its first character only: "d", "M" or "y" name the section
        // that clickSeccion clicks.
        tavtest::clickSeccion(w.fecha, llegada.at(0));
    }
}

// The keys a user types before the date: nothing, Ctrl+A, ten Backspaces, or Ctrl+A and Delete.
void preparar(QWidget* box, const QString& antes) {
    // The tests are matched in turn rather than exclusively. For example, "ctrl+a delete" passes
    // the first two tests and sends Ctrl+A then Delete, while an empty string passes none and
    // sends nothing.
    if (antes.startsWith(QStringLiteral("ctrl+a")))
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (antes.endsWith(QStringLiteral("delete")))
        QTest::keyClick(box, Qt::Key_Delete);
    if (antes == QStringLiteral("backspaces")) {
        // Ten Backspaces are enough to go past every character of "15/12/2026".
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
    }
}

// Leaves the date box as `salida` says: Tab, Shift+Tab, a click into the box after it, a click on
// the button, Enter or the button's shortcut.
void salir(Ventana& w, const QString& salida) {
    // Keys are sent to fecha because it has the focus; the mouse leaves target the widget being
    // clicked instead.
    if (salida == QStringLiteral("tab"))
        QTest::keyClick(w.fecha, Qt::Key_Tab);
    else if (salida == QStringLiteral("backtab"))
        QTest::keyClick(w.fecha, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (salida == QStringLiteral("click"))
        QTest::mouseClick(w.despues, Qt::LeftButton);
    else if (salida == QStringLiteral("button"))
        QTest::mouseClick(w.boton, Qt::LeftButton);
    else if (salida == QStringLiteral("enter"))
        QTest::keyClick(w.fecha, Qt::Key_Return);
    else
        QTest::keyClick(w.fecha, Qt::Key_G, Qt::AltModifier);
}

// Tab into the date box, `escrito` typed, and the box left as `salida` says: refused once.
void rechazarunavez(tavtest::ScriptedDialogs& dialogs, Ventana& w, const QString& escrito,
                    const QString& salida) {
    llegar(w, QStringLiteral("tab"));
    tavtest::typeText(w.fecha, escrito);
    // The expectation is registered before the leave because the refusal message is shown during
    // the leave itself. done() then confirms it was consumed.
    dialogs.expectMessage(tav::widgets::dateRefusedText());
    salir(w, salida);
    QVERIFY(dialogs.done());
}

} // namespace

class DateTypingTest : public QObject {
    Q_OBJECT
private slots:
    // The behaviour is installed once, before any test function runs, so every Ventana built later
    // already has it.
    void initTestCase() { tav::widgets::installDateTyping(); }

    // The calendar a date box drops down names months and days in Spanish whatever the machine's
    // language (the tests run under LANG=C); the box still shows dd/MM/yyyy and numbers keep their
    // decimal point.
    void calendarSpeaksSpanish() {
        Ventana w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The calendar is opened twice so that the Spanish names are checked again after an Escape
        // has closed it once.
        for (int vez = 0; vez < 2; ++vez) {
            // A click on the box's arrow drops the calendar down.
            QTest::mouseClick(w.fecha, Qt::LeftButton, {},
                              QPoint(w.fecha->width() - 6, w.fecha->height() / 2));
            QCalendarWidget* calendario = w.fecha->calendarWidget();
            // The popup appears asynchronously after the click, so QTRY_VERIFY polls until it is
            // visible.
            QTRY_VERIFY(calendario->isVisible());
            // These are the object names that QCalendarWidget gives its month button and its day
            // table.
            const auto* mes = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(mes);
            QCOMPARE(mes->text(), QStringLiteral("diciembre"));
            const auto* tabla =
                calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
            QVERIFY(tabla);
            QStringList dias;
            // Row 0 of the calendar view's model holds the column headings, which are the short
            // day names.
            for (int c = 0; c < tabla->model()->columnCount(); ++c)
                dias << tabla->model()->index(0, c).data().toString();
            // Qt::Monday through Qt::Sunday run from 1 to 7, so all seven Spanish short names must
            // appear among the headings.
            for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
                QVERIFY2(dias.contains(QLocale(QLocale::Spanish).dayName(d, QLocale::ShortFormat)),
                         qPrintable(dias.join(QLatin1Char('|'))));
            // Literal names are checked too, so the test does not rest only on what QLocale itself
            // returns.
            QVERIFY2(dias.contains(QStringLiteral("lun")) && dias.contains(QStringLiteral("dom")),
                     qPrintable(dias.join(QLatin1Char('|'))));
            QTest::keyClick(calendario, Qt::Key_Escape);
            QTRY_VERIFY(!calendario->isVisible());
        }
        // Opening the calendar and dismissing it with Escape left the date unchanged.
        QCOMPARE(w.fecha->text(), QStringLiteral("15/12/2026"));
        // The Spanish names are confined to the calendar. The default locale still uses a point,
        // so amounts format with two decimals and parse back with a point.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(tav::text::amountText(3243.8), QStringLiteral("3243.80"));
        QCOMPARE(tav::text::val(u"12.5"), 12.5);
        QCOMPARE(tav::text::dateText(QDate(2026, 12, 15)), QStringLiteral("15/12/2026"));
    }

    // However the box took the focus, the digits typed land section by section.
    void typedDigitsFillTheSections_data() {
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<bool>("sinfecha");
        // Rows cover every way of arriving, with digits alone, with separators, and with one- or
        // two-digit parts. For example, "5/5/1985" must give 5 May 1985.
        QTest::newRow("click in the day")
            << QStringLiteral("d") << QStringLiteral("20051985") << QDate(1985, 5, 20) << false;
        QTest::newRow("click in the day, separators")
            << QStringLiteral("d") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << false;
        QTest::newRow("click in the day, short parts")
            << QStringLiteral("d") << QStringLiteral("5/5/1985") << QDate(1985, 5, 5) << false;
        QTest::newRow("click in the day, one digit parts")
            << QStringLiteral("d") << QStringLiteral("1/2/1985") << QDate(1985, 2, 1) << false;
        QTest::newRow("click in the month")
            << QStringLiteral("M") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << false;
        QTest::newRow("click in the year")
            << QStringLiteral("y") << QStringLiteral("20051985") << QDate(1985, 5, 20) << false;
        QTest::newRow("Tab") << QStringLiteral("tab") << QStringLiteral("20051985") << QDate(1985, 5, 20)
                             << false;
        QTest::newRow("Tab, separators")
            << QStringLiteral("tab") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << false;
        QTest::newRow("Tab, short parts")
            << QStringLiteral("tab") << QStringLiteral("5/5/1985") << QDate(1985, 5, 5) << false;
        QTest::newRow("Shift+Tab") << QStringLiteral("backtab") << QStringLiteral("20/05/1985")
                                   << QDate(1985, 5, 20) << false;
        // After Tab, a click on the year selects only that section, so typing "1985" changes only
        // the year and leaves 15 December in place.
        QTest::newRow("Tab, then a click in the year")
            << QStringLiteral("tab y") << QStringLiteral("1985") << QDate(1985, 12, 15) << false;
        QTest::newRow("window active again")
            << QStringLiteral("active") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << false;
        // With a blank box the whole date comes from the typed digits alone.
        QTest::newRow("no date shown, click")
            << QStringLiteral("d") << QStringLiteral("20051985") << QDate(1985, 5, 20) << true;
        QTest::newRow("no date shown, Tab")
            << QStringLiteral("tab") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << true;
    }
    void typedDigitsFillTheSections() {
        QFETCH(QString, llegada);
        QFETCH(QString, escrito);
        QFETCH(QDate, fecha);
        QFETCH(bool, sinfecha);
        Ventana w(sinfecha);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // "tab" and "tab y" both start with "tab", and only "tab y" ends with 'y'. "backtab" does
        // not start with "tab", so it reaches the next branch.
        if (llegada.startsWith(QStringLiteral("tab"))) {
            w.antes->setFocus();
            QTest::keyClick(w.antes, Qt::Key_Tab);
            if (llegada.endsWith(QLatin1Char('y')))
                tavtest::clickSeccion(w.fecha, QLatin1Char('y'));
        } else if (llegada == QStringLiteral("backtab")) {
            w.despues->setFocus();
            QTest::keyClick(w.despues, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (llegada == QStringLiteral("active")) {
            // The caret left inside the day, with nothing selected, when the user went to another window.
            w.fecha->setFocus();
            // Cursor position 1 lies between the two digits of "15", with nothing selected.
            w.fecha->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)->setCursorPosition(1);
            // Activating a second, short-lived window takes activation from w, so reactivating w
            // replays what happens when the user comes back to the window.
            QWidget otra;
            otra.show();
            QApplication::setActiveWindow(&otra);
            QVERIFY(QTest::qWaitForWindowActive(&otra));
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
        } else {
            w.antes->setFocus();
            tavtest::clickSeccion(w.fecha, llegada.at(0));
        }
        QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
        // Typing goes to whatever widget holds the focus, exactly as a user's keys would after
        // this arrival.
        tavtest::typeText(QApplication::focusWidget(), escrito);
        QCOMPARE(w.fecha->date(), fecha);
    }

    // A date typed whole is the date kept, wherever the click landed and whatever was typed first to
    // clear the box; the digits alone or with their separators.
    void wholeDateTypedIsKept_data() {
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("mostrado");
        // Five arrivals times four clearings times two typed forms give 40 rows. Each name joins
        // the arrival and the clearing, with "-" standing for no clearing.
        const QStringList llegadas = {QStringLiteral("d"), QStringLiteral("M"), QStringLiteral("y"),
                                      QStringLiteral("middle"), QStringLiteral("tab")};
        const QStringList antes = {QString(), QStringLiteral("ctrl+a"), QStringLiteral("backspaces"),
                                   QStringLiteral("ctrl+a delete")};
        for (const QString& llegada : llegadas) {
            for (const QString& a : antes) {
                const QString fila = llegada + QLatin1Char(' ') + (a.isEmpty() ? QStringLiteral("-") : a);
                QTest::newRow(qPrintable(fila + QStringLiteral(", separators")))
                    << llegada << a << QStringLiteral("20/05/1985") << QDate(1985, 5, 20)
                    << QStringLiteral("20/05/1985");
                // "12031955" typed as bare digits must fill day 12, month 03 and year 1955, and
                // then show with its separators.
                QTest::newRow(qPrintable(fila + QStringLiteral(", digits")))
                    << llegada << a << QStringLiteral("12031955") << QDate(1955, 3, 12)
                    << QStringLiteral("12/03/1955");
            }
        }
    }
    void wholeDateTypedIsKept() {
        QFETCH(QString, llegada);
        QFETCH(QString, antes);
        QFETCH(QString, escrito);
        QFETCH(QDate, fecha);
        QFETCH(QString, mostrado);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        llegar(w, llegada);
        QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
        preparar(w.fecha, antes);
        tavtest::typeText(w.fecha, escrito);
        // Tab is the leave that commits the typed date. The focus reaching despues shows the date
        // was accepted rather than refused.
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->date(), fecha);
        QCOMPARE(w.editor()->text(), mostrado);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The first click into the box selects the whole date; a click into the box that has the focus
    // selects the section clicked, and the digits typed then change that section alone.
    void clickIntoTheFocusedBoxEditsOneSection_data() {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("day") << QStringLiteral("d") << QStringLiteral("15") << QStringLiteral("20")
                             << QDate(2026, 12, 20);
        QTest::newRow("month") << QStringLiteral("M") << QStringLiteral("12") << QStringLiteral("05")
                               << QDate(2026, 5, 15);
        QTest::newRow("year") << QStringLiteral("y") << QStringLiteral("2026") << QStringLiteral("1985")
                              << QDate(1985, 12, 15);
    }
    void clickIntoTheFocusedBoxEditsOneSection() {
        QFETCH(QString, seccion);
        QFETCH(QString, seleccion);
        QFETCH(QString, escrito);
        QFETCH(QDate, fecha);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        w.antes->setFocus();
        tavtest::clickSeccion(w.fecha, seccion.at(0));
        // The first click into an unfocused box selects all of "15/12/2026", whichever section was
        // clicked.
        QCOMPARE(w.editor()->selectedText(), QStringLiteral("15/12/2026"));
        tavtest::clickSeccion(w.fecha, seccion.at(0));
        // A second click on the now-focused box selects only the clicked section, for example "12"
        // for the month.
        QCOMPARE(w.editor()->selectedText(), seleccion);
        tavtest::typeText(w.fecha, escrito);
        // Leaving by a click commits the change. Only the edited section differs, as in 15 May
        // 2026 for the month row.
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->date(), fecha);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A date left incomplete or impossible is refused when the user leaves the box, by any way, and
    // again at every later leave, by the scripted message or Qt's own box answered with Enter: the
    // message names the form, the focus stays, the text typed stays, and the button is not pressed.
    void incompleteDateIsRefused_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<bool>("cajaqt");
        const QStringList salidas = {QStringLiteral("tab"),   QStringLiteral("backtab"),
                                     QStringLiteral("click"), QStringLiteral("button"),
                                     QStringLiteral("enter"), QStringLiteral("shortcut")};
        // Two dialog kinds times six leaves times seven inputs give 84 rows. "emptied" clears the
        // box and types nothing.
        for (const bool cajaqt : {false, true}) {
            for (const QString& salida : salidas) {
                const QString fin =
                    QStringLiteral(", ") + salida + (cajaqt ? QStringLiteral(", Qt box") : QString());
                QTest::newRow(qPrintable(QStringLiteral("year half typed") + fin))
                    << QString() << QStringLiteral("20/05/19") << salida << cajaqt;
                QTest::newRow(qPrintable(QStringLiteral("day only") + fin))
                    << QString() << QStringLiteral("2") << salida << cajaqt;
                // "2005" fills only the day and the month, so the year is missing.
                QTest::newRow(qPrintable(QStringLiteral("no year") + fin))
                    << QString() << QStringLiteral("2005") << salida << cajaqt;
                // "31021985" is complete in form but names 31 February, a day that does not exist.
                QTest::newRow(qPrintable(QStringLiteral("no such day") + fin))
                    << QString() << QStringLiteral("31021985") << salida << cajaqt;
                QTest::newRow(qPrintable(QStringLiteral("no such day, separators") + fin))
                    << QString() << QStringLiteral("31/02/1990") << salida << cajaqt;
                QTest::newRow(qPrintable(QStringLiteral("emptied") + fin))
                    << QStringLiteral("ctrl+a delete") << QString() << salida << cajaqt;
                QTest::newRow(qPrintable(QStringLiteral("emptied, a day typed") + fin))
                    << QStringLiteral("ctrl+a delete") << QStringLiteral("25") << salida << cajaqt;
            }
        }
    }
    void incompleteDateIsRefused() {
        QFETCH(QString, antes);
        QFETCH(QString, escrito);
        QFETCH(QString, salida);
        QFETCH(bool, cajaqt);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        QSignalSpy pulsado(w.boton, &QPushButton::clicked);
        llegar(w, QStringLiteral("tab"));
        preparar(w.fecha, antes);
        tavtest::typeText(w.fecha, escrito);
        // The text shown before the first leave is kept, so each refusal can be checked to leave
        // it untouched.
        const QString typed = w.editor()->text();
        // If typing had left the shown date unchanged, a leave would not be refused and the test
        // would prove nothing.
        QVERIFY2(typed != QStringLiteral("15/12/2026"), qPrintable(typed));

        for (int vez = 1; vez <= 3; ++vez) {
            if (cajaqt) {
                // The helper performs the leave, answers Qt's message box with Enter, and returns
                // the box's text for comparison.
                QCOMPARE(tavtest::enterOnQtMessageBox([&] { salir(w, salida); }),
                         QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy"));
                // The focus returns to the box only after the message box closes, so the check
                // polls.
                QTRY_COMPARE(tavtest::foco(), QStringLiteral("fecha"));
            } else {
                dialogs.expectMessage(
                    QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy"));
                salir(w, salida);
                QVERIFY(dialogs.done());
                QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
            }
            QCOMPARE(w.editor()->text(), typed);
            // No leave in any of the three rounds may press the button, including Enter, the click
            // on it, and its shortcut.
            QCOMPARE(pulsado.count(), 0);
        }

        // Typed again whole, the date is taken and the box is left.
        tavtest::typeText(w.fecha, QStringLiteral("20/05/1985"));
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->date(), QDate(1985, 5, 20));
        QCOMPARE(w.editor()->text(), QStringLiteral("20/05/1985"));
        // Only the scripted path records messages, one per refused leave, giving three. Qt's own
        // box is not recorded there.
        QCOMPARE(dialogs.shown().size(), cajaqt ? 0 : 3);
    }

    // A refused date completed section by section, each clicked and typed, is a date typed whole.
    void refusedDateCompletedPartByPart_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("the year added")
            << QStringLiteral("1203") << QStringLiteral("y") << QStringLiteral("1990") << QDate(1990, 3, 12);
        QTest::newRow("the day mended") << QStringLiteral("31/02/1990") << QStringLiteral("d")
                                        << QStringLiteral("28") << QDate(1990, 2, 28);
    }
    void refusedDateCompletedPartByPart() {
        QFETCH(QString, escrito);
        QFETCH(QString, seccion);
        QFETCH(QString, resto);
        QFETCH(QDate, fecha);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        // The refusal keeps the focus in the box, so the following section click lands in a
        // focused box and selects just that section.
        rechazarunavez(dialogs, w, escrito, QStringLiteral("tab"));
        tavtest::clickSeccion(w.fecha, seccion.at(0));
        tavtest::typeText(w.fecha, resto);
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->date(), fecha);
        // Only the first leave was refused; the completed date leaves without a second message.
        QCOMPARE(dialogs.shown().size(), 1);
    }

    // A date erased whole shows none of its parts; a part typed then is not a date.
    void erasedDateShowsNothing_data() {
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("antes");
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
        Ventana w;
        w.mostrar();
        llegar(w, llegada);
        if (antes.startsWith(QStringLiteral("ctrl+a"))) {
            // llegar's click already gave the box the focus, so this second click places the caret
            // in a section before Ctrl+A selects everything from there.
            tavtest::clickSeccion(w.fecha, llegada.at(0)); // the caret into one section first
            QTest::keyClick(w.fecha, Qt::Key_A, Qt::ControlModifier);
        }
        // "delete" and "ctrl+a delete" send Delete; "backspace" and "ctrl+a backspace" send
        // Backspace.
        QTest::keyClick(w.fecha,
                        antes.endsWith(QStringLiteral("delete")) ? Qt::Key_Delete : Qt::Key_Backspace);
        // Slashes and blanks are stripped, so the separators may remain on screen while every
        // digit of the old date must be gone.
        QCOMPARE(w.editor()->text().remove(QLatin1Char('/')).trimmed(), QString());
        tavtest::typeText(w.fecha, QStringLiteral("25"));
        // Only the typed "25" appears, with nothing of the erased date mixed in.
        QCOMPARE(w.editor()->text().remove(QLatin1Char('/')).trimmed(), QStringLiteral("25"));
        dialogs.expectMessage(tav::widgets::dateRefusedText());
        QTest::keyClick(w.fecha, Qt::Key_Tab);
        QVERIFY(dialogs.done());
        QCOMPARE(tavtest::foco(), QStringLiteral("fecha"));
    }

    // After a refusal, Escape brings back the date shown before, and the box is left without a word.
    void escapeAfterARefusal_data() {
        QTest::addColumn<QString>("escrito");
        QTest::newRow("no year") << QStringLiteral("1203");
        QTest::newRow("no such day") << QStringLiteral("31/02/1990");
    }
    void escapeAfterARefusal() {
        QFETCH(QString, escrito);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        // The refused leave here is a click on the button, leaving the typed text in the box with
        // the focus.
        rechazarunavez(dialogs, w, escrito, QStringLiteral("button"));
        QTest::keyClick(w.fecha, Qt::Key_Escape);
        // Escape restores the date shown before the focus arrived, not the rejected text.
        QCOMPARE(w.editor()->text(), QStringLiteral("15/12/2026"));
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->date(), QDate(2026, 12, 15));
        // Leaving after Escape raises nothing, so the one refusal is the only message.
        QCOMPARE(dialogs.shown().size(), 1);
    }

    // A box left as it was shown, or with a section changed by the arrows, is left without a word.
    void dateLeftWholeIsNotQuestioned_data() {
        QTest::addColumn<bool>("sinfecha");
        QTest::addColumn<bool>("flecha");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("date shown") << false << false << QDate(2026, 12, 15);
        // A blank box left untouched keeps its minimum date, 1 January 1800, without a refusal.
        QTest::newRow("no date shown") << true << false << QDate(1800, 1, 1);
        QTest::newRow("day moved by an arrow") << false << true << QDate(2026, 12, 16);
    }
    void dateLeftWholeIsNotQuestioned() {
        QFETCH(bool, sinfecha);
        QFETCH(bool, flecha);
        QFETCH(QDate, fecha);
        tavtest::ScriptedDialogs dialogs;
        Ventana w(sinfecha);
        w.mostrar();
        llegar(w, QStringLiteral("middle"));
        if (flecha) {
            // The box already has the focus from llegar, so this click selects only the day, and
            // Up moves 15 to 16.
            tavtest::clickSeccion(w.fecha, QLatin1Char('d'));
            QTest::keyClick(w.fecha, Qt::Key_Up);
        }
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        QCOMPARE(w.fecha->date(), fecha);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Escape brings back the date the box showed before it took the focus, typed over whole or not.
    void escapeRestoresTheDateShownBefore_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("incomplete") << QString() << QStringLiteral("20/05/19");
        // Even a date typed whole is discarded by Escape, because Escape comes before any leave
        // commits it.
        QTest::newRow("whole") << QString() << QStringLiteral("20/05/1985");
        QTest::newRow("emptied") << QStringLiteral("ctrl+a delete") << QString();
        QTest::newRow("backspaces") << QStringLiteral("backspaces") << QString();
    }
    void escapeRestoresTheDateShownBefore() {
        QFETCH(QString, antes);
        QFETCH(QString, escrito);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        llegar(w, QStringLiteral("middle"));
        preparar(w.fecha, antes);
        tavtest::typeText(w.fecha, escrito);
        QTest::keyClick(w.fecha, Qt::Key_Escape);
        QCOMPARE(w.editor()->text(), QStringLiteral("15/12/2026"));
        // Both the shown text and the value must be the original ones, 15 December 2026.
        QCOMPARE(w.fecha->date(), QDate(2026, 12, 15));
        QTest::mouseClick(w.despues, Qt::LeftButton);
        QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
        // Leaving after Escape commits nothing new and shows no message.
        QCOMPARE(w.fecha->date(), QDate(2026, 12, 15));
        QVERIFY(dialogs.shown().isEmpty());
    }
};

TAV_TEST(DateTypingTest);
#include "tst_datetyping.moc"
