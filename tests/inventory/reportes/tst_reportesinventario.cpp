#include "app/mdiform1.h"
#include "inventory/form26.h"
#include "inventory/form28.h"
#include "inventory/form29.h"
#include "inventory/inventario.h"
#include "platform/data/db.h"
#include "platform/report/pages.h"
#include "platform/widgets/flexgrid.h"
#include "support/anchos.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/rangos.h"
#include "support/reportpreviews.h"

#include "platform/widgets/datebox.h"
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using inventario::addLink;
using inventario::addPurchase;
using inventario::addSupplier;
using tavtest::campo;

namespace {

// Report previews recorded, the data environment's recordsets closed, the clock at 10/08/2014.
tavtest::Escena escena() {
    return {.previews = true, .recordsetsCerrados = true};
}

// Adds a supply with its minimum and its stock; returns its code.
qint64 insumo(const QString& nombre, double minima, double stock) {
    return tav::data::exec(QStringLiteral("INSERT INTO Insumos (nombre_Item, descripcion_Item, precio_Item, "
                                          "unidad, stock, cminima) VALUES (?, 'desc', 1.5, 'caja', ?, ?)"),
                           {nombre, stock, minima})
        .lastInsertId()
        .toLongLong();
}

// Clicks the entry `texto` of a list box as a user chooses it.
void elegirEntrada(QListWidget* lista, const QString& texto) {
    const QList<QListWidgetItem*> items = lista->findItems(texto, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(texto));
    lista->scrollToItem(items.first());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(items.first()).center());
    QVERIFY(items.first()->isSelected());
}

// Exams 10 "Hemograma" at 150 (supplies 30.25) and 11 "Glucosa" at 80 (supplies 12.50); invoices
// 1 of 09/08 (one Hemograma), 2 of 10/08 (two Hemograma, one Glucosa), 3 of 10/08 voided (one
// Glucosa) and 4 of 11/08 (three Glucosa).
void facturasdelasemana() {
    tav::data::exec(QStringLiteral("INSERT INTO datos (nombre_lab) VALUES ('Lab Norte')"));
    tavtest::addExamType();
    tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
    tavtest::addExamCode(11, QStringLiteral("Glucosa"), 80);
    tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 30.25 WHERE cod_descripcionexamen = 10"));
    tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 12.5 WHERE cod_descripcionexamen = 11"));
    const qint64 paciente = tavtest::addPatient();
    tavtest::addInvoice({.numero = 1,
                         .paciente = paciente,
                         .fecha = QStringLiteral("2014-08-09"),
                         .lineas = {{.examen = 10}}});
    tavtest::addInvoice({.numero = 2,
                         .paciente = paciente,
                         .fecha = QStringLiteral("2014-08-10"),
                         .lineas = {{.examen = 10, .cantidad = 2}, {.examen = 11}}});
    tavtest::addInvoice({.numero = 3,
                         .paciente = paciente,
                         .fecha = QStringLiteral("2014-08-10"),
                         .lineas = {{.examen = 11}},
                         .anulada = true});
    tavtest::addInvoice({.numero = 4,
                         .paciente = paciente,
                         .fecha = QStringLiteral("2014-08-11"),
                         .lineas = {{.examen = 11, .cantidad = 3}}});
}

// Opens the profit dialog, sets the range and presses "Mostrar Reporte".
Form29& mostrarganancias(const QDate& desde, const QDate& hasta) {
    Form29& w = tavtest::showWindow<Form29>();
    w.DT1->setDate(desde);
    w.DT2->setDate(hasta);
    tavtest::click(w.Command1);
    tavtest::processDeletes();
    return w;
}

} // namespace

class ReportesInventarioTest : public QObject {
    Q_OBJECT
private slots:
    // The grid holds one row per pair of a supply at or below its minimum and a supplier that sells
    // it, by supplier; the report one line per such supply, sold or not, by name.
    void lowStockListAgainstItsReport() {
        tavtest::Mundo mundo(escena());
        addSupplier(1, QStringLiteral("ALFA"));
        addSupplier(2, QStringLiteral("BETA"));
        const qint64 alcohol = insumo(QStringLiteral("Alcohol"), 5, 5); // at its minimum
        const qint64 guantes = insumo(QStringLiteral("Guantes"), 5, 6); // one above it
        const qint64 tubos = insumo(QStringLiteral("Tubos"), 3, 2.5);   // below it
        const qint64 agujas = insumo(QStringLiteral("Agujas"), 2, 1);   // below it, sold by none
        addLink(2, alcohol);
        addLink(1, alcohol);
        addLink(2, tubos);
        addLink(1, guantes);
        Q_UNUSED(agujas)

        Form28& w = tavtest::showWindow<Form28>();
        QCOMPARE(w.windowTitle(), QStringLiteral("  Insumos Agotados"));
        QCOMPARE(w.Grid1->fixedRows(), 1);
        QCOMPARE(w.Grid1->fixedCols(), 0);
        QCOMPARE(w.Grid1->cols(), 6);
        QCOMPARE(w.Grid1->textMatrix(0, 1), QStringLiteral("INSUMO") + QString(37, QLatin1Char(' ')));
        QCOMPARE(w.Grid1->textMatrix(0, 5), QStringLiteral("PROVEEDOR") + QString(15, QLatin1Char(' ')));
        const QString a = QString::number(alcohol);
        const QString t = QString::number(tubos);
        QCOMPARE(tavtest::gridRows(w.Grid1), (QStringList{a + QStringLiteral("|Alcohol|5|5|1|ALFA"),
                                                          a + QStringLiteral("|Alcohol|5|5|2|BETA"),
                                                          t + QStringLiteral("|Tubos|3|2.5|2|BETA")}));

        tavtest::click(w.Command1);
        QCOMPARE(mundo.previews->layouts(), QStringList{QStringLiteral("DataReport12")});
        const tav::report::PreviewRequest p = mundo.previews->last();
        QVERIFY(p.modal());
        QCOMPARE(campo(p.document, QStringLiteral("txt_nombre_Item")),
                 (QStringList{QStringLiteral("Agujas"), QStringLiteral("Alcohol"), QStringLiteral("Tubos")}));
        QCOMPARE(campo(p.document, QStringLiteral("txt_cminima")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("3")}));
        QCOMPARE(campo(p.document, QStringLiteral("txt_stock")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2.5")}));
        QVERIFY(p.document.texts().contains(QStringLiteral("Insumos por Agotarse")));
        // Printing leaves the dialog open; "Salir" closes it.
        QVERIFY(tav::forms::isLoaded<Form28>());
        QVERIFY(mundo.dialogs.done());
        tavtest::click(w.Command2);
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<Form28>());
    }

    // The minimum and the stock columns show both levels alike: plain digits, at most two decimals,
    // never an exponent, so a listed minimum never shows below its stock.
    void lowStockLevelsShowAsStocks_data() {
        QTest::addColumn<double>("minima");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("fila"); // MIN|STOCK
        QTest::newRow("whole") << 5.0 << 5.0 << "5|5";
        QTest::newRow("decimals") << 2.5 << 2.25 << "2.5|2.25";
        QTest::newRow("minimum with three decimals") << 2.125 << 2.12 << "2.13|2.12";
        QTest::newRow("tiny minimum") << 0.0000001 << 0.0 << "0|0";
        QTest::newRow("stock below a hundredth") << 1.0 << 0.004 << "1|0";
    }
    void lowStockLevelsShowAsStocks() {
        QFETCH(double, minima);
        QFETCH(double, stock);
        QFETCH(QString, fila);
        tavtest::Mundo mundo(escena());
        addSupplier(1, QStringLiteral("ALFA"));
        addLink(1, insumo(QStringLiteral("Tubos"), minima, stock));
        Form28& w = tavtest::showWindow<Form28>();
        QCOMPARE(w.Grid1->rows(), 2);
        QCOMPARE(w.Grid1->textMatrix(1, 2) + QLatin1Char('|') + w.Grid1->textMatrix(1, 3), fila);
    }

    // The low-stock list and its report show every column heading whole: the grid's on screen and
    // the report's on each page as it prints.
    void lowStockHeadingsWhole() {
        tavtest::Mundo mundo(escena());
        addSupplier(1, QStringLiteral("ALFA"));
        addLink(1, insumo(QStringLiteral("Alcohol etilico al setenta por ciento"), 5, 1250.75));
        Form28& w = tavtest::showWindow<Form28>();
        tavtest::cabecerasEnteras(w.Grid1, QStringLiteral("low-stock list"));
        tavtest::click(w.Command1);
        const tav::report::PreviewRequest p = mundo.previews->last();
        QCOMPARE(campo(p.document, QStringLiteral("lbl_stock")), QStringList{QStringLiteral("EXISTENCIA")});
        QVERIFY(!p.document.pages.empty());
        for (const tav::report::Page& page : p.document.pages)
            tavtest::etiquetasEnteras(page, QStringLiteral("low-stock report"));
        tavtest::click(w.Command2);
    }

    // With nothing at or below its minimum the grid keeps its header only and the report has no line.
    void nothingLowListsNothing() {
        tavtest::Mundo mundo(escena());
        addSupplier(1, QStringLiteral("ALFA"));
        addLink(1, insumo(QStringLiteral("Guantes"), 5, 6));
        Form28& w = tavtest::showWindow<Form28>();
        QCOMPARE(w.Grid1->rows(), 1);
        tavtest::click(w.Command1);
        QVERIFY(campo(mundo.previews->last().document, QStringLiteral("txt_nombre_Item")).isEmpty());
    }

    void profitOverARange_data() {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("facturas");
        QTest::addColumn<QStringList>("ganancias");
        QTest::addColumn<QString>("total");
        const QDate d9(2014, 8, 9), d10(2014, 8, 10), d11(2014, 8, 11), d12(2014, 8, 12);
        QTest::newRow("one day leaves out the voided")
            << d10 << d10 << QStringList{"2", "2"} << QStringList{"L. 239.50", "L. 67.50"} << "L. 307.00";
        QTest::newRow("both ends count")
            << d9 << d11 << QStringList{"1", "2", "2", "4"}
            << QStringList{"L. 119.75", "L. 239.50", "L. 67.50", "L. 202.50"} << "L. 629.25";
        QTest::newRow("no invoice") << d12 << d12 << QStringList{} << QStringList{} << "L. 0.00";
    }
    void profitOverARange() {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QStringList, facturas);
        QFETCH(QStringList, ganancias);
        QFETCH(QString, total);
        tavtest::Mundo mundo(escena());
        facturasdelasemana();
        Form29& w = tavtest::showWindow<Form29>();
        QCOMPARE(w.DT1->text(), QStringLiteral("10/08/2014"));
        QCOMPARE(w.DT2->text(), QStringLiteral("10/08/2014"));
        mostrarganancias(desde, hasta);
        QCOMPARE(mundo.previews->layouts(), QStringList{QStringLiteral("DataReport10")});
        const tav::report::PreviewRequest p = mundo.previews->last();
        QVERIFY(p.modal());
        QCOMPARE(campo(p.document, QStringLiteral("txt_factura")), facturas);
        QCOMPARE(campo(p.document, QStringLiteral("txt_Expr3")), ganancias);
        QCOMPARE(campo(p.document, QStringLiteral("sum_Expr3")), QStringList{total});
        QVERIFY(p.document.texts().contains(QStringLiteral("Lab Norte"))); // the header was filled
        QVERIFY(!tav::forms::isLoaded<Form29>());
        QVERIFY(mundo.dialogs.done());
    }

    // A first date after the second is refused with the program's title; nothing is shown and the
    // dialog stays open for another range.
    void reversedRangeIsRefused() {
        tavtest::Mundo mundo(escena());
        facturasdelasemana();
        mundo.dialogs.expectMessage(QStringLiteral("La primera fecha no puede ser mayor que la segunda"));
        mostrarganancias(QDate(2014, 8, 11), QDate(2014, 8, 10));
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(mundo.dialogs.last().title, QStringLiteral("Tavirelmon"));
        QVERIFY(mundo.previews->shown().isEmpty());
        QVERIFY(tav::forms::isLoaded<Form29>());
        mostrarganancias(QDate(2014, 8, 11), QDate(2014, 8, 11));
        QCOMPARE(campo(mundo.previews->last().document, QStringLiteral("txt_factura")), QStringList{"4"});
    }

    // "Desde" typed after "Hasta" is refused at every press, by a hand's click or an instant one, and
    // leaves the keys in "Desde" with its whole date selected: the date typed next replaces it and the
    // report runs from it.
    void reversedRangeIsCorrectedInDesde_data() { tavtest::filasdeclic(); }
    void reversedRangeIsCorrectedInDesde() {
        QFETCH(tavtest::Clic, clic);
        tavtest::Mundo mundo(escena());
        facturasdelasemana();
        Form29& w = tavtest::showWindow<Form29>();
        tavtest::corregirDesde(mundo.dialogs, w.DT1, w.DT2, w.Command1, clic,
                               QStringLiteral("La primera fecha no puede ser mayor que la segunda"),
                               QStringLiteral("11082014"), QStringLiteral("10082014"),
                               QStringLiteral("09082014"));
        QVERIFY(mundo.previews->shown().isEmpty());
        tavtest::clic(w.Command1, clic);
        tavtest::processDeletes();
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(mundo.previews->layouts(), QStringList{QStringLiteral("DataReport10")});
        QCOMPARE(campo(mundo.previews->last().document, QStringLiteral("txt_factura")),
                 (QStringList{"1", "2", "2"}));
    }

    // The report reads the invoices as they stand: one voided after a first look is gone from the next.
    void profitReadsAfresh() {
        tavtest::Mundo mundo(escena());
        facturasdelasemana();
        const QDate d10(2014, 8, 10);
        mostrarganancias(d10, d10);
        QCOMPARE(campo(mundo.previews->last().document, QStringLiteral("txt_factura")),
                 (QStringList{"2", "2"}));
        tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = 2"));
        mostrarganancias(d10, d10);
        QVERIFY(campo(mundo.previews->last().document, QStringLiteral("txt_factura")).isEmpty());
    }

    void purchasesOfTheChosenSupplier_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QStringList>("proveedores");
        QTest::addColumn<QStringList>("compras");
        QTest::newRow("every supplier with purchases")
            << "TODOS LOS PROVEEDORES" << QStringList{"1", "2"} << QStringList{"100", "102", "101"};
        QTest::newRow("one supplier") << "1   ZETA" << QStringList{"1"} << QStringList{"100", "102"};
        QTest::newRow("a supplier without purchases") << "3   MEDIO" << QStringList{} << QStringList{};
        QTest::newRow("nothing chosen") << "" << QStringList{} << QStringList{};
    }
    void purchasesOfTheChosenSupplier() {
        QFETCH(QString, entrada);
        QFETCH(QStringList, proveedores);
        QFETCH(QStringList, compras);
        tavtest::Mundo mundo(escena());
        addSupplier(1, QStringLiteral("ZETA"));
        addSupplier(2, QStringLiteral("ALFA"));
        addSupplier(3, QStringLiteral("MEDIO"));
        addPurchase(100, 1);
        addPurchase(101, 2);
        addPurchase(102, 1);
        Form26& w = tavtest::showWindow<Form26>();
        QCOMPARE(w.windowTitle(), QStringLiteral("     Seleccione el Proveedor"));
        QCOMPARE(tavtest::listItems(w.List1),
                 (QStringList{"TODOS LOS PROVEEDORES", "2   ALFA", "3   MEDIO", "1   ZETA"}));
        if (!entrada.isEmpty())
            elegirEntrada(w.List1, entrada);
        tavtest::click(w.Command2);
        tavtest::processDeletes();
        QCOMPARE(mundo.previews->layouts(), QStringList{QStringLiteral("DataReport9")});
        const tav::report::PreviewRequest p = mundo.previews->last();
        QVERIFY(p.modal());
        QCOMPARE(campo(p.document, QStringLiteral("txt_prvcod")), proveedores);
        QCOMPARE(campo(p.document, QStringLiteral("txt_numcompra")), compras);
        QVERIFY(!tav::forms::isLoaded<Form26>());
    }

    // A supplier and a purchase stored after an earlier report show in the next one.
    void purchasesReadAfresh() {
        tavtest::Mundo mundo(escena());
        addSupplier(1, QStringLiteral("ZETA"));
        addPurchase(100, 1);
        tavtest::click(tavtest::showWindow<Form26>().Command2);
        tavtest::processDeletes();
        addSupplier(2, QStringLiteral("ALFA"));
        addPurchase(101, 2);
        Form26& w = tavtest::showWindow<Form26>();
        elegirEntrada(w.List1, QStringLiteral("2   ALFA"));
        tavtest::click(w.Command2);
        QCOMPARE(campo(mundo.previews->last().document, QStringLiteral("txt_numcompra")), QStringList{"101"});
    }

    // Administrators reach the low-stock list and the profit report from "Inventario", each modal;
    // other users do not see the menu.
    void menuForBothRoles() {
        tavtest::Mundo mundo(escena());
        tavtest::addEmployee();
        tavtest::addEmployee({.usuario = QStringLiteral("maria"), .password = QStringLiteral("m"), .rol = 2});
        MDIForm1& principal = tavtest::entrar();
        QVERIFY(principal.FMinv->menuAction()->isVisible());
        const QStringList items = tavtest::visibleItems(principal.FMinv);
        QVERIFY2(items.contains(QStringLiteral("Insumos Agotados")), qPrintable(items.join(u',')));
        QVERIFY2(items.contains(QStringLiteral("Reporte de Ganancias")), qPrintable(items.join(u',')));
        bool agotados = false;
        bool ganancias = false;
        mundo.forms.onModal<Form28>([&](Form28& f) {
            agotados = true;
            f.unload();
        });
        mundo.forms.onModal<Form29>([&](Form29& f) {
            ganancias = true;
            f.unload();
        });
        tavtest::chooseItem(principal.FMinv, QStringLiteral("Insumos Agotados"));
        tavtest::chooseItem(principal.FMinv, QStringLiteral("Reporte de Ganancias"));
        QVERIFY(agotados && ganancias);
        QVERIFY(mundo.forms.done());

        principal.sesion_Click();
        tavtest::ingresar(QStringLiteral("maria"), QStringLiteral("m"));
        QVERIFY(!tav::forms::get<MDIForm1>().FMinv->menuAction()->isVisible());
    }
};

TAV_TEST(ReportesInventarioTest);
#include "tst_reportesinventario.moc"
