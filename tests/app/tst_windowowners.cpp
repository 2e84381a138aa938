#include "billing/form12.h"
#include "billing/form9.h"
#include "billing/reglas/colatrabajo.h"
#include "entorno.h"
#include "results/form19.h"
#include "workqueue/form3view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <memory>

namespace forms = tav::forms;

namespace {

// The clerk raises the main window, a hand's click on its working area; then `tapadas` gets, for each
// of `ventanas`, what the screen shows over it ("title: what").
void alzarlaprincipal(MDIForm1& principal, const QList<QWidget*>& ventanas, QStringList& tapadas) {
    for (QWidget* v : ventanas) {
        tavtest::waitFramed(*v);
        // In front as it opened, over the main window.
        QTRY_COMPARE(tavtest::encima(*v), QStringList());
    }
    QWidget* zona = principal.Area->viewport();
    tavtest::clicquelevanta(zona, QPoint(4, zona->height() - 4));
    for (const QWidget* v : ventanas)
        for (const QString& w : tavtest::encima(*v))
            tapadas << v->windowTitle().trimmed() + QStringLiteral(": ") + w;
}

// The top-level window of the program shown besides the main window.
forms::Form* abierta(const MDIForm1& principal) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<forms::Form*>(w); f && f != &principal && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

// A window of its own never hides behind the window that opened it: a window shown without waiting
// and a modal window opened from another modal one stay in front when the clerk raises the maximised
// main window with a click on its working area. Stacking exists only on a screen with a window
// manager.
class WindowOwnersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> e_;

private slots:
    void init() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("windows stand one over another only on a screen with a window manager");
        e_ = std::make_unique<Entorno>();
    }
    void cleanup() { e_.reset(); }

    // The windows the main window's menus show without waiting.
    void modelessWindowStaysInFront_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("Anular Factura") << "anular"
                                        << "Numero de Factura";
        QTest::newRow("Re-impresion") << "refactura"
                                      << "Re-impresion";
        QTest::newRow("Corte por intervalo de fechas") << "corteintervalo"
                                                       << "Corte por intervalo de fechas";
        QTest::newRow("Facturas anuladas, billing menu") << "imprifactanu"
                                                         << "Facturas anuladas";
        QTest::newRow("Facturas anuladas, reports menu") << "FMDIRAN"
                                                         << "Facturas anuladas";
    }
    void modelessWindowStaysInFront() {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        registrarventanas();
        tavtest::addEmployee();
        MDIForm1& principal = principalmaximizada();
        tavtest::run(principal.findChild<QAction*>(item));
        forms::Form* ventana = abierta(principal);
        QVERIFY(ventana);
        QCOMPARE(ventana->windowTitle().trimmed(), titulo);
        QStringList tapadas;
        alzarlaprincipal(principal, {ventana}, tapadas);
        QVERIFY2(tapadas.isEmpty(), qPrintable(tapadas.join(QLatin1String(", "))));
        QVERIFY(ventana->isVisible());
    }

    // The invoice search (Ctrl+B) under the detail of an invoice it lists, both modal.
    void searchUnderItsDetailStaysInFront() {
        registrarventanas();
        tavtest::addEmployee();
        tavtest::addInvoice({.lineas = {{.examen = tavtest::addExam()}}});
        MDIForm1& principal = principalmaximizada();
        QStringList tapadas;
        bool visto = false;
        e_->forms.onModal<Form9>([&](Form9& b) {
            tavtest::clickOption(b.Option2);
            tavtest::click(b.Command1);
            e_->forms.onModal<Form12>([&](Form12& d) {
                alzarlaprincipal(principal, {&b, &d}, tapadas);
                visto = true;
                d.unload();
            });
            tavtest::clickCell(b.DataGrid1, 1, 0);
            b.unload();
        });
        tavtest::run(principal.busqueda);
        QVERIFY(e_->forms.done());
        QVERIFY(visto);
        QVERIFY2(tapadas.isEmpty(), qPrintable(tapadas.join(QLatin1String(", "))));
    }

    // The work bench under the free-text sheet it opened, both modal.
    void benchUnderItsSheetStaysInFront() {
        registrarventanas();
        tavtest::addEmployee();
        const qint64 factura = tavtest::addInvoice(
            {.fecha = QStringLiteral("2014-08-01"), .lineas = {{.examen = tavtest::addExam()}}});
        colatrabajo::encolarfactura(factura);
        MDIForm1& principal = principalmaximizada();
        QStringList tapadas;
        bool visto = false;
        e_->forms.onModal<Form3view>([&](Form3view& mesa) {
            tavtest::clickNodo(mesa.TreeView1, QStringLiteral("1  Ana Lopez"));
            tavtest::click(mesa.Command4);
            tavtest::elegir(mesa.Combo1, QStringLiteral("1  Formato en Blanco"));
            e_->forms.onModal<Form19>([&](Form19& hoja) {
                QCOMPARE(hoja.windowTitle(), QStringLiteral("Resultados de Laboratorio"));
                alzarlaprincipal(principal, {&mesa, &hoja}, tapadas);
                visto = true;
                hoja.unload();
            });
            tavtest::click(mesa.Command6);
            mesa.unload();
        });
        tavtest::run(principal.llenaresul);
        QVERIFY(e_->forms.done());
        QVERIFY(visto);
        QVERIFY2(tapadas.isEmpty(), qPrintable(tapadas.join(QLatin1String(", "))));
    }
};

TAV_TEST(WindowOwnersTest);
#include "tst_windowowners.moc"
