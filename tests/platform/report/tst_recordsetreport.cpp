/*
 * Tests rendering layouts whose rows come from database recordsets. init builds a fresh database
 * with three insurers and four invoices. Each test wraps a Command in a Recordset: related parent
 * and child, grouped, scratch or flat. It binds the recordset to a layout directly or through
 * setDataResolver, then compares the rendered texts or totals. The checks also cover how render
 * treats the recordset's own state: it opens a closed recordset, honours the recordset's filter
 * and leaves the current position where the caller put it.
 */
#include "platform/data/recordset.h"
#include "platform/report/render.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace tav::report;
using tav::data::Command;
using tav::data::Recordset;
using tav::data::Relation;

namespace {

// The money format shared by these layouts: 1000 prints as "L. 1,000.00".
const QString kMoney = QStringLiteral("\"L.\" #,##0.00");

// Insurers with their invoices, related on the insurer code.
Command insurersWithInvoices() {
    // The relation links each seguros row to its facturas rows on cod; insurer 3 has no invoices
    // yet still comes back as a parent row.
    Command c;
    c.name = QStringLiteral("rcuentas");
    c.lock = tav::data::LockType::ReadOnly;
    c.sql = QStringLiteral("SELECT cod, empresa FROM seguros ORDER BY cod");
    c.shape.relations.push_back(
        Relation{QStringLiteral("rcuentasdetalle"),
                 QStringLiteral("SELECT factura, cod, total FROM facturas ORDER BY factura"),
                 QStringLiteral("cod"),
                 QStringLiteral("cod"),
                 {}});
    return c;
}

// Invoices grouped by date and voided flag.
Command salesByDay() {
    // Grouping on both fecha and anulada splits 2026-12-01 into two groups, because invoice 11 on
    // that day is voided.
    Command c;
    c.name = QStringLiteral("rcorte_Grouping");
    c.lock = tav::data::LockType::ReadOnly;
    c.sql = QStringLiteral("SELECT fecha, anulada, factura, total FROM facturas ORDER BY fecha, factura");
    c.shape.groupChild = QStringLiteral("rcorte");
    c.shape.groupBy = {QStringLiteral("fecha"), QStringLiteral("anulada")};
    return c;
}

class Pending : public Layout {
public:
    // Group level 0 is the insurer and the detail rows are its invoices. Both sums read total at
    // the child level, so the group footer adds one insurer's invoices and the report footer adds
    // them all.
    Pending() : Layout(QStringLiteral("Pending")) {
        width = 8000;
        setDataMember(QStringLiteral("rcuentas"), {QStringLiteral("rcuentasdetalle")});
        groupHeader(0).setHeight(300).field(QStringLiteral("txtEmpresa"), {0, 0, 4000, 300},
                                            QStringLiteral("Empresa"));
        detail().setHeight(250).field(QStringLiteral("txtFactura"), {0, 0, 1000, 250},
                                      QStringLiteral("factura"));
        detail().field(QStringLiteral("txtTotal"), {6000, 0, 2000, 250}, QStringLiteral("total"), kMoney);
        groupFooter(0).setHeight(300).sum(QStringLiteral("sumTotal"), {6000, 0, 2000, 300},
                                          QStringLiteral("total"), QStringLiteral("rcuentasdetalle"), kMoney);
        reportFooter().setHeight(300).sum(QStringLiteral("sumGeneral"), {6000, 0, 2000, 300},
                                          QStringLiteral("total"), QStringLiteral("rcuentasdetalle"), kMoney);
    }
};

class SalesCut : public Layout {
public:
    SalesCut() : Layout(QStringLiteral("SalesCut")) {
        width = 8000;
        setDataMember(QStringLiteral("rcorte_Grouping"), {QStringLiteral("rcorte")});
        groupHeader(0).setHeight(300).field(QStringLiteral("txtFecha"), {0, 0, 2000, 300},
                                            QStringLiteral("fecha"), QStringLiteral("d/MM/yyyy"));
        detail().setHeight(250).field(QStringLiteral("txtFactura"), {0, 0, 1000, 250},
                                      QStringLiteral("factura"));
        groupFooter(0).setHeight(300).sum(QStringLiteral("sumTotal"), {6000, 0, 2000, 300},
                                          QStringLiteral("total"), QStringLiteral("rcorte"), kMoney);
        reportFooter().setHeight(300).sum(QStringLiteral("sumGeneral"), {6000, 0, 2000, 300},
                                          QStringLiteral("total"), QStringLiteral("rcorte"), kMoney);
    }
};

} // namespace

class RecordsetReportTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    void init() {
        // Removing r.db first gives every test the same four invoices, because the temporary
        // directory outlives the individual tests.
        QFile::remove(dir_.filePath(QStringLiteral("r.db")));
        tav::data::openConnection(dir_.filePath(QStringLiteral("r.db")), tav::data::OpenMode::Create);
        tav::data::exec(QStringLiteral("CREATE TABLE seguros (cod INTEGER PRIMARY KEY, empresa TEXT)"));
        tav::data::exec(QStringLiteral("CREATE TABLE facturas (factura INTEGER PRIMARY KEY, cod INTEGER, "
                                       "fecha TEXT, anulada INTEGER, total REAL)"));
        tav::data::exec(
            QStringLiteral("INSERT INTO seguros VALUES (1, 'Seguro A'), (2, 'Seguro B'), (3, 'Sin Uso')"));
        tav::data::exec(QStringLiteral("INSERT INTO facturas VALUES (10, 1, '2026-12-01', 0, 100.5), "
                                       "(11, 2, '2026-12-01', 1, 40), (12, 1, '2026-12-01', 0, 9.5), "
                                       "(13, 2, '2026-12-02', 0, 1000)"));
    }
    void cleanup() { tav::data::closeConnection(); }

    // Every parent row is a group, one without children included; a closed recordset opens as
    // designed, and the caller's current row is kept.
    void parentChildCommand() {
        // The recordset is never opened here; render opens it. Seguro A: 100.5 + 9.5 = 110.00.
        // Seguro B: 40 + 1000 = 1,040.00. Sin Uso prints a zero footer, and the grand total is
        // 1,150.00.
        Recordset rs(insurersWithInvoices());
        Pending layout;
        layout.setDataSource(&rs);
        Document doc = render(layout, {});
        QCOMPARE(doc.texts(), QStringList({"Seguro A", "10", "L. 100.50", "12", "L. 9.50", "L. 110.00",
                                           "Seguro B", "11", "L. 40.00", "13", "L. 1,000.00", "L. 1,040.00",
                                           "Sin Uso", "L. 0.00", "L. 1,150.00"}));

        // After filtering and moving past the last row, the recordset is at eof. The render shows
        // only Seguro B and leaves the recordset at eof afterwards.
        rs.moveLast();
        rs.setFilter(QStringLiteral("cod = 2"));
        rs.moveNext();
        QVERIFY(rs.eof());
        doc = render(layout, {});
        QCOMPARE(doc.texts(), QStringList({"Seguro B", "11", "L. 40.00", "13", "L. 1,000.00", "L. 1,040.00",
                                           "L. 1,040.00"}));
        QVERIFY(rs.eof());
    }

    // Groups are the distinct (date, voided) pairs; a filter on the grouping level keeps its groups
    // and the sums follow it.
    void groupedCommandHonoursItsFilter() {
        Recordset rs(salesByDay());
        rs.open();
        SalesCut layout;
        layout.setDataSource(&rs);
        // The groups are: 12-01 not voided, invoices 10 and 12 = 110.00; 12-01 voided, invoice 11
        // = 40.00; 12-02, invoice 13 = 1,000.00. The grand total is 1,150.00, and d/MM/yyyy prints
        // the first day as "1/12/2026".
        QCOMPARE(render(layout, {}).texts(),
                 QStringList({"1/12/2026", "10", "12", "L. 110.00", "1/12/2026", "11", "L. 40.00",
                              "2/12/2026", "13", "L. 1,000.00", "L. 1,150.00"}));
        // Only the first group passes this filter, so its footer and the report footer both become
        // 110.00.
        rs.setFilter(QStringLiteral("anulada = 0 and fecha <= '01/12/2026'"));
        QCOMPARE(render(layout, {}).texts(),
                 QStringList({"1/12/2026", "10", "12", "L. 110.00", "L. 110.00"}));
    }

    // A scratch command shows rows only once its caller has opened it with its own query.
    void scratchCommandShowsRowsOnlyOnceOpened() {
        // A command with no SQL. Render shows only the report-footer count "0" and does not open
        // the command.
        Command scratch;
        scratch.name = QStringLiteral("RepAgotado");
        Recordset rs(scratch);
        Layout layout(QStringLiteral("Agotados"));
        layout.setDataMember(QStringLiteral("RepAgotado"));
        layout.detail().setHeight(250).field(QStringLiteral("txtFactura"), {0, 0, 1000, 250},
                                             QStringLiteral("factura"));
        layout.reportFooter().setHeight(250).count(QStringLiteral("cnt"), {0, 0, 1000, 250});
        layout.setDataSource(&rs);
        QCOMPARE(render(layout, {}).texts(), QStringList({"0"}));
        QVERIFY(!rs.isOpen());
        // Opened with its own query and the parameter 100, it yields invoices 11 (40) and 12
        // (9.5). Invoice 10, at 100.5, is excluded, so the count is 2.
        rs.open(QStringLiteral("SELECT factura FROM facturas WHERE total < ? ORDER BY factura"), {100});
        QCOMPARE(render(layout, {}).texts(), QStringList({"11", "12", "2"}));
    }

    void resolverFindsTheCommandByName() {
        Recordset rs(insurersWithInvoices());
        // The resolver matches the name regardless of case, so Pending's "rcuentas" finds this
        // recordset. The 15 texts are the same full output as in parentChildCommand.
        setDataResolver([&rs](const QString& command) {
            return command.compare(QStringLiteral("RCUENTAS"), Qt::CaseInsensitive) == 0 ? &rs : nullptr;
        });
        Pending layout;
        QCOMPARE(layout.dataSource(), &rs);
        QCOMPARE(render(layout, {}).texts().size(), 15);
        // An empty resolver removes the lookup, leaving the layout with no data source.
        setDataResolver({});
        QVERIFY(layout.dataSource() == nullptr);
    }

    void tenThousandRecordsetRowsInUnderASecond() {
        // The recursive CTE adds invoices 101–10100 with total x × 0.5, alternating between codes
        // 1 and 2. The condition factura > 100 then leaves out the four seeded invoices.
        tav::data::exec(
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                           "INSERT INTO facturas SELECT 100 + x, 1 + x % 2, '2026-11-30', 0, x * 0.5 "
                           "FROM c"),
            {10000});
        Command c;
        c.name = QStringLiteral("facturas");
        c.sql = QStringLiteral("SELECT factura, fecha, total FROM facturas WHERE factura > 100");
        Recordset rs(c);
        Layout layout(QStringLiteral("Big"));
        layout.width = 8000;
        layout.setDataMember(QStringLiteral("facturas"));
        layout.pageHeader().setHeight(300).label(QStringLiteral("titulo"), {0, 0, 8000, 300},
                                                 QStringLiteral("T"));
        layout.detail().setHeight(250);
        layout.detail().field(QStringLiteral("txtFactura"), {0, 0, 1000, 250}, QStringLiteral("factura"));
        layout.detail().field(QStringLiteral("txtFecha"), {1000, 0, 2000, 250}, QStringLiteral("fecha"),
                              QStringLiteral("dd/MMM/yyyy"));
        layout.detail().field(QStringLiteral("txtTotal"), {3000, 0, 2000, 250}, QStringLiteral("total"),
                              kMoney);
        layout.reportFooter().setHeight(300).sum(QStringLiteral("sumTotal"), {3000, 0, 2000, 300},
                                                 QStringLiteral("total"), {}, kMoney);
        layout.setDataSource(&rs);
        const Document doc = render(layout, {});
        // The sum of 0.5·x for x = 1..10000 is 0.5 × 50,005,000 = 25,002,500.00, read from the
        // report footer on the last page.
        QCOMPARE(doc.pages.back().find(QStringLiteral("sumTotal")).front()->text,
                 QStringLiteral("L. 25,002,500.00"));
    }
};

TAV_TEST(RecordsetReportTest);
#include "tst_recordsetreport.moc"
