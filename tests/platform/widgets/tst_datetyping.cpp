#include "platform/widgets/datetyping.h"
#include "support/gestos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A box before the date, the date box showing 15/12/2026, and a box after it.
struct Ventana : QWidget {
    QLineEdit* antes = new QLineEdit(this);
    QDateEdit* fecha = new QDateEdit(this);
    QLineEdit* despues = new QLineEdit(this);

    explicit Ventana(bool sinfecha) {
        antes->setObjectName(QStringLiteral("antes"));
        fecha->setObjectName(QStringLiteral("fecha"));
        despues->setObjectName(QStringLiteral("despues"));
        fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        fecha->setCalendarPopup(true);
        fecha->setDate(QDate(2026, 12, 15));
        if (sinfecha) {
            // The box shows no date: its minimum, written as a blank.
            fecha->setMinimumDate(QDate(1800, 1, 1));
            fecha->setSpecialValueText(QStringLiteral(" "));
            fecha->setDate(fecha->minimumDate());
        }
        auto* todo = new QVBoxLayout(this);
        todo->addWidget(antes);
        todo->addWidget(fecha);
        todo->addWidget(despues);
    }
};

} // namespace

class DateTypingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { tav::widgets::installDateTyping(); }

    // However the box took the focus, the digits typed land section by section.
    void typedDigitsFillTheSections_data() {
        QTest::addColumn<QString>("llegada");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<bool>("sinfecha");
        QTest::newRow("click in the day")
            << QStringLiteral("d") << QStringLiteral("20051985") << QDate(1985, 5, 20) << false;
        QTest::newRow("click in the day, separators")
            << QStringLiteral("d") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << false;
        QTest::newRow("click in the day, short parts")
            << QStringLiteral("d") << QStringLiteral("5/5/1985") << QDate(1985, 5, 5) << false;
        QTest::newRow("click in the day, one digit parts")
            << QStringLiteral("d") << QStringLiteral("1/2/1985") << QDate(1985, 2, 1) << false;
        QTest::newRow("click in the month")
            << QStringLiteral("M") << QStringLiteral("05") << QDate(2026, 5, 15) << false;
        QTest::newRow("click in the year")
            << QStringLiteral("y") << QStringLiteral("1985") << QDate(1985, 12, 15) << false;
        QTest::newRow("Tab") << QStringLiteral("tab") << QStringLiteral("20051985") << QDate(1985, 5, 20)
                             << false;
        QTest::newRow("Tab, separators")
            << QStringLiteral("tab") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << false;
        QTest::newRow("Tab, short parts")
            << QStringLiteral("tab") << QStringLiteral("5/5/1985") << QDate(1985, 5, 5) << false;
        QTest::newRow("Shift+Tab lands in the year")
            << QStringLiteral("backtab") << QStringLiteral("1985") << QDate(1985, 12, 15) << false;
        QTest::newRow("Tab, then a click in the year")
            << QStringLiteral("tab y") << QStringLiteral("1985") << QDate(1985, 12, 15) << false;
        QTest::newRow("window active again")
            << QStringLiteral("active") << QStringLiteral("20/05/1985") << QDate(1985, 5, 20) << false;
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
            w.fecha->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)->setCursorPosition(1);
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
        tavtest::typeText(QApplication::focusWidget(), escrito);
        QCOMPARE(w.fecha->date(), fecha);
    }
};

TAV_TEST(DateTypingTest);
#include "tst_datetyping.moc"
