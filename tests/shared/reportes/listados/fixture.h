#pragma once

#include "platform/report/pages.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace listados {

/// A fresh laboratory database for one test (tavtest::TestDb) with every recordset of the data
/// environment closed and the small set of rows below.
///
/// Insurers 1 "Aseguradora Norte" (patients Ana Lopez 1 and Luis Mejia 2), 2 "Seguros Sur" (Rosa Diaz
/// 3) and 3 "Sin Clientes"; Pedro Ramos 4 has none. Invoices 10 (Ana, 01/12, 100.50, pending), 11
/// (Luis, 02/12, 200.25, pending), 12 (Ana, 03/12, 50, paid), 13 (Rosa, 03/12, 1000, pending), 14 (Ana,
/// 04/12, 70, pending but voided). Exams Hemograma (type 1), Glucosa, r.Cultivo, Colesterol (type 2);
/// type 3 has none. Commission invoices 20-24 of doctors Juan Perez (10 %) and Maria Soto (12.5 %).
/// Suppliers, supplies and purchases 1 (three lines, 45), 2 (one line, 75) and 3 (no lines).
class Fixture {
public:
    Fixture();
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

private:
    tavtest::TestDb db_;
};

/// When the reports of the tests are printed.
QDateTime printedAt();

/// The base of the test classes that print layouts over the rows of a Fixture made afresh for each
/// test.
class LayoutTest : public QObject {
    Q_OBJECT
protected:
    /// `layout` rendered over the fixture's rows, printed at printedAt().
    static tav::report::Document print(const tav::report::Layout& layout);

private slots:
    void init() { db_ = std::make_unique<Fixture>(); }
    void cleanup() { db_.reset(); }

private:
    std::unique_ptr<Fixture> db_;
};

/// The texts drawn for `control` (any letter case) on every page, in order; only those of band
/// `section` when it is given.
QStringList textsOf(const tav::report::Document& doc, const QString& control, const QString& section = {});

struct Expected {
    QString control;
    QStringList texts;
    QString section = {};
};

/// The first control whose texts differ from what `expected` lists, with what it drew; empty when
/// every one matches.
QString mismatch(const tav::report::Document& doc, const std::vector<Expected>& expected);

/// Whether `text` shows whole on one line in the font and width of `item`, measured in twips.
bool showsWhole(const tav::report::Item& item, const QString& text);

/// How many items of any kind `control` drew on every page.
int itemsOf(const tav::report::Document& doc, const QString& control);

/// Adds a column "name" and one row for each of the 27 layouts, for tests that cover them all.
void addEveryLayoutRow();

} // namespace listados
