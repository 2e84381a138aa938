/*
 * Test helpers that press a button while typed input is refused, and check each refusal. The
 * private rechazado() queues the expected message in ScriptedDialogs, clicks, then checks that the
 * message was consumed and where the keys went. rechazadodosveces and rechazadoenlacaja repeat
 * that check, and the latter also checks which control the refusal names. filasdefechaporgesto
 * builds the data rows, and fechaporgesto drives a DateBox through a gesture, optionally after an
 * incomplete-date refusal.
 */
#include "support/rechazos.h"

#include "platform/widgets/datebox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"

#include <QTest>

namespace tavtest {

namespace {

// Presses `boton` as `clic` says: refused with exactly `aviso`, the keys left in the control `foco`.
void rechazado(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QString& aviso,
               const QString& foco) {
    // The expectation must be queued before the click, because the refusal shows during it and an
    // empty queue would fail the test as an unexpected message.
    dialogs.expectMessage(aviso);
    tavtest::clic(boton, clic);
    QVERIFY(dialogs.done());
    QCOMPARE(tavtest::foco(), foco);
}

} // namespace

void rechazadodosveces(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QString& aviso,
                       const QString& foco) {
    // The loop stops after a failed first round, so a second press doesn't pile new failures onto
    // the first.
    for (int vez = 0; vez < 2 && !QTest::currentTestFailed(); ++vez)
        rechazado(dialogs, boton, clic, aviso, foco);
}

void rechazadoenlacaja(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QStringList& avisos,
                       const QString& caja) {
    for (const QString& aviso : avisos) {
        rechazado(dialogs, boton, clic, aviso, caja);
        // QVERIFY and QCOMPARE inside rechazado return only from it, so the failure has to be
        // checked here before the next text.
        if (QTest::currentTestFailed())
            return;
        // last() is the refusal just consumed; its about holds the objectName of the control it
        // names.
        QCOMPARE(dialogs.last().about, caja);
    }
}

void filasdefechaporgesto() {
    QTest::addColumn<bool>("rechazada");
    // Each gesture gives two rows, one on a fresh box and one after a refusal, named like
    // "refused, <gesture>".
    for (const bool rechazada : {false, true})
        filasdegesto([rechazada](Gesto gesto, const char* nombre) {
            QTest::addRow("%s, %s", rechazada ? "refused" : "from elsewhere", nombre) << rechazada << gesto;
        });
}

void fechaporgesto(ScriptedDialogs& dialogs, tav::widgets::DateBox* box, QWidget* accion, bool rechazada,
                   Gesto gesto, const QString& digitos) {
    QString resto = digitos;
    if (rechazada) {
        clickSeccion(box, QLatin1Char('d'));
        // Typing from the day section, six digits such as "150320" of "15032024" leave the year
        // two digits short, so the action refuses the date as incomplete.
        typeText(box, digitos.left(6));
        dialogs.expectMessage(tav::widgets::dateIncompleteText());
        clic(accion, Clic::Instantaneo);
        QVERIFY(dialogs.done());
        QCOMPARE(tavtest::foco(), box->objectName());
        // Only the missing digits, "24" in the example, are typed after the gesture.
        resto = digitos.mid(6);
    }
    // A drag starts from the day section; every other gesture is made on the year.
    gestoEnSeccion(box, gesto, QLatin1Char(gesto == Gesto::Arrastre ? 'd' : 'y'));
    // The whole date selected to be typed over, or the caret where the refused date goes on.
    QCOMPARE(tavtest::foco(), box->objectName());
    QCOMPARE(box->selectedText(), rechazada ? QString() : box->displayText());
    if (rechazada)
        QCOMPARE(box->cursorPosition(), 8);
    teclearaqui(resto);
}

} // namespace tavtest
