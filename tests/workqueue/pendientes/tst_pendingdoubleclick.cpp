#include "platform/widgets/flexgrid.h"
#include "ruta.h"
#include "workqueue/form17.h"
#include "workqueue/form18.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace {

// Whether the screen shows `control` at the point `enpantalla` for half a second on end, within
// fifteen.
bool quieto(QPoint enpantalla, const QWidget* control) {
    int veces = 0;
    for (int espera = 0; espera < 15000 && veces < 10; espera += 50) {
        veces = QApplication::widgetAt(enpantalla) == control ? veces + 1 : 0;
        QTest::qWait(50);
    }
    return veces >= 10;
}

} // namespace

// A double click on a row of the pending-invoice list: its first click opens the invoice's window
// under the mouse, and its second press acts on nothing there.
class PendingDoubleClickTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        const qint64 hemograma = tavtest::addExam({0, QStringLiteral("Hemograma"), 150, true});
        const qint64 ana = tavtest::addPatient();
        // Rows enough to fill the list down to where "Salir" of the window a row opens stands.
        tav::data::Transaction t;
        for (int i = 0; i < 40; ++i)
            tavtest::addInvoice(
                {0, ana, QStringLiteral("2014-07-30"), QStringLiteral("admin"), {{hemograma, 2, 0}}, false});
        t.commit();
    }
    void cleanup() { e_.reset(); }

    // The second press lands on "Salir" of "Manejo de Trabajos" one time in two when nothing keeps
    // it out: tried again and again.
    void aDoubleClickOnARowLeavesItsWindowOpen_data() {
        QTest::addColumn<int>("vez");
        for (int vez = 1; vez <= 6; ++vez)
            QTest::addRow("try %d", vez) << vez;
    }
    void aDoubleClickOnARowLeavesItsWindowOpen() {
        Form17& lista = tavtest::showWindow<Form17>();
        tavtest::waitFramed(lista);
        QWidget* filas = lista.Grid1->cellWidget(1, 1);

        // Where "Salir" of the invoice's window stands: a click on the first row opens it. The first
        // showing may stand a little apart from the next ones, as the window manager's frame is
        // learnt: clicked until two showings agree.
        // The list has the keys before the hand clicks it (a window manager asked for them while the
        // hand clicks restacks its windows), and the window manager takes the frames of the windows
        // just closed away a moment later, not all at once: the list shows there, and holds still.
        auto listo = [&](QPoint donde) {
            if (!lista.isActiveWindow())
                lista.activateWindow();
            tavtest::esperarteclas(lista);
            return !QTest::currentTestFailed() && quieto(donde, filas);
        };
        auto dondesalir = [&] {
            QPoint salir;
            const QPoint primera = lista.Grid1->cellRect(1, 1).center();
            if (!listo(filas->mapToGlobal(primera)))
                return salir;
            e_->forms.onModal<Form18>([&salir](Form18& d) {
                tavtest::waitFramed(d);
                salir = d.Command3->mapToGlobal(d.Command3->rect().center());
                d.Command3->click();
            });
            tavtest::clicdemanoenpantalla(filas, primera);
            return salir;
        };
        QPoint antes;
        QPoint salir = dondesalir();
        for (int vez = 0; vez < 3 && salir != antes && !QTest::currentTestFailed(); ++vez)
            antes = std::exchange(salir, dondesalir());
        QVERIFY(e_->forms.done());
        QVERIFY(!salir.isNull());
        QCOMPARE(salir, antes);
        const QPoint aqui = filas->mapFromGlobal(salir);
        int fila = 0;
        for (int r = 2; r < lista.Grid1->rows() && !fila; ++r)
            if (lista.Grid1->cellRect(r, 1).united(lista.Grid1->cellRect(r, 4)).contains(aqui))
                fila = r;
        QVERIFY2(fila && filas->rect().contains(aqui), "a row of the list stands where Salir comes");
        QVERIFY(listo(salir));
        const qint64 factura = lista.Grid1->rowKey(fila).value_or(0);
        QVERIFY(cola(factura).isEmpty());

        bool abierta = false;
        bool elegido = true;
        e_->forms.onModal<Form18>([&](Form18& d) {
            QCOMPARE(d.Label10->text(), QString::number(factura));
            tavtest::waitFramed(d);
            QVERIFY(quieto(salir, d.Command3));
            tavtest::segundoclicdemano(salir);
            abierta = tav::forms::isLoaded<Form18>() && d.isVisible() && !d.Command3->isDown();
            elegido = d.List1->currentRow() >= 0 || d.Command2->isEnabled();
            if (abierta)
                d.Command3->click();
        });
        tavtest::clicdemanoenpantalla(filas, aqui);
        QVERIFY(e_->forms.done());
        QVERIFY2(abierta, "Manejo de Trabajos stays open");
        QVERIFY2(!elegido, "nothing in it is chosen");
        // Its units queued once.
        QCOMPARE(cola(factura).size(), 2);
        QCOMPARE(lista.Grid1->row(), fila);
    }
};

TAV_TEST(PendingDoubleClickTest);
#include "tst_pendingdoubleclick.moc"
