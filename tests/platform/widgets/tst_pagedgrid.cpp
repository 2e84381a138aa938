#include "platform/data/db.h"
#include "platform/data/pagedrows.h"
#include "platform/data/recordset.h"
#include "platform/widgets/flexgrid.h"
#include "support/gestos.h"
#include "support/statements.h"
#include "support/testmain.h"

#include <QHash>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

using namespace tav::data;
using tav::widgets::FlexGrid;
using tav::widgets::SortMode;

namespace {

constexpr int kRows = 1000;

QString name(int i) {
    return QStringLiteral("Examen %1").arg(i, 4, 10, QLatin1Char('0'));
}

std::unique_ptr<PagedRows> listing() {
    return std::make_unique<PagedRows>(
        PagedRows::Query{QStringLiteral("cola"),
                         QStringLiteral("correlativo"),
                         {QStringLiteral("correlativo"), QStringLiteral("examen")},
                         {},
                         {},
                         QStringLiteral("examen")});
}

// The queue in key order, read in turn: row r lists key r.
std::unique_ptr<PagedRows> inTurn(const QString& where = {}, const QVariantList& values = {}) {
    return std::make_unique<PagedRows>(
        PagedRows::Query{QStringLiteral("cola"),
                         QStringLiteral("correlativo"),
                         {QStringLiteral("correlativo"), QStringLiteral("examen")},
                         where,
                         values,
                         QStringLiteral("correlativo")},
        PagedRows::InTurn{});
}

// Drags the thumb of the scroll bar `bar` to its far end (`end`), or to its start, as a hand does.
void dragTo(QScrollBar* bar, bool end = true) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.subControls = QStyle::SC_All;
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(thumb.isValid());
    const QPoint to(thumb.center().x(), end ? bar->height() + 20 : -20);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(bar, to);
    QTest::qWait(100);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
}

// A shown grid of the queue read in turn, from column 1, each row's data its key.
std::unique_ptr<FlexGrid> shownInTurn(const QString& where = {}, const QVariantList& values = {}) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(600, 400);
    g->setCols(3);
    g->setPagedRows(inTurn(where, values), 1, nullptr, 0);
    g->show();
    if (!QTest::qWaitForWindowExposed(g.get()))
        return nullptr;
    return g;
}

QScrollBar* barOf(const FlexGrid& g) {
    return g.findChild<QTableView*>()->verticalScrollBar();
}

// A grid with a header row and a fixed first column, the listing from column 1 on.
std::unique_ptr<FlexGrid> pagedGrid() {
    auto g = std::make_unique<FlexGrid>();
    g->resize(600, 400);
    g->setCols(4);
    g->setTextMatrix(0, 1, QStringLiteral("CODIGO"));
    g->setPagedRows(listing(), 1);
    return g;
}

} // namespace

class PagedGridTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    void init() {
        QFile::remove(dir_.filePath(QStringLiteral("p.db")));
        openConnection(dir_.filePath(QStringLiteral("p.db")), OpenMode::Create);
        exec(QStringLiteral("CREATE TABLE cola (correlativo INTEGER PRIMARY KEY, examen TEXT, dia TEXT)"));
        // Inserted in reverse, so that the listing's order is not the keys' order.
        exec(QStringLiteral(
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                 "INSERT INTO cola (correlativo, examen) SELECT x, printf('Examen %04d', %1 - x) FROM c")
                 .arg(kRows));
    }
    void cleanup() { closeConnection(); }

    void everyRowReadsAsACopyWould() {
        auto g = pagedGrid();
        QSignalSpy resets(g->findChild<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly),
                          &QAbstractItemModel::modelReset);
        g->setPagedRows(listing(), 1);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(g->rows(), kRows + 1);
        QCOMPARE(g->cols(), 4);
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("CODIGO"));
        for (int r : {1, 2, 200, 201, 777, kRows}) {
            QCOMPARE(g->textMatrix(r, 2), name(r - 1));
            QCOMPARE(g->textMatrix(r, 1), QString::number(kRows - r + 1));
            QCOMPARE(g->textMatrix(r, 0), QString());
            QCOMPARE(g->textMatrix(r, 3), QString());
        }
    }

    // Only what is shown or read is read: a row deleted before its page is read shows its key alone.
    void rowsAreReadWhenNeeded() {
        auto g = pagedGrid();
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->grab();
        exec(QStringLiteral("DELETE FROM cola WHERE examen IN (?, ?)"), {name(0), name(900)});
        QCOMPARE(g->textMatrix(1, 2), name(0));
        QCOMPARE(g->textMatrix(901, 2), QString());
        QCOMPARE(g->textMatrix(901, 1), QString::number(kRows - 900));
    }

    void theLastRowIsShownAtCtrlEnd() {
        auto g = pagedGrid();
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        g->grab();
        QCOMPARE(g->row(), kRows);
        QVERIFY(g->topRow() > kRows - 40);
        QVERIFY(g->cellRect(kRows, 2).isValid());
        QCOMPARE(g->textMatrix(kRows, 2), name(kRows - 1));
    }

    // A cell written before its page is read keeps what was written; the rest of its row is read.
    void writtenCellsAreKept() {
        auto g = pagedGrid();
        g->setTextMatrix(600, 2, QStringLiteral("typed"));
        g->setTextMatrix(600, 3, QStringLiteral("note"));
        g->setCellFontBold(700, 2, true);
        QCOMPARE(g->textMatrix(600, 2), QStringLiteral("typed"));
        QCOMPARE(g->textMatrix(600, 3), QStringLiteral("note"));
        QCOMPARE(g->textMatrix(600, 1), QString::number(kRows - 599));
        QVERIFY(g->cellFontBold(700, 2));
        QCOMPARE(g->textMatrix(700, 2), name(699));
    }

    // What moves or drops rows reads the rows it keeps first; what replaces them reads nothing more.
    void changesOfShapeKeepTheRows() {
        auto g = pagedGrid();
        QCOMPARE(g->removeItem(1), tav::widgets::RemoveResult::Removed);
        QCOMPARE(g->rows(), kRows);
        QCOMPARE(g->textMatrix(1, 2), name(1));
        QCOMPARE(g->textMatrix(kRows - 1, 2), name(kRows - 1));

        g = pagedGrid();
        g->sort(1, SortMode::NumericAscending);
        QCOMPARE(g->textMatrix(1, 2), name(kRows - 1));
        QCOMPARE(g->textMatrix(kRows, 2), name(0));

        g = pagedGrid();
        g->setRows(501);
        g->addItem(QStringLiteral("\tx\tlast"));
        QCOMPARE(g->rows(), 502);
        QCOMPARE(g->textMatrix(500, 2), name(499));
        QCOMPARE(g->textMatrix(501, 2), QStringLiteral("last"));

        g = pagedGrid();
        g->setRows(kRows + 3);
        QCOMPARE(g->textMatrix(kRows, 2), name(kRows - 1));
        QCOMPARE(g->textMatrix(kRows + 2, 2), QString());

        g = pagedGrid();
        g->clear();
        QCOMPARE(g->rows(), kRows + 1);
        QCOMPARE(g->textMatrix(900, 2), QString());
        QCOMPARE(g->textMatrix(0, 1), QString());

        g = pagedGrid();
        Recordset rs;
        rs.open(QStringLiteral("SELECT examen FROM cola WHERE correlativo <= 2 ORDER BY correlativo"));
        g->setDataSource(&rs);
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->textMatrix(2, 1), name(kRows - 2));
        g->setRows(kRows);
        QCOMPARE(g->textMatrix(900, 1), QString());
    }

    // A row's key is read as the listing gave it, not from its text, and follows the row wherever a
    // sort or a removal moves it; a field beyond the grid's columns is kept too.
    void listedValuesTravelWithTheirRows() {
        auto g = std::make_unique<FlexGrid>();
        g->setCols(3);
        g->setPagedRows(std::make_unique<PagedRows>(PagedRows::Query{
                            QStringLiteral("cola"),
                            QStringLiteral("correlativo"),
                            {QStringLiteral("examen"), QStringLiteral("dia"), QStringLiteral("correlativo")},
                            {},
                            {},
                            QStringLiteral("examen")}),
                        1);
        QCOMPARE(g->rowValue(1, 0), QVariant(name(0)));
        QVERIFY(g->rowValue(1, 1).isNull());
        QCOMPARE(g->rowValue(1, 2).typeId(), QMetaType::LongLong);
        QCOMPARE(g->rowValue(1, 2).toLongLong(), qint64(kRows));
        QCOMPARE(g->rowValue(700, 2).toLongLong(), qint64(kRows - 699));

        // Shown over its text: the text is what the user sees, the key what the row stands for.
        g->setTextMatrix(5, 1, QStringLiteral("12"));
        QCOMPARE(g->rowValue(5, 2).toLongLong(), qint64(kRows - 4));

        g->sort(1, SortMode::TextAscending);
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("12"));
        QCOMPARE(g->rowValue(1, 2).toLongLong(), qint64(kRows - 4));
        QCOMPARE(g->rowValue(2, 2).toLongLong(), qint64(kRows));

        QCOMPARE(g->removeItem(1), tav::widgets::RemoveResult::Removed);
        QCOMPARE(g->rowValue(1, 2).toLongLong(), qint64(kRows));
        QCOMPARE(g->rowValue(kRows - 1, 0), QVariant(name(kRows - 1)));

        // Rows the listing did not give, and fields it has not, hold nothing.
        g->addItem(QStringLiteral("\tadded"));
        for (const auto& [row, field] : {std::pair{kRows, 2}, {0, 0}, {1, 3}, {1, -1}, {kRows + 5, 0}})
            QVERIFY2(!g->rowValue(row, field).isValid(),
                     qPrintable(QStringLiteral("%1,%2").arg(row).arg(field)));
        g->clear();
        QVERIFY(!g->rowValue(1, 2).isValid());
    }

    // A row's key is its data: what a window set on it, or the field its listing names as the rows'
    // data; a row with neither, or a null field, stands for no code.
    void aRowsKeyIsItsDataSetOrNamedByItsListing() {
        auto g = std::make_unique<FlexGrid>();
        g->setCols(2);
        g->setPagedRows(listing(), 0, nullptr, 0);
        QCOMPARE(g->rowKey(1), std::optional<qint64>(kRows));
        QCOMPARE(g->rowData(3), QVariant(qint64(kRows - 2)));
        g->setRowData(2, 7);
        QCOMPARE(g->rowKey(2), std::optional<qint64>(7));
        g->sort(1, SortMode::TextAscending);
        QCOMPARE(g->rowKey(1), std::optional<qint64>(kRows));
        QCOMPARE(g->rowKey(2), std::optional<qint64>(7));
        g->addItem(QStringLiteral("5\tadded"));
        const int added = g->rows() - 1;
        for (int row : {0, added, -1, added + 1})
            QVERIFY2(!g->rowKey(row), qPrintable(QString::number(row)));
        g->setRowData(added, 12);
        QCOMPARE(g->rowKey(added), std::optional<qint64>(12));

        // A listing whose named field is null on every row.
        g->setPagedRows(std::make_unique<PagedRows>(
                            PagedRows::Query{QStringLiteral("cola"),
                                             QStringLiteral("correlativo"),
                                             {QStringLiteral("correlativo"), QStringLiteral("dia")},
                                             {},
                                             {},
                                             QStringLiteral("examen")}),
                        0, nullptr, 1);
        QVERIFY(!g->rowKey(1));

        // A listing that names no field leaves its rows without a code: the first field is no key.
        g->setPagedRows(listing(), 0);
        QVERIFY(!g->rowKey(1));
        QVERIFY(!g->rowData(1).isValid());
        QCOMPARE(g->rowValue(1, 0).toLongLong(), qint64(kRows));
    }

    // A row deleted before its page is read still gives its key, which the listing holds.
    void aRowDeletedBeforeItsPageIsReadKeepsItsKey() {
        auto g = std::make_unique<FlexGrid>();
        g->setCols(2);
        g->setPagedRows(listing(), 0);
        exec(QStringLiteral("DELETE FROM cola WHERE examen = ?"), {name(900)});
        QCOMPARE(g->rowValue(901, 0).toLongLong(), qint64(kRows - 900));
        QVERIFY(g->rowValue(901, 1).isNull());
        QCOMPARE(g->rowValue(902, 1), QVariant(name(901)));
    }

    // A listing's look draws each row from its own values as its page is read, never the rows not
    // read; every cell of the row alike, and its data unless a window set that first. A sort carries
    // each row's look with it.
    void rowsAreDrawnAsTheirLookSaysWhenTheirPageIsRead() {
        const QColor marca(167, 240, 30);
        int vistas = 0;
        auto g = std::make_unique<FlexGrid>();
        g->setCols(3);
        g->setPagedRows(listing(), 1, nullptr, -1, [&](const QVariantList& v) {
            ++vistas;
            const bool par = v.value(0).toLongLong() % 2 == 0;
            return tav::widgets::RowLook{.back = par ? marca : QColor(), .bold = par, .data = par};
        });
        g->setRowData(2, QStringLiteral("la ventana"));
        QCOMPARE(vistas, 0);
        // Row r lists key kRows - r + 1: even on odd rows.
        const auto dibujada = [&](int fila, bool par) {
            for (int c = 0; c < g->cols(); ++c) {
                QCOMPARE(g->cellBackColor(fila, c), par ? marca : QColor());
                QCOMPARE(g->cellFontBold(fila, c), par);
            }
        };
        dibujada(1, true);
        QCOMPARE(vistas, 200);
        dibujada(2, false);
        QCOMPARE(g->rowData(1), QVariant(true));
        QCOMPARE(g->rowData(2), QVariant(QStringLiteral("la ventana")));
        dibujada(kRows, false);
        QCOMPARE(g->rowData(kRows), QVariant(false));
        QCOMPARE(vistas, 400);

        g->sort(1, SortMode::NumericAscending);
        QCOMPARE(vistas, kRows);
        dibujada(1, false);
        dibujada(2, true);
        QCOMPARE(g->rowData(kRows - 1), QVariant(QStringLiteral("la ventana")));
    }

    // A listing read in turn opens with its first page and grows by a page when the clerk reaches its
    // last row read: scrolled to by the wheel or the scroll bar, or by a key that goes down; Page Down
    // takes a whole page past the last row read. The rows come in order, each once, with their keys.
    void aListingReadInTurnGrowsAtItsLastRow_data() {
        QTest::addColumn<int>("desde"); // the current row before the gesture
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<int>("veces");
        QTest::addColumn<int>("fila"); // the current row after it; -1: some row past the first page
        QTest::addColumn<int>("col");
        QTest::newRow("the wheel") << 1 << "wheel" << 0 << 1 << 1;
        QTest::newRow("Page Down near the last row read") << 195 << "pagedown" << 1 << -1 << 1;
        QTest::newRow("Page Down held from the first row") << 1 << "pagedown" << 15 << -1 << 1;
        QTest::newRow("Down held from the first row") << 1 << "down" << 200 << 201 << 1;
    }
    void aListingReadInTurnGrowsAtItsLastRow() {
        QFETCH(int, desde);
        QFETCH(QString, gesto);
        QFETCH(int, veces);
        QFETCH(int, fila);
        QFETCH(int, col);
        auto g = std::make_unique<FlexGrid>();
        g->resize(600, 400);
        g->setCols(4);
        g->setPagedRows(inTurn(), 1, nullptr, 0);
        QCOMPARE(g->rows(), 201);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setRow(desde);
        QCOMPARE(g->rows(), 201);
        static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> teclas{
            {QStringLiteral("pagedown"), {Qt::Key_PageDown, Qt::NoModifier}},
            {QStringLiteral("down"), {Qt::Key_Down, Qt::NoModifier}}};
        if (gesto == QLatin1String("wheel")) {
            for (int i = 0; i < 200 && g->rows() == 201; ++i)
                tavtest::rueda(g->viewport(), -1);
        } else {
            for (int i = 0; i < veces; ++i)
                QTest::keyClick(g.get(), teclas[gesto].first, teclas[gesto].second);
        }
        QCOMPARE(g->rows(), 401);
        if (fila >= 0)
            QCOMPARE(g->row(), fila);
        else
            QVERIFY2(g->row() > 200 && g->row() < 400, qPrintable(QString::number(g->row())));
        QCOMPARE(g->col(), col);
        for (int r : {1, 200, 201, 400}) {
            QCOMPARE(g->textMatrix(r, 1), QString::number(r));
            QCOMPARE(g->textMatrix(r, 2), name(kRows - r));
            QCOMPARE(g->rowKey(r), std::optional<qint64>(r));
        }
    }

    // Ctrl+End, and the scroll bar dragged to its end, show the last row of the listing at once,
    // however far it is: its last page is read alone, from the end, in one statement, and the rows
    // read before are let go. Ctrl+Home, and the bar dragged to its start, bring back its first page.
    void theEndsOfAListingShowAtOnce_data() {
        QTest::addColumn<QString>("gesto");
        QTest::newRow("Ctrl+End") << "keys";
        QTest::newRow("the scroll bar dragged to its end") << "bar";
    }
    void theEndsOfAListingShowAtOnce() {
        QFETCH(QString, gesto);
        const bool teclas = gesto == QLatin1String("keys");
        auto g = shownInTurn(QStringLiteral("correlativo <= ?"), {450});
        QVERIFY(g);
        const auto query = inTurn(QStringLiteral("correlativo <= ?"), {450});
        tavtest::StatementLog log;
        if (teclas)
            QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        else
            dragTo(barOf(*g));
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.texts().constFirst().contains(QLatin1String("DESC")), qPrintable(log.texts().join(";")));
        QCOMPARE(g->rows(), 201);
        QCOMPARE(g->rowKey(g->rows() - 1), std::optional<qint64>(450));
        QCOMPARE(g->rowKey(1), std::optional<qint64>(251));
        QVERIFY(g->cellRect(200, 2).isValid());
        QCOMPARE(g->textMatrix(200, 2), name(kRows - 450));
        if (teclas)
            QCOMPARE(g->row(), 200);
        // At the end nothing more is read.
        log.clear();
        QTest::keyClick(g.get(), Qt::Key_Down);
        QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(log.texts().isEmpty());
        QVERIFY(!g->findChild<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly)->canFetchMore({}));

        if (teclas)
            QTest::keyClick(g.get(), Qt::Key_Home, Qt::ControlModifier);
        else
            dragTo(barOf(*g), false);
        QCOMPARE(log.texts().size(), 1);
        QCOMPARE(g->rows(), 201);
        QCOMPARE(g->rowKey(1), std::optional<qint64>(1));
        QCOMPARE(g->rowKey(200), std::optional<qint64>(200));
        QVERIFY(g->cellRect(1, 2).isValid());
        if (teclas)
            QCOMPARE(g->row(), 1);
    }

    // The rows held from the end grow up a page at a time as the clerk goes up past the first of them:
    // Up, Page Up, the wheel; the rows in view stay in view and the current row on its key.
    void rowsHeldFromTheEndGrowUp_data() {
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<qint64>("actual"); // the current row's key after it
        QTest::newRow("Up") << "up" << qint64(250);
        QTest::newRow("Page Up") << "pageup" << qint64(-1);
        QTest::newRow("the wheel") << "wheel" << qint64(251);
    }
    void rowsHeldFromTheEndGrowUp() {
        QFETCH(QString, gesto);
        QFETCH(qint64, actual);
        auto g = shownInTurn(QStringLiteral("correlativo <= ?"), {450});
        QVERIFY(g);
        QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->rows(), 201);
        if (gesto == QLatin1String("wheel")) {
            // The current row is the last: the wheel leaves it there.
            for (int i = 0; i < 200 && g->rows() == 201; ++i)
                tavtest::rueda(g->viewport(), 1);
            QCOMPARE(g->rowKey(g->topRow()), std::optional<qint64>(251));
            actual = 450;
        } else {
            // To the first row held, then past it.
            for (int i = 0; i < 300 && g->rows() == 201; ++i)
                QTest::keyClick(g.get(), gesto == QLatin1String("up") ? Qt::Key_Up : Qt::Key_PageUp);
        }
        QCOMPARE(g->rows(), 401);
        QCOMPARE(g->rowKey(1), std::optional<qint64>(51));
        QCOMPARE(g->rowKey(400), std::optional<qint64>(450));
        if (actual > 0)
            QCOMPARE(g->rowKey(g->row()), std::optional<qint64>(actual));
        else
            QVERIFY(g->rowKey(g->row()) < std::optional<qint64>(251));
        QVERIFY(g->cellRect(g->row(), 1).isValid() || gesto == QLatin1String("wheel"));
        for (int r : {1, 200, 201, 400})
            QCOMPARE(g->textMatrix(r, 2), name(kRows - int(*g->rowKey(r))));
    }

    // A listing that fits one page, exactly or not, or holds nothing: the keys reach its end, and
    // nothing more is added; only a page that came full asks once more, to find the end.
    void aListingReadInTurnEnds_data() {
        QTest::addColumn<int>("filas");
        QTest::newRow("none") << 0;
        QTest::newRow("less than a page") << 7;
        QTest::newRow("exactly one page") << 200;
    }
    void aListingReadInTurnEnds() {
        QFETCH(int, filas);
        auto g = std::make_unique<FlexGrid>();
        g->resize(600, 400);
        g->setCols(3);
        g->setPagedRows(inTurn(QStringLiteral("correlativo <= ?"), {filas}), 1);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QCOMPARE(g->rows(), filas + 1);
        const tavtest::StatementLog log;
        for (Qt::Key k : {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Down})
            QTest::keyClick(g.get(), k, k == Qt::Key_End ? Qt::ControlModifier : Qt::NoModifier);
        tavtest::rueda(g->viewport(), -5);
        QCOMPARE(log.texts().size(), filas == 200 ? 1 : 0);
        QCOMPARE(g->rows(), filas + 1);
        QCOMPARE(g->row(), filas);
        if (filas > 0)
            QCOMPARE(g->textMatrix(filas, 2), name(kRows - filas));
    }

    // A listing read in turn given again to the grid reads at once the rows the grid held, in one
    // statement: the current row and the place scrolled to stay, each row as it now stands.
    void aListingReadAgainKeepsItsPlace() {
        auto g = std::make_unique<FlexGrid>();
        g->resize(600, 400);
        g->setCols(3);
        g->setPagedRows(inTurn(), 1);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        for (int i = 0; i < 100 && g->rows() < 601; ++i)
            QTest::keyClick(g.get(), Qt::Key_PageDown);
        while (g->row() > 405)
            QTest::keyClick(g.get(), Qt::Key_Up);
        while (g->row() < 405)
            QTest::keyClick(g.get(), Qt::Key_Down);
        QCOMPARE(g->row(), 405);
        QCOMPARE(g->rows(), 601);
        const int arriba = g->topRow();
        QVERIFY(arriba > 300);
        exec(QStringLiteral("UPDATE cola SET examen = 'otro' WHERE correlativo = 405"));

        tavtest::StatementLog log;
        g->setPagedRows(inTurn(), 1);
        QCOMPARE(log.texts().size(), 1);
        QCOMPARE(g->rows(), 601);
        QCOMPARE(g->row(), 405);
        QCOMPARE(g->topRow(), arriba);
        QCOMPARE(g->textMatrix(405, 2), QStringLiteral("otro"));
        QCOMPARE(g->textMatrix(600, 2), name(kRows - 600));
    }

    // What a window adds to a listing read in turn goes after its last row read, and the listing grows
    // no more; a refused read leaves the grid as it was.
    void aListingReadInTurnStopsAtAChangeOfShape() {
        auto g = std::make_unique<FlexGrid>();
        g->setCols(3);
        g->setPagedRows(inTurn(), 1);
        g->addItem(QStringLiteral("\tadded"));
        QCOMPARE(g->rows(), 202);
        QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(g.get(), Qt::Key_Down);
        QCOMPARE(g->rows(), 202);
        QCOMPARE(g->textMatrix(201, 1), QStringLiteral("added"));
        QCOMPARE(g->textMatrix(200, 2), name(kRows - 200));

        g->setRows(1);
        g->setPagedRows(inTurn(), 1);
        g->setRows(300);
        QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g->rows(), 300);
        QCOMPARE(g->textMatrix(201, 2), QString());

        g->setRows(1);
        g->setPagedRows(inTurn(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, g->setPagedRows(inTurn(QStringLiteral("nada = ?"), {1}), 1));
        QCOMPARE(g->rows(), 201);
        QCOMPARE(g->textMatrix(200, 2), name(kRows - 200));
    }

    // The same listing read again keeps the clerk's rows by their keys, not by their places: the
    // current row stays on its key and the row at the top of the view stays there, wherever the view
    // was scrolled to, so a click at the same place takes the same row; a row gone gives its place to
    // the next. The same from rows held from the end.
    void aListingReadAgainKeepsItsRowsByKey_data() {
        QTest::addColumn<QString>("borrada"); // the row deleted before the reading
        QTest::addColumn<bool>("alFinal");    // the rows held from the end of the listing
        for (const bool alFinal : {false, true}) {
            const char* donde = alFinal ? ", held from the end" : "";
            QTest::addRow("a row above deleted%s", donde) << "arriba" << alFinal;
            QTest::addRow("a write the listing does not show%s", donde) << "ninguna" << alFinal;
            QTest::addRow("the current row deleted%s", donde) << "actual" << alFinal;
            QTest::addRow("the row at the top deleted%s", donde) << "tope" << alFinal;
        }
    }
    void aListingReadAgainKeepsItsRowsByKey() {
        QFETCH(QString, borrada);
        QFETCH(bool, alFinal);
        auto g = shownInTurn();
        QVERIFY(g);
        if (alFinal)
            QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
        tavtest::rueda(g->viewport(), alFinal ? 20 : -20);
        tavtest::clickCell(g.get(), g->topRow() + 3);
        // The view goes on away from the current row.
        tavtest::rueda(g->viewport(), alFinal ? 10 : -10);
        QCOMPARE(g->rows(), 201);
        const qint64 actual = *g->rowKey(g->row());
        const qint64 tope = *g->rowKey(g->topRow());
        QVERIFY(!g->viewport()->rect().intersects(g->cellRect(g->row(), 1)));
        const QPoint punto = g->cellRect(g->topRow() + 2, 1).center();
        const qint64 bajoPunto = *g->rowKey(g->topRow() + 2);
        const qint64 arriba = *g->rowKey(1) + 2;
        const QHash<QString, qint64> claves{{QStringLiteral("arriba"), arriba},
                                            {QStringLiteral("actual"), actual},
                                            {QStringLiteral("tope"), tope}};
        if (borrada == QLatin1String("ninguna"))
            exec(QStringLiteral("UPDATE cola SET dia = 'hoy' WHERE correlativo = ?"), {actual});
        else
            exec(QStringLiteral("DELETE FROM cola WHERE correlativo = ?"), {claves.value(borrada)});

        g->setPagedRows(inTurn(), 1, nullptr, 0);
        QCOMPARE(g->rowKey(g->row()), std::optional<qint64>(actual + (borrada == QLatin1String("actual"))));
        QCOMPARE(g->rowKey(g->topRow()), std::optional<qint64>(tope + (borrada == QLatin1String("tope"))));
        QCOMPARE(g->rows(), borrada == QLatin1String("ninguna") ? 201 : 200);
        QCOMPARE(g->rowKey(1), std::optional<qint64>(alFinal ? 801 : 1));
        tavtest::clicdemano(g->viewport(), punto);
        QCOMPARE(g->rowKey(g->row()), std::optional<qint64>(bajoPunto + (borrada == QLatin1String("tope"))));
    }

    // A listing given while a press on a cell is held waits for its release: the click takes the row
    // pressed, then the rows read show, the current row on its key.
    void aListingGivenDuringAPressWaitsForItsRelease() {
        auto g = shownInTurn();
        QVERIFY(g);
        QList<std::optional<qint64>> clics;
        connect(g.get(), &FlexGrid::click, g.get(), [&] { clics << g->rowKey(g->mouseRow()); });
        const QPoint punto = g->cellRect(10, 1).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, punto);
        exec(QStringLiteral("DELETE FROM cola WHERE correlativo = 3"));
        g->setPagedRows(inTurn(), 1, nullptr, 0);
        QCOMPARE(g->rowKey(3), std::optional<qint64>(3));
        QCOMPARE(g->rowKey(10), std::optional<qint64>(10));
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, punto);
        QCOMPARE(clics, QList<std::optional<qint64>>{10});
        QCOMPARE(g->rowKey(3), std::optional<qint64>(4));
        QCOMPARE(g->rowKey(g->row()), std::optional<qint64>(10));
        QCOMPARE(g->row(), 9);
    }

    void anEmptyListingLeavesTheHeader() {
        auto g = pagedGrid();
        g->setRow(500);
        g->setPagedRows(std::make_unique<PagedRows>(PagedRows::Query{QStringLiteral("cola"),
                                                                     QStringLiteral("correlativo"),
                                                                     {QStringLiteral("examen")},
                                                                     QStringLiteral("examen = ?"),
                                                                     {QStringLiteral("nada")},
                                                                     QStringLiteral("examen")}),
                        1);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->row(), 0);
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("CODIGO"));
    }
};

TAV_TEST(PagedGridTest);
#include "tst_pagedgrid.moc"
