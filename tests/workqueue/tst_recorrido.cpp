/*
 * Drives one hematology request from a billed invoice to a saved result sheet at the work bench,
 * once for a single desk and once for two desks that reach the same queued unit. Each test first
 * writes the template and the invoice straight to the database, then works the bench and the sheet
 * through their widgets. It checks the outcome by reading rows back through the `linea` and
 * `resultadosDe` helpers. Each test gets a fresh `Entorno` from `init`, and `cleanup` drops it
 * afterwards.
 */
#include "app/form7.h"
#include "app/mdiform1.h"
#include "entorno.h"
#include "results/form20.h"
#include "results/guardado.h"
#include "workqueue/form3view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

using tav::dialogs::Icon;
using tav::forms::get;

namespace {

// These are the exact texts the scripted dialogs wait for: the first after a save that succeeds,
// the second when another desk has already saved the unit.
const QString kGuardado = QStringLiteral("El resultado ha sido guardado exitosamente");
const QString kOtraEstacion =
    QStringLiteral("Este examen ya fue evaluado en otra estacion. No se guardo ningun cambio.");

// The technician signs in as a user of the system does and gets the main window.
MDIForm1& entrar() {
    // The call with no arguments adds an employee with the helper's defaults. tecnico1 is then
    // added with the password "clave", which the sign-in below types.
    tavtest::addEmployee();
    tavtest::addEmployee({QStringLiteral("tecnico1"),
                          QStringLiteral("clave"),
                          2,
                          {1},
                          QStringLiteral("Rosa"),
                          QStringLiteral("Mejia")});
    Form7& login = get<Form7>();
    // Typing into `Text1` and `Text2` and clicking `Command1` goes through the same sign-in path a
    // user would, rather than setting the session directly.
    login.showModeless();
    tavtest::typeText(login.Text1, QStringLiteral("tecnico1"));
    tavtest::typeText(login.Text2, QStringLiteral("clave"));
    QTest::mouseClick(login.Command1, Qt::LeftButton);
    // Objects scheduled for deletion by the sign-in click are removed here, before the main window
    // is fetched.
    tavtest::processDeletes();
    return get<MDIForm1>();
}

// A hematology template of two lines with reference values by sex.
void plantillaHematologia() {
    // This is template version 2, the same number that appears as "2  Hematologia" in the bench
    // combo and as `Cod_Plantilla` 2 in the stored results. Ana's sheet later shows "12-15 g/dL"
    // for Hemoglobina, so the key-2 range is the one picked for her.
    tavtest::addTemplateVersion(
        2, {tavtest::addParameter({QStringLiteral("Hemoglobina"),
                                   QStringLiteral("g/dL"),
                                   {{1, QStringLiteral("13-17 g/dL")}, {2, QStringLiteral("12-15 g/dL")}}}),
            tavtest::addParameter(
                {QStringLiteral("Hematocrito"), QStringLiteral("%"), {{4, QStringLiteral("37-52 %")}}})});
}

// The billed invoice of Ana Lopez: one Hemograma and one Consulta (no result sheet), saved and
// queued in one transaction as the invoice save does.
qint64 facturaDeAna() {
    const qint64 tipo = tavtest::addExamType(QStringLiteral("Hematologia"));
    // The last field separates the two exams. Only the Hemograma, marked true, reaches the bench
    // tree, while the Consulta stays in the queue.
    const qint64 hemograma = tavtest::addExam({tipo, QStringLiteral("Hemograma"), 150, true});
    const qint64 consulta = tavtest::addExam({tipo, QStringLiteral("Consulta"), 50, false});
    const qint64 ana = tavtest::addPatient();
    // The invoice, the age update and the queue entries are all written under this one transaction
    // object and made durable together by `commit()` below.
    tav::data::Transaction guardar;
    const qint64 factura = tavtest::addInvoice({0,
                                                ana,
                                                QStringLiteral("2014-08-01"),
                                                QStringLiteral("admin"),
                                                {{hemograma, 1, 0}, {consulta, 1, 0}},
                                                false});
    // This age text is what the bench grid shows for the selected row in the two-desk test.
    tav::data::exec(QStringLiteral("UPDATE Factura SET edad_paciente = ? WHERE factura = ?"),
                    {QStringLiteral("24 Años 2 meses"), factura});
    // Both invoice lines are queued here, which is why the tests see two queue entries before the
    // bench is used.
    colatrabajo::encolarfactura(factura);
    guardar.commit();
    return factura;
}

// Returns the first `FacturaDetalle` row by id as five values: evaluado, tecnico,
// iduniversalformato, fecha_llenado and num_impresion. That row is the Hemograma, because it was
// added first. If the invoice has no lines, the list is empty.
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

// Returns each stored result cell as six fields joined by "/", ordered by diferenciador. For
// example, "1/2/B1/13.1/1/1" is format 1, template 2, cell B1, value 13.1, version 1, universal
// format 1.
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

        // This handler runs when `llenaresul` opens the bench at the end of the test, so the whole
        // bench scenario is registered before that trigger.
        env->forms.onModal<Form3view>([&](Form3view& mesa) {
            QCOMPARE(arbol(mesa.TreeView1), (QStringList{"Hematologia*", "  Hemograma", "    1  Ana Lopez"}));
            // Selecting the patient row, pressing `Command4` and choosing the template is the
            // sequence that opens the modal `Form20` handled below.
            clickNodo(mesa.TreeView1, QStringLiteral("1  Ana Lopez"));
            QTest::mouseClick(mesa.Command4, Qt::LeftButton);
            elegir(mesa.Combo1, QStringLiteral("2  Hematologia"));
            env->forms.onModal<Form20>([&](Form20& hoja) {
                QCOMPARE(hoja.Label9->text(), QStringLiteral("Ana Lopez"));
                // The sheet shows the invoice date 2014-08-01 in day/month/year order.
                QCOMPARE(hoja.Label10->text(), QStringLiteral("01/08/2014"));
                QCOMPARE(hoja.Grid1->textMatrix(1, 1), QStringLiteral("Hemoglobina"));
                QCOMPARE(hoja.Grid1->textMatrix(1, 3), QStringLiteral("12-15 g/dL"));
                QCOMPARE(hoja.Grid1->textMatrix(2, 3), QStringLiteral("37-52 %"));
                // Grid row 1, column 2 is stored as cell B1 and row 2 as B2. The `Text1` comment
                // is stored as cell W, as `resultadosDe` shows.
                typeCell(hoja.Grid1, 1, 2, QStringLiteral("13.1"));
                typeCell(hoja.Grid1, 2, 2, QStringLiteral("40"));
                tavtest::typeText(hoja.Text1, QStringLiteral("Sin observaciones"));
                // The expectation is queued before the trigger because the save shows its message
                // while `guardar` runs.
                env->dialogs.expectMessage(kGuardado);
                hoja.guardar->trigger();
                // Printing goes to the environment's PDF target, which is why `num_impresion`
                // reads 1 afterwards.
                env->dialogs.expectDefaultPrinter(env->pdf());
                hoja.imprimir->trigger();
                hoja.salir->trigger();
            });
            // `Command6` is clicked after the sheet has closed. The checks below show it returns
            // the bench to an empty selection.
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
        // Confirms that every modal the test scripted was actually shown and handled.
        QVERIFY(env->forms.done());

        QCOMPARE(resultadosDe(factura),
                 (QStringList{"1/2/B1/13.1/1/1", "1/2/B2/40/1/1", "1/2/W/Sin observaciones/1/1"}));
        QCOMPARE(cola(factura).size(), 1); // the Consulta takes no sheet and stays queued
        // Both lines are still in `EvaluadoTemporal` after the Hemograma is saved.
        QCOMPARE(count(QStringLiteral("SELECT cod_descripcionexamen FROM EvaluadoTemporal")), 2);
        // The Hemograma line is marked evaluated by tecnico1 with format 1 on the invoice date,
        // and has been printed once.
        QCOMPARE(linea(factura),
                 (QVariantList{1, QStringLiteral("tecnico1"), 1, QStringLiteral("2014-08-01"), 1}));
        // After `mesa.unload()` the open-bench flag has gone back to 0.
        QCOMPARE(mesaabierta, 0);
    }

    // Two desks hold the same unit: the first to save closes it, the other's save writes nothing
    // and says so, and its bench keeps the selection until it is reset.
    void twoDesksOnOneUnit() {
        plantillaHematologia();
        const qint64 factura = facturaDeAna();
        const qint64 unidad = cola(factura).first();
        // Here the bench is shown without a modal loop, so the test drives it directly and can
        // inspect it after the sheet closes.
        Form3view& mesa = get<Form3view>();
        mesa.showModeless();
        clickNodo(mesa.TreeView1, QStringLiteral("1  Ana Lopez"));
        QTest::mouseClick(mesa.Command4, Qt::LeftButton);
        elegir(mesa.Combo1, QStringLiteral("2  Hematologia"));
        env->forms.onModal<Form20>([&](Form20& hoja) {
            // Meanwhile the other desk saves its own sheet for the same unit.
            const resultados::Hoja otra = resultados::hojanueva(
                2, factura, {{factura, unidad}}, QStringLiteral("Ana Lopez"), QStringLiteral("01/08/2014"));
            QVERIFY(resultados::guardarhoja(otra, {{QStringLiteral("B1"), QStringLiteral("12.8")}}));
            typeCell(hoja.Grid1, 1, 2, QStringLiteral("13.1"));
            env->dialogs.expectMessage(kOtraEstacion);
            hoja.guardar->trigger();
            // The refused save is reported with a critical icon, and `guardar` stays enabled, so
            // the sheet can still be acted on.
            QCOMPARE(env->dialogs.last().icon, Icon::Critical);
            QVERIFY(hoja.guardar->isEnabled());
            hoja.salir->trigger();
        });
        QTest::mouseClick(mesa.Command6, Qt::LeftButton);
        QVERIFY(env->forms.done());

        // Only the other desk's single cell is stored. This desk's 13.1 was never written.
        QCOMPARE(resultadosDe(factura), (QStringList{"1/2/B1/12.8/1/1"}));
        // `num_impresion` is 0 because neither desk printed.
        QCOMPARE(linea(factura),
                 (QVariantList{1, QStringLiteral("tecnico1"), 1, QStringLiteral("2014-08-01"), 0}));
        // The bench grid still holds the selected row. It empties only after `Command5`, which
        // also removes the row from the tree.
        QCOMPARE(filasGrid(mesa.Grid1), (QStringList{"Hemograma|Ana Lopez|24 Años 2 meses|1|1", "||||"}));
        QTest::mouseClick(mesa.Command5, Qt::LeftButton);
        QCOMPARE(arbol(mesa.TreeView1), (QStringList{"Hematologia*"}));
    }
};

TAV_TEST(TstRecorrido);
#include "tst_recorrido.moc"
