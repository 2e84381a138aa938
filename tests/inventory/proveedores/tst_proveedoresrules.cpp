/*
 * Tests the supplier-to-supply link rules. Each case builds a fresh Mundo world and seeds
 * suppliers, supplies and links through the inventario helpers. It then calls
 * proveedores::asignarinsumos and checks the result through insumosenlazados or a raw row count.
 */
#include "inventory/inventario.h"
#include "inventory/reglas/proveedores.h"
#include "platform/data/db.h"
#include "support/mundo.h"

#include <QTest>

#include <algorithm>

using inventario::addLink;
using inventario::addSupplier;
using inventario::addSupply;

namespace {

// Codes of the supplies listed for a supplier, sorted so the comparisons don't depend on the order
// insumosenlazados returns them in.
QList<qint64> links(qint64 proveedor) {
    QList<qint64> out;
    for (const proveedores::InsumoEnlazado& i : proveedores::insumosenlazados(proveedor))
        out.append(i.codigo);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class ProveedoresRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The links on screen replace the stored ones; other suppliers keep theirs.
    void assigningReplacesTheSuppliersLinks() {
        tavtest::Mundo mundo;
        addSupplier(1, QStringLiteral("UNO"));
        addSupplier(2, QStringLiteral("DOS"));
        const qint64 a = addSupply(QStringLiteral("A"), 1);
        const qint64 b = addSupply(QStringLiteral("B"), 1);
        const qint64 c = addSupply(QStringLiteral("C"), 1);
        addLink(1, a);
        addLink(1, b);
        addLink(2, a);
        addLink(1, 999); // a supply gone: not listed
        QCOMPARE(links(1), (QList<qint64>{a, b}));
        // Duplicates collapse: {c, a, c} leaves exactly two rows, a and c, and the old link to b
        // is gone.
        proveedores::asignarinsumos(1, {c, a, c});
        QCOMPARE(links(1), (QList<qint64>{a, c}));
        QCOMPARE(links(2), (QList<qint64>{a}));
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM proveedoresinsumos WHERE prvcod = 1")),
                 2);
    }

    void aSupplierGoneKeepsItsOldLinks() {
        tavtest::Mundo mundo;
        addLink(5, 1);
        // Supplier 5 was never added, so the write throws DbError and the existing link to supply
        // 1 must survive untouched.
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError, proveedores::asignarinsumos(5, {2}));
        QCOMPARE(tavtest::count(QStringLiteral(
                     "SELECT count(*) FROM proveedoresinsumos WHERE prvcod = 5 AND cod_item = 1")),
                 1);
    }
};

TAV_TEST(ProveedoresRulesTest);
#include "tst_proveedoresrules.moc"
