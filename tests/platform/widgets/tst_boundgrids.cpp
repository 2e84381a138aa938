/*
 * Tests FlexGrid and DataGrid bound to a Recordset, each test on a fresh database file holding two
 * small tables: a queue of four exam rows ("cola") and three employees ("emp", one with no
 * "ingreso"). A grid takes the recordset through setDataSource and then tracks its filters,
 * updates, deletes, additions and closing. FlexGrid keeps a text copy behind a leading fixed
 * column and a header row. DataGrid shows the recordset's current row and moves it when clicked or
 * driven by keys. init must run before each test and cleanup after it, because init deletes and
 * recreates the file that cleanup's closeConnection releases.
 */
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "support/anchos.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace tav::data;
using tav::widgets::DataGrid;
using tav::widgets::FlexGrid;

namespace {

// The command every test builds its Recordset from: named "scratch" and opened with
// LockType::Updatable.
Command scratch() {
    Command c;
    c.name = QStringLiteral("scratch");
    c.lock = LockType::Updatable;
    return c;
}

// Collects every column of one FlexGrid row, the leading fixed column 0 included, which is why a
// bound grid's rows start with "".
QStringList rowTexts(const FlexGrid& g, int row) {
    QStringList out;
    for (int c = 0; c < g.cols(); ++c)
        out.append(g.textMatrix(row, c));
    return out;
}

// Reads the recordset's stored values rather than the grid's shown text, so a date comes back as
// its stored ISO text, not as dd/MM/yyyy.
QStringList columnTexts(const DataGrid& g, int col) {
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r)
        out.append(g.dataSource()->value(r, col).toString());
    return out;
}

// Clicks the middle of the cell on the viewport, the widget cellRect is measured against; a hidden
// or scrolled-off cell gives an invalid rect and fails the check.
void clickCell(DataGrid& g, int row, int col) {
    const QRect rect = g.cellRect(row, col);
    QVERIFY2(rect.isValid(), qPrintable(QStringLiteral("cell %1,%2 not shown").arg(row).arg(col)));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class BoundGridsTest : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so every test's g.db sits in the same directory and init
    // must remove the previous file.
    QTemporaryDir dir_;

private slots:
    void init() {
        QFile::remove(dir_.filePath(QStringLiteral("g.db")));
        openConnection(dir_.filePath(QStringLiteral("g.db")), OpenMode::Create);
        exec(QStringLiteral(
            "CREATE TABLE cola (correlativo INTEGER PRIMARY KEY AUTOINCREMENT, factura INTEGER, "
            "cod_descripcionexamen INTEGER, examen TEXT, decrementado INTEGER NOT NULL DEFAULT 0)"));
        // Inserted in this order, the rows get correlativo 1 to 4; factura 7 has three rows and
        // only correlativo 1 and 3 have decrementado = 1.
        const QVariantList rows[] = {
            {7, 15, "Hemograma", 1}, {7, 16, "Glucosa", 0}, {7, 17, "Orina", 1}, {8, 15, "Hemograma", 1}};
        for (const QVariantList& r : rows)
            exec(QStringLiteral("INSERT INTO cola (factura, cod_descripcionexamen, examen, decrementado) "
                                "VALUES (?, ?, ?, ?)"),
                 r);
        exec(QStringLiteral("CREATE TABLE emp (cod_empleado INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT, "
                            "ingreso TEXT, usuario TEXT, contrasena TEXT)"));
        // cod_empleado becomes 1 for Ana, 2 for Beto and 3 for Carla; Beto's NULL ingreso is the
        // case the tests use for an empty date.
        exec(QStringLiteral(
            "INSERT INTO emp (nombre, ingreso, usuario, contrasena) VALUES "
            "('Ana', '2026-12-14', 'ana', '$argon2id$x'), ('Beto', NULL, 'beto', '$argon2id$y'), "
            "('Carla', '2025-01-02', 'carla', '$argon2id$z')"));
    }
    // Closing here lets the next init remove g.db and create it again.
    void cleanup() { closeConnection(); }

    void flexGridCopiesTheRecordsetUnderItsFieldNames() {
        Recordset rs(scratch());
        rs.open(QStringLiteral(
                    "select factura, correlativo, cod_descripcionexamen as CODIGO, examen as NOMBRE_EXAMEN, "
                    "decrementado from cola where decrementado = 1 AND factura = ?"),
                {7});
        FlexGrid g;
        g.setCols(4);
        g.setColWidth(0, 300);
        g.setColWidth(2, 1000);
        g.setDataSource(&rs);
        // Six columns are one fixed column plus the query's five fields, whatever setCols(4) asked
        // before binding; three rows are the header plus the two rows for factura 7 with
        // decrementado = 1.
        QCOMPARE(g.cols(), 6);
        QCOMPARE(g.rows(), 3);
        QCOMPARE(rowTexts(g, 0),
                 QStringList({"", "factura", "correlativo", "CODIGO", "NOMBRE_EXAMEN", "decrementado"}));
        QCOMPARE(rowTexts(g, 1), QStringList({"", "7", "1", "15", "Hemograma", "1"}));
        QCOMPARE(rowTexts(g, 2), QStringList({"", "7", "3", "17", "Orina", "1"}));
        // The first row is current; widths set before binding stay, shown wider where a field name
        // needs more to show whole.
        QCOMPARE(g.row(), 1);
        QCOMPARE(g.col(), 1);
        QCOMPARE(g.colWidth(0), 300);
        QCOMPARE(g.colWidth(2), 1000);
        tavtest::cabecerasEnteras(&g, QStringLiteral("bound grid"));

        // No row: the header alone.
        rs.open(QStringLiteral("select factura, correlativo from cola where factura = ?"), {0});
        g.setDataSource(&rs);
        QCOMPARE(g.rows(), 1);
        QCOMPARE(g.row(), 0);
        QCOMPARE(rowTexts(g, 0), QStringList({"", "factura", "correlativo"}));
    }

    void flexGridFollowsTheOpenRecordsetAndKeepsItsCopyWhenItCloses() {
        Recordset rs(scratch());
        // The grid gets five rows: the header plus the four queue rows, with correlativo in column
        // 1 and examen in column 2.
        rs.open(QStringLiteral("select correlativo, examen from cola order by correlativo"));
        FlexGrid g;
        g.setDataSource(&rs);
        QCOMPARE(g.rows(), 5);

        // The filter names the field in upper case and uses '*' as its wildcard; only the two
        // "Hemograma" rows match, so three grid rows remain.
        rs.setFilter(QStringLiteral("EXAMEN like '*ma*'"));
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.textMatrix(2, 2), QStringLiteral("Hemograma"));
        rs.clearFilter();
        QCOMPARE(g.rows(), 5);

        rs.moveFirst();
        rs.setField(QStringLiteral("examen"), QStringLiteral("Hemograma completo"));
        // After moveFirst, the update changes the first data row, grid row 1.
        rs.update();
        QCOMPARE(g.textMatrix(1, 2), QStringLiteral("Hemograma completo"));
        rs.moveLast();
        rs.deleteCurrent();
        QCOMPARE(g.rows(), 4);
        // The new row lands at grid row 4 after the delete left three data rows; its correlativo
        // is filled by the database, hence the non-empty check.
        rs.addNew();
        rs.setField(QStringLiteral("examen"), QStringLiteral("Urea"));
        rs.update();
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.textMatrix(4, 2), QStringLiteral("Urea"));
        QVERIFY(!g.textMatrix(4, 1).isEmpty());

        // Closed, the recordset leaves the grid its rows; what it opens next is not shown.
        rs.close();
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.textMatrix(4, 2), QStringLiteral("Urea"));
        // The reopened recordset's single row for factura 8 does not reach the grid: close unbinds
        // it, leaving dataSource null and the five copied rows.
        rs.open(QStringLiteral("select examen from cola where factura = ?"), {8});
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.dataSource(), nullptr);
    }

    void flexGridCellsOfABoundCopyCanBeTyped() {
        Recordset rs(scratch());
        // Rows for factura 7 come in correlativo order, so grid row 2 is correlativo 2 with
        // CANTIDAD 16.
        rs.open(QStringLiteral("select correlativo as CODIGO, examen as NOMBRE_INSUMO, "
                               "cod_descripcionexamen as CANTIDAD from cola where factura = ?"),
                {7});
        FlexGrid g;
        g.resize(500, 300);
        g.setDataSource(&rs);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        bool armed = false;
        // Typing is armed only when the click lands in column 3, CANTIDAD; any other column
        // disarms it.
        connect(&g, &FlexGrid::click, this, [&] {
            armed = g.col() == 3;
            if (armed)
                g.setCellBackColor(QColor(255, 255, 0));
        });
        // The key arrives by reference; this handler only reads it and appends a digit to the
        // current cell's text.
        connect(&g, &FlexGrid::keyPress, this, [&](int& key) {
            if (armed && key >= '0' && key <= '9')
                g.setText(g.text() + QChar(key));
        });
        const QRect cell = g.cellRect(2, 3);
        QTest::mouseClick(g.cellWidget(2, 3), Qt::LeftButton, {}, cell.center());
        QTest::keyClicks(&g, QStringLiteral("5"));
        // The typed "5" is appended to the 16 already there, giving "165"; the recordset keeps 16
        // because the grid edits only its copy.
        QCOMPARE(g.textMatrix(2, 3), QStringLiteral("165"));
        QCOMPARE(g.cellBackColor(), QColor(255, 255, 0));
        QCOMPARE(rs.value(1, 2).toInt(), 16);
    }

    void dataGridShowsTheCurrentRowOfItsRecordset() {
        Recordset rs(scratch());
        rs.open(QStringLiteral("select * from emp"));
        DataGrid g;
        g.resize(600, 300);
        g.setDataSource(&rs);
        // select * gives all five emp fields, the last being contrasena.
        QCOMPARE(g.columnCount(), 5);
        QCOMPARE(g.caption(4), QStringLiteral("contrasena"));
        // No grid shows a password or its hash: the window hides that column.
        g.setColumnHidden(4, true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.cellRect(0, 4).isEmpty());
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(g.row(), 0);
        QCOMPARE(g.columnText(1), QStringLiteral("Ana"));
        // Ana's ingreso, stored as "2026-12-14", is shown day first.
        QCOMPARE(g.columnText(2), QStringLiteral("14/12/2026"));

        QStringList events;
        connect(&g, &DataGrid::rowColChange, this,
                [&] { events << QStringLiteral("rowcol %1").arg(g.row()); });
        connect(&g, &DataGrid::selChange, this, [&] { events << QStringLiteral("sel"); });
        connect(&g, &DataGrid::click, this, [&] { events << QStringLiteral("click ") + g.text(); });
        clickCell(g, 2, 3);
        // A click reports the row change first, then the selection, then the click itself; "carla"
        // is column 3, usuario, of row 2.
        QCOMPARE(events, QStringList({"rowcol 2", "sel", "click carla"}));
        QCOMPARE(rs.position(), 2);
        QCOMPARE(rs.field(QStringLiteral("nombre")).toString(), QStringLiteral("Carla"));
        g.setCol(0);
        QCOMPARE(g.text(), QStringLiteral("3"));
        QCOMPARE(g.columnText(2), QStringLiteral("02/01/2025"));

        // A move by code shows in the grid and reports nothing.
        events.clear();
        rs.moveFirst();
        QCOMPARE(g.row(), 0);
        QCOMPARE(g.text(), QStringLiteral("1"));
        QCOMPARE(events, QStringList());

        // The arrow keys move the recordset.
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(rs.position(), 1);
        // Beto's NULL ingreso shows as an empty text.
        QCOMPARE(g.columnText(2), QString());
        QCOMPARE(events, QStringList({"rowcol 1", "sel"}));
        // End goes to the last column shown: the hidden one is passed over.
        QTest::keyClick(&g, Qt::Key_End);
        QCOMPARE(g.col(), 3);

        // A double click on a row moves there and double-clicks.
        QSignalSpy dbl(&g, &DataGrid::dblClick);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(2, 1).center());
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(rs.position(), 2);
    }

    // The key of the current row comes as the recordset holds it, whatever the column shows.
    void dataGridGivesTheCurrentRowsValues() {
        Recordset rs(scratch());
        rs.open(QStringLiteral("select cod_empleado, nombre, ingreso from emp order by nombre desc"));
        DataGrid g;
        g.resize(600, 300);
        // "Cod_Empleado" finds the field cod_empleado despite its case; "falta" names no field in
        // the query.
        g.setColumns({{QStringLiteral("Cod_Empleado"), QStringLiteral("CODIGO")},
                      {QStringLiteral("ingreso"), QStringLiteral("INGRESO")},
                      {QStringLiteral("falta"), QStringLiteral("FALTA")}});
        g.setDataSource(&rs);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        clickCell(g, 1, 1);
        // Descending by name, row 1 is Beto (code 2): his NULL ingreso is a valid null value,
        // while the missing field "falta" and column 3, past the three columns, give an invalid
        // QVariant.
        QCOMPARE(g.columnValue(0).typeId(), QMetaType::LongLong);
        QCOMPARE(g.columnValue(0).toLongLong(), qint64(2));
        QVERIFY(g.columnValue(1).isNull());
        QVERIFY(!g.columnValue(2).isValid());
        QVERIFY(!g.columnValue(3).isValid());
        clickCell(g, 2, 0);
        QCOMPARE(g.columnValue(0).toLongLong(), qint64(1));
        // Stored as ISO text, shown as a date.
        QCOMPARE(g.columnValue(1), QVariant(QStringLiteral("2026-12-14")));
        QCOMPARE(g.columnText(1), QStringLiteral("14/12/2026"));

        rs.setFilter(Filter::equals(QStringLiteral("nombre"), QStringLiteral("nadie")));
        // A filter matching nobody leaves no current row (-1), and every value reads invalid.
        QCOMPARE(g.row(), -1);
        QVERIFY(!g.columnValue(0).isValid());
    }

    // A window reads a row's fields by name: the order of the query's columns, and of the grid's,
    // does not change what each name gives.
    void dataGridGivesEachFieldByName_data() {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QStringList>("columnas");
        // The last row leaves cod_empleado out of the grid and gives nombre in upper case, so
        // lookups by name cannot depend on the grid's columns.
        QTest::newRow("table order") << QStringLiteral("select cod_empleado, nombre, ingreso from emp")
                                     << QStringList({"cod_empleado", "nombre", "ingreso"});
        QTest::newRow("reordered") << QStringLiteral("select ingreso, nombre, cod_empleado from emp")
                                   << QStringList({"ingreso", "nombre", "cod_empleado"});
        QTest::newRow("key not shown") << QStringLiteral("select nombre, ingreso, cod_empleado from emp")
                                       << QStringList({"ingreso", "NOMBRE"});
    }
    void dataGridGivesEachFieldByName() {
        QFETCH(QString, consulta);
        QFETCH(QStringList, columnas);
        Recordset rs(scratch());
        rs.open(consulta + QStringLiteral(" order by cod_empleado"));
        DataGrid g;
        // The object name is what the DbError text names, as checked below.
        g.setObjectName(QStringLiteral("DataGrid1"));
        g.resize(600, 300);
        QList<DataGrid::Column> cols;
        for (const QString& c : columnas)
            cols.append({c, c.toUpper()});
        g.setColumns(cols);
        g.setDataSource(&rs);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Ordered by cod_empleado, row 2 is Carla (3) and row 1 is Beto (2).
        clickCell(g, 2, 0);
        QCOMPARE(g.field(QStringLiteral("cod_empleado")).typeId(), QMetaType::LongLong);
        QCOMPARE(g.field(QStringLiteral("Cod_Empleado")).toLongLong(), qint64(3));
        QCOMPARE(g.fieldText(QStringLiteral("nombre")), QStringLiteral("Carla"));
        QCOMPARE(g.fieldText(QStringLiteral("ingreso")), QStringLiteral("02/01/2025"));
        clickCell(g, 1, 0);
        QCOMPARE(g.field(QStringLiteral("cod_empleado")).toLongLong(), qint64(2));
        QVERIFY(g.field(QStringLiteral("ingreso")).isNull());
        QCOMPARE(g.fieldText(QStringLiteral("ingreso")), QString());

        // A name the query lacks is an error, also asked again, never an empty text.
        for (int vez = 0; vez < 2; ++vez) {
            try {
                g.fieldText(QStringLiteral("apellido"));
                QFAIL("an unknown field read as a value");
            } catch (const DbError& e) {
                QCOMPARE(e.text(), QStringLiteral("DataGrid1 has no field apellido"));
            }
        }
        // No current row: no value, and a wrong name is still refused.
        rs.setFilter(Filter::equals(QStringLiteral("nombre"), QStringLiteral("nadie")));
        QVERIFY(!g.field(QStringLiteral("nombre")).isValid());
        QVERIFY_THROWS_EXCEPTION(DbError, g.field(QStringLiteral("apellido")));
    }

    // A designed width shows as that many twips; a width narrower than the header shows it whole.
    void dataGridColumnWidthsKeepTheirHeaders() {
        Recordset rs(scratch());
        DataGrid g;
        // 1500 twips at 15 twips per pixel (1440 per inch at 96 dpi) is 100 pixels; 15 twips, a
        // single pixel, is narrower than "Nombre del empleado", so the caption's width applies.
        g.setColumns({{QStringLiteral("cod_empleado"), QStringLiteral("Codigo"), 1500},
                      {QStringLiteral("nombre"), QStringLiteral("Nombre del empleado"), 15}});
        // Bound before the recordset opens, so the columns must appear once it does.
        g.setDataSource(&rs);
        rs.open(QStringLiteral("select * from emp"));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(qAbs(g.cellRect(0, 0).width() - 100) <= 1); // the grid line may take a pixel
        QVERIFY(g.cellRect(0, 1).width() >= g.fontMetrics().horizontalAdvance(g.caption(1)));
    }

    void dataGridFollowsTheRecordset() {
        Recordset rs(scratch());
        DataGrid g;
        g.setColumns({{QStringLiteral("COD_EMPLEADO"), QStringLiteral("Codigo")},
                      {QStringLiteral("nombre"), QStringLiteral("     Nombre")}});
        g.setDataSource(&rs);
        // A recordset not yet opened gives no rows, no current row (-1) and an empty text.
        QCOMPARE(g.rowCount(), 0);
        QCOMPARE(g.row(), -1);
        QCOMPARE(g.text(), QString());

        rs.open(QStringLiteral("select * from emp"));
        QCOMPARE(g.columnCount(), 2);
        QCOMPARE(g.caption(1), QStringLiteral("     Nombre"));
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(g.columnText(1), QStringLiteral("Ana"));

        rs.addNew();
        rs.setField(QStringLiteral("nombre"), QStringLiteral("Dora"));
        rs.update();
        QCOMPARE(g.rowCount(), 4);
        // The row just added becomes current, the fourth, index 3.
        QCOMPARE(g.row(), 3);
        QCOMPARE(g.columnText(1), QStringLiteral("Dora"));

        rs.setFilter(QStringLiteral("nombre like '*a*'"));
        QCOMPARE(g.rowCount(), 3);
        // "Beto" has no 'a', so the filter keeps three rows.
        QCOMPARE(columnTexts(g, 1), QStringList({"Ana", "Carla", "Dora"}));

        rs.moveFirst();
        rs.setField(QStringLiteral("nombre"), QStringLiteral("Anabel"));
        rs.update();
        QCOMPARE(g.columnText(1), QStringLiteral("Anabel"));
        rs.deleteCurrent();
        QCOMPARE(g.rowCount(), 2);
        // The test expects an empty text right after the current row is deleted.
        QCOMPARE(g.text(), QString());

        rs.close();
        // Unlike FlexGrid, a DataGrid empties on close and, as shown next, keeps its binding and
        // follows the recordset when it opens again.
        QCOMPARE(g.rowCount(), 0);
        rs.open(QStringLiteral("select * from emp where cod_empleado = ?"), {2});
        QCOMPARE(g.rowCount(), 1);
        QCOMPARE(g.columnText(1), QStringLiteral("Beto"));
    }

    void aHundredThousandBoundRowsOpenAndScrollAtOnce() {
        // A recursive query adds 100000 rows after the first four, named "Examen 1" to "Examen
        // 100000".
        exec(
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
                           "INSERT INTO cola (factura, cod_descripcionexamen, examen, decrementado) "
                           "SELECT x, x % 300, 'Examen ' || x, x % 2 FROM c"));
        Recordset rs(scratch());
        rs.open(QStringLiteral(
            "select factura, correlativo, cod_descripcionexamen, examen, decrementado from cola"));
        QCOMPARE(rs.recordCount(), 100004); // the rows are read before the clock starts

        {
            // Puts the recordset back on its first row before either grid binds to it.
            rs.moveFirst();
            FlexGrid flex;
            flex.resize(600, 400);
            flex.setDataSource(&rs);
            flex.show();
            QVERIFY(QTest::qWaitForWindowExposed(&flex));
            QTest::keyClick(&flex, Qt::Key_End, Qt::ControlModifier);
            flex.grab();
            QTest::keyClick(&flex, Qt::Key_PageUp);
            flex.grab();
            // With the header, the FlexGrid has 100005 rows, the last being index 100004; Ctrl+End
            // reaches it, PageUp moves above it, and topRow shows that the view scrolled to the
            // end; grab() forces each paint.
            QCOMPARE(flex.row() < 100004, true);
            QVERIFY(flex.topRow() > 99000);

            DataGrid data;
            data.resize(600, 400);
            data.setDataSource(&rs);
            data.show();
            QVERIFY(QTest::qWaitForWindowExposed(&data));
            QTest::keyClick(&data, Qt::Key_End, Qt::ControlModifier);
            data.grab();
            // Ctrl+End moves the recordset itself to its last row, zero-based index 100003, which
            // is the last generated row.
            QCOMPARE(rs.position(), 100003);
            QCOMPARE(data.columnText(3), QStringLiteral("Examen 100000"));
        }
    }
};

TAV_TEST(BoundGridsTest);
#include "tst_boundgrids.moc"
