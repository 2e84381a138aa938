/*
 * Checks the inventory, purchase and profit layouts against the fixture's suppliers, supplies,
 * purchases and invoices. Each test prints the default instance of one layout and compares the
 * texts its named controls print. Some tests first open and filter a data environment command that
 * the layout reads, so the rows printed depend on that setup. Worked totals in the expected values
 * tie each sum to the rows above it.
 */
#include "fixture.h"
#include "platform/report/layout.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport10.h"
#include "shared/reportes/datareport12.h"
#include "shared/reportes/datareport6.h"
#include "shared/reportes/datareport7.h"
#include "shared/reportes/datareport8.h"
#include "shared/reportes/datareport9.h"
#include "support/testmain.h"

#include <QTest>

using namespace listados;
using tav::report::instance;

class InventoryLayoutsTest : public LayoutTest {
    Q_OBJECT
private slots:
    void suppliesBySupplier() {
        const auto doc = print(instance<DataReport6>());
        // There are two suppliers, so the supplier block's labels are expected twice. The three
        // supplies print with their plain stored prices, without a currency prefix.
        const QString diff =
            mismatch(doc, {{"titulo", {"Insumos por Proveedor"}},
                           {"lbl_datos", {"DATOS DELPROVEEDOR", "DATOS DELPROVEEDOR"}},
                           {"lbl_prvcod", {"CODIGO", "CODIGO"}},
                           {"txt_prvcod", {"1", "2"}},
                           {"txt_prvnom", {"Distribuidora Central", "Insumos Medicos"}},
                           {"lbl_prvref", {"CONTACTO", "CONTACTO"}},
                           {"txt_prvref", {"Carlos Mena", "Lidia Cruz"}},
                           {"txt_prvtel", {"2233-4455", "2299-0000"}},
                           {"lbl_prvcor", {"CORREO", "CORREO"}},
                           {"txt_prvcor", {"ventas@central.hn", "info@medicos.hn"}},
                           {"lbl_prvdir", {"DIRECCION", "DIRECCION"}},
                           {"txt_prvdir", {"Col. Centro", "Barrio Abajo"}},
                           {"lbl_descripcion_Item", {"Descripcion Item", "Descripcion Item"}},
                           {"txt_Cod_Item", {"1", "2", "3"}},
                           {"txt_nombre_Item", {"Guantes", "Tubos", "Jeringas"}},
                           {"txt_descripcion_Item", {"caja de 100", "tubo de ensayo", "jeringa 5 ml"}},
                           {"txt_precio_Item", {"2.5", "1.25", "0.75"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A purchase of three lines adds its stored total once to "TOTAL GENERAL"; a purchase without
    // lines is not listed.
    void purchasesWithTheirLines() {
        const auto doc = print(instance<DataReport7>());
        // Purchase 1 adds its three line subtotals, 25.00 + 15.00 + 5.00 = 45.00, and purchase 2
        // has one line of 100 × 0.75 = 75.00. The general total is 45.00 + 75.00 = 120.00.
        // Purchase 3, which the per-supplier list shows, has no lines and is absent here.
        const QString diff =
            mismatch(doc, {{"titulo", {"Compras por Proveedor"}},
                           {"lbl_numcompra", {"NUMERO DE COMPRA", "NUMERO DE COMPRA"}},
                           {"txt_numcompra", {"1", "2"}},
                           {"txt_fecha", {"30/11/2026", "01/12/2026"}},
                           {"lbl_prvcod", {"PROVEEDOR", "PROVEEDOR"}},
                           {"txt_prvnom", {"Distribuidora Central", "Insumos Medicos"}},
                           {"lbl_prvcor", {"COREO ELECTRONICO", "COREO ELECTRONICO"}},
                           {"txt_cod_item", {"1", "2", "3", "3"}},
                           {"txt_nombre_Item", {"Guantes", "Tubos", "Jeringas", "Jeringas"}},
                           {"txt_cantidad", {"10", "12", "20", "100"}},
                           {"txt_preciodecompra", {"L. 2.50", "L. 1.25", "L. 0.25", "L. 0.75"}},
                           {"txt_subtotal", {"L. 25.00", "L. 15.00", "L. 5.00", "L. 75.00"}},
                           {"lbl_total", {"TOTAL", "TOTAL"}},
                           {"txt_total", {"L. 45.00", "L. 75.00"}, "RepCompras_Grouping_Footer"},
                           {"lbl_sum_total", {"TOTAL GENERAL"}},
                           {"sum_total", {"L. 120.00"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The invested value of each supply (price times stock) and their sum.
    void suppliesInStock() {
        const auto doc = print(instance<DataReport8>());
        // Each invested value is price times stock: 2.50 × 10 = 25.00, 1.25 × 3 = 3.75 and 0.75 ×
        // 100 = 75.00. Their sum is 103.75.
        const QString diff = mismatch(doc, {{"titulo", {"Reporte de Insumos Existentes"}},
                                            {"lbl_stock", {"Existencia"}},
                                            {"lbl_cminima", {"Cantidad Minima"}},
                                            {"lbl_Invertido", {"Existencia"}},
                                            {"txt_nombre_Item", {"Guantes", "Tubos", "Jeringas"}},
                                            {"txt_precio_Item", {"L. 2.50", "L. 1.25", "L. 0.75"}},
                                            {"txt_unidad", {"caja", "u", "u"}},
                                            {"txt_stock", {"10", "3", "100"}},
                                            {"txt_cminima", {"2", "5", "20"}},
                                            {"txt_Invertido", {"L. 25.00", "L. 3.75", "L. 75.00"}},
                                            {"lbl_sum_Invertido", {"Total Invertido"}},
                                            {"sum_Invertido", {"L. 103.75"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Purchases per supplier: whole amounts per purchase, the supplier's sum with cents.
    void purchasesPerSupplier_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("compras");
        QTest::addColumn<QStringList>("totales");
        QTest::addColumn<QStringList>("sumas");
        // Supplier 1 has purchases 1 and 3, and supplier 2 has purchase 2. Purchase 3 shows as "L.
        // 1,235", while supplier 1's sum is 1,279.56 = 45 + 1,234.56. The sum therefore adds the
        // unrounded amounts and only the per-purchase column drops the cents.
        QTest::newRow("all suppliers")
            << QString() << QStringList{"1", "3", "2"} << QStringList{"L. 45", "L. 1,235", "L. 75"}
            << QStringList{"L. 1,279.56", "L. 75.00"};
        // The filter keeps only supplier 1's group, so one sum and one supplier label are
        // expected.
        QTest::newRow("one supplier") << "prvcod=1" << QStringList{"1", "3"}
                                      << QStringList{"L. 45", "L. 1,235"} << QStringList{"L. 1,279.56"};
    }
    void purchasesPerSupplier() {
        QFETCH(QString, filter);
        QFETCH(QStringList, compras);
        QFETCH(QStringList, totales);
        QFETCH(QStringList, sumas);
        // The layout reads this shared command, so it is opened and then filtered before printing.
        // Each row sets its own filter, and the empty filter lists every supplier.
        amb1().rsRepcomp_Grouping.open();
        amb1().rsRepcomp_Grouping.setFilter(filter);
        const auto doc = print(instance<DataReport9>());
        // Each supplier group prints one "Proveedor:" label, so the expected count follows the
        // number of sums.
        const QString diff = mismatch(doc, {{"lbl_prvcod", QStringList(sumas.size(), "Proveedor:")},
                                            {"txt_numcompra", compras},
                                            {"txt_total", totales},
                                            {"sum_total", sumas},
                                            {"lbl_sum_total", {}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Profit per invoice line in the profit window's range of invoices not voided; the supply cost
    // keeps its decimals until the line rounds it.
    void profitPerInvoiceLine() {
        amb1().rsRepFacgan.open();
        // The filter keeps invoices that are not voided and are dated on the two days of the
        // range. In the fixture these are invoices 10 and 11.
        amb1().rsRepFacgan.setFilter(
            QStringLiteral("anulada=0 and fecha >= '01/12/2026' and fecha <= '02/12/2026'"));
        const auto doc = print(instance<DataReport10>());
        // The document title and the printed title label differ, and each is checked on its own.
        QCOMPARE(doc.title, QStringLiteral("Reporte de Ganancias por Examenes Realizados."));
        // Glucosa's quantity of 2 gives 2 × 80.00 = 160.00. Profit is price minus supply value:
        // 150.00 − 20.33 = 129.67, 160.00 − 20.00 = 140.00 and 300.00 − 100.00 = 200.00. These add
        // to 469.67.
        const QString diff = mismatch(doc, {{"titulo", {"Reporte de Ganancias por Facturas"}},
                                            {"lbl_Expr1", {"Precio"}},
                                            {"lbl_Expr2", {"Valor"}},
                                            {"lbl_Expr3", {"Ganancia"}},
                                            {"txt_factura", {"10", "10", "11"}},
                                            {"txt_examen", {"Hemograma", "Glucosa", "r.Cultivo"}},
                                            {"txt_cantidad", {"1", "2", "1"}},
                                            {"txt_Expr1", {"L. 150.00", "L. 160.00", "L. 300.00"}},
                                            {"txt_Expr2", {"L. 20.33", "L. 20.00", "L. 100.00"}},
                                            {"txt_Expr3", {"L. 129.67", "L. 140.00", "L. 200.00"}},
                                            {"lbl_sum_Expr3", {"Ganancia Total"}},
                                            {"sum_Expr3", {"L. 469.67"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // A name of forty letters and a five-figure amount show whole.
        QVERIFY(showsWhole(*doc.pages.front().find(QStringLiteral("txt_examen")).front(),
                           QStringLiteral("Perfil lipidico completo con colesterol")));
        // Each of the three money columns must hold a five-figure amount with thousands separator
        // and cents.
        for (const char* field : {"txt_Expr1", "txt_Expr2", "txt_Expr3"})
            QVERIFY(showsWhole(*doc.pages.front().find(QString::fromLatin1(field)).front(),
                               QStringLiteral("L. 99,999.99")));
    }

    // The low-stock list shows nothing until its window opens the scratch command with its query.
    void suppliesAboutToRunOut() {
        // Before its command is opened, the low-stock layout prints no supply rows at all.
        QCOMPARE(textsOf(print(instance<DataReport12>()), QStringLiteral("txt_nombre_Item")), QStringList());
        amb1().rsRepAgotado.open(
            QStringLiteral("SELECT * FROM Insumos WHERE cminima >= stock ORDER BY nombre_Item"));
        const auto doc = print(instance<DataReport12>());
        // The query keeps supplies whose minimum is at least their stock. Tubos (minimum 5, stock
        // 3) qualifies, while Guantes (2 against 10) and Jeringas (20 against 100) do not.
        const QString diff = mismatch(doc, {{"titulo", {"Insumos por Agotarse"}},
                                            {"lbl_Cod_Item", {"CODIGO"}},
                                            {"lbl_cminima", {"MINIMO"}},
                                            {"lbl_stock", {"EXISTENCIA"}},
                                            {"txt_Cod_Item", {"2"}},
                                            {"txt_nombre_Item", {"Tubos"}},
                                            {"txt_descripcion_Item", {"tubo de ensayo"}},
                                            {"txt_unidad", {"u"}},
                                            {"txt_cminima", {"5"}},
                                            {"txt_stock", {"3"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

TAV_TEST(InventoryLayoutsTest);
#include "tst_inventory.moc"
