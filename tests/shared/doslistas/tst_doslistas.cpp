/*
 * Drives DosListas, which moves rows from a source grid into a chosen grid, through a window built
 * by Ventana. Each Ventana sets up both lists from its options, fills the source with three
 * invoices keyed by their numbers, and shows the window so that clicks land on real cells. The
 * tests click a cell, call agregar or quitar, then read back the chosen grid, the count and total
 * boxes, the keys and the amounts. Messages that DosListas raises are observed through the
 * ScriptedDialogs object each test creates first.
 */
#include "platform/text/money.h"
#include "platform/widgets/flexgrid.h"
#include "shared/doslistas.h"
#include "support/gestos.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

using tav::text::Money;
using tav::widgets::FlexGrid;

namespace {

// Columns are split at '|' and each header cell keeps its trailing blanks. With no formatoElegidas
// the chosen list takes this header too, so removingTheLastRowSetsTheListUpEmpty reads "PACIENTE
// " back from Grid2.
const QString kFormato = QStringLiteral("FACTURA|PACIENTE      |VALOR    ");
// The exact text the tests expect DosListas to show when a chosen row is added again.
const QString kRepetido = QStringLiteral("No puede agregar dos veces el mismo Item");

// A window as the pick-and-confirm windows lay one out: both lists, a count box and a total box.
struct Ventana {
    QWidget w;
    FlexGrid* Grid1 = new FlexGrid(&w);
    FlexGrid* Grid2 = new FlexGrid(&w);
    QLineEdit* txttotal = new QLineEdit(&w);
    QLineEdit* Text1 = new QLineEdit(&w);
    // Declared last so it is destroyed first, while the grids and boxes it was given still exist;
    // w is destroyed last and deletes its child widgets.
    std::unique_ptr<DosListas> listas;

    // Options a test leaves unset get the window's: the source header, the two boxes, and an
    // amount read from column 2 of the source row. The source then holds a header plus 5, 7 and 9,
    // worth 100.10, .20 and 3.05, so Grid1 has 4 rows.
    explicit Ventana(DosListas::Opciones op = {}) {
        auto* l = new QHBoxLayout(&w);
        for (QWidget* c : {static_cast<QWidget*>(Grid1), static_cast<QWidget*>(Grid2),
                           static_cast<QWidget*>(txttotal), static_cast<QWidget*>(Text1)})
            l->addWidget(c);
        if (op.formatoOrigen.isEmpty())
            op.formatoOrigen = kFormato;
        // txttotal receives the count and Text1 the money total, and the tests read them that way.
        op.cuenta = txttotal;
        op.total = Text1;
        if (!op.monto)
            op.monto = [this](int fila) { return Money::fromText(Grid1->textMatrix(fila, 2)); };
        listas = std::make_unique<DosListas>(Grid1, Grid2, op);
        listas->prepararOrigen();
        listas->prepararElegidas();
        for (const char* fila : {"5\tAna Lopez\t100.10", "7\tLuis Mejia\t.20", "9\tRosa Perez\t3.05"})
            agregarorigen(QString::fromLatin1(fila));
        w.resize(1400, 400);
        w.show();
        // Waits until the window is exposed, so the tests' clicks reach the grids.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    // A source row as the windows fill one: its invoice number as its row data.
    void agregarorigen(const QString& celdas) {
        Grid1->addItem(celdas);
        // The key is the number before the first tab, 5 for "5\tAna Lopez\t100.10", kept as row
        // data apart from the shown text.
        Grid1->setRowData(Grid1->rows() - 1, celdas.section(u'\t', 0, 0).toLongLong());
    }

    // ">" on the source row holding `factura`, as a user clicks it first.
    DosListas::Agregado elegir(const QString& factura) {
        // Clicking column 0 makes that row current before agregar takes the current row.
        tavtest::clickCell(Grid1, tavtest::rowOf(Grid1, factura), 0);
        return listas->agregar();
    }
};

} // namespace

class DosListasTest : public QObject {
    Q_OBJECT
private slots:
    // Adds 5 and 7, then 5 again. The repeat returns Repetido with one message and changes
    // nothing: the count stays 2 and the total is 100.10 + .20 = 100.30, kept as 10010 and 20
    // cents.
    void aRowChosenTwiceIsRefusedOnce() {
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        QCOMPARE(v.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(v.elegir(QStringLiteral("5")), DosListas::Agregado::Agregado);
        QCOMPARE(v.elegir(QStringLiteral("7")), DosListas::Agregado::Agregado);
        dialogs.expectMessage(kRepetido);
        QCOMPARE(v.elegir(QStringLiteral("5")), DosListas::Agregado::Repetido);
        QVERIFY(dialogs.done());
        QCOMPARE(dialogs.messages(), QStringList{kRepetido});
        QCOMPARE(tavtest::gridRows(v.Grid2),
                 (QStringList{QStringLiteral("5|Ana Lopez|100.10"), QStringLiteral("7|Luis Mejia|.20")}));
        QCOMPARE(v.txttotal->text(), QStringLiteral("2"));
        QCOMPARE(v.Text1->text(), QStringLiteral("100.30"));
        QCOMPARE(v.listas->claves(), (QList<qint64>{5, 7}));
        QCOMPARE(v.listas->elegidas(),
                 (QList<DosListas::Elegida>{{5, Money::fromCents(10010)}, {7, Money::fromCents(20)}}));
        // Both rows stay in the source list.
        QCOMPARE(v.Grid1->rows(), 4);
    }

    // A row is known by the key it keeps, never by its text: a chosen row whose text was changed is
    // still a repeat, and another row showing the same text is not.
    void theKeyIsTheRowsNotItsText() {
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        v.elegir(QStringLiteral("5"));
        // validar_grilla(k) is false for a key already chosen and true for one not chosen, 0
        // included.
        QVERIFY(!v.listas->validar_grilla(5));
        QVERIFY(v.listas->validar_grilla(7));
        QVERIFY(v.listas->validar_grilla(0));
        // The chosen row's text becomes "x" but its key is still 5, so 5 is still refused.
        v.Grid2->setTextMatrix(1, 0, QStringLiteral("x"));
        QVERIFY(!v.listas->validar_grilla(5));
        dialogs.expectMessage(kRepetido);
        QCOMPARE(v.elegir(QStringLiteral("5")), DosListas::Agregado::Repetido);
        QVERIFY(dialogs.done());

        v.Grid1->addItem(QStringLiteral("5\tOtra Ana\t1.00"));
        // This row shows "5" like the chosen row but carries key 55, so it is accepted and claves
        // becomes {5, 55}.
        v.Grid1->setRowData(v.Grid1->rows() - 1, 55);
        tavtest::clickCell(v.Grid1, v.Grid1->rows() - 1, 0);
        QCOMPARE(v.listas->agregar(), DosListas::Agregado::Agregado);
        QCOMPARE(v.listas->claves(), (QList<qint64>{5, 55}));

        // A source row that stands for nothing cannot be chosen.
        v.Grid1->addItem(QStringLiteral("9\tSin clave\t1.00"));
        // This row has no row data and therefore no key, so agregar returns SinFila and the count
        // stays 2.
        tavtest::clickCell(v.Grid1, v.Grid1->rows() - 1, 0);
        QCOMPARE(v.listas->agregar(), DosListas::Agregado::SinFila);
        QCOMPARE(v.listas->cuenta(), 2);
    }

    // The keys follow the rows of a sorted source list, and a window may say where a row's key is.
    void keysFollowSortedRowsAndTheWindowsOwnKey() {
        tavtest::ScriptedDialogs dialogs;
        DosListas::Opciones op;
        Ventana* ventana = nullptr;
        // Maps invoice 9 to key 90. The lambda dereferences ventana, which stays null until v is
        // built, so nothing in Ventana's constructor may call clave.
        op.clave = [&ventana](int fila) -> std::optional<qint64> {
            const QVariant d = ventana->Grid1->rowData(fila);
            if (!d.isValid())
                return std::nullopt;
            return d.toLongLong() * 10;
        };
        Ventana v(op);
        ventana = &v;
        // Sorted in descending order, the source reads header, 9, 7, 5. Rows 1 and 3 then hold 9
        // and 5, giving keys 90 and 50 and a total of 3.05 + 100.10 = 103.15, which is 10315
        // cents.
        v.Grid1->sort(0, tav::widgets::SortMode::NumericDescending);
        tavtest::clickCell(v.Grid1, 1, 1);
        v.listas->agregar();
        tavtest::clickCell(v.Grid1, 3, 1);
        v.listas->agregar();
        QCOMPARE(v.listas->claves(), (QList<qint64>{90, 50}));
        QCOMPARE(v.listas->total(), Money::fromCents(10315));
        // What the window lists as chosen before keeps its key and adds no amount.
        v.listas->poner(70, {QStringLiteral("7"), QStringLiteral("Luis Mejia"), QString()});
        // poner adds key 70 with an empty amount cell, so the total stays 10315 and 70 now counts
        // as a repeat.
        QCOMPARE(v.listas->claves(), (QList<qint64>{90, 50, 70}));
        QCOMPARE(v.listas->total(), Money::fromCents(10315));
        QVERIFY(!v.listas->validar_grilla(70));
    }

    void removingWithoutAClickTakesTheRowTheCheckLeftCurrent() {
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        v.elegir(QStringLiteral("5"));
        v.elegir(QStringLiteral("7"));
        // Without a click on the chosen list, quitar removes the row holding 5. That leaves 7, a
        // count of 1 and a total of .20.
        QCOMPARE(v.listas->quitar(), DosListas::Quitado::Quitado);
        QCOMPARE(tavtest::column(v.Grid2, 0), QStringList{QStringLiteral("7")});
        QCOMPARE(v.txttotal->text(), QStringLiteral("1"));
        QCOMPARE(v.Text1->text(), QStringLiteral(".20"));
    }

    void removingTheLastRowSetsTheListUpEmpty() {
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        v.elegir(QStringLiteral("9"));
        tavtest::clickCell(v.Grid2, 1, 0);
        // Removing the only chosen row returns Vaciado and leaves just the header. Choosing 9
        // again then shows 3.05, not 6.10.
        QCOMPARE(v.listas->quitar(), DosListas::Quitado::Vaciado);
        QCOMPARE(v.Grid2->rows(), 1);
        QCOMPARE(v.Grid2->textMatrix(0, 1), QStringLiteral("PACIENTE      "));
        QCOMPARE(v.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(v.Text1->text(), QStringLiteral("0"));
        QCOMPARE(v.listas->total(), Money());
        // Chosen again, its amount counts once.
        v.elegir(QStringLiteral("9"));
        QCOMPARE(v.Text1->text(), QStringLiteral("3.05"));
    }

    void theHeaderRowCurrentChangesNothing() {
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        // The source list as code filled it: its header row is current.
        v.Grid1->setRow(0);
        // A current header row counts as no row: agregar returns SinFila and quitar returns Nada,
        // and neither shows a message.
        QCOMPARE(v.listas->agregar(), DosListas::Agregado::SinFila);
        QCOMPARE(v.Grid2->rows(), 1);
        v.elegir(QStringLiteral("5"));
        // Right after the first choice the chosen list's header row is current.
        QCOMPARE(v.Grid2->row(), 0);
        QCOMPARE(v.listas->quitar(), DosListas::Quitado::Nada);
        QCOMPARE(v.listas->cuenta(), 1);
        QCOMPARE(v.txttotal->text(), QStringLiteral("1"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void amountsAddUpInCents() {
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        v.agregarorigen(QStringLiteral("11\tEva Cruz\t.10"));
        v.elegir(QStringLiteral("7"));
        v.elegir(QStringLiteral("11"));
        // .20 + .10 as doubles is 0.30000000000000004; in cents it is .30.
        QCOMPARE(v.listas->total(), Money::fromCents(30));
        QCOMPARE(v.Text1->text(), QStringLiteral(".30"));
    }

    void aWindowMakesItsOwnChosenRow() {
        tavtest::ScriptedDialogs dialogs;
        DosListas::Opciones op;
        op.formatoOrigen = kFormato;
        op.formatoElegidas = QStringLiteral("CODIGO|NOMBRE    |CANTIDAD|PRECIO");
        Ventana* ventana = nullptr;
        // Builds the chosen row from the source row's first two columns plus two empty cells.
        // formatoElegidas gives the chosen list four columns with a header of its own.
        op.celdas = [&ventana](int fila) {
            return QStringList{ventana->Grid1->textMatrix(fila, 0), ventana->Grid1->textMatrix(fila, 1),
                               QString(), QString()};
        };
        Ventana v(op);
        ventana = &v;
        v.elegir(QStringLiteral("7"));
        QCOMPARE(v.Grid2->cols(), 4);
        QCOMPARE(tavtest::gridRows(v.Grid2), QStringList{QStringLiteral("7|Luis Mejia||")});
        QCOMPARE(v.Grid2->textMatrix(0, 2), QStringLiteral("CANTIDAD"));
    }

    void settingTheListsUpAgainEmptiesThem() {
        tavtest::ScriptedDialogs dialogs;
        Ventana v;
        v.elegir(QStringLiteral("5"));
        v.elegir(QStringLiteral("7"));
        // Preparing a filled window's lists again empties both down to their header rows, leaving
        // no key on row 1 and both boxes at "0".
        v.listas->prepararOrigen();
        v.listas->prepararElegidas();
        QCOMPARE(v.Grid1->rows(), 1);
        QCOMPARE(v.Grid2->rows(), 1);
        QCOMPARE(v.Grid2->rowData(1), QVariant());
        QCOMPARE(v.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(v.Text1->text(), QStringLiteral("0"));
        QCOMPARE(v.Grid1->textMatrix(0, 0), QStringLiteral("FACTURA"));
    }
};

TAV_TEST(DosListasTest);
#include "tst_doslistas.moc"
