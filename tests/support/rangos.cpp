/*
 * Drives a refused date range and its correction through two date boxes, checking the window after
 * each step; the QTest macros return from corregirDesde on the first failure. The window is made
 * active first because the typed keys go to the focused widget. Each box is entered by a click on
 * its day section and filled with digits, and the action is pressed twice, expecting the warning
 * each time.
 */
#include "support/rangos.h"

#include "platform/widgets/datebox.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace tavtest {

namespace {

// The date `digitos` ("01052026") as a date box shows it.
QString comofecha(const QString& digitos) {
    // "01052026" becomes "01/05/2026"; everything after the fourth digit is taken as the year.
    return digitos.left(2) + QLatin1Char('/') + digitos.mid(2, 2) + QLatin1Char('/') + digitos.mid(4);
}

} // namespace

void corregirDesde(ScriptedDialogs& dialogs, tav::widgets::DateBox* cajaDesde,
                   tav::widgets::DateBox* cajaHasta, QAbstractButton* accion, Clic como, const QString& aviso,
                   const QString& desde, const QString& hasta, const QString& corregida) {
    QWidget* ventana = cajaDesde->window();
    QApplication::setActiveWindow(ventana);
    QVERIFY(QTest::qWaitForWindowActive(ventana));
    for (const auto& [caja, escrito] : {std::pair{cajaDesde, desde}, std::pair{cajaHasta, hasta}}) {
        clickSeccion(caja, QLatin1Char('d'));
        typeText(caja, escrito);
        QCOMPARE(caja->text(), comofecha(escrito));
    }
    for (int vez = 1; vez <= 2; ++vez) {
        dialogs.expectMessage(aviso);
        clic(accion, como);
        // Waits until the scripted dialogs report done, naming which press failed.
        QTRY_VERIFY2(dialogs.done(), qPrintable(QStringLiteral("press %1 was not refused").arg(vez)));
        QCOMPARE(foco(), cajaDesde->objectName());
        QCOMPARE(cajaDesde->selectedText(), cajaDesde->text());
        QCOMPARE(cajaHasta->text(), comofecha(hasta));
    }
    // Typed into whatever has focus, so it lands in "Desde" only because focus was checked to be
    // there.
    typeText(QApplication::focusWidget(), corregida);
    QCOMPARE(cajaDesde->text(), comofecha(corregida));
    QCOMPARE(cajaHasta->text(), comofecha(hasta));
}

} // namespace tavtest
