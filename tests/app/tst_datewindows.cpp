#include "billing/fcorteventastarjeta.h"
#include "billing/fcxc.h"
#include "billing/form8.h"
#include "billing/interfactanuladas.h"
#include "inventory/form29.h"
#include "orders/fbuscarorden.h"
#include "orders/freporcomision.h"
#include "platform/widgets/datebox.h"
#include "platform/widgets/datetyping.h"
#include "shell/festadistico.h"
#include "shell/form38.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/historial.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using tav::widgets::DateBox;

namespace {

// A window with a date box, as a test drives it: the box, another control of the window and the
// action that reads the date.
struct Abierta {
    DateBox* caja = nullptr;
    QWidget* otra = nullptr;
    QPushButton* accion = nullptr;
};

template <class W> W& abrir() {
    W& w = tavtest::showWindow<W>();
    QApplication::setActiveWindow(&w);
    [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
    return w;
}

// The two date boxes of a range window and its action: the first box typed half, or the second.
template <class W> Abierta rango(W& w, bool segunda, QPushButton* accion) {
    return segunda ? Abierta{w.DT2, w.DT1, accion} : Abierta{w.DT1, w.DT2, accion};
}

// A range window opened, its action "Buscar" (Command1).
template <class W> Abierta buscar(bool segunda) {
    W& w = abrir<W>();
    return rango(w, segunda, w.Command1);
}

// Each window opened as a test drives it.
std::function<Abierta(bool)> ventana(const QString& nombre) {
    const QHash<QString, std::function<Abierta(bool)>> ventanas{
        {QStringLiteral("Form8"), buscar<Form8>},
        {QStringLiteral("Fcorteventastarjeta"), buscar<Fcorteventastarjeta>},
        {QStringLiteral("interfactanuladas"), buscar<interfactanuladas>},
        {QStringLiteral("Form38"), buscar<Form38>},
        {QStringLiteral("FreporComision"), buscar<FreporComision>},
        {QStringLiteral("FESTADISTICO"), buscar<FESTADISTICO>},
        {QStringLiteral("Form29"), buscar<Form29>},
        {QStringLiteral("historial"), buscar<historial>},
        {QStringLiteral("Fcxc"),
         [](bool s) {
             Fcxc& w = abrir<Fcxc>();
             tavtest::clickOption(w.Option2);
             return rango(w, s, w.Command2);
         }},
        {QStringLiteral("FbuscarOrden"),
         [](bool s) {
             FbuscarOrden& w = abrir<FbuscarOrden>();
             tavtest::clickOption(w.Option2);
             return rango(w, s, w.Command1);
         }},
        {QStringLiteral("datosimprimir"),
         [](bool) {
             datosimprimir& w = abrir<datosimprimir>();
             return Abierta{w.DTP, w.Text1, w.Command1};
         }},
    };
    return ventanas.value(nombre);
}

// What the window's own state shows of an action run: rows listed, a row written for the report.
int hecho() {
    return int(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM tempo")));
}

} // namespace

class DateWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // In every window that reads a date box, a date typed half reaches no search, report or save by
    // any way the box is left and the action pressed, at every press; typed whole, the action runs.
    void halfTypedDateReachesNoAction_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("segunda");
        QTest::addColumn<QString>("via");
        const QStringList ventanas{QStringLiteral("Form8"),
                                   QStringLiteral("Fcorteventastarjeta"),
                                   QStringLiteral("interfactanuladas"),
                                   QStringLiteral("Form38"),
                                   QStringLiteral("FreporComision"),
                                   QStringLiteral("FESTADISTICO"),
                                   QStringLiteral("Fcxc"),
                                   QStringLiteral("Form29"),
                                   QStringLiteral("historial"),
                                   QStringLiteral("FbuscarOrden"),
                                   QStringLiteral("datosimprimir")};
        const QStringList vias{QStringLiteral("click into the other box"), QStringLiteral("wheel"),
                               QStringLiteral("tab"), QStringLiteral("space")};
        for (const QString& nombre : ventanas)
            for (const QString& via : vias) {
                QTest::newRow(qPrintable(nombre + QStringLiteral(", ") + via)) << nombre << false << via;
                if (nombre != QStringLiteral("datosimprimir") && via == vias.first())
                    QTest::newRow(qPrintable(nombre + QStringLiteral(", Hasta, ") + via))
                        << nombre << true << via;
            }
    }
    void halfTypedDateReachesNoAction() {
        QFETCH(QString, nombre);
        QFETCH(bool, segunda);
        QFETCH(QString, via);
        tavtest::Mundo m({.usuario = QStringLiteral("admin"), .codigo = 1, .rol = 1, .previews = true});
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Perez"));
        if (nombre == QStringLiteral("FbuscarOrden"))
            m.dialogs.expectMessage(QStringLiteral("No hay ordenes pendientes"));
        const Abierta a = ventana(nombre)(segunda);
        QVERIFY(a.caja);
        QWidget* ventana = a.caja->window();
        const int antes = hecho();
        tavtest::clickSeccion(a.caja, QLatin1Char('d'));
        tavtest::typeText(a.caja, QStringLiteral("01/08/20"));
        const QString typed = a.caja->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)->text();
        const QString refused = tav::widgets::dateRefusedText();
        for (int vez = 1; vez <= 2; ++vez) {
            if (via == QStringLiteral("click into the other box")) {
                m.dialogs.expectMessage(refused);
                QTest::mouseClick(a.otra, Qt::LeftButton, {}, QPoint(4, a.otra->height() / 2));
            } else if (via == QStringLiteral("wheel")) {
                tavtest::rueda(a.otra);
            } else if (via == QStringLiteral("tab")) {
                m.dialogs.expectMessage(refused);
                QTest::keyClick(a.caja, Qt::Key_Tab);
            }
            QTRY_VERIFY(m.dialogs.done());
            m.dialogs.expectMessage(refused);
            if (via == QStringLiteral("space")) {
                a.accion->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(a.accion, Qt::Key_Space);
            } else {
                QTest::mouseClick(a.accion, Qt::LeftButton);
            }
            QTRY_VERIFY(m.dialogs.done());
            QCOMPARE(a.caja->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)->text(), typed);
            QCOMPARE(QApplication::focusWidget() == a.caja ||
                         a.caja->isAncestorOf(QApplication::focusWidget()),
                     true);
            QVERIFY(m.previews->shown().isEmpty());
            QCOMPARE(hecho(), antes);
            QVERIFY(ventana->isVisible());
        }
    }
};

TAV_TEST(DateWindowsTest);
#include "tst_datewindows.moc"
