#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "support/anchos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

using tav::widgets::FlexGrid;
using tav::widgets::RemoveResult;
using tav::widgets::SortMode;
using tav::widgets::Typing;

namespace {

// A grid laid out as the list windows do: one fixed header row, no fixed column.
std::unique_ptr<FlexGrid> listGrid(int cols, const QStringList& dataRows) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(600, 400);
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setCols(cols);
    g->setRows(1);
    for (int c = 0; c < cols; ++c)
        g->setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
    for (const QString& r : dataRows)
        g->addItem(r);
    return g;
}

QStringList column(const FlexGrid& g, int col) {
    QStringList out;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        out.append(g.textMatrix(r, col));
    return out;
}

void click(FlexGrid& g, int row, int col, Qt::KeyboardModifiers mods = {}) {
    const QRect rect = g.cellRect(row, col);
    QVERIFY2(rect.isValid(), qPrintable(QStringLiteral("cell %1,%2 not shown").arg(row).arg(col)));
    QTest::mouseClick(g.cellWidget(row, col), Qt::LeftButton, mods, rect.center());
}

// The cell formats, each read and written as a QVariant so that one table covers them all.
enum class Format { Bold, Back, Fore, Align };

QVariant formatAt(const FlexGrid& g, Format f, int row, int col) {
    switch (f) {
    case Format::Bold:
        return g.cellFontBold(row, col);
    case Format::Back:
        return g.cellBackColor(row, col);
    case Format::Fore:
        return g.cellForeColor(row, col);
    case Format::Align:
        return int(g.cellAlignment(row, col));
    }
    return {};
}

QVariant currentFormat(const FlexGrid& g, Format f) {
    switch (f) {
    case Format::Bold:
        return g.cellFontBold();
    case Format::Back:
        return g.cellBackColor();
    case Format::Fore:
        return g.cellForeColor();
    case Format::Align:
        return int(g.cellAlignment());
    }
    return {};
}

void setFormatAt(FlexGrid& g, Format f, int row, int col, const QVariant& v) {
    switch (f) {
    case Format::Bold:
        g.setCellFontBold(row, col, v.toBool());
        break;
    case Format::Back:
        g.setCellBackColor(row, col, v.value<QColor>());
        break;
    case Format::Fore:
        g.setCellForeColor(row, col, v.value<QColor>());
        break;
    case Format::Align:
        g.setCellAlignment(row, col, Qt::Alignment(v.toInt()));
        break;
    }
}

QVariantList rowDataOf(const FlexGrid& g) {
    QVariantList out;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        out.append(g.rowData(r));
    return out;
}

enum class RowOp {
    None,
    SortAscending,
    SortDescending,
    RemoveFirst,
    ShrinkAndGrow,
    Clear,
    AddItem,
    ClickSort
};

} // namespace

Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(RowOp)

class FlexGridTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAndColsKeepTextAndClampCurrentCell() {
        auto g = listGrid(5, {QStringLiteral("1\t15\tHemograma\t10.00\t10.00")});
        g->addItem(QString());
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Hemograma"));
        QCOMPARE(g->textMatrix(0, 4), QStringLiteral("H4"));

        // Cutting to 2 rows keeps rows 0 and 1 as they were; the current row follows the cut.
        g->setRow(2);
        g->setCol(3);
        g->setRows(2);
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->col(), 3);
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("15"));
        g->setRows(4);
        QCOMPARE(g->textMatrix(3, 1), QString());

        // Fewer columns drop their texts: growing back shows them empty.
        g->setCols(2);
        QCOMPARE(g->col(), 1);
        g->setCols(5);
        QCOMPARE(g->textMatrix(1, 2), QString());
        QCOMPARE(g->textMatrix(1, 0), QStringLiteral("1"));

        // Outside the grid: reads are empty, writes change nothing, the current cell stays.
        QCOMPARE(g->textMatrix(9, 0), QString());
        g->setTextMatrix(9, 0, QStringLiteral("x"));
        g->setRow(9);
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->row(), 1);

        // The header row counts as a row: cutting to 1 leaves the header current.
        g->setRows(1);
        QCOMPARE(g->row(), 0);
        QCOMPARE(g->text(), QStringLiteral("H1"));
        g->addItem(QStringLiteral("a\tb"));
        QCOMPARE(g->row(), 0);
    }

    void clickMakesTheCellCurrentThenClicks() {
        auto g = listGrid(3, {QStringLiteral("1\tAna\tLopez"), QStringLiteral("2\tBeto\tRuiz"),
                              QStringLiteral("3\tCarla\tDiaz")});
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QStringList events;
        connect(g.get(), &FlexGrid::rowColChange, this,
                [&] { events << QStringLiteral("rowcol %1,%2").arg(g->row()).arg(g->col()); });
        connect(g.get(), &FlexGrid::selChange, this, [&] { events << QStringLiteral("sel"); });
        connect(g.get(), &FlexGrid::click, this,
                [&] { events << QStringLiteral("click %1").arg(g->text()); });
        connect(g.get(), &FlexGrid::dblClick, this, [&] { events << QStringLiteral("dbl"); });

        click(*g, 2, 1);
        QCOMPARE(events, QStringList({"rowcol 2,1", "sel", "click Beto"}));
        QCOMPARE(g->mouseRow(), 2);

        // Clicking the same cell again changes nothing but still clicks.
        events.clear();
        click(*g, 2, 1);
        QCOMPARE(events, QStringList({"click Beto"}));

        // A header cell makes its column current and leaves the row; the handler sees row 0 clicked.
        events.clear();
        click(*g, 0, 2);
        QCOMPARE(events, QStringList({"rowcol 2,2", "sel", "click Ruiz"}));
        QCOMPARE(g->mouseRow(), 0);
        QCOMPARE(g->mouseCol(), 2);

        // A double click: the first click clicks, the second double-clicks and clicks no more.
        events.clear();
        const QRect r = g->cellRect(3, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(events, QStringList({"rowcol 3,0", "sel", "click 3", "dbl"}));

        // Below the last row there is no cell: nothing happens.
        events.clear();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(10, g->viewport()->height() - 5));
        QCOMPARE(events, QStringList());

        // Code moves the current cell silently.
        g->setRow(1);
        g->setCol(0);
        QCOMPARE(events, QStringList());

        // A disabled grid takes no clicks and no keys.
        g->setEnabled(false);
        click(*g, 3, 2);
        QTest::keyClick(g.get(), Qt::Key_Down);
        QCOMPARE(events, QStringList());
        QCOMPARE(g->row(), 1);
    }

    void headerClicksSortThroughTheHandler() {
        // The statistics list: a click in a figure column sorts descending, the next ascending.
        auto g = listGrid(3, {QStringLiteral("Glucosa\t4\t40.00"), QStringLiteral("Hemograma\t12\t96.00"),
                              QStringLiteral("Orina\t7\t105.00")});
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        bool descending = true;
        connect(g.get(), &FlexGrid::click, this, [&] {
            if (g->col() == 0)
                return;
            g->sort(g->col(), descending ? SortMode::NumericDescending : SortMode::NumericAscending);
            descending = !descending;
        });
        click(*g, 0, 1);
        QCOMPARE(column(*g, 0), QStringList({"Hemograma", "Orina", "Glucosa"}));
        click(*g, 0, 2);
        QCOMPARE(column(*g, 0), QStringList({"Glucosa", "Hemograma", "Orina"}));
        click(*g, 0, 0);
        QCOMPARE(column(*g, 0), QStringList({"Glucosa", "Hemograma", "Orina"}));
        QCOMPARE(g->row(), 0); // header clicks never moved the row off the header
    }

    void shiftClickAndDragSelectARange() {
        QStringList rows;
        for (int i = 1; i <= 6; ++i)
            rows << QStringLiteral("%1\tExamen %1\t%1.00").arg(i);
        auto g = listGrid(3, rows);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QSignalSpy sel(g.get(), &FlexGrid::selChange);

        click(*g, 4, 1);
        click(*g, 2, 0, Qt::ShiftModifier);
        QCOMPARE(g->row(), 4);
        QCOMPARE(g->rowSel(), 2);
        QCOMPARE(g->col(), 1);
        QCOMPARE(g->colSel(), 0);
        QCOMPARE(sel.count(), 2);

        // A drag from row 1 to row 3 selects rows 1 to 3 with row 1 current.
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 0).center());
        QMouseEvent move(QEvent::MouseMove, QPointF(g->cellRect(3, 0).center()),
                         g->viewport()->mapToGlobal(QPointF(g->cellRect(3, 0).center())), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &move);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 0).center());
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->rowSel(), 3);

        // Setting the row from code collapses the selection.
        g->setRow(5);
        QCOMPARE(g->rowSel(), 5);
    }

    void keysReachTheHandlersBeforeTheGridMoves() {
        auto g = listGrid(2, {QStringLiteral("1\t"), QStringLiteral("\t"), QStringLiteral("\t")});
        g->setRow(1);
        g->setCol(0);
        QList<int> downs;
        QList<int> presses;
        bool swallowDown = false;
        connect(g.get(), &FlexGrid::keyDown, this, [&](int& code, int shift) {
            downs << code * 10 + shift;
            if (swallowDown && code == 38)
                code = 0;
        });
        // The handler edits the current cell as the invoice grid does: digits append, Backspace
        // drops the last character, Enter moves on; anything else is discarded.
        connect(g.get(), &FlexGrid::keyPress, this, [&](int& ascii) {
            presses << ascii;
            if (ascii >= '0' && ascii <= '9')
                g->setText(g->text() + QChar(ascii));
            else if (ascii == 8 && !g->text().trimmed().isEmpty())
                g->setText(g->text().chopped(1));
            else if (ascii == 13 && g->row() < g->rows() - 1)
                g->setRow(g->row() + 1);
            ascii = 0;
        });

        QTest::keyClicks(g.get(), QStringLiteral("25x"));
        QCOMPARE(g->text(), QStringLiteral("125"));
        QTest::keyClick(g.get(), Qt::Key_Backspace);
        QCOMPARE(g->text(), QStringLiteral("12"));
        QTest::keyClick(g.get(), Qt::Key_Return);
        QCOMPARE(g->row(), 2);
        QCOMPARE(presses, QList<int>({'2', '5', 'x', 8, 13}));
        QCOMPARE(downs, QList<int>({500, 530, 880, 80, 130}));

        // Arrows move the current cell and report the move; Shift extends the selection.
        QSignalSpy rowCol(g.get(), &FlexGrid::rowColChange);
        QTest::keyClick(g.get(), Qt::Key_Down);
        QCOMPARE(g->row(), 3);
        QTest::keyClick(g.get(), Qt::Key_Down); // the last row: stays
        QCOMPARE(g->row(), 3);
        QTest::keyClick(g.get(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(g->row(), 3);
        QCOMPARE(g->rowSel(), 2);
        QTest::keyClick(g.get(), Qt::Key_Right);
        QCOMPARE(g->col(), 1);
        QCOMPARE(rowCol.count(), 2);
        QVERIFY(!presses.contains(0));

        // A keyDown handler that zeroes the code keeps the grid where it is.
        swallowDown = true;
        QTest::keyClick(g.get(), Qt::Key_Up);
        QCOMPARE(g->row(), 3);

        // Characters outside ASCII arrive with their own code.
        presses.clear();
        tavtest::typeText(g.get(), QStringLiteral("ñ"));
        QCOMPARE(presses, QList<int>({0xF1}));
    }

    // A handler that appends typed digits to the cell through takeTypingBase: the first digit or point
    // typed after the cell became current replaces its value, Backspace first edits it, and what
    // makes a cell current (click, arrow, setRow, setCol, a row removed or the rows sorted) starts
    // over. Keys are typed into a three-row grid whose cells hold 11, 22 and 33; "v" and "^" are the
    // Down and Up arrows, "@" a click on row 1, "R" setRow(3) by the window, "C" setCol(0) then
    // setCol(1), "X" removing row 1, "S" sorting descending, "!" a Shift+Up that only extends the
    // selection.
    void firstKeyTypedReplacesTheValue_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("digits") << "45" << QStringList{"45", "22", "33"};
        QTest::newRow("a point first") << ".5" << QStringList{".5", "22", "33"};
        QTest::newRow("backspace first edits") << "\b4" << QStringList{"14", "22", "33"};
        QTest::newRow("a dropped key leaves the first state") << "x7" << QStringList{"7", "22", "33"};
        QTest::newRow("an arrow") << "4v5" << QStringList{"4", "5", "33"};
        QTest::newRow("an arrow that cannot move") << "4^5" << QStringList{"5", "22", "33"};
        QTest::newRow("a click on the same cell") << "4@5" << QStringList{"5", "22", "33"};
        QTest::newRow("the window's own move") << "4R5" << QStringList{"4", "22", "5"};
        QTest::newRow("the column set again") << "4C5" << QStringList{"5", "22", "33"};
        QTest::newRow("a row removed") << "4X5" << QStringList{"5", "33"};
        QTest::newRow("rows sorted") << "4S5" << QStringList{"5", "22", "4"};
        QTest::newRow("a selection extended keeps typing") << "v4!5" << QStringList{"11", "45", "33"};
    }
    void firstKeyTypedReplacesTheValue() {
        QFETCH(QString, keys);
        QFETCH(QStringList, cells);
        auto g = listGrid(2, {QStringLiteral("a\t11"), QStringLiteral("b\t22"), QStringLiteral("c\t33")});
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        click(*g, 1, 1);
        connect(g.get(), &FlexGrid::keyPress, this, [&](int& ascii) {
            const QString base = g->takeTypingBase(g->text(), ascii);
            if ((ascii >= '0' && ascii <= '9') || ascii == '.')
                g->setText(base + QChar(ascii));
            else if (ascii == 8)
                g->setText(base.chopped(1));
        });
        for (const QChar k : keys) {
            switch (k.unicode()) {
            case 'v':
                QTest::keyClick(g.get(), Qt::Key_Down);
                break;
            case '^':
                QTest::keyClick(g.get(), Qt::Key_Up);
                break;
            case '!':
                QTest::keyClick(g.get(), Qt::Key_Up, Qt::ShiftModifier);
                break;
            case '@':
                click(*g, 1, 1);
                break;
            case 'R':
                g->setRow(3);
                break;
            case 'C':
                g->setCol(0);
                g->setCol(1);
                break;
            case 'X':
                QCOMPARE(g->removeItem(1), RemoveResult::Removed);
                break;
            case 'S':
                g->sort(1, SortMode::NumericDescending);
                break;
            default:
                tavtest::typeText(g.get(), QString(k));
            }
        }
        QCOMPARE(column(*g, 1), cells);
    }

    // Cells that take text: any character that prints is typing, so the first one replaces the value
    // as a digit does in a number cell; a control character neither replaces nor ends the first state.
    void firstCharacterTypedReplacesText() {
        auto g = listGrid(2, {QStringLiteral("a\tRojo")});
        QCOMPARE(g->takeTypingBase(QStringLiteral("Rojo"), '\r', Typing::Text), QStringLiteral("Rojo"));
        QCOMPARE(g->takeTypingBase(QStringLiteral("Rojo"), 'V', Typing::Text), QString());
        QCOMPARE(g->takeTypingBase(QStringLiteral("V"), 'e', Typing::Text), QStringLiteral("V"));
        g->setRow(1);
        QCOMPARE(g->takeTypingBase(QStringLiteral("Ve"), ' ', Typing::Text), QString());
        g->setRow(1);
        QCOMPARE(g->takeTypingBase(QStringLiteral("Ve"), 'x', Typing::Numbers), QStringLiteral("Ve"));
        QCOMPARE(g->takeTypingBase(QStringLiteral("Ve"), 0xF1, Typing::Text), QString());
    }

    void addAndRemoveRows() {
        auto g = listGrid(3, {QStringLiteral("7\tA\tx\textra"), QStringLiteral("8\t\tz")});
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->textMatrix(1, 2), QStringLiteral("x"));
        QCOMPARE(g->textMatrix(2, 1), QString());

        QCOMPARE(g->removeItem(0), RemoveResult::FixedRow);
        QCOMPARE(g->removeItem(5), RemoveResult::NoSuchRow);
        g->setRow(2);
        QCOMPARE(g->removeItem(1), RemoveResult::Removed);
        QCOMPARE(column(*g, 0), QStringList({"8"}));
        QCOMPARE(g->row(), 1); // row 2 is gone: the current row moves to the last one
        QCOMPARE(g->removeItem(1), RemoveResult::LastDataRow);
        QCOMPARE(g->rows(), 2);

        // The invoice grid's last line and entry row: removing the line keeps the entry row current.
        g->addItem(QString());
        g->setRow(2);
        QCOMPARE(g->removeItem(1), RemoveResult::Removed);
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->text(), QString());
    }

    void sortMovesWholeRows_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<QStringList>("keys");

        // Column 0 holds amounts, 1 names, 2 dates; the keys column shows column 3 after sorting.
        QTest::newRow("numeric descending")
            << 0 << SortMode::NumericDescending << QStringList({"b", "a", "e", "c", "d"});
        QTest::newRow("numeric ascending")
            << 0 << SortMode::NumericAscending << QStringList({"d", "c", "a", "e", "b"});
        QTest::newRow("text with case")
            << 1 << SortMode::TextAscending << QStringList({"b", "c", "e", "a", "d"});
        QTest::newRow("text without case")
            << 1 << SortMode::TextAscendingNoCase << QStringList({"a", "b", "c", "e", "d"});
        QTest::newRow("dates ascending")
            << 2 << SortMode::DateAscending << QStringList({"d", "e", "c", "a", "b"});
        QTest::newRow("dates descending")
            << 2 << SortMode::DateDescending << QStringList({"b", "a", "c", "e", "d"});
    }

    void sortMovesWholeRows() {
        QFETCH(int, col);
        QFETCH(SortMode, mode);
        QFETCH(QStringList, keys);
        // Numbers: the leading number counts ("L. 5" reads 0); "9" and "9.0" tie and keep their order.
        auto g = listGrid(4, {QStringLiteral("9\talfa\t15/01/2013\ta"),
                              QStringLiteral("120.5\tBeta\t02/12/2013\tb"),
                              QStringLiteral("L. 5\tDelta\t14/01/2013\tc"), QStringLiteral("-3\tzeta\t\td"),
                              QStringLiteral(" 9.0\tGamma\t31/12/2012\te")});
        // Row 2 is highlighted; its formatting must travel with it.
        g->setRow(2);
        for (int c = 0; c < 4; ++c) {
            g->setCol(c);
            g->setCellFontBold(true);
            g->setCellBackColor(QColor(167, 240, 30));
        }
        g->setRow(1);
        g->setCol(1);
        g->sort(col, mode);
        QCOMPARE(column(*g, 3), keys);
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->col(), 1);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("H0"));
        const int moved = int(keys.indexOf(QStringLiteral("b"))) + 1;
        for (int r = 1; r < g->rows(); ++r) {
            g->setRow(r);
            g->setCol(2);
            QCOMPARE(g->cellFontBold(), r == moved);
            QCOMPARE(g->cellBackColor(), r == moved ? QColor(167, 240, 30) : QColor());
        }
    }

    void widthsHeightsAndHiddenColumns() {
        auto g = listGrid(4, {QStringLiteral("a\tb\tc\td")});
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setColWidth(0, 1500);
        g->setColWidth(1, 0);
        g->setColWidth(2, 1); // one twip is no pixel: hidden too
        QCOMPARE(g->colWidth(0), 1500);
        QCOMPARE(g->colWidth(1), 0);
        QCOMPARE(g->cellRect(1, 0).width(), 100);
        QVERIFY(g->cellRect(1, 1).isEmpty());
        QVERIFY(g->cellRect(1, 2).isEmpty());
        QVERIFY(g->cellRect(0, 1).isEmpty());
        QVERIFY(g->cellRect(1, 3).isValid());
        // A hidden column still holds its text.
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("b"));
        // The arrows pass over hidden columns.
        g->setRow(1);
        g->setCol(0);
        QTest::keyClick(g.get(), Qt::Key_Right);
        QCOMPARE(g->col(), 3);
        QTest::keyClick(g.get(), Qt::Key_Left);
        QCOMPARE(g->col(), 0);
        g->setColWidth(1, 750);
        QCOMPARE(g->cellRect(1, 1).width(), 50);

        g->setRowHeight(0, 400);
        g->setRowHeight(1, 600);
        QCOMPARE(g->cellRect(0, 0).height(), 27);
        QCOMPARE(g->cellRect(1, 0).height(), 40);
        QCOMPARE(g->rowHeight(1), 600);

        // The format string names the columns and sizes each to its blank-padded header.
        g->setFormatString(
            QStringLiteral("COD|INSUMO                                     |STOCK             "));
        QCOMPARE(g->cols(), 3);
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("INSUMO                                     "));
        QVERIFY2(g->colWidth(1) > 3 * g->colWidth(0), qPrintable(QString::number(g->colWidth(1))));
        QVERIFY(g->cellRect(0, 1).width() > g->cellRect(0, 2).width());

        // The header's width fits its text, bold when the header cell is; no header, no width.
        g->setTextMatrix(0, 0, QStringLiteral("TIPO EXAMEN"));
        const int plain = g->headerWidth(0);
        QVERIFY(tav::forms::toPixels(plain) >
                g->fontMetrics().horizontalAdvance(QStringLiteral("TIPO EXAMEN")));
        g->setRow(0);
        g->setCol(0);
        g->setCellFontBold(true);
        QVERIFY(g->headerWidth(0) > plain);
        g->setTextMatrix(0, 2, QString());
        QCOMPARE(g->headerWidth(2), 0);
    }

    // Every heading shows whole in the font it is drawn in, whatever width the window set or left to
    // the default, bold or not, and after the grid's font grows; a column set wider stays wider, a
    // hidden one stays hidden.
    void headingsShowWhole_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("twips");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("points");
        QTest::newRow("default width") << QStringLiteral(" CANTIDAD") << -1 << false << 0;
        QTest::newRow("leading blanks") << QStringLiteral("  CODIGO") << -1 << false << 0;
        QTest::newRow("narrow width set") << QStringLiteral("EXISTENCIA") << 450 << false << 0;
        QTest::newRow("bold heading") << QStringLiteral("CANTIDAD MINIMA") << 900 << true << 0;
        QTest::newRow("larger font") << QStringLiteral("UNIDAD") << -1 << false << 16;
        QTest::newRow("bold in a larger font") << QStringLiteral("PROVEEDOR") << 600 << true << 14;
    }
    void headingsShowWhole() {
        QFETCH(QString, heading);
        QFETCH(int, twips);
        QFETCH(bool, bold);
        QFETCH(int, points);
        auto g = listGrid(3, {QStringLiteral("1\t2\t3")});
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->setColWidth(0, 0);
        g->setColWidth(2, 3000);
        if (twips >= 0)
            g->setColWidth(1, twips);
        g->setTextMatrix(0, 0, heading);
        g->setTextMatrix(0, 1, heading);
        g->setCellFontBold(0, 1, bold);
        tavtest::cabecerasEnteras(g.get(), QStringLiteral("grid"));
        if (points > 0) {
            QFont font = g->font();
            font.setPointSize(points);
            g->setFont(font);
            tavtest::cabecerasEnteras(g.get(), QStringLiteral("grid in a larger font"));
        }
        // The width set reads back; the column is shown at least as wide.
        if (twips >= 0)
            QCOMPARE(g->colWidth(1), twips);
        QVERIFY(g->cellRect(0, 1).width() >= tav::forms::toPixels(g->colWidth(1)));
        QVERIFY(g->cellRect(0, 0).isEmpty());
        QCOMPARE(g->colWidth(0), 0);
        QCOMPARE(g->cellRect(0, 2).width(), 200);
        // A short heading gives the column back the width set.
        g->setTextMatrix(0, 1, QStringLiteral("C"));
        if (twips > 0)
            QCOMPARE(g->cellRect(0, 1).width(), tav::forms::toPixels(twips));
    }

    // A grid shown whole: each shown column as wide as its widest text (a bold cell in bold), never
    // narrower than the width set, following every change of a text; the grid as large as its rows
    // and columns, with no scroll bar.
    void columnsWidenToTheirWidestText() {
        auto g = listGrid(3, {QStringLiteral("1\t2\t3"), QStringLiteral("4\t5\t6")});
        g->setColWidth(0, 600);
        g->setColWidth(1, 900);
        g->setColWidth(2, 0);
        g->setShowWhole(true);
        QCOMPARE(g->colWidth(0), 600);
        QCOMPARE(g->colWidth(1), 900);
        QCOMPARE(g->colWidth(2), 0);
        auto* vista = g->findChild<QTableView*>();
        QHeaderView* cabecera = vista->horizontalHeader();
        QCOMPARE(cabecera->sectionSize(0), 40);

        // The long text shows whole: its advance in the grid's font with the cell's text margins (the
        // focus frame margin and a pixel on either side) fits the column.
        const QString largo = QStringLiteral("150 - 450 x10^3/uL (adultos)");
        g->setTextMatrix(2, 0, largo);
        const int margenes =
            2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
        const int necesita = QFontMetrics(g->font()).horizontalAdvance(largo) + margenes;
        QVERIFY2(cabecera->sectionSize(0) >= necesita,
                 qPrintable(QStringLiteral("%1 < %2").arg(cabecera->sectionSize(0)).arg(necesita)));
        QCOMPARE(tav::forms::toPixels(g->colWidth(0)), cabecera->sectionSize(0));
        const int normal = cabecera->sectionSize(0);
        g->setCellFontBold(2, 0, true);
        QVERIFY(cabecera->sectionSize(0) > normal);
        // A hidden column stays hidden whatever it holds.
        g->setTextMatrix(1, 2, largo);
        QVERIFY(cabecera->isSectionHidden(2));
        // Shorter again: back to the width set.
        g->setTextMatrix(2, 0, QStringLiteral("4"));
        QCOMPARE(cabecera->sectionSize(0), 40);

        g->setRows(12);
        g->setRowHeight(0, 400);
        g->setTextMatrix(11, 1, largo);
        g->show();
        QCOMPARE(vista->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(vista->verticalScrollBar()->maximum(), 0);
        QCOMPARE(g->width(), cabecera->sectionSize(0) + cabecera->sectionSize(1) + 2 * vista->frameWidth());
        QVERIFY(g->rect().contains(QRect(g->cellWidget(11, 1)->mapTo(g.get(), g->cellRect(11, 1).topLeft()),
                                         g->cellRect(11, 1).size())));

        // Off again, the grid keeps the widths set.
        g->setShowWhole(false);
        QCOMPARE(g->colWidth(1), 900);
        QCOMPARE(cabecera->sectionSize(1), 60);
    }

    void cellFormattingAndClear() {
        auto g = listGrid(3, {QStringLiteral("1\t2\t3"), QStringLiteral("4\t5\t6")});
        g->setRow(2);
        g->setCol(1);
        QCOMPARE(g->cellBackColor(), QColor());
        QCOMPARE(g->cellAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
        g->setCellBackColor(QColor(0, 255, 0));
        g->setCellFontBold(true);
        g->setCellAlignment(Qt::AlignRight | Qt::AlignTop);
        g->setCellForeColor(Qt::red);
        QVERIFY(g->cellFontBold());
        QCOMPARE(g->cellBackColor(), QColor(0, 255, 0));
        QCOMPARE(g->cellAlignment(), Qt::AlignRight | Qt::AlignTop);
        QCOMPARE(g->cellForeColor(), QColor(Qt::red));
        g->setCol(0);
        QVERIFY(!g->cellFontBold());
        // The header cells take formatting too.
        g->setRow(0);
        g->setCellFontBold(true);
        QVERIFY(g->cellFontBold());

        g->clear();
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->cols(), 3);
        QCOMPARE(g->row(), 0);
        QCOMPARE(g->textMatrix(0, 0), QString());
        QCOMPARE(g->textMatrix(2, 2), QString());
        QVERIFY(!g->cellFontBold());
        g->setRow(2);
        g->setCol(1);
        QCOMPARE(g->cellBackColor(), QColor());
    }

    // A cell is formatted where it stands: the current cell and the selection stay, the cells around
    // it stay unformatted, and the current-cell reads see the same format once it is current.
    void formatByRowAndColumn_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("unset");
        QTest::newRow("bold") << Format::Bold << QVariant(true) << QVariant(false);
        QTest::newRow("back colour") << Format::Back << QVariant(QColor(167, 240, 30)) << QVariant(QColor());
        QTest::newRow("fore colour") << Format::Fore << QVariant(QColor(Qt::red)) << QVariant(QColor());
        QTest::newRow("alignment") << Format::Align << QVariant(int(Qt::AlignRight | Qt::AlignTop))
                                   << QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    void formatByRowAndColumn() {
        QFETCH(Format, format);
        QFETCH(QVariant, value);
        QFETCH(QVariant, unset);
        auto g =
            listGrid(3, {QStringLiteral("1\t2\t3"), QStringLiteral("4\t5\t6"), QStringLiteral("7\t8\t9")});
        g->setRow(1);
        g->setCol(0);
        g->setRowSel(3);
        g->setColSel(2);

        setFormatAt(*g, format, 2, 1, value);
        setFormatAt(*g, format, 0, 2, value); // a header cell too
        QCOMPARE(formatAt(*g, format, 2, 1), value);
        QCOMPARE(formatAt(*g, format, 0, 2), value);
        for (const QPoint& other : {QPoint(0, 1), QPoint(1, 1), QPoint(2, 2), QPoint(3, 1), QPoint(0, 0)})
            QCOMPARE(formatAt(*g, format, other.y(), other.x()), unset);
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->col(), 0);
        QCOMPARE(g->rowSel(), 3);
        QCOMPARE(g->colSel(), 2);
        QCOMPARE(g->textMatrix(2, 1), QStringLiteral("5"));

        // Outside the grid nothing is written and the reads give the unset value.
        for (const QPoint& outside : {QPoint(1, 4), QPoint(3, 1), QPoint(-1, 1), QPoint(1, -1)}) {
            setFormatAt(*g, format, outside.y(), outside.x(), value);
            QCOMPARE(formatAt(*g, format, outside.y(), outside.x()), unset);
        }
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->cols(), 3);

        g->setRow(2);
        g->setCol(1);
        QCOMPARE(currentFormat(*g, format), value);
        setFormatAt(*g, format, 2, 1, unset);
        QCOMPARE(currentFormat(*g, format), unset);

        g->setCellFontBold(true); // the current-cell writes reach the same cell
        QVERIFY(g->cellFontBold(2, 1));
    }

    // A row's data goes wherever its row goes and leaves with it; new rows have none.
    void rowDataTravelsWithItsRow_data() {
        QTest::addColumn<RowOp>("op");
        QTest::addColumn<QVariantList>("data");
        const QVariant none;
        QTest::newRow("as set") << RowOp::None << QVariantList{"c", 1, none};
        QTest::newRow("sorted ascending") << RowOp::SortAscending << QVariantList{1, none, "c"};
        QTest::newRow("sorted descending") << RowOp::SortDescending << QVariantList{"c", none, 1};
        QTest::newRow("header click sorts") << RowOp::ClickSort << QVariantList{1, none, "c"};
        QTest::newRow("first row removed") << RowOp::RemoveFirst << QVariantList{1, none};
        QTest::newRow("rows dropped, then added") << RowOp::ShrinkAndGrow << QVariantList{"c", none, none};
        QTest::newRow("cleared") << RowOp::Clear << QVariantList{none, none, none};
        QTest::newRow("row added") << RowOp::AddItem << QVariantList{"c", 1, none, none};
    }
    void rowDataTravelsWithItsRow() {
        QFETCH(RowOp, op);
        QFETCH(QVariantList, data);
        auto g = listGrid(2, {QStringLiteral("3\tc"), QStringLiteral("1\ta"), QStringLiteral("2\tb")});
        g->setRowData(1, QStringLiteral("c"));
        g->setRowData(2, 1);
        g->setRowData(0, QStringLiteral("header"));
        g->setRowData(4, QStringLiteral("outside"));
        switch (op) {
        case RowOp::None:
            break;
        case RowOp::SortAscending:
            g->sort(0, SortMode::NumericAscending);
            break;
        case RowOp::SortDescending:
            g->sort(0, SortMode::NumericDescending);
            break;
        case RowOp::ClickSort: {
            QObject::connect(g.get(), &FlexGrid::click, g.get(),
                             [&g] { g->sort(g->col(), SortMode::TextAscending); });
            g->show();
            QVERIFY(QTest::qWaitForWindowExposed(g.get()));
            click(*g, 0, 1);
            break;
        }
        case RowOp::RemoveFirst:
            QCOMPARE(g->removeItem(1), RemoveResult::Removed);
            break;
        case RowOp::ShrinkAndGrow:
            g->setRows(2);
            g->setRows(4);
            break;
        case RowOp::Clear:
            g->clear();
            break;
        case RowOp::AddItem:
            g->addItem(QStringLiteral("4\td"));
            break;
        }
        QCOMPARE(rowDataOf(*g), data);
        QCOMPARE(g->rowData(0), op == RowOp::Clear ? QVariant() : QVariant(QStringLiteral("header")));
        QCOMPARE(g->rowData(g->rows()), QVariant());
        QCOMPARE(g->rowData(-1), QVariant());
    }

    void fixedColumnIsACellLikeTheOthers() {
        // The history list: column 0 is fixed and holds the invoice number.
        FlexGrid g;
        g.resize(500, 300);
        g.setCols(3);
        g.setRows(1);
        g.addItem(QStringLiteral("101\t01/02/2026\tHemograma"));
        g.addItem(QStringLiteral("99\t03/02/2026\tOrina"));
        QCOMPARE(g.fixedCols(), 1);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        click(g, 2, 0);
        QCOMPARE(g.row(), 2);
        g.sort(0, SortMode::NumericAscending);
        QCOMPARE(g.textMatrix(1, 0), QStringLiteral("99"));
        QCOMPARE(g.textMatrix(1, 2), QStringLiteral("Orina"));
        // Keys keep to the columns after the fixed one.
        g.setCol(1);
        QTest::keyClick(&g, Qt::Key_Left);
        QCOMPARE(g.col(), 1);
    }

    void aHundredThousandRowsFillAndScroll() {
        {
            FlexGrid g;
            g.resize(600, 400);
            g.setFixedCols(0);
            g.setCols(3);
            g.setRows(1);
            g.show();
            QVERIFY(QTest::qWaitForWindowExposed(&g));
            // Filled one row at a time, as the windows fill their lists.
            for (int i = 1; i <= 100000; ++i) {
                g.setRows(g.rows() + 1);
                g.setTextMatrix(i, 0, QString::number(i));
                g.setTextMatrix(i, 1, QStringLiteral("Paciente %1").arg(i));
            }
            QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(g.row(), 100000);
            QVERIFY(g.cellRect(100000, 0).isValid());
            g.grab();
        }
    }
};

TAV_TEST(FlexGridTest);
#include "tst_flexgrid.moc"
