#include "support/rechazos.h"

#include "support/scripteddialogs.h"

#include <QTest>

namespace tavtest {

void rechazadodosveces(ScriptedDialogs& dialogs, QWidget* boton, Clic clic, const QString& aviso,
                       const QString& foco) {
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.expectMessage(aviso);
        tavtest::clic(boton, clic);
        QVERIFY(dialogs.done());
        QCOMPARE(tavtest::foco(), foco);
    }
}

} // namespace tavtest
