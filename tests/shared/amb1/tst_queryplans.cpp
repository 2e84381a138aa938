#include "platform/data/db.h"
#include "shared/reglas/amb1.h"
#include "support/queryplan.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::data;

// The report commands as their windows filter them must find their rows through an index, whatever
// the size of the history: the plan SQLite chooses on an empty database is the one it chooses on ten
// years of invoices, since the program keeps no table statistics. The filter wraps the command's text
// as the recordset does when it takes a filter's tests into the query.
class TstPlanes : public QObject {
    Q_OBJECT

private slots:
    void filteredReportsStartFromAnIndex_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("firstStep");

        const QVariantList dia{0, QStringLiteral("2026-12-10"), QStringLiteral("2026-12-10")};
        QTest::newRow("remitted exams of a date range")
            << "Repremitidos"
            << R"(q."anulada" = ? AND q."fecha" >= ? AND q."fecha" <= ?)" << dia
            << "SEARCH Factura USING INDEX Factura_fecha";
        QTest::newRow("profit of a date range") << "RepFacgan"
                                                << R"(q."anulada" = ? AND q."fecha" >= ? AND q."fecha" <= ?)"
                                                << dia << "SEARCH Factura USING INDEX Factura_fecha";
        QTest::newRow("daily cut") << "rcorte_Grouping"
                                   << R"(q."anulada" = ? AND q."fecha" = ?)"
                                   << QVariantList{0, QStringLiteral("2026-12-10")}
                                   << "SEARCH Factura USING INDEX Factura_fecha";
        QTest::newRow("one invoice") << "rfact1"
                                     << R"(q."factura" = ?)" << QVariantList{999000}
                                     << "SEARCH Factura USING INTEGER PRIMARY KEY";
        QTest::newRow("exams of one patient")
            << "RepClienteexamen_Grouping"
            << R"(q."Cod_Paciente" = ?)" << QVariantList{7} << "SEARCH Pacientes USING INTEGER PRIMARY KEY";
        QTest::newRow("commissions of a date range")
            << "comision_Grouping"
            << R"(q."fecha" >= ? AND q."fecha" <= ?)"
            << QVariantList{QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")}
            << "SEARCH Factura USING INDEX Factura_fecha";
    }
    void filteredReportsStartFromAnIndex() {
        QFETCH(QString, command);
        QFETCH(QString, where);
        QFETCH(QVariantList, values);
        QFETCH(QString, firstStep);
        tavtest::TestDb db;
        const QString sql = QStringLiteral("SELECT * FROM (%1) q WHERE %2")
                                .arg(amb1().recordset(command)->command().sql, where);
        const QStringList steps = tavtest::queryPlanSteps(sql, values);
        QVERIFY2(!steps.isEmpty() && steps.first().startsWith(firstStep), qPrintable(steps.join(" | ")));
        for (const QString& s : steps)
            QVERIFY2(!s.startsWith(QLatin1String("SCAN ")), qPrintable(steps.join(" | ")));
    }
};

TAV_TEST(TstPlanes);
#include "tst_queryplans.moc"
