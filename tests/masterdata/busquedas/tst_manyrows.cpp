/*
 * Loads 100,000 patients, 2,000 exams and one insurer price per exam in a single committed
 * transaction, then opens each search window on that data and types into its box. fill runs once
 * from initTestCase, after Entorno exists. cleanup unloads the three windows after every test, so
 * each test opens a fresh one. The checks read Grid1's row count, which is always one more than
 * the matches (100,001 for all patients), and the text of the first matching row.
 */
#include "dobles.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/form30.h"
#include "shared/reglas/amb1.h"

#include <QRadioButton>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

// The searches on a busy laboratory's data (100,000 patients, 2,000 exams, an insurer pricing all of
// them): each window lists them all and every key typed updates the list. The benchmark times both.
class TstRendimiento : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

    // Patient i gets the first name nombres[i % 8] followed by i, and the surname apellidos[i % 6]
    // followed by 7·i. So patient 12 is Maria12 and patient 70 is Rodriguez490. Every third
    // patient (i % 3 == 0) has insurer 3 and the rest have 0.
    static void fill() {
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        static const char* const nombres[] = {"Ana",   "Bruno", "Carla", "Mario",
                                              "Maria", "Jose",  "Luis",  "Rosa"};
        static const char* const apellidos[] = {"Lopez", "Martinez", "Perez", "Garcia", "Rodriguez", "Diaz"};
        tav::data::Transaction t;
        QSqlQuery q(tav::data::database());
        q.prepare(QStringLiteral("INSERT INTO Pacientes (nombre_paciente, apellido_paciente, sexo, "
                                 "fecha_nacimiento, cod_seguro) VALUES (?, ?, 'Femenino', '1980-06-15', ?)"));
        for (int i = 0; i < 100000; ++i) {
            q.bindValue(0, QString::fromLatin1(nombres[i % 8]) + QString::number(i));
            q.bindValue(1, QString::fromLatin1(apellidos[i % 6]) + QString::number(i * 7));
            q.bindValue(2, i % 3 == 0 ? 3 : 0);
            QVERIFY(q.exec());
        }
        QSqlQuery e(tav::data::database());
        e.prepare(QStringLiteral("INSERT INTO Examenes (cod_tipo_examen, examen, precio) VALUES (1, ?, ?)"));
        QSqlQuery p(tav::data::database());
        p.prepare(QStringLiteral("INSERT INTO RelSeguroPrecios (cod_seguro, Cod_descripcionexamen, precio) "
                                 "VALUES (3, ?, ?)"));
        for (int i = 0; i < 2000; ++i) {
            e.bindValue(0, QStringLiteral("Examen %1").arg(i));
            e.bindValue(1, 100 + i);
            QVERIFY(e.exec());
            // The price row points at the exam just inserted, priced 10 below its catalogue price
            // (90 + i against 100 + i).
            p.bindValue(0, e.lastInsertId());
            p.bindValue(1, 90 + i);
            QVERIFY(p.exec());
        }
        t.commit();
    }

private slots:
    void initTestCase() {
        env = std::make_unique<Entorno>();
        fill();
    }
    void cleanupTestCase() {
        env.reset();
        amb1().closeAll();
    }
    // Each test unloads the three windows it may have opened, so the next test gets them fresh;
    // processDeletes then handles the pending deletions.
    void cleanup() {
        tav::forms::unload<FBuscarCliente>();
        tav::forms::unload<FBuscarArticulo>();
        tav::forms::unload<Form30>();
        tavtest::processDeletes();
    }

    void patientSearch() {
        FBuscarCliente& f = tav::forms::get<FBuscarCliente>();
        f.showModeless();
        // 100,001 rows: the 100,000 patients plus one.
        QCOMPARE(f.Grid1->rows(), 100001);

        // Patient 12 is Maria12 (12 % 8 = 4), so a first row starting with the typed text exists.
        tavtest::typeText(f.Text1, QStringLiteral("Maria12"));
        QVERIFY(f.Grid1->rows() > 1);
        QVERIFY(f.Grid1->textMatrix(1, 1).startsWith(QStringLiteral("Maria12")));
        // The nine backspaces erase everything and leave the box empty; the emptied box is
        // expected to show 51 rows, not all 100,001.
        tavtest::typeText(f.Text1, QStringLiteral("zq\b\b\b\b\b\b\b\b\b"));
        QCOMPARE(f.Grid1->rows(), 51);
        clickOption(f.Option2);
        // The text left after the two backspaces, Rodriguez49, begins patient 70's surname
        // Rodriguez490 (70 % 6 = 4, 70 · 7 = 490), so at least one row matches.
        tavtest::typeText(f.Text1, QStringLiteral("Rodriguez49zq\b\b"));
        QVERIFY(f.Grid1->rows() > 1);
    }

    // The report's picker filters its 100,000 patients in memory at typing speed.
    void reportPicker() {
        Form30& f = tav::forms::get<Form30>();
        f.showModeless();
        QCOMPARE(f.Grid1->rows(), 100001);
        clickOption(f.Option2);
        tavtest::typeText(f.Text1, QStringLiteral("ez49\b\b"));
        QVERIFY(f.Grid1->rows() > 1);
        clickOption(f.Option1);
        tavtest::typeText(f.Text1, QStringLiteral("ia12zq"));
        // No generated name contains "zq", so only the extra row is left.
        QCOMPARE(f.Grid1->rows(), 1);
    }

    void examSearch_data() {
        QTest::addColumn<qint64>("insurer");
        QTest::newRow("catalogue") << qint64(0);
        QTest::newRow("insurer price list") << qint64(3);
    }
    void examSearch() {
        QFETCH(qint64, insurer);
        registerCallers();
        DobleFactura3& factura = tav::forms::get<DobleFactura3>();
        // The search takes its insurer from the invoice double: 0 gives the catalogue, 3 gives
        // insurer 3's price list.
        factura.varseg() = insurer;
        FBuscarArticulo& f = openModeless<FBuscarArticulo>(llamadoresbusqueda::Factura);
        // 2,001 rows: all 2,000 exams plus one, in the catalogue and in insurer 3's list alike.
        QCOMPARE(f.Grid1->rows(), 2001);

        // Nine backspaces erase "Examen 19" entirely; the emptied box then gives 61 rows for the
        // catalogue but all 2,001 for insurer 3's list.
        tavtest::typeText(f.Text1, QStringLiteral("Examen 19\b\b\b\b\b\b\b\b\b"));
        QCOMPARE(f.Grid1->rows(), insurer == 0 ? 61 : 2001);
        clickOption(f.Option1);
        // No count is checked after this typing; the step only has to finish.
        tavtest::typeText(f.Text1, QStringLiteral("1999\b\b\b\b"));
    }
};

TAV_TEST(TstRendimiento);
#include "tst_manyrows.moc"
