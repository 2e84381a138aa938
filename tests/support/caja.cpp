/*
 * Drives the invoice window as the receptionist would: choosing a patient, typing lines, saving in
 * cash, and pressing a button against refused invoice numbers. Each modal window a gesture opens
 * gets its action queued on the FormsHarness, and each message box its answer on the scripted
 * dialogs, before the click that opens it. barraalavista checks the void bar inside the one print
 * preview against the window system's frames.
 */
#include "support/caja.h"

#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "billing/form31.h"
#include "masterdata/fbuscarcliente.h"
#include "platform/widgets/flexgrid.h"
#include "shared/semaforo.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/rechazos.h"
#include "support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace tavtest {

// Queued before Enter is typed because the harness runs it while the search is shown modally
// inside typeText; column 0 is matched as the patient number's decimal text.
void elegirpaciente(FormsHarness& forms, factura3& f, qint64 paciente) {
    forms.onModal<FBuscarCliente>([paciente](FBuscarCliente& b) {
        for (int r = 1; r < b.Grid1->rows(); ++r)
            if (b.Grid1->textMatrix(r, 0) == QString::number(paciente)) {
                clickCell(b.Grid1, r, 1);
                return;
            }
        QFAIL("the patient is not listed");
    });
    typeText(f.clinom, QStringLiteral("\r"));
    QVERIFY(forms.done());
}

void teclearentrada(tav::widgets::FlexGrid* lineas, const QString& cantidad, const QString& codigo) {
    // The last row is the entry row; column 0 takes the quantity and Right moves to column 1 for
    // the code.
    lineas->setRow(lineas->rows() - 1);
    lineas->setCol(0);
    typeText(lineas, cantidad);
    QTest::keyClick(lineas, Qt::Key_Right);
    typeText(lineas, codigo);
}

void escribirlinea(factura3& f, const QString& cantidad, const QString& codigo) {
    teclearentrada(f.Factura, cantidad, codigo + QStringLiteral("\r"));
}

void cerrarsemaforo(FormsHarness& forms) {
    forms.onModal<semaforo>([](semaforo& s) {
        // Three fires reach the third tick, at which the window closes itself, so the harness
        // finds it shut after the action.
        for (int tick = 0; tick < 3; ++tick)
            s.Timer1->fire();
    });
}

void guardarencontado(Mundo& mundo, factura3& f) {
    mundo.dialogs.expectMessage(QStringLiteral("esta seguro de los datos "), tav::dialogs::Answer::Yes)
        .expectMessage(QStringLiteral("Desea Guardar la factura. "), tav::dialogs::Answer::Yes)
        .expectMessage(QStringLiteral("La factura se guardo Satisfactoriamente."));
    // Queued before the save click; the harness matches actions by class, so the progress window's
    // and the payment dialog's entries may stand in either order.
    cerrarsemaforo(mundo.forms);
    const QString total = f.totfact->text();
    mundo.forms.onModal<Fcobrar>([total](Fcobrar& d) {
        typeText(d.Text2, total);
        // The focus-out is sent directly so the box's leave handling runs before guardar is
        // clicked.
        dejar(d.Text2);
        click(d.guardar);
    });
    click(f.guardarfact);
    QVERIFY(mundo.forms.done());
    QVERIFY(mundo.dialogs.done());
}

void numerosrechazados(ScriptedDialogs& dialogs, QLineEdit* numero, QWidget* boton, Clic clic,
                       const QList<std::pair<QString, QString>>& rechazados) {
    QVERIFY(QTest::qWaitForWindowActive(numero->window()));
    QTest::mouseClick(numero, Qt::LeftButton);
    for (const auto& [texto, mensaje] : rechazados) {
        // An empty entry becomes Backspace; the compare then checks the box holds exactly the
        // entry, so after "12" is refused a Backspace must leave "".
        teclearaqui(texto.isEmpty() ? QStringLiteral("\b") : texto);
        QCOMPARE(numero->text(), texto);
        rechazadoenlacaja(dialogs, boton, clic, {mensaje, mensaje}, numero->objectName());
        // Stops at the first failing entry instead of typing more into a box in an unknown state.
        if (QTest::currentTestFailed())
            return;
    }
}

QList<QWidget*> vistasprevias() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QPrintPreviewDialog*>(w) && w->isVisible())
            out << w;
    return out;
}

void barraalavista(const Form31& barra) {
    const QList<QWidget*> vistas = vistasprevias();
    QCOMPARE(vistas.size(), 1);
    const QWidget& vista = *vistas.front();
    waitFramed(vista);
    // One window: the bar laid out in the preview's own window, above its tool bar.
    QVERIFY(!barra.isWindow());
    QCOMPARE(barra.window(), &vista);
    QVERIFY(barra.isVisible());
    const auto* herramientas = vista.findChild<QToolBar*>();
    QVERIFY(herramientas);
    QVERIFY(barra.mapTo(&vista, QPoint(0, barra.height())).y() <=
            herramientas->mapTo(&vista, QPoint(0, 0)).y());
    // Every button the clerk may press, where the clerk sees it: the bar's (a disabled void button
    // lies under "SALIR", moved onto its place) and the tool bar's.
    QList<const QWidget*> botones;
    for (const QPushButton* b : {barra.Command1, barra.Command2}) {
        QVERIFY(b->isVisible());
        if (b->isEnabled())
            botones << b;
    }
    for (const QToolButton* b : herramientas->findChildren<QToolButton*>())
        if (b->isVisible() && b->defaultAction())
            botones << b;
    // The bar gives at most two, so this needs at least nine visible tool bar buttons with an
    // action.
    QVERIFY(botones.size() > 10);
    for (const QWidget* b : botones) {
        QCOMPARE(tapan(b), QStringList());
        QTRY_COMPARE(static_cast<const QWidget*>(alavista(b)), b);
    }
    // The frame as the window system tells it now (a maximised window's frame arrives a moment later),
    // on the screen.
    const QRect pantalla = barra.screen()->availableGeometry();
    auto dentro = [&] {
        const QRect m = marco(vista);
        return pantalla.contains(m.topLeft()) && m.bottom() <= pantalla.bottom();
    };
    QTRY_VERIFY2(dentro(), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                          .arg(marco(vista).x())
                                          .arg(marco(vista).y())
                                          .arg(marco(vista).width())
                                          .arg(marco(vista).height())));
    // Nothing of the program's over its title bar: no window but those it belongs to, which stand
    // under it, meets the strip above its client area.
    const QRect m = marco(vista);
    // The strip runs from the frame's top to one pixel above the client area: a frame top of 100
    // and a client top of 130 give rows 100 to 129.
    const QRect titulo(m.topLeft(), QPoint(m.right(), vista.geometry().top() - 1));
    QList<const QWidget*> duenos;
    for (const QWidget* d = vista.parentWidget(); d; d = d->window()->parentWidget())
        duenos << d->window();
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &vista && w->isVisible() && w->windowType() != Qt::ToolTip && !duenos.contains(w))
            QVERIFY2(!marco(*w).intersects(titulo), qPrintable(w->windowTitle()));
}

} // namespace tavtest
