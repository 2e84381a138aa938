#include "inventory/descargo.h"
#include "inventory/form14.h"
#include "inventory/form28.h"
#include "inventory/ingresocompra.h"
#include "inventory/inventario.h"
#include "platform/data/db.h"
#include "platform/report/pages.h"
#include "platform/widgets/flexgrid.h"
#include "support/anchos.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/reportpreviews.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using inventario::addLink;
using inventario::addSupplier;
using inventario::addSupply;
using tav::dialogs::Answer;
using tavtest::campo;

namespace {

// Report previews recorded, the data environment's recordsets closed, the program's windows in their
// seams.
tavtest::Escena escena() {
    return {.ventanas = true, .previews = true, .recordsetsCerrados = true};
}

// The stock stored for `insumo`, as it is, to be compared exactly.
double guardado(qint64 insumo) {
    return tav::data::scalar(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {insumo})
        .toDouble();
}

#define EXACTO(actual, esperado)                                                                             \
    do {                                                                                                     \
        const double a_ = (actual);                                                                          \
        QVERIFY2(a_ == (esperado), qPrintable(QString::number(a_, 'g', 17)));                                \
    } while (false)

// Buys `cantidad` of supply `nombre` from supplier 3 at 1 under number `numero`, through the purchase
// window.
void comprar(tavtest::Mundo& mundo, qint64 numero, const QString& nombre, const QString& cantidad) {
    Ingresocompra& w = tavtest::showWindow<Ingresocompra>();
    tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
    tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, nombre, 1), 1);
    tavtest::click(w.Command4);
    tavtest::typeCell(w.Grid2, 1, 3, cantidad);
    tavtest::typeCell(w.Grid2, 1, 4, QStringLiteral("1"));
    tavtest::click(w.generar);
    tavtest::typeText(w.Text1, QString::number(numero));
    mundo.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes);
    mundo.dialogs.expectMessage(QStringLiteral("La compra se guardo Satisfactoriamente."));
    tavtest::click(w.Command1);
    QVERIFY(mundo.dialogs.done());
}

// The stock column of the low-stock window, then of its report, and of the stock report of the
// inventory window's menu.
struct Listados {
    QStringList agotados;
    QStringList reporteagotados;
    QStringList recuento;
};

Listados listados(tavtest::Mundo& mundo) {
    Listados l;
    Form28& a = tavtest::showWindow<Form28>();
    l.agotados = tavtest::column(a.Grid1, 3);
    tavtest::click(a.Command1);
    l.reporteagotados = campo(mundo.previews->last().document, QStringLiteral("txt_stock"));
    tavtest::click(a.Command2);
    form14& f = tavtest::showWindow<form14>();
    tavtest::run(f.stock);
    l.recuento = campo(mundo.previews->last().document, QStringLiteral("txt_stock"));
    return l;
}

} // namespace

class ExistenciasTest : public QObject {
    Q_OBJECT
private slots:
    // Decimal purchases and write-offs add up to the hundredth: every write-off down to zero is
    // taken, the stock stored exactly, and every list shows it with two decimals at most.
    // The low-stock list has room at its right: a supplier's long name shows whole there, not cut.
    void theSupplierShowsWhole() {
        tavtest::Mundo mundo(escena());
        const qint64 tubos = addSupply(QStringLiteral("Tubos de ensayo con tapa roja"), 1);
        addSupplier(7, QStringLiteral("Distribuidora Médica Centroamericana S.A."));
        addLink(7, tubos);
        Form28& w = tavtest::showWindow<Form28>();
        QCOMPARE(w.Grid1->textMatrix(0, 5).trimmed(), QStringLiteral("PROVEEDOR"));
        QCOMPARE(w.Grid1->textMatrix(1, 5), QStringLiteral("Distribuidora Médica Centroamericana S.A."));
        QTRY_COMPARE(tavtest::columnaCortada(w.Grid1, 5), QString());
        QCOMPARE(tavtest::columnaCortada(w.Grid1, 1), QString());
    }

    void decimalSeriesEndAtZero_data() {
        QTest::addColumn<QStringList>("compras");
        QTest::addColumn<QStringList>("descargos");
        QTest::addColumn<QStringList>("quedan"); // what the write-off list shows after each one
        QTest::newRow("0.3 - 0.1 - 0.2")
            << QStringList{"0.3"} << QStringList{"0.1", "0.2"} << QStringList{"0.2", "0"};
        QTest::newRow("0.1 + 0.2 - 0.3")
            << QStringList{"0.1", "0.2"} << QStringList{"0.3"} << QStringList{"0"};
        QTest::newRow("3 x 1.1 - 3.3")
            << QStringList{"1.1", "1.1", "1.1"} << QStringList{"3.3"} << QStringList{"0"};
        QTest::newRow("0.7 - 7 x 0.1")
            << QStringList{"0.7"} << QStringList{"0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}
            << QStringList{"0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0"};
    }
    void decimalSeriesEndAtZero() {
        QFETCH(QStringList, compras);
        QFETCH(QStringList, descargos);
        QFETCH(QStringList, quedan);
        tavtest::Mundo mundo(escena());
        tavtest::addLab();
        addSupplier(3, QStringLiteral("DROGUERIA"));
        const qint64 reactivo = addSupply(QStringLiteral("Reactivo"), 1, 0);
        addLink(3, reactivo);

        for (int i = 0; i < compras.size(); ++i)
            comprar(mundo, 100 + i, QStringLiteral("Reactivo"), compras[i]);
        tav::forms::unload<Ingresocompra>();

        descargo& w = tavtest::showWindow<descargo>();
        tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QStringLiteral("Reactivo"), 1), 1);
        for (int i = 0; i < descargos.size(); ++i) {
            tavtest::escribir(w.Text3, descargos[i]);
            tavtest::escribir(w.Text4, QStringLiteral("Vencido"));
            mundo.dialogs.expectMessage(QStringLiteral("descargo exitoso"));
            tavtest::click(w.Command1);
            QCOMPARE(mundo.dialogs.last().text, QStringLiteral("descargo exitoso"));
            QCOMPARE(tavtest::gridRows(w.Grid1),
                     QStringList{QStringLiteral("%1|Reactivo|%2").arg(reactivo).arg(quedan[i])});
        }
        QVERIFY(mundo.dialogs.done());
        EXACTO(guardado(reactivo), 0.0);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM descargar")), descargos.size());
        // Nothing is left to write off.
        tavtest::escribir(w.Text3, QStringLiteral("0.01"));
        tavtest::escribir(w.Text4, QStringLiteral("Vencido"));
        mundo.dialogs.expectMessage(QStringLiteral("El descargo no puede ser mayor que la existencia"));
        tavtest::click(w.Command1);
        EXACTO(guardado(reactivo), 0.0);

        // At its minimum of 1 the supply is low: each list shows 0.
        const Listados l = listados(mundo);
        QCOMPARE(l.agotados, QStringList{QStringLiteral("0")});
        QCOMPARE(l.reporteagotados, QStringList{QStringLiteral("0")});
        QCOMPARE(l.recuento, QStringList{QStringLiteral("0")});
    }

    // A stock stored with more decimals (left by earlier sums) is read rounded to the hundredth:
    // listed so, compared with the minimum so, and written off so.
    void storedStocksAreReadToTheHundredth() {
        tavtest::Mundo mundo(escena());
        tavtest::addLab();
        addSupplier(3, QStringLiteral("DROGUERIA"));
        const struct {
            const char* nombre;
            double stock;
        } guardados[] = {{"A", 0.19999999999999998},
                         {"B", 5.551115123125783e-17},
                         {"C", 1.0000000000000002},
                         {"D", 1.239999},
                         {"E", 12.5}};
        QList<qint64> codigos;
        for (const auto& g : guardados) {
            codigos << addSupply(QString::fromLatin1(g.nombre), 1, g.stock);
            addLink(3, codigos.last());
        }

        descargo& w = tavtest::showWindow<descargo>();
        QCOMPARE(tavtest::column(w.Grid1, 2), (QStringList{"0.2", "0", "1", "1.24", "12.5"}));
        // Supplies A, B and C are at or below their minimum of 1, rounded.
        const Listados l = listados(mundo);
        QCOMPARE(l.agotados, (QStringList{"0.2", "0", "1"}));
        QCOMPARE(l.reporteagotados, (QStringList{"0.2", "0", "1"}));
        QCOMPARE(l.recuento, (QStringList{"0.2", "0", "1", "1.24", "12.5"}));

        // 0.2 is written off A's 0.19999999999999998 and leaves 0.
        tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QStringLiteral("A"), 1), 1);
        tavtest::escribir(w.Text3, QStringLiteral("0.2"));
        tavtest::escribir(w.Text4, QStringLiteral("Vencido"));
        mundo.dialogs.expectMessage(QStringLiteral("descargo exitoso"));
        tavtest::click(w.Command1);
        EXACTO(guardado(codigos[0]), 0.0);
        // A purchase raises D from its rounded value.
        comprar(mundo, 7, QStringLiteral("D"), QStringLiteral("0.01"));
        EXACTO(guardado(codigos[3]), 1.25);
    }
};

TAV_TEST(ExistenciasTest);
#include "tst_existencias.moc"
