/*
 * Checks how laboratorio reads and saves the single laboratory row in `datos`, the card percentage
 * kept in `tarjeta`, and how porcentajeescrito turns typed text into a percentage. Each test
 * builds its own tavtest::TestDb, so every case starts from an empty database, and the
 * typed-percentage cases are table-driven through typedPercentage_data.
 */
#include "platform/data/db.h"
#include "shared/reglas/laboratorio.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QTest>

#include <optional>

using tav::data::exec;
using tav::data::scalar;

// Lets a std::optional<int> sit in a QTest data column and be read back by QFETCH, which the
// `esperado` column of typedPercentage_data needs.
Q_DECLARE_METATYPE(std::optional<int>)

// The one reader and writer of the laboratory's `datos` row and of the card percentage.
class TstLaboratorio : public QObject {
    Q_OBJECT
private slots:
    void noRowReadsAsNothingAndTheFirstSaveAddsIt() {
        tavtest::TestDb db;
        // With no row in `datos`, leer() gives an empty optional rather than a default Datos.
        QVERIFY(!laboratorio::leer());
        laboratorio::Datos d;
        d.nombre = QStringLiteral("Laboratorio Central");
        d.fax = QStringLiteral("2222-1112");
        d.pidecontrasena = true;
        laboratorio::guardar(d);
        // Exactly one row after the first save, so guardar inserts when the table is empty.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM datos")).toInt(), 1);
        // An empty box is stored as empty text, never NULL.
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM datos WHERE eslogan_lab = '' AND correo_lab = ''"))
                .toInt(),
            1);
        const std::optional<laboratorio::Datos> leido = laboratorio::leer();
        QVERIFY(leido);
        QCOMPARE(leido->nombre, d.nombre);
        QCOMPARE(leido->fax, d.fax);
        QCOMPARE(leido->eslogan, QString());
        // The flags that were never set read back false; only pidecontrasena was set to true.
        QVERIFY(!leido->ticketera);
        QVERIFY(leido->pidecontrasena);
        QVERIFY(!leido->terceraedadauto);
    }

    // A second save rewrites the first row by its key; a row written elsewhere with NULL texts reads
    // as empty texts.
    void saveRewritesTheFirstRowByKey() {
        tavtest::TestDb db;
        // Two rows are inserted directly, and leer() must read the first one by id: its nombre_lab
        // is NULL and terceraedadauto is 1.
        exec(QStringLiteral("INSERT INTO datos (nombre_lab, terceraedadauto) VALUES (NULL, 1)"));
        exec(QStringLiteral("INSERT INTO datos (nombre_lab) VALUES ('otro')"));
        QCOMPARE(laboratorio::leer()->nombre, QString());
        QVERIFY(laboratorio::leer()->terceraedadauto);
        laboratorio::Datos d;
        d.nombre = QStringLiteral("Nuevo");
        d.ticketera = true;
        laboratorio::guardar(d);
        // Joining three columns checks them in one query: "Nuevo", then ticketera 1, then
        // terceraedadauto 0, so the save overwrote every column of the first row, including the
        // flag the default Datos leaves false.
        QCOMPARE(
            scalar(QStringLiteral(
                       "SELECT nombre_lab || ticketera || terceraedadauto FROM datos ORDER BY id LIMIT 1"))
                .toString(),
            QStringLiteral("Nuevo10"));
        // The second row keeps its own name, so the save touched only the first row.
        QCOMPARE(scalar(QStringLiteral("SELECT nombre_lab FROM datos ORDER BY id DESC LIMIT 1")).toString(),
                 QStringLiteral("otro"));
    }

    void cardPercentage() {
        tavtest::TestDb db;
        // With no `tarjeta` row, the percentage reads as 0.
        QCOMPARE(laboratorio::porcentajetarjeta(), 0);
        laboratorio::guardarporcentajetarjeta(17);
        QCOMPARE(laboratorio::porcentajetarjeta(), 17);
        // Emptying the table shows that a save on an empty `tarjeta` adds one row rather than
        // updating nothing.
        exec(QStringLiteral("DELETE FROM tarjeta"));
        laboratorio::guardarporcentajetarjeta(9);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tarjeta")).toInt(), 1);
        QCOMPARE(laboratorio::porcentajetarjeta(), 9);
    }

    void typedPercentage_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<int>>("esperado");
        QTest::newRow("whole") << "17" << std::optional<int>(17);
        QTest::newRow("blanks around") << " 5 " << std::optional<int>(5);
        // A half is rounded up: 12.5 gives 13.
        QTest::newRow("rounded") << "12.5" << std::optional<int>(13);
        QTest::newRow("zero") << "0" << std::optional<int>(0);
        QTest::newRow("hundred") << "100" << std::optional<int>(100);
        // Values above 100 or below 0, words, empty text, inf, nan, exponents, slashes, a second
        // point and a leading sign all give an empty optional.
        QTest::newRow("above") << "100.1" << std::optional<int>();
        QTest::newRow("negative") << "-1" << std::optional<int>();
        QTest::newRow("text") << "diez" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        QTest::newRow("infinite") << "inf" << std::optional<int>();
        QTest::newRow("not a number") << "nan" << std::optional<int>();
        QTest::newRow("exponent") << "1e2" << std::optional<int>();
        QTest::newRow("slash") << "12/5" << std::optional<int>();
        QTest::newRow("two points") << "1.2.3" << std::optional<int>();
        QTest::newRow("sign") << "+5" << std::optional<int>();
        // A leading point is accepted: ".5" reads as 0.5 and rounds to 1.
        QTest::newRow("point first") << ".5" << std::optional<int>(1);
    }
    void typedPercentage() {
        QFETCH(QString, texto);
        QFETCH(std::optional<int>, esperado);
        QCOMPARE(laboratorio::porcentajeescrito(texto), esperado);
    }
};

TAV_TEST(TstLaboratorio);
#include "tst_labdata.moc"
