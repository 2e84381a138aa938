#include "platform/dialogs/dialogs.h"
#include "platform/widgets/maskedbox.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using tav::widgets::MaskedBox;
using tavtest::Clic;

namespace {

// A box the clerk types in first, then the identity box, as wide as its mask shows.
struct Ventana : QWidget {
    QLineEdit* antes = new QLineEdit(this);
    MaskedBox* identidad = new MaskedBox(this);

    Ventana() {
        antes->setObjectName(QStringLiteral("antes"));
        identidad->setObjectName(QStringLiteral("identidad"));
        identidad->setInputMask(QStringLiteral("9999-9999-99999;_"));
        identidad->setFixedWidth(
            identidad->fontMetrics().horizontalAdvance(QStringLiteral("0000-0000-00000")) + 12);
        auto* todo = new QVBoxLayout(this);
        todo->addWidget(antes);
        todo->addWidget(identidad);
        show();
        QApplication::setActiveWindow(this);
    }
};

// Where a click lands on `caja`: "middle" its centre, "right" beside its right edge, "first" just
// right of the middle of its first character, where a caret goes after that character.
QPoint lugar(MaskedBox* caja, const QString& donde) {
    const int y = caja->height() / 2;
    if (donde == QStringLiteral("middle"))
        return caja->rect().center();
    if (donde == QStringLiteral("right"))
        return {caja->width() - 3, y};
    return tavtest::puntodeposicion(caja, 1);
}

} // namespace

class TstMaskedBox : public QObject {
    Q_OBJECT

private slots:
    // A click into the box without the focus puts the caret at its first blank wherever it lands, so
    // the digits typed next fill the identity whole; with the focus the caret goes where clicked on a
    // digit typed, to mend it, and to the first blank from a blank; a full box keeps the caret where
    // clicked.
    void aClickPlacesTheCaret_data() {
        QTest::addColumn<QString>("antes"); // typed into the box before
        QTest::addColumn<QString>("donde"); // where the click lands
        QTest::addColumn<bool>("foco");     // the box has the focus
        QTest::addColumn<Clic>("clic");
        QTest::addColumn<int>("caret");        // -1: where clicked
        QTest::addColumn<QString>("tecleado"); // typed right after the click
        QTest::addColumn<QString>("queda");    // what the box shows then
        const std::pair<Clic, const char*> clics[] = {{Clic::Mano, "a hand's click"},
                                                      {Clic::Instantaneo, "an instant click"}};
        for (const auto& [clic, nombre] : clics) {
            for (const char* donde : {"middle", "right", "first"}) {
                QTest::addRow("%s, empty, %s", nombre, donde)
                    << "" << donde << false << clic << 0 << "0801199012345"
                    << "0801-1990-12345";
                QTest::addRow("%s, half typed, %s", nombre, donde)
                    << "080119" << donde << false << clic << 7 << "9012345"
                    << "0801-1990-12345";
                // Only "first" lands on a digit typed.
                const bool digito = QString::fromLatin1(donde) == QStringLiteral("first");
                QTest::addRow("%s, focused, %s", nombre, donde)
                    << "080119" << donde << true << clic << (digito ? -1 : 7) << (digito ? "" : "9012345")
                    << (digito ? "0801-19__-_____" : "0801-1990-12345");
            }
            QTest::addRow("%s, full", nombre) << "0801199012345"
                                              << "first" << false << clic << -1 << ""
                                              << "0801-1990-12345";
        }
    }
    void aClickPlacesTheCaret() {
        QFETCH(QString, antes);
        QFETCH(QString, donde);
        QFETCH(bool, foco);
        QFETCH(Clic, clic);
        QFETCH(int, caret);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        Ventana v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.identidad->setFocus(Qt::TabFocusReason);
        tavtest::typeText(v.identidad, antes);
        if (foco)
            v.identidad->setCursorPosition(0);
        else
            v.antes->setFocus(Qt::MouseFocusReason);
        const QPoint punto = lugar(v.identidad, donde);
        QVERIFY(!punto.isNull());
        const int aqui = v.identidad->cursorPositionAt(punto);
        // The click lands away from the first blank, where a plain box would leave the caret.
        QVERIFY(caret < 0 || aqui != caret);
        tavtest::clic(v.identidad, clic, punto);
        QVERIFY(v.identidad->hasFocus());
        QCOMPARE(v.identidad->cursorPosition(), caret < 0 ? aqui : caret);
        QVERIFY(!v.identidad->hasSelectedText());
        tavtest::typeText(v.identidad, tecleado);
        QCOMPARE(v.identidad->displayText(), queda);
    }

    // A double or triple click is the click of its first press, whatever the focus: from a blank, or
    // into the box without the focus, the caret goes to the first blank (the second press finds the
    // box focused by the first); on a digit typed of the focused box, it stays there to mend it. No
    // digits are selected. The same after a refusal left the box focused with its text selected, and
    // after a single click, the control.
    void aDoubleClickIsTheClickOfItsFirstPress_data() {
        QTest::addColumn<QString>("antes");  // typed into the box before
        QTest::addColumn<QString>("estado"); // "elsewhere", "focused" or "refused"
        QTest::addColumn<QString>("donde");
        QTest::addColumn<int>("clics");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        const std::pair<int, const char*> gestos[] = {
            {1, "a click"}, {2, "a double click"}, {3, "a triple click"}};
        for (const auto& [clics, gesto] : gestos) {
            for (const char* donde : {"middle", "right", "first"}) {
                for (const char* estado : {"elsewhere", "focused", "refused"})
                    QTest::addRow("empty, %s, %s, %s", estado, gesto, donde)
                        << "" << estado << donde << clics << 0 << "0801199012345"
                        << "0801-1990-12345";
                QTest::addRow("half typed, elsewhere, %s, %s", gesto, donde)
                    << "080119"
                    << "elsewhere" << donde << clics << 7 << "9012345"
                    << "0801-1990-12345";
            }
            QTest::addRow("half typed, focused, %s on a blank", gesto) << "080119"
                                                                       << "focused"
                                                                       << "middle" << clics << 7 << "9012345"
                                                                       << "0801-1990-12345";
            QTest::addRow("half typed, focused, %s on a digit", gesto) << "080119"
                                                                       << "focused"
                                                                       << "first" << clics << 1 << "9"
                                                                       << "0901-19__-_____";
        }
    }
    void aDoubleClickIsTheClickOfItsFirstPress() {
        QFETCH(QString, antes);
        QFETCH(QString, estado);
        QFETCH(QString, donde);
        QFETCH(int, clics);
        QFETCH(int, caret);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.identidad->setFocus(Qt::TabFocusReason);
        tavtest::typeText(v.identidad, antes);
        v.antes->setFocus(Qt::MouseFocusReason);
        if (estado == QStringLiteral("focused")) {
            v.identidad->setFocus(Qt::TabFocusReason);
            v.identidad->setCursorPosition(0);
        } else if (estado == QStringLiteral("refused")) {
            dialogs.expectMessage(QStringLiteral("Debe ingresar el numero de Identidad"));
            tav::dialogs::rechazar(v.identidad, QStringLiteral("Debe ingresar el numero de Identidad"));
            QVERIFY(dialogs.done());
            QVERIFY(v.identidad->hasFocus());
        }
        const QPoint punto = lugar(v.identidad, donde);
        QVERIFY(!punto.isNull());
        tavtest::clicsdemano(v.identidad, clics, punto);
        QVERIFY(v.identidad->hasFocus());
        QCOMPARE(v.identidad->cursorPosition(), caret);
        QVERIFY(!v.identidad->hasSelectedText());
        tavtest::teclearaqui(tecleado);
        QCOMPARE(v.identidad->displayText(), queda);
    }

    // Tab, Shift+Tab or the program's focus into the box put the caret at its first blank, so the
    // digits typed next go on from those already there; a full box takes the caret where Qt puts it.
    void theKeysGoOnFromTheFirstBlank_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("razon");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        const std::pair<Qt::FocusReason, const char*> razones[] = {{Qt::TabFocusReason, "Tab"},
                                                                   {Qt::BacktabFocusReason, "Shift+Tab"},
                                                                   {Qt::OtherFocusReason, "the program"}};
        for (const auto& [razon, nombre] : razones) {
            QTest::addRow("empty, %s", nombre) << "" << int(razon) << 0 << "0801199012345"
                                               << "0801-1990-12345";
            QTest::addRow("half typed, %s", nombre) << "080119" << int(razon) << 7 << "9012345"
                                                    << "0801-1990-12345";
            QTest::addRow("past a separator, %s", nombre) << "0801" << int(razon) << 5 << "199012345"
                                                          << "0801-1990-12345";
        }
        QTest::newRow("full, Tab") << "0801199012345" << int(Qt::TabFocusReason) << 0 << ""
                                   << "0801-1990-12345";
    }
    void theKeysGoOnFromTheFirstBlank() {
        QFETCH(QString, antes);
        QFETCH(int, razon);
        QFETCH(int, caret);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        Ventana v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.identidad->setFocus(Qt::TabFocusReason);
        tavtest::typeText(v.identidad, antes);
        v.antes->setFocus(Qt::MouseFocusReason);
        if (razon == Qt::TabFocusReason)
            QTest::keyClick(v.antes, Qt::Key_Tab);
        else
            v.identidad->setFocus(Qt::FocusReason(razon));
        QVERIFY(v.identidad->hasFocus());
        QCOMPARE(v.identidad->cursorPosition(), caret);
        tavtest::teclearaqui(tecleado);
        QCOMPARE(v.identidad->displayText(), queda);
    }

    // A hand that trembles while it holds the first click selects nothing: the digits typed fill the
    // identity from its first blank. The next click drags a selection as any box does.
    void aTremblingClickSelectsNothing() {
        Ventana v;
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.antes->setFocus(Qt::MouseFocusReason);
        const QPoint punto = lugar(v.identidad, QStringLiteral("right"));
        const QPoint temblor = punto - QPoint(3, 1);
        QTest::mousePress(v.identidad, Qt::LeftButton, {}, punto);
        QTest::mouseMove(v.identidad, temblor);
        QTest::qWait(100);
        QTest::mouseRelease(v.identidad, Qt::LeftButton, {}, temblor);
        QVERIFY(!v.identidad->hasSelectedText());
        QCOMPARE(v.identidad->cursorPosition(), 0);
        tavtest::typeText(v.identidad, QStringLiteral("0801199012345"));
        QCOMPARE(v.identidad->displayText(), QStringLiteral("0801-1990-12345"));

        const QPoint desde = lugar(v.identidad, QStringLiteral("first"));
        QTest::mousePress(v.identidad, Qt::LeftButton, {}, desde);
        QTest::mouseMove(v.identidad, punto);
        QTest::mouseRelease(v.identidad, Qt::LeftButton, {}, punto);
        QVERIFY(v.identidad->hasSelectedText());
    }

    // The first blank as the mask reads it: separators, escaped characters and case marks take no
    // input, whatever the blank.
    void theFirstBlank_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("blanco");
        QTest::newRow("empty") << "9999-9999-99999;_"
                               << "" << 0;
        QTest::newRow("past a separator") << "9999-9999-99999;_"
                                          << "0801" << 5;
        QTest::newRow("full") << "9999-9999-99999;_"
                              << "0801199012345" << -1;
        QTest::newRow("the blank a separator too") << "99-99;-"
                                                   << "12" << 3;
        QTest::newRow("escaped and case marks") << ">AA\\9!99;#"
                                                << "ab" << 3;
        QTest::newRow("the blank escaped") << "99\\#99;#"
                                           << "12" << 3;
        QTest::newRow("the blank a space") << "99/99/9999"
                                           << "2005" << 6;
        QTest::newRow("no mask") << ""
                                 << "12" << -1;
    }
    void theFirstBlank() {
        QFETCH(QString, mascara);
        QFETCH(QString, tecleado);
        QFETCH(int, blanco);
        MaskedBox caja;
        caja.setInputMask(mascara);
        caja.setText(tecleado);
        QCOMPARE(caja.firstBlank(), blanco);
    }
};

TAV_TEST(TstMaskedBox);

#include "tst_maskedbox.moc"
