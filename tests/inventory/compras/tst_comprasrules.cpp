/*
 * Checks the purchase rules without any window. compras::leerlineas turns typed quantity and price
 * text into lines and a total in cents, or reports the first bad row. compras::leernumero reads a
 * purchase number. compras::guardar writes a purchase. The save tests seed supplies and an exam
 * through tavtest::Mundo and the inventario helpers, then read stock, averaged price, line
 * subtotals, the purchase header and the exam cost straight back with SQL. A save that is refused,
 * whether by a number already stored or by a quantity out of range, must leave every table and
 * stock as it was.
 */
#include "inventory/inventario.h"
#include "inventory/reglas/compras.h"
#include "platform/data/db.h"
#include "shared/reglas/cantidades.h"
#include "support/mundo.h"

#include <QTest>

#include <limits>

using compras::LineaEscrita;
using compras::Problema;
using inventario::addSupply;
using inventario::addUse;
using inventario::value;

// Registers Problema with Qt's metatype system, which QTest::addColumn<Problema> needs before the
// enum can be a data column.
Q_DECLARE_METATYPE(compras::Problema)

class ComprasRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The total is the sum of the line subtotals, each rounded to the cent.
    void linesAreReadOnceAndTotalled_data() {
        // Each inner list is one line as typed. fila is the zero-based index of the first refused
        // line, or -1 when none is refused. centavos is the total in cents, and it is 0 in every
        // row that reports a problem.
        QTest::addColumn<QList<QStringList>>("lineas"); // quantity, price
        QTest::addColumn<Problema>("problema");
        QTest::addColumn<int>("fila");
        QTest::addColumn<qint64>("centavos");
        // 2 x 3.5 + 1 x .25 = 7.00 + 0.25 = 7.25, which is 725 cents.
        QTest::newRow("2 x 3.5 and 1 x .25")
            << QList<QStringList>{{"2", "3.5"}, {"1", ".25"}} << Problema::Ninguno << -1 << qint64(725);
        // 1.5 x 0.01 = 0.015 rounds to 0.02 on each line, so two lines give 4 cents; rounding only
        // the sum, 0.03, would give 3.
        QTest::newRow("each subtotal rounded")
            << QList<QStringList>{{"1.5", "0.01"}, {"1.5", "0.01"}} << Problema::Ninguno << -1 << qint64(4);
        // The price 1.005 becomes 1.01 before multiplying, so 3 x 1.01 = 3.03; multiplying first
        // would give 3.015, rounded to 3.02.
        QTest::newRow("price rounded to the cent")
            << QList<QStringList>{{"3", "1.005"}} << Problema::Ninguno << -1 << qint64(303);
        QTest::newRow("no lines") << QList<QStringList>{} << Problema::Ninguno << -1 << qint64(0);
        // A blank quantity counts as missing. The report names row 1, the second line, even though
        // the first line is valid.
        QTest::newRow("no quantity") << QList<QStringList>{{"1", "2"}, {" ", "2"}} << Problema::SinCantidad
                                     << 1 << qint64(0);
        QTest::newRow("no price") << QList<QStringList>{{"1", ""}} << Problema::SinPrecio << 0 << qint64(0);
        // The slash is not taken as a fraction; the quantity is refused as invalid rather than
        // missing.
        QTest::newRow("quantity 12/5")
            << QList<QStringList>{{"12/5", "2"}} << Problema::CantidadInvalida << 0 << qint64(0);
        QTest::newRow("quantity 0") << QList<QStringList>{{"0", "2"}} << Problema::CantidadInvalida << 0
                                    << qint64(0);
        QTest::newRow("negative quantity")
            << QList<QStringList>{{"1", "2"}, {"-5", "2"}} << Problema::CantidadInvalida << 1 << qint64(0);
        QTest::newRow("quantity of three decimals")
            << QList<QStringList>{{"1.005", "2"}} << Problema::CantidadInvalida << 0 << qint64(0);
        // The quantity range tops out at 99999.99, so 100000 is refused, and so is a 20-digit
        // number, which is beyond what a qint64 holds.
        QTest::newRow("quantity above the range")
            << QList<QStringList>{{"100000", "2"}} << Problema::CantidadInvalida << 0 << qint64(0);
        QTest::newRow("quantity of 20 digits") << QList<QStringList>{{"99999999999999999999", "2"}}
                                               << Problema::CantidadInvalida << 0 << qint64(0);
        // 99999.99 x 99999999.99 = 9999998999000.0001, which rounds to 999999899900000 cents and
        // still fits in a qint64.
        QTest::newRow("largest quantity at the largest price")
            << QList<QStringList>{{"99999.99", "99999999.99"}} << Problema::Ninguno << -1
            << qint64(999999899900000);
        // Two decimal points make the price unreadable, so it is reported as PrecioInvalido rather
        // than as a missing price.
        QTest::newRow("price .00250.50")
            << QList<QStringList>{{"1", ".00250.50"}} << Problema::PrecioInvalido << 0 << qint64(0);
    }
    void linesAreReadOnceAndTotalled() {
        QFETCH(QList<QStringList>, lineas);
        QFETCH(Problema, problema);
        QFETCH(int, fila);
        QFETCH(qint64, centavos);
        std::vector<LineaEscrita> filas;
        for (const QStringList& l : lineas)
            filas.push_back({1, l[0], l[1]});
        const compras::Lectura r = compras::leerlineas(filas);
        QCOMPARE(r.problema, problema);
        QCOMPARE(r.fila, fila);
        QCOMPARE(r.total.cents(), centavos);
    }

    void purchaseNumberIsOneWholeNumber_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("numero"); // 0: refused
        QTest::newRow("plain") << "125" << qint64(125);
        QTest::newRow("blanks around") << " 7 " << qint64(7);
        // 5000000000 is larger than a 32-bit int holds, so the number has to be read into a 64-bit
        // value.
        QTest::newRow("beyond 32 bits") << "5000000000" << qint64(5000000000);
        QTest::newRow("letter after") << "12a" << qint64(0);
        QTest::newRow("blank inside") << "1 2" << qint64(0);
        QTest::newRow("decimal") << "1.5" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(0);
    }
    void purchaseNumberIsOneWholeNumber() {
        QFETCH(QString, texto);
        QFETCH(qint64, numero);
        // leernumero yields an empty optional on refusal, mapped to 0 here; this works because 0
        // itself is refused too.
        QCOMPARE(compras::leernumero(texto).value_or(0), numero);
    }

    // Stock and price move relative to what is stored at the save; exam costs follow in the same save.
    void saveRaisesStockAveragesPriceAndRecomputesCosts() {
        tavtest::Mundo mundo;
        // Tubes start at price 10 and stock 4, needles at price 1 and stock 0, and the exam uses
        // two tubes.
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 10, 4);
        const qint64 agujas = addSupply(QStringLiteral("Agujas"), 1, 0);
        const qint64 examen = tavtest::addExam();
        addUse(examen, tubos, 2);
        const compras::Lectura l =
            compras::leerlineas({{tubos, QStringLiteral("6"), QStringLiteral("14")},
                                 {agujas, QStringLiteral("2.5"), QStringLiteral("1.333")}});
        QCOMPARE(l.problema, Problema::Ninguno);
        const compras::Resultado r =
            compras::guardar({.numero = 77, .proveedor = 3, .fecha = QDate(2014, 8, 9), .lineas = l.lineas});
        QCOMPARE(r, compras::Resultado::Guardada);
        // The stored price is the plain mean of the old price and the purchase price, not weighted
        // by stock: (10 + 14) / 2 = 12, while stock goes 4 + 6 = 10.
        QCOMPARE(
            value(QStringLiteral("SELECT precio_Item FROM Insumos WHERE Cod_Item = ?"), {tubos}).toDouble(),
            12.0);
        QCOMPARE(value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {tubos}).toDouble(),
                 10.0);
        // The purchase price 1.333 is first rounded to 1.33, so needles get (1 + 1.33) / 2 =
        // 1.165, and stock goes 0 + 2.5.
        QCOMPARE(
            value(QStringLiteral("SELECT precio_Item FROM Insumos WHERE Cod_Item = ?"), {agujas}).toDouble(),
            1.165);
        QCOMPARE(value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {agujas}).toDouble(),
                 2.5);
        QCOMPARE(value(QStringLiteral("SELECT subtotal FROM compradetalle WHERE cod_item = ?"), {tubos})
                     .toDouble(),
                 84.0);
        // 2.5 x 1.33 = 3.325 rounds to 3.33, so the purchase total is 84 + 3.33 = 87.33.
        QCOMPARE(value(QStringLiteral("SELECT subtotal FROM compradetalle WHERE cod_item = ?"), {agujas})
                     .toDouble(),
                 3.33);
        QCOMPARE(value(QStringLiteral("SELECT total FROM compra WHERE numcompra = 77")).toDouble(), 87.33);
        QCOMPARE(value(QStringLiteral("SELECT fecha FROM compra WHERE numcompra = 77")).toString(),
                 QStringLiteral("2014-08-09"));
        QCOMPARE(value(QStringLiteral("SELECT prvcod FROM compra WHERE numcompra = 77")).toLongLong(), 3);
        // The exam cost is recomputed from the new tube price within the same save: 2 x 12 = 24.
        QCOMPARE(value(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"), {examen})
                     .toDouble(),
                 24.0);
    }

    // The number is checked inside the save: one taken meanwhile writes nothing.
    void aNumberStoredMeanwhileWritesNothing() {
        tavtest::Mundo mundo;
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 10, 4);
        // Purchase 77 is stored before guardar runs, so the clash can only be found inside the
        // save.
        inventario::addPurchase(77, 1);
        const compras::Resultado r =
            compras::guardar({.numero = 77,
                              .proveedor = 3,
                              .fecha = QDate(2014, 8, 9),
                              .lineas = {{tubos, 6, tav::text::Money::fromCents(1400)}}});
        QCOMPARE(r, compras::Resultado::NumeroRepetido);
        // No detail row is written, and tubes keep stock 4.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compradetalle")), 0);
        QCOMPARE(value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {tubos}).toDouble(),
                 4.0);
    }

    // The save takes only quantities the rule takes, whoever calls it: nothing written otherwise.
    void theSaveRefusesAQuantityOutOfTheRange_data() {
        QTest::addColumn<double>("cantidad");
        QTest::newRow("0") << 0.0;
        QTest::newRow("three decimals") << 1.005;
        QTest::newRow("above the range") << 100000.0;
        // These are values leerlineas would refuse, given straight to guardar to show that it
        // checks them itself.
        QTest::newRow("huge") << 1e20;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    void theSaveRefusesAQuantityOutOfTheRange() {
        QFETCH(double, cantidad);
        tavtest::Mundo mundo;
        const qint64 tubos = addSupply(QStringLiteral("Tubos"), 10, 4);
        const qint64 agujas = addSupply(QStringLiteral("Agujas"), 1, 0);
        // The bad quantity is on the second line, after a valid needles line. The checks below
        // show that needles keep stock 0, so nothing of the first line is kept either.
        QVERIFY_THROWS_EXCEPTION(
            cantidades::FueraDeRango,
            compras::guardar({.numero = 5,
                              .proveedor = 1,
                              .fecha = QDate(2014, 8, 9),
                              .lineas = {{agujas, 1, tav::text::Money::fromCents(200)},
                                         {tubos, cantidad, tav::text::Money::fromCents(200)}}}));
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compra")), 0);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compradetalle")), 0);
        QCOMPARE(value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {tubos}).toDouble(),
                 4.0);
        QCOMPARE(value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {agujas}).toDouble(),
                 0.0);
    }

    // A line whose supply is gone is kept; no supply changes for it.
    void aLineOfASupplyGoneIsStoredAlone() {
        tavtest::Mundo mundo;
        const compras::Resultado r =
            compras::guardar({.numero = 5,
                              .proveedor = 1,
                              .fecha = QDate(2014, 8, 9),
                              .lineas = {{999, 1, tav::text::Money::fromCents(500)}}});
        QCOMPARE(r, compras::Resultado::Guardada);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compradetalle WHERE cod_item = 999")),
                 1);
    }
};

TAV_TEST(ComprasRulesTest);
#include "tst_comprasrules.moc"
