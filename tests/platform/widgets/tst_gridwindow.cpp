#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QTest>

using namespace tav;
using widgets::FlexGrid;

namespace {

// A window with a line grid typed through its handlers, connected as the windows connect them.
class Lineas : public forms::Form {
public:
    FlexGrid* Factura = make<FlexGrid>(QStringLiteral("Factura"));
    int fila = 0;

    Lineas() {
        resize(500, 300);
        Factura->resize(480, 280);
        Factura->setFixedCols(0);
        Factura->setCols(2);
        Factura->setTextMatrix(0, 0, QStringLiteral("CANTIDAD"));
        Factura->setTextMatrix(0, 1, QStringLiteral("CÓDIGO"));
        on(Factura, &FlexGrid::click, &Lineas::Factura_Click);
        on(Factura, &FlexGrid::keyPress, &Lineas::Factura_KeyPress);
        on(Factura, &FlexGrid::keyDown, &Lineas::Factura_KeyDown);
    }

    void Factura_Click() { fila = Factura->row(); }

    // Digits append, Backspace shortens, Enter opens the next entry row; the key is then spent.
    void Factura_KeyPress(int& KeyAscii) {
        if (KeyAscii >= '0' && KeyAscii <= '9') {
            Factura->setText(Factura->text() + QChar(KeyAscii));
        } else if (KeyAscii == 8) {
            if (!Factura->text().trimmed().isEmpty())
                Factura->setText(Factura->text().chopped(1));
        } else if (KeyAscii == 13 && !Factura->text().isEmpty()) {
            Factura->setRows(Factura->rows() + 1);
            Factura->setRow(Factura->rows() - 1);
            Factura->setCol(0);
        }
        KeyAscii = 0;
    }

    // The grid may not be left downwards from the entry row.
    void Factura_KeyDown(int& KeyCode, int) {
        if (KeyCode == 40 && Factura->row() == Factura->rows() - 1)
            KeyCode = 0;
    }
};

} // namespace

class GridWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::testing::reset(); }

    void handlersConnectedByTheWindowEditTheGrid() {
        Lineas& w = forms::get<Lineas>();
        w.showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        FlexGrid* g = w.Factura;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 0).center());
        QCOMPARE(w.fila, 1);
        QCOMPARE(g->col(), 0);

        tavtest::typeText(g, QStringLiteral("2x5\b3\r"));
        QCOMPARE(g->textMatrix(1, 0), QStringLiteral("23"));
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->row(), 2);

        // The keyDown handler's zero keeps the grid on the entry row; Up still moves.
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->row(), 2);
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("CÓDIGO"));
    }
};

TAV_TEST(GridWindowTest);
#include "tst_gridwindow.moc"
