/*
 * Tests the bench's rule layer against a new Entorno made before each slot and dropped after it.
 * The rules covered are: which queue rows count as pending and in what order, the exam and patient
 * trees built from plain lists, the detail of one row, the selection's joining rules and the sheet
 * made from it, which templates an invoice count allows, the next sheet id, and clearing the
 * queue. Data-driven slots pair a _data function that supplies rows with a slot that fetches them.
 * Local helpers render an Arbol as indented text and build Pendiente and Detalle values with fixed
 * defaults.
 */
#include "entorno.h"
#include "support/queryplan.h"
#include "workqueue/reglas/mesatrabajo.h"

#include <QSqlRecord>

#include <memory>

using namespace mesatrabajo;
using tavtest::addExam;
using tavtest::addExamType;
using tavtest::addPatient;
using tavtest::Patient;

namespace {

// A tree as text: each node's key, indented by level, its text, "*" when bold, "+" when grouping.
QStringList texto(const Arbol& a) {
    // Each node's depth is found by following padre links until a negative parent; a root
    // therefore gets no indent. A node two levels down gets four spaces, so an exam node shows as
    // "  4_ Hemograma+".
    QStringList out;
    for (const Nodo& n : a.nodos) {
        int nivel = 0;
        // The walk relies on every padre index pointing at an existing earlier node or being
        // negative; a cycle would never end.
        for (int p = n.padre; p >= 0; p = a.nodos[p].padre)
            ++nivel;
        out << QString(nivel * 2, QLatin1Char(' ')) + n.clave + QLatin1Char(' ') + n.texto +
                   (n.negrita ? QStringLiteral("*") : QString()) +
                   (n.agrupa ? QStringLiteral("+") : QString());
    }
    return out;
}

// Fills the second field with 1 and leaves the last field default-constructed, so test rows differ
// only in the arguments given.
Pendiente pendiente(qint64 correlativo, qint64 examen, const char* nombreexamen, qint64 tipo, qint64 paciente,
                    const char* nombre) {
    return {
        correlativo, 1, examen, QString::fromUtf8(nombreexamen), tipo, paciente, QString::fromUtf8(nombre),
        {}};
}

// The patient name is always "Ana Lopez" and the last two fields are empty. This is why the
// "another patient of the same name" case can differ only by patient code.
Detalle fila(qint64 correlativo, qint64 factura, qint64 paciente, const char* examen) {
    return {correlativo, factura, paciente, QString::fromUtf8(examen), QStringLiteral("Ana Lopez"), {}, {}};
}

} // namespace

// These list types must be registered as metatypes before QTest can use them as data columns and
// QFETCH can read them back.
Q_DECLARE_METATYPE(QList<mesatrabajo::TipoExamen>)
Q_DECLARE_METATYPE(QList<mesatrabajo::Pendiente>)
Q_DECLARE_METATYPE(QList<mesatrabajo::Detalle>)
Q_DECLARE_METATYPE(QList<mesatrabajo::Seleccion::Resultado>)

// The bench's rules and queries: what is pending, the two trees, the detail of a row, the selection
// of one patient's rows and the sheet it makes, and the clearing of the queue.
class TstMesaTrabajo : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // A row is pending only with an exam that takes results, of an existing type, on an invoice not
    // voided whose patient exists.
    void pendingRows_data() {
        // Each row names one SQL change applied after a single exam is billed, and how many
        // pending rows both views should then list.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("listadas");
        QTest::newRow("as billed") << "" << 1;
        QTest::newRow("exam without results") << "UPDATE Examenes SET llenaresultado = 0" << 0;
        QTest::newRow("voided invoice") << "UPDATE Factura SET anulada = 1" << 0;
        QTest::newRow("patient gone") << "DELETE FROM Pacientes" << 0;
        QTest::newRow("exam type gone") << "DELETE FROM TipoExamen" << 0;
        QTest::newRow("exam gone") << "DELETE FROM Examenes" << 0;
        QTest::newRow("invoice gone") << "DELETE FROM Factura" << 0;
        // Rows whose supplies were deducted stay pending, so that flag is not part of the pending
        // filter.
        QTest::newRow("supplies deducted") << "UPDATE EvaluadoTemporal SET decrementado = 1" << 1;
    }
    void pendingRows() {
        QFETCH(QString, cambio);
        QFETCH(int, listadas);
        // One patient, one exam and one unit give a single queue row, correlativo 1, which
        // detail(1) looks up below.
        facturar(addPatient(), {{addExam(), 1, 0}});
        if (!cambio.isEmpty())
            tav::data::exec(cambio);
        QCOMPARE(pendientes(Vista::Examen).size(), listadas);
        QCOMPARE(pendientes(Vista::Paciente).size(), listadas);
        // The detail does not filter on whether the exam takes results, unlike pendientes. A row
        // whose exam lost llenaresultado is no longer listed but still has a detail.
        QCOMPARE(detalle(1).has_value(), listadas == 1 || cambio.contains(QLatin1String("llenaresultado")));
    }

    // By exam code for the exam view; by first names only for the patient view.
    void pendingOrder() {
        const qint64 tipo = addExamType();
        const qint64 orina = addExam({tipo, QStringLiteral("Orina"), 50, true});
        const qint64 heces = addExam({tipo, QStringLiteral("Heces"), 50, true});
        // The lower-case "ana" is sorted before "Zoe", so the patient view orders first names
        // without regard to case.
        const qint64 zoe = addPatient({QStringLiteral("Zoe"), QStringLiteral("Abad")});
        const qint64 ana = addPatient({QStringLiteral("ana"), QStringLiteral("Zuniga")});
        // Zoe's invoice queues heces as row 1 and orina as row 2, and Ana's queues heces as row 3.
        facturar(zoe, {{heces, 1, 0}, {orina, 1, 0}});
        facturar(ana, {{heces, 1, 0}});
        QStringList porExamen;
        for (const Pendiente& p : pendientes(Vista::Examen))
            porExamen << QStringLiteral("%1 %2 %3").arg(p.correlativo).arg(p.nombreexamen, p.nombre);
        // Orina was created first, so it has the lower exam code and comes first. Within Heces,
        // rows 1 and 3 follow in queue order.
        QCOMPARE(porExamen, (QStringList{"2 Orina Zoe Abad", "1 Heces Zoe Abad", "3 Heces ana Zuniga"}));
        QStringList porPaciente;
        for (const Pendiente& p : pendientes(Vista::Paciente))
            porPaciente
                << QStringLiteral("%1 %2 %3").arg(p.correlativo).arg(p.paciente).arg(p.nombrepaciente);
        // In this view the name field holds first names only ("ana", not "ana Zuniga"), sorted
        // ana, Zoe, Zoe.
        QCOMPARE(porPaciente,
                 (QStringList{QStringLiteral("3 %1 ana").arg(ana), QStringLiteral("1 %1 Zoe").arg(zoe),
                              QStringLiteral("2 %1 Zoe").arg(zoe)}));
    }

    void queriesReadIndexes_data() {
        QTest::addColumn<int>("consulta");
        QTest::newRow("pending by exam") << 0;
        QTest::newRow("pending by patient") << 1;
        QTest::newRow("one row") << 2;
    }
    void queriesReadIndexes() {
        QFETCH(int, consulta);
        // consultadetalle(5) only has its plan read, so row 5 need not exist.
        const tav::data::Statement c = consulta == 0   ? consultapendientes(Vista::Examen)
                                       : consulta == 1 ? consultapendientes(Vista::Paciente)
                                                       : consultadetalle(5);
        const QString p = tavtest::queryPlan(c);
        // Fails when the plan text reports a SCAN, and the whole plan is printed so the offending
        // table can be seen.
        QVERIFY2(!p.contains(QLatin1String("SCAN")), qPrintable(p));
    }

    void examTree_data() {
        QTest::addColumn<QList<TipoExamen>>("tipos");
        QTest::addColumn<QList<Pendiente>>("filas");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<int>("agrupadores");
        const QList<TipoExamen> tipos{
            {1, QStringLiteral("Hematologia")}, {2, QStringLiteral("Orina")}, {3, QStringLiteral("Heces")}};
        // Exam types are always listed, bold and grouping, even with nothing pending. Keys number
        // the nodes in creation order.
        QTest::newRow("nothing pending") << tipos << QList<Pendiente>{}
                                         << QStringList{"1_ Hematologia*+", "2_ Orina*+", "3_ Heces*+"} << 3;
        // Exam nodes under their type follow the type nodes, and row nodes under their exam come
        // last. Rows keep input order inside an exam: 7 and 9 under Hemograma, then 8 under Heces.
        // The grouping count is 3 types plus 2 exams, which is 5.
        QTest::newRow("rows under their exams")
            << tipos
            << QList<Pendiente>{pendiente(7, 4, "Hemograma", 1, 1, "Ana Lopez"),
                                pendiente(9, 4, "Hemograma", 1, 2, "Bruno Diaz"),
                                pendiente(8, 6, "Heces completas", 3, 1, "Ana Lopez")}
            << QStringList{"1_ Hematologia*+",
                           "2_ Orina*+",
                           "3_ Heces*+",
                           "  4_ Hemograma+",
                           "  5_ Heces completas+",
                           "    6_ 7  Ana Lopez",
                           "    7_ 9  Bruno Diaz",
                           "    8_ 8  Ana Lopez"}
            << 5;
        // Exams are grouped by code, not by name, so two exams both named "Perfil" (codes 4 and 5)
        // get separate nodes.
        QTest::newRow("two exams of one name stay apart")
            << tipos
            << QList<Pendiente>{pendiente(1, 4, "Perfil", 1, 1, "Ana Lopez"),
                                pendiente(2, 5, "Perfil", 1, 1, "Ana Lopez")}
            << QStringList{"1_ Hematologia*+", "2_ Orina*+",          "3_ Heces*+",         "  4_ Perfil+",
                           "  5_ Perfil+",     "    6_ 1  Ana Lopez", "    7_ 2  Ana Lopez"}
            << 5;
        // Without exam types the rows have no parent to hang from, so the tree is empty and counts
        // no groups.
        QTest::newRow("no exam types")
            << QList<TipoExamen>{} << QList<Pendiente>{pendiente(1, 4, "Perfil", 1, 1, "Ana Lopez")}
            << QStringList{} << 0;
    }
    void examTree() {
        QFETCH(QList<TipoExamen>, tipos);
        QFETCH(QList<Pendiente>, filas);
        QFETCH(QStringList, esperado);
        QFETCH(int, agrupadores);
        const Arbol a = arbolporexamen(tipos, filas);
        QCOMPARE(texto(a), esperado);
        QCOMPARE(a.agrupadores, agrupadores);
    }

    void patientTree() {
        const QList<Pendiente> filas{pendiente(3, 4, "Orina", 1, 12, "ana Zuniga"),
                                     pendiente(1, 5, "Heces", 1, 9, "Zoe Abad"),
                                     pendiente(2, 4, "Orina", 1, 9, "Zoe Abad")};
        const Arbol a = arbolporpaciente(filas);
        // Patient nodes ("code name", bold and grouping) come first in the order the rows give
        // them. Each patient's rows follow beneath them in input order, as Zoe's rows 1 then 2.
        QCOMPARE(texto(a), (QStringList{"1_ 12 ana Zuniga*+", "2_ 9 Zoe Abad*+", "  3_ 3  Orina",
                                        "  4_ 1  Heces", "  5_ 2  Orina"}));
        QCOMPARE(a.agrupadores, 2);
        // Unlike the exam tree, an empty input gives no nodes at all.
        QVERIFY(arbolporpaciente({}).nodos.isEmpty());
    }

    // The detail shows the exam's name as queued, the patient and the invoice's age text; a row gone
    // from the queue or of a voided invoice shows nothing.
    void rowDetail() {
        // Exam type 0 and results not taken, yet the detail is still found; see pendingRows.
        const qint64 examen = addExam({0, QStringLiteral("Hemograma"), 150, false});
        const qint64 ana = addPatient();
        // An empty age text is passed, so the detail's age comes back empty.
        const qint64 f = facturar(ana, {{examen, 2, 0}}, QString());
        // Renaming the exam afterwards shows that the detail takes the exam name stored with the
        // queue row, not the current catalogue name.
        tav::data::exec(QStringLiteral("UPDATE Examenes SET examen = 'Hemograma completo'"));
        // Billing two units makes rows 1 and 2; the last one is row 2.
        const std::optional<Detalle> d = detalle(cola(f).last());
        QVERIFY(d);
        QCOMPARE(*d, (Detalle{2, f, ana, QStringLiteral("Hemograma"), QStringLiteral("Ana Lopez"),
                              QStringLiteral("Femenino"), QString()}));
        tav::data::exec(QStringLiteral("DELETE FROM EvaluadoTemporal WHERE correlativo = 2"));
        QVERIFY(!detalle(2));
        // Voiding the invoice hides row 1, which is still in the queue.
        tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1"));
        QVERIFY(!detalle(1));
    }

    // Rows join while they are of the first row's patient (by code, not by name) and of an exam
    // not yet selected; with rows selected, nothing shown counts as another patient.
    void selectionRules_data() {
        using R = Seleccion::Resultado;
        QTest::addColumn<QList<Detalle>>("filas"); // correlativo 0: no row shown
        QTest::addColumn<QList<Seleccion::Resultado>>("resultados");
        QTest::addColumn<QList<qint64>>("facturas");
        QTest::newRow("nothing shown")
            << QList<Detalle>{fila(0, 0, 0, "")} << QList<R>{R::SinFila} << QList<qint64>{};
        QTest::newRow("two exams of one invoice")
            << QList<Detalle>{fila(1, 10, 1, "Hemograma"), fila(2, 10, 1, "Glucosa")}
            << QList<R>{R::Agregada, R::Agregada} << QList<qint64>{10};
        QTest::newRow("second unit of one exam")
            << QList<Detalle>{fila(1, 10, 1, "Hemograma"), fila(2, 10, 1, "Hemograma")}
            << QList<R>{R::Agregada, R::Repetida} << QList<qint64>{10};
        QTest::newRow("two invoices of one patient")
            << QList<Detalle>{fila(1, 10, 1, "Hemograma"), fila(5, 11, 1, "Glucosa"), fila(2, 10, 1, "Orina")}
            << QList<R>{R::Agregada, R::Agregada, R::Agregada} << QList<qint64>{10, 11};
        QTest::newRow("another patient of the same name")
            << QList<Detalle>{fila(1, 10, 1, "Hemograma"), fila(5, 11, 2, "Glucosa")}
            << QList<R>{R::Agregada, R::OtroPaciente} << QList<qint64>{10};
        QTest::newRow("nothing shown after a row")
            << QList<Detalle>{fila(1, 10, 1, "Hemograma"), fila(0, 0, 0, "")}
            << QList<R>{R::Agregada, R::OtroPaciente} << QList<qint64>{10};
    }
    void selectionRules() {
        QFETCH(QList<Detalle>, filas);
        QFETCH(QList<Seleccion::Resultado>, resultados);
        QFETCH(QList<qint64>, facturas);
        Seleccion s;
        QList<Seleccion::Resultado> obtenidos;
        for (const Detalle& d : filas)
            obtenidos << s.agregar(d.correlativo == 0 ? std::nullopt : std::optional<Detalle>(d));
        QCOMPARE(obtenidos, resultados);
        QCOMPARE(s.facturas(), facturas);
        // Only rows that joined become entries; a refused row leaves no trace.
        QCOMPARE(s.entradas().size(), qsizetype(resultados.count(Seleccion::Resultado::Agregada)));
    }

    void templateRule_data() {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<int>("facturas");
        QTest::addColumn<bool>("permitida");
        for (int p = 1; p <= 5; ++p) {
            QTest::addRow("template %d, one invoice", p) << p << 1 << true;
            // With one invoice all five templates are allowed; with two, only template code 1 is.
            QTest::addRow("template %d, two invoices", p) << p << 2 << (p == 1);
        }
    }
    void templateRule() {
        QFETCH(int, plantilla);
        QFETCH(int, facturas);
        QFETCH(bool, permitida);
        QCOMPARE(plantillapermitida(plantillas::desdecodigo(plantilla), facturas), permitida);
    }

    void templateChoices() {
        using plantillas::Plantilla;
        // Each label is the template code, two spaces, then the name, in code order.
        QCOMPARE(plantillasofrecidas(),
                 (QList<OpcionPlantilla>{{Plantilla::FormatoEnBlanco, QStringLiteral("1  Formato en Blanco")},
                                         {Plantilla::Hematologia, QStringLiteral("2  Hematologia")},
                                         {Plantilla::Uroanalisis, QStringLiteral("3  Uroanalisis")},
                                         {Plantilla::QuimicaClinica, QStringLiteral("4  Quimica - Clinica")},
                                         {Plantilla::Parasitologia, QStringLiteral("5  Parasitologia")}}));
    }

    // The sheet takes its invoices, entries, patient and age from the selected rows, and a grid
    // template's current version.
    void sheetOfTheSelection() {
        const qint64 v =
            tavtest::addTemplateVersion(plantillas::Plantilla::Hematologia, {tavtest::lineBreak()});
        // A second version is added so the sheet must take the latest one; the test expects it to
        // be numbered one above the first (v + 1).
        tavtest::addTemplateVersion(plantillas::Plantilla::Hematologia, {tavtest::lineBreak()});
        Seleccion s;
        Detalle a = fila(4, 10, 1, "Hemograma");
        a.edad = QStringLiteral("30 Años 0 meses");
        Detalle b = fila(9, 11, 1, "Glucosa");
        b.edad = QStringLiteral("31 Años 0 meses");
        s.agregar(a);
        const resultados::Hoja h2 =
            hojade(s, plantillas::Plantilla::Hematologia, QStringLiteral("01/08/2014"));
        QCOMPARE(h2.modo, resultados::Modo::Nueva);
        QCOMPARE(h2.plantilla, plantillas::Plantilla::Hematologia);
        // A grid template carries its current version, not the first one.
        QCOMPARE(h2.version, v + 1);
        QCOMPARE(h2.facturas, QList<qint64>{10});
        QCOMPARE(h2.entradas, (QList<resultados::EntradaCola>{{10, 4}}));
        QCOMPARE(h2.paciente, QStringLiteral("Ana Lopez"));
        QCOMPARE(h2.fecha, QStringLiteral("01/08/2014"));
        QCOMPARE(h2.edad, QStringLiteral("30 Años 0 meses"));
        s.agregar(b);
        const resultados::Hoja h1 =
            hojade(s, plantillas::Plantilla::FormatoEnBlanco, QStringLiteral("01/08/2014"));
        // The free-text template gets version 0 even though Hematologia versions exist.
        QCOMPARE(h1.version, 0);
        QCOMPARE(h1.facturas, (QList<qint64>{10, 11}));
        QCOMPARE(h1.entradas, (QList<resultados::EntradaCola>{{10, 4}, {11, 9}}));
        // The age stays the first row's ("30 Años 0 meses") after a row with another age joins.
        QCOMPARE(h1.edad, QStringLiteral("30 Años 0 meses"));
        // Urinalysis has no version yet.
        QCOMPARE(hojade(s, plantillas::Plantilla::Uroanalisis, {}).version, 0);
    }

    void nextSheetId() {
        // With no stored sheets the next id is 1.
        QCOMPARE(plantillas::siguienteidformato(), 1);
        tav::data::exec(
            QStringLiteral("INSERT INTO resultados (num_factura, NumFormato, Cod_Plantilla, celda, "
                           "iduniversalformato) VALUES (1, 1, 2, 'W', 41), (1, 2, 2, 'W', NULL)"));
        // The highest stored id, 41, plus one gives 42; the row with a NULL id is ignored.
        QCOMPARE(plantillas::siguienteidformato(), 42);
    }

    // Clearing deletes every row, whatever its invoice, exam or state, and leaves the invoices.
    void clearingEmptiesTheQueue() {
        // The return value is the number of rows deleted, so an empty queue gives 0.
        QCOMPARE(limpiarcola(), 0);
        facturar(addPatient(), {{addExam(), 2, 0}});
        // Three rows in all: two units of one exam and one unit of an exam that takes no results,
        // on an invoice billed with the last argument set.
        facturar(addPatient(), {{addExam({0, QStringLiteral("Consulta"), 10, false}), 1, 0}}, {}, true);
        tav::data::exec(QStringLiteral("UPDATE EvaluadoTemporal SET decrementado = 1 WHERE correlativo = 1"));
        // The row flagged as deducted is deleted along with the others.
        QCOMPARE(limpiarcola(), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 0);
        // Both invoices' detail lines remain with evaluado still 0; clearing touches only the
        // queue table.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FacturaDetalle WHERE evaluado = 0")), 2);
        QCOMPARE(limpiarcola(), 0);
    }
};

TAV_TEST(TstMesaTrabajo);
#include "tst_mesatrabajo.moc"
