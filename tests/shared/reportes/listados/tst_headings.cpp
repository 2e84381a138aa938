/*
 * Prints every registered layout once over the fixture's data and checks, through a shared helper,
 * that the headings and captions on the first page print whole. Setup registers the layouts before
 * the fixture database is built and opens two commands. Teardown closes all commands before
 * dropping the fixture.
 */
#include "fixture.h"
#include "platform/report/render.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/registroreportes.h"
#include "support/anchos.h"
#include "support/testmain.h"

#include <QTest>

#include <memory>

using namespace listados;

// Every layout's column headings and captions print whole on its pages, over the fixture's rows.
class HeadingsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Fixture> db_;

private slots:
    void initTestCase() {
        reportesbase::registrarlayouts();
        db_ = std::make_unique<Fixture>();
        // These two commands list nothing until they are opened with a query, so both are opened
        // here over their whole tables to give those layouts rows.
        amb1().rsrepcambios.open(QStringLiteral("SELECT * FROM historialcambios"));
        amb1().rsRepAgotado.open(QStringLiteral("SELECT * FROM Insumos"));
    }
    void cleanupTestCase() {
        amb1().closeAll();
        db_.reset();
    }

    void headingsPrintWhole_data() { addEveryLayoutRow(); }
    void headingsPrintWhole() {
        QFETCH(QString, name);
        tav::report::Layout* layout = tav::report::instance(name);
        QVERIFY(layout);
        const tav::report::Document doc = tav::report::render(*layout, {printedAt()});
        QVERIFY(!doc.pages.empty());
        tavtest::etiquetasEnteras(doc.pages.front(), name);
        // Each layout is unloaded after printing, so the next row's layout starts from a fresh
        // instance.
        tav::report::unload(name);
    }
};

TAV_TEST(HeadingsTest);
#include "tst_headings.moc"
