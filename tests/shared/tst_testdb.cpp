/*
 * Tests the TestDb fixture and its row builders. Each TestDb connects to its own database file and
 * points the data source and the program folder at it. Destroying it disconnects, deletes that
 * file, and clears the session and globals. The copied database must match one built by
 * createDatabase in every schema object and in its version. The builders (addPatient, addExam,
 * addExamType, addInvoice, addEmployee) write rows linked by the keys they return, and the tests
 * read those rows back through scalar.
 */
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/password.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/sesion.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tav::data;
using namespace tavtest;

class TestDbTest : public QObject {
    Q_OBJECT
private slots:
    void eachFixtureIsFreshAndLeavesNothingBehind() {
        QString path;
        {
            // The inner braces end this fixture's life before the checks below, so those checks
            // see what its destructor left.
            TestDb db;
            path = db.databasePath();
            QCOMPARE(connectedPath(), path);
            QCOMPARE(findDataSource()->path, path);
            QCOMPARE(carpetaprograma(), db.dataFolder());
            addPatient();
            sesion::iniciar(QStringLiteral("jefa"), 1, 1);
            pantallaactual = 10;
        }
        QVERIFY(!isConnected());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!sesion::activa());
        QCOMPARE(pantallaactual, 0);
        // A second fixture gets a new path and an empty Pacientes table, so rows from an earlier
        // fixture never carry over.
        TestDb again;
        QVERIFY(again.databasePath() != path);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Pacientes")).toInt(), 0);
    }

    // The copy each test starts from holds what a database made from the schema holds.
    void copyHoldsTheWholeSchema() {
        // Lists every sqlite_master object with its type, name and SQL text, plus the stored
        // schema version. Comparing two such lists compares tables, indexes and their definitions
        // as well as the version.
        const auto schemaOf = [] {
            QStringList objects;
            QSqlQuery q =
                exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
            while (q.next())
                objects << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() +
                               QLatin1Char(' ') + q.value(2).toString();
            objects << QStringLiteral("version ") +
                           scalar(QStringLiteral("SELECT version FROM schema_version")).toString();
            return objects;
        };
        TestDb db;
        // The patient goes into the copy before the snapshot, which shows that data rows do not
        // change the schema listing.
        addPatient();
        const QStringList copied = schemaOf();
        // This lower bound keeps the later comparison from passing on two empty or nearly empty
        // listings.
        QVERIFY(copied.size() > 40);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        createDatabase(QDir(folder.path()).filePath(QStringLiteral("fresh.db")));
        // This call runs after createDatabase, so the listing comes from fresh.db. The count of 0
        // below confirms that queries no longer reach the copy holding the patient.
        QCOMPARE(copied, schemaOf());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Pacientes")).toInt(), 0);
        // The connection is closed explicitly because the QTemporaryDir, declared after db, is
        // destroyed first and would delete fresh.db while it was still in use.
        closeConnection();
    }

    void buildersWriteLinkedRows() {
        TestDb db;
        const qint64 paciente =
            addPatient({.nombre = QStringLiteral("Jose"), .sexo = QStringLiteral("Masculino")});
        const qint64 hemograma = addExam();
        const qint64 orina = addExam({.tipo = addExamType(QStringLiteral("Orina")),
                                      .examen = QStringLiteral("General de orina"),
                                      .precio = 80.25,
                                      .llenaresultado = false});
        // The first invoice is numbered 1. Its expected sub_total of 380.25 is two of the default
        // exam plus one at 80.25, which holds when the default exam costs 150.
        const qint64 numero = addInvoice(
            {.paciente = paciente, .lineas = {{.examen = hemograma, .cantidad = 2}, {.examen = orina}}});
        QCOMPARE(numero, 1);
        // An invoice with no patient given still gets the next number, 2.
        QCOMPARE(addInvoice({.lineas = {{.examen = orina}}}), 2);
        QCOMPARE(
            scalar(QStringLiteral("SELECT sub_total FROM Factura WHERE factura = ?"), {numero}).toDouble(),
            380.25);
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM FacturaDetalle WHERE factura = ?"), {numero}).toInt(),
            2);
        QCOMPARE(scalar(QStringLiteral("SELECT cod_paciente FROM Factura WHERE factura = ?"), {numero})
                     .toLongLong(),
                 paciente);

        // Each entry in modulos becomes one usuariosmodulos row for the employee, hence the count
        // of 1 below.
        const qint64 empleado = addEmployee({.usuario = QStringLiteral("cajera"),
                                             .password = QStringLiteral("Clave"),
                                             .rol = 2,
                                             .modulos = {1}});
        const QString hash =
            scalar(QStringLiteral("SELECT Password FROM empleados WHERE cod_empleado = ?"), {empleado})
                .toString();
        // The column holds a hash rather than "Clave", so the check goes through verifyPassword
        // instead of comparing strings.
        QVERIFY(verifyPassword(hash, QStringLiteral("Clave")));
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM usuariosmodulos WHERE cod_empleado = ?"), {empleado})
                .toInt(),
            1);
    }
};

TAV_TEST(TestDbTest);
#include "tst_testdb.moc"
