#include "support/rechazos.h"

#include "support/scripteddialogs.h"

#include <QTest>

namespace tavtest {

namespace {

// Presses `boton` as `clic` says: refused with exactly `aviso`, the keys left in the control `foco`.
void rechazado(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QString& aviso,
               const QString& foco) {
    dialogs.expectMessage(aviso);
    tavtest::clic(boton, clic);
    QVERIFY(dialogs.done());
    QCOMPARE(tavtest::foco(), foco);
}

} // namespace

void rechazadodosveces(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QString& aviso,
                       const QString& foco) {
    for (int vez = 0; vez < 2 && !QTest::currentTestFailed(); ++vez)
        rechazado(dialogs, boton, clic, aviso, foco);
}

void rechazadoenlacaja(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QStringList& avisos,
                       const QString& caja) {
    for (const QString& aviso : avisos) {
        rechazado(dialogs, boton, clic, aviso, caja);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(dialogs.last().about, caja);
    }
}

} // namespace tavtest
