/*
 * Drives the Ingresocompra purchase-entry window through simulated clicks and keys, and checks
 * what it shows, which messages it raises and what it stores. Choosing a supplier in Combo1 fills
 * Grid1 with that supplier's supplies, and Command4 adds the picked one as a line in Grid2. In
 * Grid2, row 0 is the header and columns 3 and 4 hold quantity and price. Pressing generar totals
 * the lines into totfact, and Command1, with a purchase number in Text1, asks for confirmation and
 * then saves. Each test starts from its own tavtest::Mundo, whose dialogs object is told in
 * advance each message to expect.
 */
#include "inventory/ingresocompra.h"
#include "inventory/inventario.h"
#include "platform/data/db.h"
#include "platform/widgets/flexgrid.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using inventario::addLink;
using inventario::addSupplier;
using inventario::addSupply;
using inventario::addUse;
using inventario::value;
using tav::dialogs::Answer;
using tav::dialogs::Icon;

namespace {

// Ids of the seeded rows, kept so tests can query them back.
struct Compra {
    qint64 tubos = 0;
    qint64 agujas = 0;
    qint64 examen = 0;
};

// Supplier 3 sells tubes (price 10, stock 4) and needles; an exam uses two tubes.
Compra sembrar() {
    Compra c;
    addSupplier(3, QStringLiteral("DROGUERIA"));
    addSupplier(4, QStringLiteral("OTRO"));
    c.tubos = addSupply(QStringLiteral("Tubos"), 10, 4);
    c.agujas = addSupply(QStringLiteral("Agujas"), 1, 0);
    // Only supplier 3 is linked to supplies, so choosing supplier 4 shows no candidates.
    addLink(3, c.tubos);
    addLink(3, c.agujas);
    c.examen = tavtest::addExam();
    addUse(c.examen, c.tubos, 2);
    return c;
}

// Picks supply `nombre` among the candidates and adds it as a line.
void anadir(Ingresocompra& w, const QString& nombre) {
    // The candidate row is found by the supply name in column 1 and clicked before Command4 is
    // pressed.
    tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, nombre, 1), 1);
    tavtest::click(w.Command4);
}

// A window with supplier 3 chosen and lines of 2 x 3.5 (needles) and 1 x .25 (tubes), totalled.
Ingresocompra& conlineas() {
    Ingresocompra& w = tavtest::showWindow<Ingresocompra>();
    // Needles are added before tubes, so Grid2 row 1 is needles and row 2 is tubes; tests index
    // cells and read saved lines in that order.
    tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
    anadir(w, QStringLiteral("Agujas"));
    anadir(w, QStringLiteral("Tubos"));
    tavtest::typeCell(w.Grid2, 1, 3, QStringLiteral("2"));
    tavtest::typeCell(w.Grid2, 1, 4, QStringLiteral("3.5"));
    tavtest::typeCell(w.Grid2, 2, 3, QStringLiteral("1"));
    tavtest::typeCell(w.Grid2, 2, 4, QStringLiteral(".25"));
    // The tests below find Command1 enabled after this total, while a refused total leaves it
    // disabled.
    tavtest::click(w.generar);
    return w;
}

} // namespace

class IngresocompraTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithoutSuppliersSayingSo() {
        tavtest::Mundo mundo;
        // With no supplier stored, the window raises this message on opening, so it must be
        // expected before showWindow.
        mundo.dialogs.expectMessage(QStringLiteral("No existe ningun proveedor ingresado hasta el momento"));
        Ingresocompra& w = tavtest::showWindow<Ingresocompra>();
        QCOMPARE(w.windowTitle(), QStringLiteral("     Ingreso de Compra"));
        QCOMPARE(w.Combo1->count(), 0);
        // The date box shows day/month/year; the same day is stored as 2014-08-10 by a save.
        QCOMPARE(w.dia->text(), QStringLiteral("10/08/2014"));
        QVERIFY(!w.Grid1->isEnabled() && !w.Command1->isEnabled());
        // An empty total reads .00 with no leading zero, as .50 does in quantityBounds.
        QCOMPARE(w.totfact->text(), QStringLiteral(".00"));
    }

    void linesComeFromTheSuppliersSuppliesOnce() {
        tavtest::Mundo mundo;
        const Compra c = sembrar();
        Ingresocompra& w = tavtest::showWindow<Ingresocompra>();
        tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
        // Only supplier 3's linked supplies are candidates, with needles listed before tubes.
        QCOMPARE(tavtest::column(w.Grid1, 1),
                 QStringList({QStringLiteral("Agujas"), QStringLiteral("Tubos")}));
        // Nothing picked yet: ">" adds nothing.
        tavtest::click(w.Command4);
        QCOMPARE(w.Grid2->rows(), 1);
        anadir(w, QStringLiteral("Tubos"));
        // With tubes still picked, a second press of Command4 is refused rather than duplicating
        // the line.
        mundo.dialogs.expectMessage(QStringLiteral("No puede agregar dos veces el mismo Item"));
        tavtest::click(w.Command4);
        // A row reads code|name|unit|quantity|price, with quantity and price still empty.
        QCOMPARE(tavtest::gridRows(w.Grid2), QStringList({QStringLiteral("%1|Tubos|caja||").arg(c.tubos)}));
        // Quantity and price take digits and "."; other columns take nothing.
        tavtest::typeCell(w.Grid2, 1, 3, QStringLiteral("1a2"));
        tavtest::typeCell(w.Grid2, 1, 1, QStringLiteral("9"));
        // 3.5 followed by two Backspaces leaves 3, and 7 makes 37; 1a2 left 12 in the quantity.
        tavtest::typeCell(w.Grid2, 1, 4, QStringLiteral("3.5\b\b7"));
        QCOMPARE(tavtest::gridRows(w.Grid2),
                 QStringList({QStringLiteral("%1|Tubos|caja|12|37").arg(c.tubos)}));
        // Another supplier's candidates; the lines stay.
        tavtest::elegir(w.Combo1, QStringLiteral("4 / OTRO"));
        // Supplier 4 has no linked supplies, so Grid1 keeps only its header row.
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.Grid2->rows(), 2);
        // Removing the last line leaves the header alone.
        tavtest::clickCell(w.Grid2, 1, 1);
        // Command5 removes the line whose cell was clicked.
        tavtest::click(w.Command5);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.Grid2->textMatrix(0, 0), QStringLiteral("COD"));
    }

    // The quantity and the price cells keep digits and "." and drop every other key, "/" among
    // them; Backspace takes the last character off.
    void quantityAndPriceDropTheSlash_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // Each case runs once for quantity, column 3, and once for price, column 4, and the row
        // name says which.
        for (const int col : {3, 4}) {
            const char* celda = col == 3 ? "quantity" : "price";
            QTest::addRow("%s: 1/2", celda) << col << "1/2"
                                            << "12";
            QTest::addRow("%s: slash alone", celda) << col << "/"
                                                    << "";
            QTest::addRow("%s: 3/4.5", celda) << col << "3/4.5"
                                              << "34.5";
            QTest::addRow("%s: letters and minus", celda) << col << "a-2,5"
                                                          << "25";
            // 7 is kept, the slash is dropped, 8 is added, Backspace removes the 8, then 9 gives
            // 79.
            QTest::addRow("%s: backspace", celda) << col << "7/8\b9"
                                                  << "79";
        }
    }
    void quantityAndPriceDropTheSlash() {
        QFETCH(int, col);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        tavtest::Mundo mundo;
        sembrar();
        Ingresocompra& w = tavtest::showWindow<Ingresocompra>();
        tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
        anadir(w, QStringLiteral("Tubos"));
        tavtest::typeCell(w.Grid2, 1, col, tecleado);
        QCOMPARE(w.Grid2->textMatrix(1, col), queda);
        // Typing into one of the two cells leaves the other one empty.
        QCOMPARE(w.Grid2->textMatrix(1, col == 3 ? 4 : 3), QString());
    }

    // A quantity or price shown takes a new value from the first digit typed after a click or an
    // arrow made its cell current; Backspace first edits it as it stands, and the save stores what
    // the cells show.
    void typedValueReplacesTheOneShown() {
        tavtest::Mundo mundo;
        const Compra c = sembrar();
        Ingresocompra& w = conlineas();
        // Row 1 showed 2 x 3.5. The first digit 4 replaces the 2 outright, while Backspace edits
        // 3.5 to 3. and the 8 makes 3.8.
        tavtest::typeCell(w.Grid2, 1, 3, QStringLiteral("4"));
        tavtest::typeCell(w.Grid2, 1, 4, QStringLiteral("\b8"));
        // Down moves from row 1's price to row 2's price, where 1.5 replaces .25 and the quantity
        // 1 is left as it is.
        QTest::keyClick(w.Grid2, Qt::Key_Down);
        tavtest::typeText(w.Grid2, QStringLiteral("1.5"));
        QCOMPARE(tavtest::column(w.Grid2, 3), QStringList({QStringLiteral("4"), QStringLiteral("1")}));
        QCOMPARE(tavtest::column(w.Grid2, 4), QStringList({QStringLiteral("3.8"), QStringLiteral("1.5")}));
        tavtest::click(w.generar);
        // 4 x 3.8 + 1 x 1.5 = 15.20 + 1.50 = 16.70.
        QCOMPARE(w.totfact->text(), QStringLiteral("16.70"));
        tavtest::typeText(w.Text1, QStringLiteral("126"));
        mundo.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes);
        mundo.dialogs.expectMessage(QStringLiteral("La compra se guardo Satisfactoriamente."));
        tavtest::click(w.Command1);
        QVERIFY(mundo.dialogs.done());
        // Rows ordered by id come out in grid order, needles first, and hold the edited values,
        // not the ones conlineas typed.
        QSqlQuery q = tav::data::exec(QStringLiteral("SELECT cod_item, cantidad, preciodecompra FROM "
                                                     "compradetalle WHERE numcompra = 126 ORDER BY id"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), c.agujas);
        QCOMPARE(q.value(1).toDouble(), 4.0);
        QCOMPARE(q.value(2).toDouble(), 3.8);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), c.tubos);
        QCOMPARE(q.value(1).toDouble(), 1.0);
        QCOMPARE(q.value(2).toDouble(), 1.5);
        QVERIFY(!q.next());
    }

    // 2 x 3.5 and 1 x .25 total 7.25; the save asks first, then stores everything in one go.
    void savesThePurchaseRaisingStockAndAveragingPrices() {
        tavtest::Mundo mundo;
        const Compra c = sembrar();
        Ingresocompra& w = conlineas();
        QCOMPARE(w.totfact->text(), QStringLiteral("7.25"));
        QVERIFY(w.Command1->isEnabled());
        tavtest::typeText(w.Text1, QStringLiteral("125"));
        mundo.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes);
        mundo.dialogs.expectMessage(QStringLiteral("La compra se guardo Satisfactoriamente."));
        tavtest::click(w.Command1);
        // The first dialog is the Yes/No confirmation, and the last one, the success notice, is
        // informational.
        QCOMPARE(mundo.dialogs.shown().at(0).title, QStringLiteral("Confirmar"));
        QCOMPARE(mundo.dialogs.shown().at(0).buttons, tav::dialogs::Buttons::YesNo);
        QCOMPARE(int(mundo.dialogs.last().icon), int(Icon::Information));
        QCOMPARE(value(QStringLiteral("SELECT total FROM compra WHERE numcompra = 125")).toDouble(), 7.25);
        QCOMPARE(value(QStringLiteral("SELECT prvcod FROM compra WHERE numcompra = 125")).toLongLong(), 3);
        QCOMPARE(value(QStringLiteral("SELECT fecha FROM compra WHERE numcompra = 125")).toString(),
                 QStringLiteral("2014-08-10"));
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compradetalle WHERE numcompra = 125")),
                 2);
        // For tubes, stock goes 4 + 1 = 5, the price is the plain mean (10 + .25) / 2 = 5.125, and
        // the exam costs 2 x 5.125 = 10.25.
        QCOMPARE(value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {c.tubos}).toDouble(),
                 5.0);
        QCOMPARE(
            value(QStringLiteral("SELECT precio_Item FROM Insumos WHERE Cod_Item = ?"), {c.tubos}).toDouble(),
            5.125);
        QCOMPARE(
            value(QStringLiteral("SELECT valor FROM Examenes WHERE cod_descripcionexamen = ?"), {c.examen})
                .toDouble(),
            10.25);
        // Back to no supplier, the supplier box keeping its entries.
        QVERIFY(w.Text1->text().isEmpty() && w.Combo1->currentText().isEmpty() && w.Combo1->count() == 2);
        // After the save the grid is back to its header row, the total reads .00 and the save
        // button is disabled.
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.totfact->text(), QStringLiteral(".00"));
        QVERIFY(!w.Command1->isEnabled());
    }

    void saveRefusals_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << ""
                                   << "Debe ingresar el numero de compra";
        QTest::newRow("number with a letter")
            << "12a"
            << "El numero de compra debe ser un numero entero mayor que cero";
        QTest::newRow("number stored") << "7"
                                       << "El numero de la compra ya existe verifique el dato";
    }
    void saveRefusals() {
        QFETCH(QString, numero);
        QFETCH(QString, message);
        tavtest::Mundo mundo;
        const Compra c = sembrar();
        // Purchase 7 is already stored, which is the single compra row every case counts; exam
        // costs are set to 99 so that a recompute shows as a change.
        inventario::addPurchase(7, 4);
        tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 99"));
        Ingresocompra& w = conlineas();
        tavtest::typeText(w.Text1, numero);
        mundo.dialogs.expectMessage(message);
        tavtest::click(w.Command1);
        // Exactly one message appears, so no confirmation is asked before the number is refused.
        QCOMPARE(mundo.dialogs.shown().size(), 1);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compra")), 1);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compradetalle")), 0);
        QCOMPARE(value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {c.tubos}).toDouble(),
                 4.0);
        // A stored number still has the exam costs recomputed.
        QCOMPARE(value(QStringLiteral("SELECT valor FROM Examenes")).toDouble(), numero == "7" ? 20.0 : 99.0);
        // The keys go to the number, selected for the correction.
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.Text1));
        QCOMPARE(w.Text1->selectedText(), numero);
    }

    // A line refused at "+" or at the save, pressed by a hand's click or an instant one, refuses again
    // at the next press and leaves the keys in the cell the message is about, though the purchase
    // number was typed after it: the digit typed next replaces the refused value and is stored.
    void aRefusedCellIsReplacedByTheNextDigit_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("escrito"); // typed into the needles' cell, 2 x 3.5 before
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<bool>("mano");
        QTest::addColumn<double>("total"); // with 5 typed over the refused value
        // This message is the same for every refused quantity.
        const QString rango = QStringLiteral(
            "La cantidad debe ser un numero entre 0.01 y 99999.99, con dos decimales como maximo");
        // Twelve rows: three refused values, each refused at + and at Guardar, with each kind of
        // click.
        for (const bool mano : {true, false})
            for (const bool guardar : {false, true}) {
                const char* clic = mano ? "a hand's click" : "an instant click";
                const char* boton = guardar ? "Guardar" : "+";
                // 1.2.3 replaces the shown 3.5 because it starts with a digit, while three
                // Backspaces empty the price instead. With 5 as the needles' price, the total is 2
                // x 5 + .25 = 10.25.
                QTest::addRow("price 1.2.3, %s, %s", boton, clic)
                    << 4 << "1.2.3"
                    << "El precio de uno o mas Items no es un numero valido" << guardar << mano << 10.25;
                QTest::addRow("no price, %s, %s", boton, clic)
                    << 4 << "\b\b\b"
                    << "Ingreso uno o mas Items sin el precio" << guardar << mano << 10.25;
                // With 5 as the needles' quantity, the total is 5 x 3.5 + .25 = 17.75.
                QTest::addRow("quantity 1.2.3, %s, %s", boton, clic)
                    << 3 << "1.2.3" << rango << guardar << mano << 17.75;
            }
    }
    void aRefusedCellIsReplacedByTheNextDigit() {
        QFETCH(int, col);
        QFETCH(QString, escrito);
        QFETCH(QString, mensaje);
        QFETCH(bool, guardar);
        QFETCH(bool, mano);
        QFETCH(double, total);
        const tavtest::Clic clic = mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo;
        tavtest::Mundo mundo;
        const Compra c = sembrar();
        Ingresocompra& w = conlineas();
        // Headless, the supplier list closed above still has its activation on its way: let it pass.
        QCoreApplication::processEvents();
        // The window must be active for keys to reach Grid2 and for the focus checks below.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tavtest::typeCell(w.Grid2, 1, col, escrito);
        // The refused text as the cell shows it, 1.2.3 or empty, which each refusal must leave as
        // it is.
        const QString refusado = w.Grid2->textMatrix(1, col);
        // Moves the focus to the number box, so each refusal has to bring it back to the grid.
        QTest::mouseClick(w.Text1, Qt::LeftButton);
        tavtest::typeText(w.Text1, QStringLiteral("9"));
        QPushButton* boton = guardar ? w.Command1 : w.generar;
        // The second press shows that a refusal leaves the bad cell as it was, so the same press
        // is refused again.
        for (int vez = 1; vez <= 2; ++vez) {
            mundo.dialogs.expectMessage(mensaje);
            tavtest::clic(boton, clic);
            QVERIFY(mundo.dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("Grid2"));
            QCOMPARE(w.Grid2->row(), 1);
            QCOMPARE(w.Grid2->col(), col);
            QCOMPARE(w.Grid2->textMatrix(1, col), refusado);
        }
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compra")), 0);
        // Sent to whatever holds the focus, so the result shows that the keys really reach the
        // refused cell.
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(w.Grid2->textMatrix(1, col), QStringLiteral("5"));
        // Only a + row checks the new total before saving; a Guardar row saves straight away from
        // the cells as they stand.
        if (!guardar) {
            tavtest::clic(w.generar, clic);
            QCOMPARE(w.totfact->text(), QString::number(total, 'f', 2));
        }
        mundo.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes);
        mundo.dialogs.expectMessage(QStringLiteral("La compra se guardo Satisfactoriamente."));
        tavtest::clic(w.Command1, clic);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(value(QStringLiteral("SELECT total FROM compra WHERE numcompra = 9")).toDouble(), total);
        QSqlQuery q = tav::data::exec(
            QStringLiteral("SELECT cantidad, preciodecompra FROM compradetalle WHERE cod_item = ?"),
            {c.agujas});
        QVERIFY(q.next());
        // Needles end as 5 x 3.5 or 2 x 5, depending on which cell was refused.
        QCOMPARE(q.value(0).toDouble(), col == 3 ? 5.0 : 2.0);
        QCOMPARE(q.value(1).toDouble(), col == 4 ? 5.0 : 3.5);
    }

    // No to the question writes nothing and recomputes nothing.
    void answeringNoWritesNothing() {
        tavtest::Mundo mundo;
        sembrar();
        tav::data::exec(QStringLiteral("UPDATE Examenes SET valor = 99"));
        Ingresocompra& w = conlineas();
        tavtest::typeText(w.Text1, QStringLiteral("8"));
        mundo.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::No);
        tavtest::click(w.Command1);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compra")), 0);
        QCOMPARE(value(QStringLiteral("SELECT valor FROM Examenes")).toDouble(), 99.0);
        // After No, the window keeps the header and both lines, unlike after a save.
        QCOMPARE(w.Grid2->rows(), 3);
    }

    // The save reads the lines as they stand: a line emptied after "+" is refused, and a zero sum too.
    void theSaveChecksTheLinesAgain() {
        tavtest::Mundo mundo;
        sembrar();
        Ingresocompra& w = conlineas();
        tavtest::typeText(w.Text1, QStringLiteral("9"));
        // Three Backspaces empty the tubes' price .25 after 7.25 was totalled, so the earlier
        // total must not let the save through.
        tavtest::typeCell(w.Grid2, 2, 4, QStringLiteral("\b\b\b"));
        mundo.dialogs.expectMessage(QStringLiteral("Ingreso uno o mas Items sin el precio"));
        tavtest::click(w.Command1);
        // Tubes get price 0, and the needles' 3.5 is emptied and set to 0; 2 x 0 + 1 x 0 sums to
        // zero, which is refused even though every price is present.
        tavtest::typeCell(w.Grid2, 2, 4, QStringLiteral("0"));
        tavtest::typeCell(w.Grid2, 1, 4, QStringLiteral("\b\b\b0"));
        mundo.dialogs.expectMessage(QStringLiteral("La Compra no puede ser Cero (0)"));
        tavtest::click(w.Command1);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compra")), 0);
    }

    // A line's quantity is one number above 0 up to 99999.99 with two decimals at most, at "+" and at
    // the save alike: anything else is refused naming the range, with its cell current and the focus
    // in the lines, and nothing is totalled or written.
    void quantityBounds_data() {
        QTest::addColumn<QString>("cantidad"); // typed into the quantity cell, at a price of 2
        QTest::addColumn<QString>("total");    // empty: refused
        // 99999.99 x 2 = 199999.98, the largest line accepted at this price.
        QTest::newRow("largest") << "99999.99"
                                 << "199999.98";
        // .25 x 2 = .50, shown without a leading zero.
        QTest::newRow("two decimals") << ".25"
                                      << ".50";
        QTest::newRow("100000") << "100000"
                                << "";
        // 5000000000000000000 still fits a qint64 but is beyond the range; 20 nines do not fit a
        // qint64, and 401 nines are beyond the range of a double.
        QTest::newRow("19 digits") << "5000000000000000000"
                                   << "";
        QTest::newRow("20 nines") << QString(20, QLatin1Char('9')) << "";
        QTest::newRow("309 digits") << QStringLiteral("1") + QString(308, QLatin1Char('0')) << "";
        QTest::newRow("401 digits") << QString(401, QLatin1Char('9')) << "";
        QTest::newRow("three decimals") << "1.005"
                                        << "";
        QTest::newRow("1.2.5") << "1.2.5"
                               << "";
        QTest::newRow("0") << "0"
                           << "";
    }
    void quantityBounds() {
        QFETCH(QString, cantidad);
        QFETCH(QString, total);
        tavtest::Mundo mundo;
        const Compra c = sembrar();
        Ingresocompra& w = tavtest::showWindow<Ingresocompra>();
        tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
        anadir(w, QStringLiteral("Tubos"));
        // The price goes in first, so the quantity is the only cell that can be refused.
        tavtest::typeCell(w.Grid2, 1, 4, QStringLiteral("2"));
        tavtest::typeCell(w.Grid2, 1, 3, cantidad);
        // A purchase number is in place, so only the quantity can stop the save.
        tavtest::typeText(w.Text1, QStringLiteral("9"));
        const auto stock = [&c] {
            return value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {c.tubos})
                .toDouble();
        };
        if (!total.isEmpty()) {
            tavtest::click(w.generar);
            QCOMPARE(w.totfact->text(), total);
            mundo.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes);
            mundo.dialogs.expectMessage(QStringLiteral("La compra se guardo Satisfactoriamente."));
            tavtest::click(w.Command1);
            QCOMPARE(value(QStringLiteral("SELECT total FROM compra WHERE numcompra = 9")).toDouble(),
                     total.toDouble());
            QCOMPARE(value(QStringLiteral("SELECT cantidad FROM compradetalle")).toDouble(),
                     cantidad.toDouble());
            // Stock rises from the seeded 4 by the quantity bought.
            QCOMPARE(stock(), 4 + cantidad.toDouble());
            return;
        }
        const QString rango = QStringLiteral(
            "La cantidad debe ser un numero entre 0.01 y 99999.99, con dos decimales como maximo");
        // Checks one refusal: the range message, row 1 column 3 as the current cell, the focus in
        // Grid2 or inside it, and no purchase, line or stock change written.
        const auto refusedAt = [&](QPushButton* boton) {
            mundo.dialogs.expectMessage(rango);
            tavtest::click(boton);
            QVERIFY(mundo.dialogs.done());
            QCOMPARE(mundo.dialogs.last().text, rango);
            QCOMPARE(w.Grid2->row(), 1);
            QCOMPARE(w.Grid2->col(), 3);
            QWidget* foco = w.focusWidget();
            QVERIFY(foco == w.Grid2 || w.Grid2->isAncestorOf(foco));
            QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compra")), 0);
            QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM compradetalle")), 0);
            QCOMPARE(stock(), 4.0);
        };
        refusedAt(w.generar);
        // After a refused +, the total reads .00 and the save stays disabled.
        QCOMPARE(w.totfact->text(), QStringLiteral(".00"));
        QVERIFY(!w.Command1->isEnabled());
        // A total made before the quantity was retyped does not let it through the save.
        tavtest::typeCell(w.Grid2, 1, 3, QString(cantidad.size(), QLatin1Char('\b')) + QStringLiteral("1"));
        tavtest::click(w.generar);
        QCOMPARE(w.totfact->text(), QStringLiteral("2.00"));
        // The bad value is typed back and the current cell is moved to price, so the save has to
        // reread the quantity itself and bring the current cell back to column 3.
        tavtest::typeCell(w.Grid2, 1, 3, QStringLiteral("\b") + cantidad);
        tavtest::clickCell(w.Grid2, 1, 4);
        refusedAt(w.Command1);
    }
};

TAV_TEST(IngresocompraTest);
#include "tst_ingresocompra.moc"
