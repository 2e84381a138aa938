/*
 * Drives the ProvInsumos window through simulated clicks and typing, with a fresh Mundo world for
 * each test. sembrar seeds two suppliers, four supplies and their links, and returns the codes in
 * a Surtido. anadir and quitar pick a row by supply name in Grid1 or Grid2 and press the matching
 * move button. links reads the stored links straight from proveedoresinsumos. Each dialog a step
 * should raise is registered with mundo.dialogs.expectMessage before the click that raises it, and
 * the last dialog's title or icon is checked afterwards.
 */
#include "inventory/inventario.h"
#include "inventory/provinsumos.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/retyping.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

using inventario::addLink;
using inventario::addSupplier;
using inventario::addSupply;
using tav::dialogs::Icon;

namespace {

// Supplier 3 sells Agujas, Tubos and Guantes; supplier 4 sells Agujas; Alcohol is sold by no one.
struct Surtido {
    // Supply codes as returned by addSupply, so no test hardcodes them.
    qint64 tubos = 0;
    qint64 agujas = 0;
    qint64 guantes = 0;
    qint64 alcohol = 0;
};

Surtido sembrar() {
    Surtido s;
    addSupplier(3, QStringLiteral("DROGUERIA"));
    addSupplier(4, QStringLiteral("OTRO"));
    s.tubos = addSupply(QStringLiteral("Tubos"), 10);
    s.agujas = addSupply(QStringLiteral("Agujas"), 1);
    s.guantes = addSupply(QStringLiteral("Guantes"), 2);
    s.alcohol = addSupply(QStringLiteral("Alcohol"), 3);
    addLink(3, s.agujas);
    addLink(3, s.tubos);
    addLink(3, s.guantes);
    addLink(4, s.agujas);
    return s;
}

// Reads proveedoresinsumos directly, bypassing the window and the rules, ordered by code so
// results compare against sorted expectations.
QList<qint64> links(qint64 proveedor) {
    QList<qint64> out;
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT cod_item FROM proveedoresinsumos WHERE prvcod = ? ORDER BY cod_item"),
        {proveedor});
    while (q.next())
        out.append(q.value(0).toLongLong());
    return out;
}

// Picks supply `nombre` in the list of every supply and presses ">".
void anadir(ProvInsumos& w, const QString& nombre) {
    // Finds the row of Grid1 whose column 1 holds the name, clicks that cell, then presses
    // Command1.
    tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, nombre, 1), 1);
    tavtest::click(w.Command1);
}

// Clicks the chosen line of supply `nombre` and presses "<".
void quitar(ProvInsumos& w, const QString& nombre) {
    // Same as anadir, on the chosen lines in Grid2 with Command2.
    tavtest::clickCell(w.Grid2, tavtest::rowOf(w.Grid2, nombre, 1), 1);
    tavtest::click(w.Command2);
}

} // namespace

class ProvInsumosTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithEverySupplyAndNoSupplierChosen() {
        tavtest::Mundo mundo;
        const Surtido s = sembrar();
        ProvInsumos& w = tavtest::showWindow<ProvInsumos>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Proveedores / Insumos"));
        // Grid1 lists every supply as code|name, sorted by name, with Alcohol included though no
        // supplier sells it.
        QCOMPARE(tavtest::gridRows(w.Grid1),
                 QStringList(
                     {QStringLiteral("%1|Agujas").arg(s.agujas), QStringLiteral("%1|Alcohol").arg(s.alcohol),
                      QStringLiteral("%1|Guantes").arg(s.guantes), QStringLiteral("%1|Tubos").arg(s.tubos)}));
        // Header cells carry fixed padding: 33 blanks after INSUMO in Grid1, 32 in Grid2.
        QCOMPARE(w.Grid1->textMatrix(0, 1), QStringLiteral("INSUMO") + QString(33, QLatin1Char(' ')));
        // One row means the header alone: no supplier chosen, so no lines.
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.Grid2->textMatrix(0, 1), QStringLiteral("INSUMO") + QString(32, QLatin1Char(' ')));
        // One entry per supplier, shown as code / name, with none current.
        QCOMPARE(w.Combo1->count(), 2);
        QCOMPARE(w.Combo1->itemText(0), QStringLiteral("3 / DROGUERIA"));
        QCOMPARE(w.Combo1->currentText(), QString());
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        // Neither box takes a key.
        tavtest::typeText(w.txttotal, QStringLiteral("7"));
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        // No supplier: ">" adds nothing, and the save is refused.
        anadir(w, QStringLiteral("Tubos"));
        QCOMPARE(w.Grid2->rows(), 1);
        // The refusal comes from the save button under the window's own title LAB rather than the
        // program title.
        mundo.dialogs.expectMessage(QStringLiteral("Debe ingresar un proveedor"));
        tavtest::click(w.Command3);
        QCOMPARE(mundo.dialogs.last().title, QStringLiteral("LAB"));
    }

    // The count box only shows the count: the window opens with the keys in the supplier's list, its
    // first control, never in the count, where nothing typed would stay.
    void opensWithTheKeysOffTheCount() {
        tavtest::Mundo mundo;
        sembrar();
        ProvInsumos& w = tavtest::showWindow<ProvInsumos>();
        tavtest::esperarteclas(w);
        // Focus lands on Combo1, and txttotal is also checked to refuse typing altogether.
        QCOMPARE(tavtest::foco(), QStringLiteral("Combo1"));
        QVERIFY(!tav::widgets::takesTyping(w.txttotal));
    }

    // The supplier's links show uncounted; a supply listed, loaded or added, is refused a second time.
    void aSuppliersLinksShowUncountedAndOnlyOnce() {
        tavtest::Mundo mundo;
        const Surtido s = sembrar();
        addLink(3, 999); // a supply gone: not listed
        ProvInsumos& w = tavtest::showWindow<ProvInsumos>();
        tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
        // Three lines, not four: the link to the missing supply 999 is dropped when loading.
        QCOMPARE(tavtest::column(w.Grid2, 1).size(), 3);
        for (qint64 c : {s.agujas, s.tubos, s.guantes})
            QVERIFY2(tavtest::rowOf(w.Grid2, QString::number(c)) > 0, qPrintable(QString::number(c)));
        // Loaded links leave the count at 0; only edits move it.
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        // Nothing picked in the list of every supply yet: ">" adds nothing.
        tavtest::click(w.Command1);
        // Still the header plus the three loaded lines.
        QCOMPARE(w.Grid2->rows(), 4);
        // With the header current "<" removes nothing.
        tavtest::click(w.Command2);
        QCOMPARE(w.Grid2->rows(), 4);
        // Tubos is already a loaded line, so it is refused under the program title and no row is
        // added.
        mundo.dialogs.expectMessage(QStringLiteral("No puede agregar dos veces el mismo Item"));
        anadir(w, QStringLiteral("Tubos"));
        QCOMPARE(mundo.dialogs.last().title, tav::dialogs::programTitle());
        anadir(w, QStringLiteral("Alcohol"));
        mundo.dialogs.expectMessage(QStringLiteral("No puede agregar dos veces el mismo Item"));
        anadir(w, QStringLiteral("Alcohol"));
        // Alcohol went in once and its second add was refused, giving header, three loaded lines
        // and one added: 5 rows. The count now shows all four lines.
        QCOMPARE(w.Grid2->rows(), 5);
        QCOMPARE(w.txttotal->text(), QStringLiteral("4"));
        // Another supplier: its own links, the count back to "0".
        tavtest::elegir(w.Combo1, QStringLiteral("4 / OTRO"));
        // Switching supplier drops the unsaved Alcohol line and loads supplier 4's single link.
        QCOMPARE(tavtest::gridRows(w.Grid2), QStringList({QStringLiteral("%1|Agujas").arg(s.agujas)}));
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
    }

    // Each row removes and then adds lines on supplier 3 and saves; cuenta is txttotal just before
    // the save. An empty guardados means the save must be refused. That happens in untouched,
    // where three loaded lines show but the count stays 0, and in all three removed.
    void savingReplacesTheLinksByTheLines_data() {
        QTest::addColumn<QStringList>("anadidos");
        QTest::addColumn<QStringList>("quitados");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QStringList>("guardados"); // empty: the save is refused
        const QString agujas = QStringLiteral("Agujas");
        const QString tubos = QStringLiteral("Tubos");
        const QString guantes = QStringLiteral("Guantes");
        const QString alcohol = QStringLiteral("Alcohol");
        QTest::newRow("untouched") << QStringList{} << QStringList{} << "0" << QStringList{};
        QTest::newRow("a fourth added")
            << QStringList{alcohol} << QStringList{} << "4" << QStringList{agujas, tubos, guantes, alcohol};
        // Removing Tubos from the three loaded lines sets the count to 2, the lines left.
        QTest::newRow("one of three removed")
            << QStringList{} << QStringList{tubos} << "2" << QStringList{agujas, guantes};
        QTest::newRow("all three removed")
            << QStringList{} << QStringList{agujas, tubos, guantes} << "0" << QStringList{};
        // Removals run before additions, so Alcohol lands in an emptied list and the count is 1.
        QTest::newRow("all removed, one added")
            << QStringList{alcohol} << QStringList{agujas, tubos, guantes} << "1" << QStringList{alcohol};
    }
    void savingReplacesTheLinksByTheLines() {
        QFETCH(QStringList, anadidos);
        QFETCH(QStringList, quitados);
        QFETCH(QString, cuenta);
        QFETCH(QStringList, guardados);
        tavtest::Mundo mundo;
        const Surtido s = sembrar();
        const QMap<QString, qint64> codigo{{QStringLiteral("Agujas"), s.agujas},
                                           {QStringLiteral("Tubos"), s.tubos},
                                           {QStringLiteral("Guantes"), s.guantes},
                                           {QStringLiteral("Alcohol"), s.alcohol}};
        ProvInsumos& w = tavtest::showWindow<ProvInsumos>();
        tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
        for (const QString& n : quitados)
            quitar(w, n);
        for (const QString& n : anadidos)
            anadir(w, n);
        QCOMPARE(w.txttotal->text(), cuenta);
        // Snapshot taken before the click, so a refused save can be shown to have written nothing.
        const QList<qint64> antes = links(3);
        if (guardados.isEmpty()) {
            mundo.dialogs.expectMessage(QStringLiteral("Debe asignar al menos un item al proveedor"));
            tavtest::click(w.Command3);
            QCOMPARE(mundo.dialogs.last().title, QStringLiteral("LAB"));
            QCOMPARE(links(3), antes);
            // A refused save keeps the supplier chosen for correction.
            QCOMPARE(w.Combo1->currentText(), QStringLiteral("3 / DROGUERIA"));
            return;
        }
        mundo.dialogs.expectMessage(QStringLiteral("Los Insumos se asignaron exitosamente"));
        tavtest::click(w.Command3);
        QCOMPARE(mundo.dialogs.last().title, QStringLiteral("LAB"));
        QList<qint64> esperados;
        for (const QString& n : guardados)
            esperados.append(codigo.value(n));
        std::sort(esperados.begin(), esperados.end());
        QCOMPARE(links(3), esperados);
        // Supplier 4's link to Agujas must survive supplier 3's replace.
        QCOMPARE(links(4), QList<qint64>{s.agujas});
        // Back to no supplier; the list of every supply stays.
        QCOMPARE(w.Combo1->currentText(), QString());
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(w.Grid1->rows(), 5);
        QCOMPARE(w.Combo1->count(), 2);
    }

    // A supplier deleted at another desk: nothing written, the failure said, the lines kept.
    void aSupplierGoneMeanwhileWritesNothing() {
        tavtest::Mundo mundo;
        sembrar();
        ProvInsumos& w = tavtest::showWindow<ProvInsumos>();
        tavtest::elegir(w.Combo1, QStringLiteral("4 / OTRO"));
        anadir(w, QStringLiteral("Tubos"));
        // Deleting supplier 4 after it was chosen makes the save fail at write time.
        tav::data::exec(QStringLiteral("DELETE FROM proveedor WHERE prvcod = 4"));
        mundo.dialogs.expectMessage(tav::forms::failureText());
        tavtest::click(w.Command3);
        QCOMPARE(int(mundo.dialogs.last().icon), int(Icon::Critical));
        // Supplier 4 still has only its seeded Agujas link, so nothing was written.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedoresinsumos WHERE prvcod = 4")),
                 1);
        // The lines stay for another try: header, Agujas and the added Tubos, counted 2.
        QCOMPARE(w.Grid2->rows(), 3);
        QCOMPARE(w.txttotal->text(), QStringLiteral("2"));
    }

    void cancelarAndSalir() {
        tavtest::Mundo mundo;
        sembrar();
        ProvInsumos& w = tavtest::showWindow<ProvInsumos>();
        tavtest::elegir(w.Combo1, QStringLiteral("3 / DROGUERIA"));
        anadir(w, QStringLiteral("Alcohol"));
        // Command4 cancels: the window resets and the unsaved Alcohol line is discarded, while
        // supplier 3 keeps its three stored links.
        tavtest::click(w.Command4);
        QCOMPARE(w.Combo1->currentText(), QString());
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(w.Grid1->rows(), 5);
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedoresinsumos WHERE prvcod = 3")),
                 3);
        // Command5 closes the window; processDeletes runs before isLoaded is checked.
        tavtest::click(w.Command5);
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<ProvInsumos>());
    }
};

TAV_TEST(ProvInsumosTest);
#include "tst_provinsumos.moc"
