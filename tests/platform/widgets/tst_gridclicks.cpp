#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace tav::data;
using tav::widgets::DataGrid;
using tav::widgets::FlexGrid;

namespace {

// One grid of either kind, seen as the user sees it: the cell (first row of data = 0) under the mouse.
struct Rejilla {
    std::unique_ptr<QWidget> widget;
    std::function<QRect(int, int)> celda;
    QWidget* vista = nullptr;
    QStringList eventos;
};

// A list 420 pixels wide whose four columns, 200 pixels each, need more room than it has.
constexpr int kAncho = 420;
constexpr int kColumna = 3000; // twips

} // namespace

// Every grid takes the mouse through one view: a click or a double click on a cell never scrolls the
// list sideways, so the code column at its left stays in sight.
class GridClicksTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    std::unique_ptr<Recordset> rs_;

    std::unique_ptr<Rejilla> rejilla(const QString& tipo) {
        auto rp = std::make_unique<Rejilla>();
        Rejilla& r = *rp;
        if (tipo == QLatin1String("DataGrid")) {
            auto* g = new DataGrid;
            QList<DataGrid::Column> columnas;
            for (const char* campo : {"codigo", "nombre", "contacto", "banco"})
                columnas.append({QString::fromLatin1(campo), QString::fromLatin1(campo).toUpper(), kColumna});
            g->setColumns(columnas);
            g->setDataSource(rs_.get());
            r.celda = [g](int fila, int col) { return g->cellRect(fila, col); };
            r.vista = g->viewport();
            connect(g, &DataGrid::rowColChange, this,
                    [g, &r] { r.eventos << QStringLiteral("rowcol %1,%2").arg(g->row()).arg(g->col()); });
            connect(g, &DataGrid::click, this, [&r] { r.eventos << QStringLiteral("click"); });
            connect(g, &DataGrid::dblClick, this, [&r] { r.eventos << QStringLiteral("dbl"); });
            r.widget.reset(g);
        } else {
            auto* g = new FlexGrid;
            g->setFixedCols(0);
            g->setCols(4);
            g->setRows(1);
            g->setFormatString(QStringLiteral("CODIGO|NOMBRE|CONTACTO|BANCO"));
            for (int c = 0; c < 4; ++c)
                g->setColWidth(c, kColumna);
            for (int i = 1; i <= 3; ++i)
                g->addItem(QStringLiteral("%1\tSeguro %1\tContacto %1\tBanco %1").arg(i));
            // Row 0 is the header: the rows of data start at 1.
            r.celda = [g](int fila, int col) { return g->cellRect(fila + 1, col); };
            r.vista = g->viewport();
            connect(g, &FlexGrid::rowColChange, this,
                    [g, &r] { r.eventos << QStringLiteral("rowcol %1,%2").arg(g->row() - 1).arg(g->col()); });
            connect(g, &FlexGrid::click, this, [&r] { r.eventos << QStringLiteral("click"); });
            connect(g, &FlexGrid::dblClick, this, [&r] { r.eventos << QStringLiteral("dbl"); });
            r.widget.reset(g);
        }
        r.widget->resize(kAncho, 200);
        r.widget->show();
        return rp;
    }

    // Where the user points at a cell: the middle of the part of it in sight.
    static QPoint punto(const Rejilla& r, int fila, int col) {
        const QRect visto = r.celda(fila, col).intersected(r.vista->rect());
        return visto.center();
    }

private slots:
    void init() {
        QFile::remove(dir_.filePath(QStringLiteral("g.db")));
        openConnection(dir_.filePath(QStringLiteral("g.db")), OpenMode::Create);
        exec(QStringLiteral("CREATE TABLE seguro (codigo INTEGER PRIMARY KEY, nombre TEXT, contacto TEXT, "
                            "banco TEXT)"));
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("INSERT INTO seguro VALUES (?, ?, ?, ?)"),
                 {i, QStringLiteral("Seguro %1").arg(i), QStringLiteral("Contacto %1").arg(i),
                  QStringLiteral("Banco %1").arg(i)});
        Command c;
        c.name = QStringLiteral("seguros");
        rs_ = std::make_unique<Recordset>(c);
        rs_->open(QStringLiteral("SELECT codigo, nombre, contacto, banco FROM seguro ORDER BY codigo"));
    }
    void cleanup() {
        rs_.reset();
        closeConnection();
    }

    void aClickKeepsTheListStill_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("DataGrid") << QStringLiteral("DataGrid");
        QTest::newRow("FlexGrid") << QStringLiteral("FlexGrid");
    }
    void aClickKeepsTheListStill() {
        QFETCH(QString, tipo);
        const std::unique_ptr<Rejilla> rp = rejilla(tipo);
        Rejilla& r = *rp;
        QVERIFY(QTest::qWaitForWindowExposed(r.widget.get()));
        // The third column runs past the right edge: only its left part is in sight.
        QVERIFY(r.celda(1, 2).right() >= r.vista->width());
        QVERIFY(r.celda(1, 2).left() < r.vista->width());

        QTest::mouseClick(r.vista, Qt::LeftButton, {}, punto(r, 1, 2));
        QCOMPARE(r.eventos, QStringList({"rowcol 1,2", "click"}));
        QCOMPARE(r.celda(1, 0).left(), 0);

        // A double click: the first click clicks, the second double-clicks and clicks no more.
        r.eventos.clear();
        const QPoint p = punto(r, 2, 2);
        QTest::mouseClick(r.vista, Qt::LeftButton, {}, p);
        QTest::mouseDClick(r.vista, Qt::LeftButton, {}, p);
        QCOMPARE(r.eventos, QStringList({"rowcol 2,2", "click", "dbl"}));
        QCOMPARE(r.celda(2, 0).left(), 0);

        // The keys still bring a cell whole into sight.
        QTest::keyClick(r.widget.get(), Qt::Key_Right);
        QVERIFY(r.celda(2, 0).left() < 0);
    }
};

TAV_TEST(GridClicksTest);
#include "tst_gridclicks.moc"
