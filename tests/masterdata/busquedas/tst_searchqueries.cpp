/*
 * Checks two parts of the search dialogs' queries. The first is rangosdecodigo, which turns a
 * typed code prefix into the ranges of codes whose decimal form starts with it. The second is the
 * SQLite query plan of each query the dialogs run. A rejected prefix gives no ranges at all. Each
 * test gets a fresh Entorno from init and drops it in cleanup.
 */
#include "dobles.h"
#include "masterdata/reglas/busquedas.h"
#include "support/queryplan.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>
#include <memory>

using Rangos = QList<std::pair<qint64, qint64>>;
Q_DECLARE_METATYPE(Rangos)

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

} // namespace

// The queries of the search dialogs: code prefixes as ranges of codes, and every query on an index.
class TstBusquedas : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    void codePrefixRanges_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<Rangos>("ranges");
        // An empty prefix covers every code from 0 up to the largest qint64. A lone 0 covers only
        // 0, while 01 matches no code at all.
        QTest::newRow("empty: every code") << "" << Rangos{{0, kMax}};
        QTest::newRow("zero alone") << "0" << Rangos{{0, 0}};
        QTest::newRow("leading zero") << "01" << Rangos{};
        QTest::newRow("not a digit") << "1a" << Rangos{};
        QTest::newRow("wildcard typed") << "1%" << Rangos{};
        QTest::newRow("sign") << "-1" << Rangos{};
        // Twenty digits are more than any qint64 can hold, so no code can start with it.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << Rangos{};
        Rangos doce;
        qint64 desde = 12, ancho = 1;
        // Builds 12, 120–129, 1200–1299 and so on, each range ten times wider than the last. It
        // stops after 1,200,000,000,000,000,000–1,299,999,999,999,999,999, because that start
        // already exceeds kMax / 10, so one more multiplication would pass the largest qint64.
        for (;;) {
            doce.append({desde, desde + ancho - 1});
            if (desde > kMax / 10)
                break;
            desde *= 10;
            ancho *= 10;
        }
        QTest::newRow("12, 120-129, 1200-1299 ...") << "12" << doce;
        QTest::newRow("the largest code") << "9223372036854775807" << Rangos{{kMax, kMax}};
        // The second range, ten wide, would run to …809 but is cut at kMax, which ends in …807.
        QTest::newRow("near the largest code")
            << "922337203685477580"
            << Rangos{{922337203685477580, 922337203685477580}, {9223372036854775800, kMax}};
    }
    void codePrefixRanges() {
        QFETCH(QString, prefix);
        QFETCH(Rangos, ranges);
        QCOMPARE(busquedas::rangosdecodigo(prefix), ranges);
    }

    void queriesReadAnIndex_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every patient") << 0 << "SCAN Pacientes USING INDEX Pacientes_apellido";
        QTest::newRow("patients by first name") << 1 << "SEARCH Pacientes USING INDEX Pacientes_nombre";
        QTest::newRow("patients by surname") << 2 << "SEARCH Pacientes USING INDEX Pacientes_apellido";
        QTest::newRow("one patient") << 3 << "SEARCH Pacientes USING INTEGER PRIMARY KEY";
        QTest::newRow("catalogue") << 4 << "SCAN Examenes USING INDEX Examenes_examen";
        QTest::newRow("catalogue by description") << 5 << "SEARCH Examenes USING INDEX Examenes_examen";
        // A code search reads one range per length of code and joins the results, so its plan
        // shows a UNION ALL merge instead of a single index search.
        QTest::newRow("catalogue by code") << 6 << "MERGE (UNION ALL)";
        QTest::newRow("insurer's list") << 7 << "SEARCH RelSeguroPrecios USING INDEX RelSeguroPrecios_par";
        QTest::newRow("insurer's list by description") << 8 << "RelSeguroPrecios_par";
        QTest::newRow("insurer's list by code")
            << 9 << "SEARCH RelSeguroPrecios USING INDEX RelSeguroPrecios_par";
    }
    void queriesReadAnIndex() {
        QFETCH(int, which);
        QFETCH(QString, expected);
        // The array follows the which column: entries 0–3 are patient queries, 4–6 the catalogue
        // (insurer 0), and 7–9 insurer 3's price list.
        const tav::data::Statement consultas[] = {
            busquedas::todoslospacientes(),
            busquedas::pacientes(false, QStringLiteral("Ana")),
            busquedas::pacientes(true, QStringLiteral("Lo")),
            busquedas::paciente(12),
            busquedas::examenes(0),
            busquedas::examenes(0, false, QStringLiteral("Hem")),
            busquedas::examenes(0, true, QStringLiteral("12")),
            busquedas::examenes(3),
            busquedas::examenes(3, false, QStringLiteral("Hem")),
            busquedas::examenes(3, true, QStringLiteral("12")),
        };
        // The expected text only has to appear somewhere in the plan, so it may be a fragment such
        // as an index name alone.
        const QString plan = tavtest::queryPlan(consultas[which]);
        QVERIFY2(plan.contains(expected), qPrintable(plan));
        // Only the two whole lists walk an index from end to end; a search never reads a whole table.
        if (which != 0 && which != 4)
            QVERIFY2(!plan.contains(QStringLiteral("SCAN")), qPrintable(plan));
    }
};

TAV_TEST(TstBusquedas);
#include "tst_searchqueries.moc"
