/*
 * Gives a by-hand timing run over a large generated database; when TAV_BIGDB is unset the whole
 * test is skipped. init builds that database once from kHistoria through crearHistoria if the file
 * is missing. It then copies the file over the per-test database path, reopens it and sets the
 * clock inside the generated date range. acciones logs in through Form7, then times report
 * commands, window openings, key typing, shared functions and filtered amb1 recordsets through
 * medir, which prints each best and slowest time. filasde reopens a recordset under a filter and
 * reports its row count.
 */
#include "app/form4.h"
#include "app/form7.h"
#include "app/mdiform1.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/form30.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "masterdata/fseguro.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/widgets/flexgrid.h"
#include "shared/encabezadoreporte.h"
#include "shared/funciones.h"
#include "shell/cumples.h"
#include "shell/festadistico.h"
#include "shell/form1.h"
#include "shell/form38.h"
#include "shell/frmbackup.h"
#include "shell3fixture.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using tav::data::Filter;
using tav::forms::get;

// By hand only: TAV_BIGDB names a database of ten years of a busy laboratory, made there on the first
// run when missing (a few minutes): a million invoices from 2016-12-15 to 2026-12-13, two lines each,
// 100,000 patients (patient 7 holding a thousand invoices), 2,000 exams (one in twenty remitted),
// 1,000 employees, receivables, card payments, a work queue and result cells. Every action runs on a
// copy of it and prints its best and slowest time of three; nothing here fails on a time.
namespace {

// The statements run in order, and the later ones read earlier tables: usuariosmodulos is filled
// from empleados, and every table after Factura is filled from Factura. Invoice i is dated
// 2016-12-15 plus i*3652/1000000 whole days, so i=500000 falls 1826 days later. Its patient is 7
// when i%1000 is 7, otherwise 1+(i*7919)%100000. Invoices above 999000 have evaluada 0. The two
// FacturaDetalle inserts give each invoice two lines, and both lines copy evaluada into evaluado
// and impreso. resultados gets ten cells for every fourth invoice.
const char* const kHistoria[] = {
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
    "INSERT INTO TipoExamen (tipo_examen) SELECT 'Tipo' || i FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
    "INSERT INTO Examenes (cod_tipo_examen, examen, precio, precioo, tiempo_entrega, llenaresultado, valor) "
    "SELECT 1 + i % 20, CASE WHEN i % 20 = 0 THEN 'r.' ELSE '' END || 'Examen' || i, 100 + i % 400, "
    "90 + i % 400, '1 dia', i % 2, 10 FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
    "INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) "
    "SELECT i, 'Seguro' || i, 'c', 't', 'b', 'k' FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
    "INSERT INTO Pacientes (nombre_paciente, apellido_paciente, sexo, fecha_nacimiento, tel_paciente, "
    "cod_seguro, asegurado) SELECT 'Nombre' || i, 'Apellido' || (i * 7 % 100000), "
    "CASE i % 2 WHEN 0 THEN 'Femenino' ELSE 'Masculino' END, "
    "printf('%04d-%02d-%02d', 1940 + i % 80, 1 + i % 12, 1 + i % 28), '555' || i, "
    "CASE WHEN i % 5 = 0 THEN 1 + i % 30 ELSE 0 END, CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
    "INSERT INTO empleados (nombre_empleado, apellido_empleado, rol, usuario, Password) "
    "SELECT 'Emp' || i, 'Ape' || i, 2, 'user' || i, 'x' FROM n",
    "INSERT INTO usuariosmodulos SELECT cod_empleado, 1 FROM empleados",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
    "INSERT INTO doctores (nombre_doctor, apellido_doctor, porsentaje) SELECT 'Doc' || i, 'Tor' || i, 10 "
    "FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
    "INSERT INTO Factura (factura, fecha, faturado, cod_paciente, sub_total, total, efectivo, tarjeta, "
    "pagada, "
    "credito, edad_paciente, cod_doctor, anulada, evaluada, tipo_factura) "
    "SELECT i, date('2016-12-15', '+' || (i * 3652 / 1000000) || ' days'), 'user' || (1 + i % 1000), "
    "CASE WHEN i % 1000 = 7 THEN 7 ELSE 1 + (i * 7919) % 100000 END, 300, 300, "
    "CASE WHEN i % 10 = 0 THEN 0 ELSE 300 END, CASE WHEN i % 10 = 0 THEN 300 ELSE 0 END, 1, "
    "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, '30', CASE WHEN i % 5 = 0 THEN 1 + i % 50 END, "
    "CASE WHEN i % 200 = 0 THEN 1 ELSE 0 END, CASE WHEN i > 999000 THEN 0 ELSE 1 END, '' FROM n",
    "INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal, evaluado, "
    "num_impresion, "
    "impreso) SELECT factura, 1, 1 + (factura * 13) % 2000, 150, evaluada, 1, evaluada FROM Factura",
    "INSERT INTO FacturaDetalle (factura, cantidad, cod_descripcionexamen, subtotal, evaluado, "
    "num_impresion, "
    "impreso) SELECT factura, 1, 1 + (factura * 31) % 2000, 150, evaluada, 1, evaluada FROM Factura",
    "INSERT INTO Datostarjeta SELECT factura, factura, '4111', '0801' FROM Factura WHERE factura % 10 = 0",
    "INSERT INTO cxc SELECT factura, cod_paciente, CASE WHEN factura > 990000 THEN 0 ELSE 1 END, fecha, 'r' "
    "FROM Factura WHERE factura % 20 = 0",
    "INSERT INTO creditos SELECT factura, fecha, 100, 1 FROM Factura WHERE credito = 1",
    "INSERT INTO EvaluadoTemporal (factura, cod_descripcionexamen, examen, decrementado) "
    "SELECT factura, cod_descripcionexamen, 'Examen' || cod_descripcionexamen, "
    "CASE WHEN factura > 999000 THEN 0 ELSE 1 END FROM FacturaDetalle WHERE factura > 800000",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
    "INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, valor, iduniversalformato) "
    "SELECT f.factura, 1, 2, 'A' || n.i, 'v', f.factura FROM Factura f, n WHERE f.factura % 4 = 0",
    "INSERT INTO historialcambios (usuario, fecha, Factura, plantilla, descripcion) "
    "SELECT 'u', fecha, factura, 'p', 'd' FROM Factura WHERE factura % 20 = 0",
};

// Creates the database at path and runs every statement in one transaction, committed only after
// the last one. It then closes the connection so that the file can be copied.
void crearHistoria(const QString& path) {
    tav::data::createDatabase(path);
    tav::data::Transaction t;
    for (const char* sql : kHistoria)
        tav::data::exec(QString::fromLatin1(sql));
    t.commit();
    tav::data::closeConnection();
}

} // namespace

class TstGranBase : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

    // Runs hacer veces times. mejor starts at -1 to mean "not set yet", so the first try sets it.
    // For tries of 120, 90 and 150 ms it prints 90 and 150 and returns 90. Steps that cannot be
    // repeated pass veces=1.
    static qint64 medir(const char* accion, const std::function<void()>& hacer, int veces = 3) {
        qint64 mejor = -1;
        qint64 peor = 0;
        for (int i = 0; i < veces; ++i) {
            QElapsedTimer reloj;
            reloj.start();
            hacer();
            const qint64 ms = reloj.elapsed();
            mejor = mejor < 0 ? ms : std::min(mejor, ms);
            peor = std::max(peor, ms);
        }
        qInfo("TIEMPO %-52s %6lld ms (slowest try %lld ms)", accion, mejor, peor);
        return mejor;
    }

    // Closes, filters, reopens and only then counts, so each call counts the rows under just the
    // given filter. The count is logged with the recordset's name.
    static qint64 filasde(tav::data::Recordset& rs, const Filter& filtro) {
        rs.close();
        rs.setFilter(filtro);
        rs.open();
        const qint64 n = rs.recordCount();
        qInfo("  %s: %lld rows", qPrintable(rs.name()), n);
        return n;
    }

private slots:
    void init() {
        const QString origen = qEnvironmentVariable("TAV_BIGDB");
        if (origen.isEmpty())
            QSKIP("set TAV_BIGDB to a large database to time every action on it");
        // Generation runs while a throwaway Entorno exists, and that Entorno is destroyed at the
        // end of the block, before the one the test keeps is made.
        if (!QFile::exists(origen)) {
            Entorno creacion;
            crearHistoria(origen);
        }
        env = std::make_unique<Entorno>();
        // 2026-12-10 falls inside the generated range, so "today" reports cover one day of
        // invoices.
        env->clock.set(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        const QString destino = env->db.databasePath();
        // The connection is closed before the per-test file is replaced by a copy of the big
        // database. The copy is then opened with ExistingOnly.
        tav::data::closeConnection();
        QFile::remove(destino);
        QVERIFY(QFile::copy(origen, destino));
        tav::data::openConnection(destino, tav::data::OpenMode::ExistingOnly);
        tavtest::addEmployee();
    }
    // The environment goes first, and then any amb1 recordsets are closed once more.
    void cleanup() {
        env.reset();
        amb1().closeAll();
    }

    // The steps depend on their order: the login makes MDIForm1 visible, and every later step uses
    // that window or windows opened from it.
    void acciones() {
        auto& previews = env->previews;
        medir(
            "login through Form7 to the main window",
            [&] {
                Form7& login = get<Form7>();
                login.showModeless();
                tavtest::typeText(login.Text1, QStringLiteral("admin"));
                tavtest::typeText(login.Text2, QStringLiteral("admin"));
                QTest::mouseClick(login.Command1, Qt::LeftButton);
                // Runs pending deletions so that the login window's teardown is counted in the
                // single timed try.
                tavtest::processDeletes();
            },
            1);
        QVERIFY(get<MDIForm1>().isVisible());
        MDIForm1& m = get<MDIForm1>();
        Form4& panel = get<Form4>();

        medir("MDIForm1 cortedia (day of 274 invoices)", [&] { m.cortedia_Click(); });
        medir("Form4 imprimircortediario", [&] { panel.imprimircortediario(); });
        medir("Form4 reimprimirfactura 999000", [&] {
            // Each try is asked for an invoice number, so the answer is scripted again inside the
            // lambda. 999000 is the last invoice created with evaluada 1.
            env->dialogs.expectInput(QStringLiteral("999000"));
            panel.reimprimirfactura();
        });
        medir("MDIForm1 lista", [&] { m.lista_Click(); });
        medir("MDIForm1 listadoc", [&] { m.listadoc_Click(); });
        medir("MDIForm1 membre", [&] { m.membre_Click(); });
        medir("MDIForm1 blanc", [&] { m.blanc_Click(); });
        // Lists every report preview recorded by the steps above, with its page count.
        for (const auto& p : previews.shown())
            qInfo("  preview %s: %lld pages", qPrintable(p.layout), qlonglong(p.document.pages.size()));
        medir("encabezadoreporte(2)", [&] { funciones::encabezadoreporte(2); });

        medir("Form5 patients window opens", [&] {
            get<Form5>().showModeless();
            get<Form5>().unload();
        });
        {
            Form5& f = get<Form5>();
            f.showModeless();
            // typeTimed returns the slowest single key. The nine backspaces erase "Nombre777", so
            // the box is empty again before the window unloads.
            medir(
                "Form5 slowest key typing Nombre777",
                [&] {
                    const qint64 ms = tavtest::typeTimed(f.Text1, QStringLiteral("Nombre777"));
                    qInfo("TIEMPO Form5 slowest key %lld ms", ms);
                    tavtest::typeText(f.Text1, QStringLiteral("\b\b\b\b\b\b\b\b\b"));
                },
                1);
            f.unload();
        }
        medir("Form6 exams window opens", [&] {
            get<Form6>().showModeless();
            get<Form6>().unload();
        });
        medir("Form1 employees window opens", [&] {
            get<Form1>().showModeless();
            get<Form1>().unload();
        });
        medir("Fseguro insurers window opens", [&] {
            get<Fseguro>().showModeless();
            get<Fseguro>().unload();
        });
        medir("FBuscarCliente opens and searches Nombre99", [&] {
            FBuscarCliente& f = get<FBuscarCliente>();
            f.showModeless();
            tavtest::typeText(f.Text1, QStringLiteral("Nombre99"));
            f.unload();
        });
        medir("Form30 opens", [&] {
            get<Form30>().showModeless();
            get<Form30>().unload();
        });
        {
            Form30& f = get<Form30>();
            f.showModeless();
            // Option1 is chosen before the typing is timed.
            QTest::mouseClick(f.Option1, Qt::LeftButton);
            qInfo("TIEMPO Form30 slowest key typing Nombre7 %lld ms",
                  tavtest::typeTimed(f.Text1, QStringLiteral("Nombre7")));
            qInfo("TIEMPO Form30 slowest key erasing %lld ms",
                  tavtest::typeTimed(f.Text1, QStringLiteral("\b\b\b\b\b\b")));
            qInfo("  Form30 rows %d", f.Grid1->rows());
            f.unload();
        }
        // Patient 7 holds a thousand invoices, the heaviest single patient in the data.
        medir("RepClienteexamen_Grouping patient 7 (Form30 report)", [&] {
            QVERIFY(filasde(amb1().rsRepClienteexamen_Grouping,
                            Filter::equals(QStringLiteral("Cod_Paciente"), qlonglong(7))) > 0);
        });
        medir("FESTADISTICO one year", [&] {
            FESTADISTICO& w = get<FESTADISTICO>();
            w.showModeless();
            // This one-year range runs to 2026-12-14, past the last generated invoice date.
            w.DT1->setDate(QDate(2025, 12, 15));
            w.DT2->setDate(QDate(2026, 12, 14));
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            w.unload();
        });
        medir("Form38 remitted one year", [&] {
            Form38& w = get<Form38>();
            w.showModeless();
            w.DT1->setDate(QDate(2025, 12, 15));
            w.DT2->setDate(QDate(2026, 12, 14));
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            w.unload();
        });
        medir("cumples December", [&] {
            cumples& w = get<cumples>();
            w.showModeless();
            // Index 11, the twelfth entry, is December.
            w.Combo1->setCurrentIndex(11);
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            w.unload();
        });
        medir("frmBackup opens", [&] {
            get<frmBackup>().showModeless();
            get<frmBackup>().unload();
        });

        // Takes the lowest correlativo of invoice 999500, one of the last thousand, which were
        // created undecremented. The call is made only when such a row exists.
        medir("funciones::marcarevaluado", [&] {
            const QVariant c = tav::data::scalar(
                QStringLiteral("SELECT MIN(correlativo) FROM EvaluadoTemporal WHERE factura = 999500"));
            if (c.isValid() && !c.isNull())
                funciones::marcarevaluado(999500, c.toLongLong(), 777);
        });
        medir("funciones::marcarimpreso", [&] { funciones::marcarimpreso(777); });
        medir("funciones::calcularvalorexamenes", [&] { funciones::calcularvalorexamenes(); });

        medir("amb1 rfact1 factura = 999000", [&] {
            // The recordset is expected to give exactly one row for this invoice number.
            QCOMPARE(filasde(amb1().rsrfact1, Filter::equals(QStringLiteral("factura"), qlonglong(999000))),
                     1);
        });
        medir("amb1 rcorte_Grouping one day", [&] {
            // The day matches the fixed clock.
            filasde(amb1().rsrcorte_Grouping, Filter::equals(QStringLiteral("fecha"), QDate(2026, 12, 10)));
        });
        medir("amb1 Repremitidos one day", [&] {
            // Both date bounds are the same day, so the range covers a single day, and only rows
            // with anulada 0 are kept.
            filasde(
                amb1().rsRepremitidos,
                Filter::equals(QStringLiteral("anulada"), qlonglong(0)) &&
                    Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, QDate(2026, 12, 10)) &&
                    Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, QDate(2026, 12, 10)));
        });
        medir("amb1 Repremitidos one year", [&] {
            filasde(amb1().rsRepremitidos,
                    Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, QDate(2025, 12, 15)) &&
                        Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, QDate(2026, 12, 14)));
        });
        medir("amb1 comision_Grouping one month", [&] {
            filasde(amb1().rscomision_Grouping,
                    Filter::compare(QStringLiteral("fecha"), Filter::Op::GreaterEqual, QDate(2026, 11, 15)) &&
                        Filter::compare(QStringLiteral("fecha"), Filter::Op::LessEqual, QDate(2026, 12, 14)));
        });
        // An empty Filter puts no condition on the recordset, so every grouped row is counted.
        medir("amb1 cuentascliente_Grouping", [&] { filasde(amb1().rscuentascliente_Grouping, Filter()); });
        medir("amb1 cuentascliente_Grouping one patient", [&] {
            filasde(amb1().rscuentascliente_Grouping,
                    Filter::equals(QStringLiteral("cod_paciente"), qlonglong(7)));
        });
        // Insurer 1 is one of the thirty generated insurers.
        medir("amb1 rcpagadas one insurer", [&] {
            filasde(amb1().rsrcpagadas, Filter::equals(QStringLiteral("Cod_Seguro"), qlonglong(1)));
        });
    }
};

TAV_TEST(TstGranBase);
#include "tst_granbase.moc"
