#include "platform/widgets/maskedbox.h"
#include "support/gestos.h"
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
    // the digits typed next fill the identity whole; with the focus the caret goes where clicked, to
    // mend a digit; a full box keeps the caret where clicked.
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
                QTest::addRow("%s, focused, %s", nombre, donde)
                    << "080119" << donde << true << clic << -1 << ""
                    << "0801-19__-_____";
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
