/*
 * Follows the same request road at the bench, now signing in through `tavtest::entrar`, and adds a
 * data-driven test that starts at the front desk. In that test the receptionist bills the request
 * through the invoice window and, when paying in cash, through the payment dialog. The
 * receptionist then signs out, and the technician fills the sheet at the bench. Three data rows
 * cover cash payment, an insured patient paying cash, and an insured patient charged to the
 * insurer. Each row supplies the dialogs it expects and the `Factura`, `cxc` and `creditos` rows
 * it stores. The `filas` and `vistos` helpers flatten database rows and the dialog log into
 * strings so one comparison checks them all.
 */
#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "entorno.h"
#include "platform/widgets/clickablelabel.h"
#include "results/form20.h"
#include "results/reglas/guardado.h"
#include "support/caja.h"
#include "workqueue/form3view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

#include <memory>

using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tav::forms::get;

namespace {

const QString kGuardado = QStringLiteral("El resultado ha sido guardado exitosamente");
// The text contains a carriage return between its two questions, and the scripted dialogs must
// match it exactly.
const QString kSeguro =
    QStringLiteral("el paciente es ASEGURADO\rDesea cargar la factura a la cuenta del seguro?");
const QString kSeguroDeLosDatos = QStringLiteral("esta seguro de los datos ");
const QString kDeseaGuardar = QStringLiteral("Desea Guardar la factura. ");
const QString kExito = QStringLiteral("La factura se guardo Satisfactoriamente.");
const QString kOtraEstacion =
    QStringLiteral("Este examen ya fue evaluado en otra estacion. No se guardo ningun cambio.");

// The administrator, the receptionist "caja1" and the technician "tecnico1", both limited users.
void personal() {
    // The receptionist caja1 and the technician tecnico1 are added with the same password and the
    // same 2 and {1} arguments; only their user and person names differ.
    tavtest::addEmployee();
    tavtest::addEmployee({QStringLiteral("caja1"),
                          QStringLiteral("clave"),
                          2,
                          {1},
                          QStringLiteral("Maria"),
                          QStringLiteral("Flores")});
    tavtest::addEmployee({QStringLiteral("tecnico1"),
                          QStringLiteral("clave"),
                          2,
                          {1},
                          QStringLiteral("Rosa"),
                          QStringLiteral("Mejia")});
}

// The technician signs in as a user of the system does and gets the main window.
MDIForm1& entrar() {
    // This helper adds the staff itself. The data-driven test therefore calls `personal()` once
    // and then `tavtest::entrar` for each user, rather than calling this helper.
    personal();
    return tavtest::entrar(QStringLiteral("tecnico1"), QStringLiteral("clave"));
}

// A hematology template of two lines with reference values by sex.
void plantillaHematologia() {
    // The named template `plantillas::Plantilla::Hematologia` is still stored as `Cod_Plantilla`
    // 2, as the expected `resultadosDe` strings show.
    tavtest::addTemplateVersion(
        plantillas::Plantilla::Hematologia,
        {tavtest::addParameter({QStringLiteral("Hemoglobina"),
                                QStringLiteral("g/dL"),
                                {{1, QStringLiteral("13-17 g/dL")}, {2, QStringLiteral("12-15 g/dL")}}}),
         tavtest::addParameter(
             {QStringLiteral("Hematocrito"), QStringLiteral("%"), {{4, QStringLiteral("37-52 %")}}})});
}

// The billed invoice of Ana Lopez: one Hemograma and one Consulta (no result sheet), saved and
// queued in one transaction as the invoice save does.
qint64 facturaDeAna() {
    const qint64 tipo = tavtest::addExamType(QStringLiteral("Hematologia"));
    const qint64 hemograma = tavtest::addExam({tipo, QStringLiteral("Hemograma"), 150, true});
    const qint64 consulta = tavtest::addExam({tipo, QStringLiteral("Consulta"), 50, false});
    const qint64 ana = tavtest::addPatient();
    tav::data::Transaction guardar;
    const qint64 factura = tavtest::addInvoice({0,
                                                ana,
                                                QStringLiteral("2014-08-01"),
                                                QStringLiteral("admin"),
                                                {{hemograma, 1, 0}, {consulta, 1, 0}},
                                                false});
    tav::data::exec(QStringLiteral("UPDATE Factura SET edad_paciente = ? WHERE factura = ?"),
                    {QStringLiteral("24 Años 2 meses"), factura});
    colatrabajo::encolarfactura(factura);
    guardar.commit();
    return factura;
}

// Reads the first invoice line by id as five values. When there are no lines the list is empty.
QVariantList linea(qint64 factura) {
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT evaluado, tecnico, iduniversalformato, fecha_llenado, "
                                       "num_impresion FROM FacturaDetalle WHERE factura = ? ORDER BY id"),
                        {factura});
    QVariantList out;
    if (q.next()) {
        for (int i = 0; i < 5; ++i)
            out << q.value(i);
    }
    return out;
}

// Joins the six stored fields of each result cell with "/", in diferenciador order.
QStringList resultadosDe(qint64 factura) {
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT NumFormato, Cod_Plantilla, celda, valor, version, "
                                                 "iduniversalformato FROM resultados WHERE num_factura = ? "
                                                 "ORDER BY diferenciador"),
                                  {factura});
    QStringList out;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 6; ++i)
            campos << q.value(i).toString();
        out << campos.join(QLatin1Char('/'));
    }
    return out;
}

// The rows `sql` reads, each as its values joined by "|", NULL as "NULL".
QStringList filas(const QString& sql) {
    QSqlQuery q = tav::data::exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < q.record().count(); ++i)
            valores << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << valores.join(QLatin1Char('|'));
    }
    return out;
}

// Every dialog shown, as its title and its text.
QStringList vistos(const tavtest::ScriptedDialogs& dialogs) {
    // Produces one entry per shown dialog in the order shown, for example "Confirmar: Desea
    // Guardar la factura. ".
    QStringList out;
    for (const auto& d : dialogs.shown())
        out << d.title + QStringLiteral(": ") + d.text;
    return out;
}

} // namespace

// One request from the billed invoice to its printed result, on the work bench of one desk and of
// two desks working the same queue.
class TstRecorrido : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    void roadOfOneRequest() {
        plantillaHematologia();
        const qint64 factura = facturaDeAna();
        QCOMPARE(cola(factura).size(), 2);
        MDIForm1& principal = entrar();

        env->forms.onModal<Form3view>([&](Form3view& mesa) {
            QCOMPARE(arbol(mesa.TreeView1), (QStringList{"Hematologia*", "  Hemograma", "    1  Ana Lopez"}));
            clickNodo(mesa.TreeView1, QStringLiteral("1  Ana Lopez"));
            QTest::mouseClick(mesa.Command4, Qt::LeftButton);
            elegir(mesa.Combo1, QStringLiteral("2  Hematologia"));
            env->forms.onModal<Form20>([&](Form20& hoja) {
                QCOMPARE(hoja.Label9->text(), QStringLiteral("Ana Lopez"));
                QCOMPARE(hoja.Label10->text(), QStringLiteral("01/08/2014"));
                QCOMPARE(hoja.Grid1->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
                QCOMPARE(hoja.Grid1->textMatrix(1, 3), QStringLiteral("12-15 g/dL"));
                QCOMPARE(hoja.Grid1->textMatrix(2, 3), QStringLiteral("37-52 %"));
                typeCell(hoja.Grid1, 1, 2, QStringLiteral("13.1"));
                typeCell(hoja.Grid1, 2, 2, QStringLiteral("40"));
                tavtest::typeText(hoja.Text1, QStringLiteral("Sin observaciones"));
                env->dialogs.expectMessage(kGuardado);
                hoja.guardar->trigger();
                env->dialogs.expectDefaultPrinter(env->pdf());
                hoja.imprimir->trigger();
                hoja.salir->trigger();
            });
            QTest::mouseClick(mesa.Command6, Qt::LeftButton);

            // The bench is back at an empty selection and the row has left the tree.
            QCOMPARE(arbol(mesa.TreeView1), (QStringList{"Hematologia*"}));
            QCOMPARE(filasGrid(mesa.Grid1), QStringList{"||||"});
            QCOMPARE(mesa.Combo1->currentText(), QStringLiteral("Seleccione el Formato de Resultado"));
            QVERIFY(!mesa.Combo1->isVisible());
            QVERIFY(mesa.Command3->isEnabled());
            QCOMPARE(resultadoguardado, 0);
            mesa.unload();
        });
        principal.llenaresul->trigger();
        QVERIFY(env->forms.done());

        QCOMPARE(resultadosDe(factura),
                 (QStringList{"1/2/B1/13.1/1/1", "1/2/B2/40/1/1", "1/2/W/Sin observaciones/1/1"}));
        QCOMPARE(cola(factura).size(), 1); // the Consulta takes no sheet and stays queued
        QCOMPARE(count(QStringLiteral("SELECT cod_descripcionexamen FROM EvaluadoTemporal")), 2);
        QCOMPARE(linea(factura),
                 (QVariantList{1, QStringLiteral("tecnico1"), 1, QStringLiteral("2014-08-01"), 1}));
        QCOMPARE(mesaabierta, 0);
    }

    // Two desks hold the same unit: the first to save closes it, the other's save writes nothing
    // and says so, and its bench keeps the selection until it is reset.
    void twoDesksOnOneUnit() {
        plantillaHematologia();
        const qint64 factura = facturaDeAna();
        const qint64 unidad = cola(factura).first();
        Form3view& mesa = get<Form3view>();
        mesa.showModeless();
        clickNodo(mesa.TreeView1, QStringLiteral("1  Ana Lopez"));
        QTest::mouseClick(mesa.Command4, Qt::LeftButton);
        elegir(mesa.Combo1, QStringLiteral("2  Hematologia"));
        // The sheet is opened modally from the bench, which is shown without a modal loop, so the
        // test can still inspect the bench after the sheet closes.
        env->forms.onModal<Form20>([&](Form20& hoja) {
            // Meanwhile the other desk saves its own sheet for the same unit.
            const resultados::Hoja otra =
                resultados::hojanueva(plantillas::Plantilla::Hematologia, factura, {{factura, unidad}},
                                      QStringLiteral("Ana Lopez"), QStringLiteral("01/08/2014"));
            // The competing save is expected to succeed, so the later save on this desk is the one
            // that gets refused.
            QVERIFY(resultados::guardarhoja(otra, {{QStringLiteral("B1"), QStringLiteral("12.8")}}));
            typeCell(hoja.Grid1, 1, 2, QStringLiteral("13.1"));
            env->dialogs.expectMessage(kOtraEstacion);
            hoja.guardar->trigger();
            QCOMPARE(env->dialogs.last().icon, Icon::Critical);
            QVERIFY(hoja.guardar->isEnabled());
            // Leaving the sheet with its refused, unsaved value asks before discarding it.
            // Answering Yes lets `salir` close the sheet.
            env->dialogs.expectMessage(QStringLiteral("El resultado no ha sido guardado. Desea descartarlo?"),
                                       Answer::Yes);
            hoja.salir->trigger();
        });
        QTest::mouseClick(mesa.Command6, Qt::LeftButton);
        QVERIFY(env->forms.done());

        QCOMPARE(resultadosDe(factura), (QStringList{"1/2/B1/12.8/1/1"}));
        QCOMPARE(linea(factura),
                 (QVariantList{1, QStringLiteral("tecnico1"), 1, QStringLiteral("2014-08-01"), 0}));
        QCOMPARE(filasGrid(mesa.Grid1), (QStringList{"Hemograma|Ana Lopez|24 Años 2 meses|1|1", "||||"}));
        QTest::mouseClick(mesa.Command5, Qt::LeftButton);
        QCOMPARE(arbol(mesa.TreeView1), (QStringList{"Hematologia*"}));
    }
};

TAV_TEST(TstRecorrido);

// The same road from the desk: the receptionist bills through the invoice window and its payment, the
// technician fills the sheet at the bench; nothing is put in the database by hand but the catalogues.
class TstRecorridoCaja : public QObject {
    Q_OBJECT

    std::unique_ptr<tavtest::Mundo> env;

private slots:
    void init() {
        // The scene fixes the clock at 09:00 on 2014-08-01, which is the date the stored invoice
        // and the filled line carry. `ventanas` is set to true.
        env = std::make_unique<tavtest::Mundo>(
            tavtest::Escena{.ahora = QDateTime(QDate(2014, 8, 1), QTime(9, 0)), .ventanas = true});
    }
    void cleanup() { env.reset(); }

    void billedAtTheDeskFilledAtTheBench_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<bool>("alseguro"); // Yes to the insurer question
        QTest::addColumn<QString>("paciente");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("dialogos");
        // This column holds the `Factura` row from `total` onward: efectivo, tarjeta, cheque,
        // pagada, credito, abono, edad_paciente and cod_doctor.
        QTest::addColumn<QString>("factura"); // the stored invoice from its total on
        QTest::addColumn<QStringList>("cxc");
        QTest::addColumn<QStringList>("creditos");
        QTest::addColumn<QString>("referencia"); // the reference value of the first line
        // Each expected entry uses the "title: text" form `vistos` produces. Plain messages carry
        // the program title, and the other dialogs carry "Verifique" or "Confirmar".
        const QString programa = tav::dialogs::programTitle() + QStringLiteral(": ");
        const QString guardado = programa + kGuardado;
        const QString verifique = QStringLiteral("Verifique: ") + kSeguro;
        // This is the cash path in order: the data check, the save confirmation, the invoice
        // success message, and finally the bench's result-saved message.
        const QStringList cobro{programa + kSeguroDeLosDatos, QStringLiteral("Confirmar: ") + kDeseaGuardar,
                                programa + kExito, guardado};
        // The total 200 is 150 + 50 at list prices. The line is stored as fully paid in cash:
        // efectivo 200, pagada 1, credito 0, abono 200.
        QTest::newRow("paid in cash") << false << false << "Ana Lopez"
                                      << "200.00" << cobro << "200|200|0|0|1|0|200|24 Años 3 meses|1"
                                      << QStringList() << QStringList() << "12-15 g/dL";
        // Bruno is billed at the insurer's prices, 140 + 40 = 180. Declining the insurer question
        // first shows the Verifique dialog and then follows the cash path.
        QTest::newRow("insured, paying in cash")
            << true << false << "Bruno Diaz"
            << "180.00" << QStringList{verifique} + cobro << "180|180|0|0|1|0|180|29 Años 6 meses|1"
            << QStringList() << QStringList() << "13-17 g/dL";
        // Charging the insurer skips the payment dialog and both confirmations. The invoice stays
        // unpaid on credit (efectivo 0, pagada 0, credito 1, abono 0), with one `cxc` row and one
        // `creditos` row.
        QTest::newRow("insured, charged to the insurer")
            << true << true << "Bruno Diaz"
            << "180.00" << QStringList{verifique, programa + kExito, guardado}
            << "180|0|0|0|0|1|0|29 Años 6 meses|1" << QStringList{"1|2|0"} << QStringList{"1|2014-08-01|0|1"}
            << "13-17 g/dL";
    }
    void billedAtTheDeskFilledAtTheBench() {
        QFETCH(bool, asegurado);
        QFETCH(bool, alseguro);
        QFETCH(QString, paciente);
        QFETCH(QString, total);
        QFETCH(QStringList, dialogos);
        QFETCH(QString, factura);
        QFETCH(QStringList, cxc);
        QFETCH(QStringList, creditos);
        QFETCH(QString, referencia);
        // Only catalogues are written by hand. The invoice, its lines and the queue all come from
        // the windows below.
        const qint64 tipo = tavtest::addExamType(QStringLiteral("Hematologia"));
        const qint64 hemograma = tavtest::addExam({tipo, QStringLiteral("Hemograma"), 150, true});
        const qint64 consulta = tavtest::addExam({tipo, QStringLiteral("Consulta"), 50, false});
        tavtest::addInsurer(3, QStringLiteral("Seguros Atlas"));
        tavtest::addInsurerPrice(3, hemograma, 140);
        tavtest::addInsurerPrice(3, consulta, 40);
        tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia Paz"));
        tavtest::addPatient();
        // Bruno is added with 3, the same code as the insurer whose prices give his 180 total.
        tavtest::addPatient({QStringLiteral("Bruno"), QStringLiteral("Diaz"), QStringLiteral("Masculino"),
                             QStringLiteral("1985-02-20"), 3, false});
        plantillaHematologia();
        personal();

        // The receptionist opens the invoice window from the panel and bills the request.
        MDIForm1& caja = tavtest::entrar(QStringLiteral("caja1"), QStringLiteral("clave"));
        // Clicking `Image4` on the panel opens the invoice window, and the next check confirms it
        // opens inside the main window's MDI area.
        QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
        factura3& f = get<factura3>();
        QVERIFY(f.isVisible());
        QVERIFY(caja.Area->isAncestorOf(&f));
        tavtest::elegirpaciente(env->forms, f, asegurado ? 2 : 1);
        // The name field puts a comma after the first word, so "Ana Lopez" shows as "Ana, Lopez".
        QCOMPARE(f.clinom->text(), QString(paciente).replace(QLatin1Char(' '), QStringLiteral(", ")));
        // Each call enters quantity 1 and an exam code, so the lines are Hemograma then Consulta,
        // matching the `FacturaDetalle` order checked below.
        tavtest::escribirlinea(f, QStringLiteral("1"), QString::number(hemograma));
        tavtest::escribirlinea(f, QStringLiteral("1"), QString::number(consulta));
        elegir(f.Combo1, QStringLiteral("1 - Rosa Mejia Paz"));
        tavtest::click(f.generar);
        QCOMPARE(f.totfact->text(), total);
        // Only an insured patient is asked about the insurer, and the row decides the answer.
        if (asegurado)
            env->dialogs.expectMessage(kSeguro, alseguro ? Answer::Yes : Answer::No);
        if (alseguro) {
            env->dialogs.expectMessage(kExito);
        } else {
            // In the cash path the payment dialog must show the invoice total. The full amount is
            // typed, and the field is left before saving.
            env->forms.onModal<Fcobrar>([&](Fcobrar& d) {
                QCOMPARE(d.Text1->text(), total);
                tavtest::typeText(d.Text2, total);
                tavtest::dejar(d.Text2);
                tavtest::click(d.guardar);
            });
            // The chained expectations are consumed in this order during the invoice save that
            // follows.
            env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
                .expectMessage(kDeseaGuardar, Answer::Yes)
                .expectMessage(kExito);
        }
        tavtest::cerrarsemaforo(env->forms);
        // All the expectations above are queued first, because this click runs the whole save
        // sequence.
        tavtest::click(f.guardarfact);
        QVERIFY(env->forms.done());
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        // The invoice got number 1, and the window switched to its saved mode.
        QCOMPARE(f.modo(), factura3::Modo::Guardada);

        const QString cliente = asegurado ? QStringLiteral("2") : QStringLiteral("1");
        QCOMPARE(
            filas(QStringLiteral("SELECT factura, fecha, faturado, cod_paciente, total, efectivo, tarjeta, "
                                 "cheque, pagada, credito, abono, edad_paciente, cod_doctor FROM Factura")),
            QStringList{QStringLiteral("1|2014-08-01|caja1|") + cliente + QLatin1Char('|') + factura});
        // Billing leaves both lines unevaluated; only the bench sets evaluado.
        QCOMPARE(
            filas(QStringLiteral("SELECT cantidad, cod_descripcionexamen, evaluado FROM FacturaDetalle "
                                 "ORDER BY id")),
            (QStringList{QStringLiteral("1|%1|0").arg(hemograma), QStringLiteral("1|%1|0").arg(consulta)}));
        QCOMPARE(filas(QStringLiteral("SELECT factura, cod_paciente, estado FROM cxc")), cxc);
        QCOMPARE(filas(QStringLiteral("SELECT factura, fecha, abono, numero FROM creditos")), creditos);
        QCOMPARE(filas(QStringLiteral("SELECT factura, examen FROM EvaluadoTemporal ORDER BY correlativo")),
                 (QStringList{"1|Hemograma", "1|Consulta"}));

        // The receptionist signs out; the technician signs in and fills the sheet at the bench.
        tavtest::run(caja.sesion);
        tavtest::processDeletes();
        MDIForm1& laboratorio = tavtest::entrar(QStringLiteral("tecnico1"), QStringLiteral("clave"));
        // The bench row is the invoice number followed by the patient, for example "1  Bruno
        // Diaz".
        const QString fila = QStringLiteral("1  ") + paciente;
        env->forms.onModal<Form3view>([&](Form3view& mesa) {
            // The Consulta takes no sheet: only the Hemograma waits at the bench.
            QCOMPARE(arbol(mesa.TreeView1), (QStringList{"Hematologia*", "  Hemograma", "    " + fila}));
            clickNodo(mesa.TreeView1, fila);
            tavtest::click(mesa.Command4);
            elegir(mesa.Combo1, QStringLiteral("2  Hematologia"));
            env->forms.onModal<Form20>([&](Form20& hoja) {
                QCOMPARE(hoja.Label9->text(), paciente);
                QCOMPARE(hoja.Label10->text(), QStringLiteral("01/08/2014"));
                // Ana's sheet shows "12-15 g/dL" and Bruno's shows "13-17 g/dL", so the first
                // line's range follows the patient billed.
                QCOMPARE(hoja.Grid1->textMatrix(1, 3), referencia);
                typeCell(hoja.Grid1, 1, 2, QStringLiteral("13.1"));
                typeCell(hoja.Grid1, 2, 2, QStringLiteral("40"));
                env->dialogs.expectMessage(kGuardado);
                hoja.guardar->trigger();
                hoja.salir->trigger();
            });
            tavtest::click(mesa.Command6);
            QCOMPARE(arbol(mesa.TreeView1), QStringList{"Hematologia*"});
            mesa.unload();
        });
        // The bench opens modally from here, so the handler registered above runs inside this
        // call.
        tavtest::run(laboratorio.llenaresul);
        QVERIFY(env->forms.done());

        // The dialog log covers both sessions, from the invoice save through the bench's
        // result-saved message.
        QCOMPARE(vistos(env->dialogs), dialogos);
        // A grid sheet stores its comment cell also when it is empty.
        QCOMPARE(resultadosDe(1), (QStringList{"1/2/B1/13.1/1/1", "1/2/B2/40/1/1", "1/2/W//1/1"}));
        // The saved Hemograma has left `EvaluadoTemporal`, and only the Consulta remains.
        QCOMPARE(filas(QStringLiteral("SELECT examen FROM EvaluadoTemporal")), QStringList{"Consulta"});
        // `num_impresion` is 0 because this sheet was saved but never printed.
        QCOMPARE(linea(1), (QVariantList{1, QStringLiteral("tecnico1"), 1, QStringLiteral("2014-08-01"), 0}));
    }
};

TAV_TEST(TstRecorridoCaja);
#include "tst_requestroad.moc"
