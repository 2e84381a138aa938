#include "platform/widgets/datebox.h"
#include "platform/widgets/datetyping.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>
#include <utility>

using tav::widgets::DateBox;

namespace {

// "Desde" and "Hasta" showing 15/12/2026, a combo, a box and "Buscar", which reads both dates as an
// action does.
struct Ventana : QWidget {
    DateBox* desde = new DateBox(this);
    DateBox* hasta = new DateBox(this);
    QComboBox* sexo = new QComboBox(this);
    QLineEdit* despues = new QLineEdit(this);
    QPushButton* buscar = new QPushButton(QStringLiteral("&Buscar"), this);
    // The ranges "Buscar" was given.
    QList<std::pair<QDate, QDate>> buscados;

    Ventana() {
        desde->setObjectName(QStringLiteral("desde"));
        hasta->setObjectName(QStringLiteral("hasta"));
        sexo->setObjectName(QStringLiteral("sexo"));
        despues->setObjectName(QStringLiteral("despues"));
        buscar->setObjectName(QStringLiteral("buscar"));
        for (DateBox* d : {desde, hasta}) {
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            d->setCalendarPopup(true);
            d->setDate(QDate(2026, 12, 15));
        }
        sexo->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
        auto* todo = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{desde, hasta, sexo, despues, buscar})
            todo->addWidget(w);
        QObject::connect(buscar, &QPushButton::clicked, buscar, [this] {
            const std::optional<QDate> d = desde->fecha();
            if (!d)
                return;
            const std::optional<QDate> h = hasta->fecha();
            if (!h)
                return;
            buscados.append({*d, *h});
        });
    }

    QLineEdit* editor(DateBox* box) const {
        return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }

    void mostrar() {
        show();
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
    }
};

// Leaves "Desde" as `via` says, expecting the refusals that leaving gives.
void dejar(tavtest::ScriptedDialogs& dialogs, Ventana& w, const QString& via) {
    if (via == QStringLiteral("tab")) {
        dialogs.expectMessage(tav::widgets::dateRefusedText());
        QTest::keyClick(w.desde, Qt::Key_Tab);
    } else if (via == QStringLiteral("click into hasta")) {
        dialogs.expectMessage(tav::widgets::dateRefusedText());
        tavtest::clickSeccion(w.hasta, QLatin1Char('d'));
    } else if (via == QStringLiteral("wheel over sexo")) {
        tavtest::rueda(w.sexo);
    } else if (via == QStringLiteral("focus moved")) {
        // As a path nobody pressed: the focus taken by the mouse with no press after it.
        dialogs.expectMessage(tav::widgets::dateRefusedText());
        w.sexo->setFocus(Qt::MouseFocusReason);
    }
    QTRY_VERIFY(dialogs.done());
}

// Presses "Buscar" as `como` says.
void pulsar(Ventana& w, const QString& como) {
    if (como == QStringLiteral("click"))
        QTest::mouseClick(w.buscar, Qt::LeftButton);
    else if (como == QStringLiteral("alt"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    else if (como == QStringLiteral("space")) {
        w.buscar->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.buscar, Qt::Key_Space);
    } else {
        w.buscar->click();
    }
}

} // namespace

class DateBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tav::widgets::installDateTyping(); }

    // However the box is left and the action pressed, a date typed half reaches no action: the
    // action refuses it, puts the focus back in the box with its text, at every press.
    void halfTypedDateReachesNoAction_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("como");
        const QStringList vias{QStringLiteral("stay"), QStringLiteral("tab"),
                               QStringLiteral("click into hasta"), QStringLiteral("wheel over sexo"),
                               QStringLiteral("focus moved")};
        const QStringList comos{QStringLiteral("click"), QStringLiteral("alt"), QStringLiteral("space"),
                                QStringLiteral("program")};
        for (const QString& via : vias)
            for (const QString& como : comos)
                QTest::newRow(qPrintable(via + QStringLiteral(", ") + como))
                    << QStringLiteral("01/08/20") << via << como;
        QTest::newRow("no such day, wheel, click")
            << QStringLiteral("31/02/2026") << QStringLiteral("wheel over sexo") << QStringLiteral("click");
        QTest::newRow("day only, click into hasta, space")
            << QStringLiteral("01") << QStringLiteral("click into hasta") << QStringLiteral("space");
    }
    void halfTypedDateReachesNoAction() {
        QFETCH(QString, escrito);
        QFETCH(QString, via);
        QFETCH(QString, como);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        w.despues->setFocus();
        QTest::keyClick(w.despues, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(w.sexo, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(w.hasta, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
        tavtest::typeText(w.desde, escrito);
        const QString typed = w.editor(w.desde)->text();
        dejar(dialogs, w, via);
        QCOMPARE(w.sexo->currentText(), QStringLiteral("Femenino"));
        for (int vez = 1; vez <= 2; ++vez) {
            dialogs.expectMessage(tav::widgets::dateRefusedText());
            pulsar(w, como);
            QTRY_VERIFY(dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
            QCOMPARE(w.editor(w.desde)->text(), typed);
            QVERIFY(w.buscados.isEmpty());
        }
        // Typed whole, the date typed is the one given.
        tavtest::typeText(w.desde, QStringLiteral("01/08/2026"));
        pulsar(w, como);
        QTRY_COMPARE(w.buscados, (QList<std::pair<QDate, QDate>>{{QDate(2026, 8, 1), QDate(2026, 12, 15)}}));
        QCOMPARE(w.editor(w.desde)->text(), QStringLiteral("01/08/2026"));
    }

    // A window that opens with the focus in its date box selects the whole date: a day typed then
    // is a date typed half, not the day of the month shown.
    void firstFocusSelectsTheWholeDate() {
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.desde->setFocus();
        w.mostrar();
        QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
        QCOMPARE(w.editor(w.desde)->selectedText(), QStringLiteral("15/12/2026"));
        tavtest::typeText(w.desde, QStringLiteral("01"));
        for (int vez = 1; vez <= 2; ++vez) {
            dialogs.expectMessage(tav::widgets::dateRefusedText());
            w.buscar->click();
            QVERIFY(dialogs.done());
        }
        QVERIFY(w.buscados.isEmpty());
    }

    // What the box shows is its one state: Tab back into it, the calendar opened and closed, or a
    // digit past a whole date write no other date over what was typed.
    void noPathWritesOverWhatWasTyped_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("paso");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("calendar closed without a pick")
            << QStringLiteral("14/12/") << QStringLiteral("calendar") << QStringLiteral("14/12/    ");
        QTest::newRow("a digit past the year")
            << QStringLiteral("20/05/1985") << QStringLiteral("5") << QStringLiteral("20/05/1985");
        QTest::newRow("digits past the year")
            << QStringLiteral("20/05/1985") << QStringLiteral("55") << QStringLiteral("20/05/1985");
    }
    void noPathWritesOverWhatWasTyped() {
        QFETCH(QString, escrito);
        QFETCH(QString, paso);
        QFETCH(QString, muestra);
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        w.despues->setFocus();
        tavtest::clickSeccion(w.desde, QLatin1Char('d'));
        tavtest::typeText(w.desde, escrito);
        if (paso == QStringLiteral("calendar")) {
            // A click on the arrow of the box opens its calendar.
            QTest::mouseClick(w.desde, Qt::LeftButton, {},
                              QPoint(w.desde->width() - 6, w.desde->height() / 2));
            auto* calendario = w.desde->calendarWidget();
            QTRY_VERIFY(calendario->isVisible());
            QTest::keyClick(calendario, Qt::Key_Escape);
            QTRY_VERIFY(!calendario->isVisible());
        } else {
            tavtest::typeText(w.desde, paso);
        }
        QTRY_COMPARE(w.editor(w.desde)->text(), muestra);
        const bool whole = muestra.trimmed().size() == 10;
        for (int vez = 1; vez <= 2; ++vez) {
            if (!whole)
                dialogs.expectMessage(tav::widgets::dateRefusedText());
            tavtest::rueda(w.sexo);
            QTest::mouseClick(w.buscar, Qt::LeftButton);
            QVERIFY(dialogs.done());
            QCOMPARE(w.editor(w.desde)->text(), muestra);
        }
        QCOMPARE(w.buscados.size(), whole ? 2 : 0);
        if (whole)
            QCOMPARE(w.buscados.first().first, QDate(1985, 5, 20));
    }

    // The focus taken from a box typed half with no press after it leaves nothing behind: once the
    // date is typed whole, the next click anywhere lands.
    void aFocusTakenWithoutAPressLeavesNothing() {
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        w.despues->setFocus();
        tavtest::clickSeccion(w.desde, QLatin1Char('d'));
        tavtest::typeText(w.desde, QStringLiteral("01/08/20"));
        dejar(dialogs, w, QStringLiteral("focus moved"));
        QCOMPARE(tavtest::foco(), QStringLiteral("desde"));
        tavtest::typeText(w.desde, QStringLiteral("01/08/2026"));
        QCOMPARE(w.editor(w.desde)->text(), QStringLiteral("01/08/2026"));
        for (int vez = 1; vez <= 2; ++vez) {
            QTest::mouseClick(w.despues, Qt::LeftButton);
            QCOMPARE(tavtest::foco(), QStringLiteral("despues"));
            QTest::mouseClick(w.buscar, Qt::LeftButton);
        }
        QCOMPARE(w.buscados.size(), 2);
        QCOMPARE(w.buscados.first().first, QDate(2026, 8, 1));
        QVERIFY(dialogs.shown().size() == 1);
    }

    // A box showing its "no date" gives a null date; a whole date shown is given as shown.
    void theDateShownIsGiven() {
        tavtest::ScriptedDialogs dialogs;
        Ventana w;
        w.mostrar();
        w.hasta->setMinimumDate(QDate(1800, 1, 1));
        w.hasta->setSpecialValueText(QStringLiteral(" "));
        w.hasta->setDate(w.hasta->minimumDate());
        QCOMPARE(w.desde->fecha(), std::optional(QDate(2026, 12, 15)));
        QCOMPARE(w.hasta->fecha(), std::optional(QDate()));
        QVERIFY(dialogs.shown().isEmpty());
    }
};

TAV_TEST(DateBoxTest);
#include "tst_datebox.moc"
