/*
 * Drives one invoice end to end through the pending-work screens. The main window's pending action
 * opens the Form17 list, and its grid opens Form18, where each line is queued. Form17's fill
 * action then opens Form27, where each exam gets a template from the Form24 chooser and a sheet is
 * typed and saved. Every modal handler is registered with the environment's form queue before the
 * action that shows it, so the handlers nest in the order the windows open. At the end the test
 * checks the dialogs seen, the emptied temporary queue, the stored cells and the sheet ids that
 * tie invoice lines to sheets.
 */
#include "app/mdiform1.h"
#include "results/form20.h"
#include "results/form36.h"
#include "ruta.h"
#include "workqueue/form17.h"
#include "workqueue/form18.h"
#include "workqueue/form24.h"
#include "workqueue/form27.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

using tav::forms::get;
using tavtest::clickCell;

namespace {

// Both texts are compared exactly against the dialog messages at the end, so the leading space of
// the first one is part of what must match.
const QString kGuardado = QStringLiteral(" Registros Guardados Satistactoriamente");
const QString kHoja = QStringLiteral("El resultado ha sido guardado exitosamente");

// Clicks the centre of the row's rectangle inside the viewport, so the list's own mouse handling
// makes the selection, as a user's click would.
void elegirentrada(QListWidget* lista, int fila) {
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(lista->item(fila)).center());
}

// List1 is zero-based while template codes start at 1, so code 6 selects row 5; Command1 then
// opens the chosen template.
void plantilla(Form24& c, int codigo) {
    elegirentrada(c.List1, codigo - 1);
    tavtest::click(c.Command1);
}

} // namespace

// One invoice along the older pending path, from the main window's menu to the sheets it stores.
class PendingRoadTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

private slots:
    // Each test function gets a new Entorno, and cleanup destroys it before the next one starts.
    void init() { e_ = std::make_unique<Entorno>(); }
    void cleanup() { e_.reset(); }

    void invoiceAlongThePendingPath() {
        tavtest::addEmployee();
        tavtest::addTemplateVersion(plantillas::Plantilla::Hematologia,
                                    {tavtest::addParameter({QStringLiteral("Hemoglobina"),
                                                            QStringLiteral("g/dL"),
                                                            {{4, QStringLiteral("12-17 g/dL")}}})});
        const qint64 hemograma = tavtest::addExam({0, QStringLiteral("Hemograma"), 150, true});
        const qint64 glucosa = tavtest::addExam({0, QStringLiteral("Glucosa"), 80, true});
        // The supply starts with 10 units, and the usa calls below take 1 per blood count and 2
        // per glucose, so queuing both lines leaves 10 - 1 - 2 = 7.
        const qint64 tubo = ruta::insumo(QStringLiteral("Tubo"), 10);
        ruta::usa(hemograma, tubo, 1);
        ruta::usa(glucosa, tubo, 2);
        // Billed with its lines not queued, as before the queue existed.
        const qint64 factura = tavtest::addInvoice({0,
                                                    tavtest::addPatient(),
                                                    QStringLiteral("2014-07-30"),
                                                    QStringLiteral("admin"),
                                                    {{hemograma, 1, 0}, {glucosa, 1, 0}},
                                                    false});
        MDIForm1& principal = tavtest::entrar();

        // The handler is queued here but only runs when FMpendientes is triggered at the end, so
        // everything inside happens while Form17 is showing.
        e_->forms.onModal<Form17>([&](Form17& lista) {
            QCOMPARE(tavtest::column(lista.Grid1, 1), QStringList{QString::number(factura)});
            // Listed, queued, its supplies deducted unit by unit.
            e_->forms.onModal<Form18>([&](Form18& d) {
                QCOMPARE(d.List1->count(), 2);
                for (int i = 0; i < 2; ++i) {
                    // The index is always 0 because each Command2 takes the queued entry out of
                    // List1, so the count falls 2, 1, 0.
                    elegirentrada(d.List1, 0);
                    e_->dialogs.expectMessage();
                    tavtest::click(d.Command2);
                }
                QCOMPARE(d.List1->count(), 0);
                tavtest::click(d.Command3);
            });
            // Row 1, column 3 of the pending grid opens Form18 for this invoice, and the handler
            // above takes over.
            clickCell(lista.Grid1, 1, 3);
            QCOMPARE(ruta::stock(tubo), 7.0);
            QCOMPARE(ruta::evaluada(factura), 1);
            // After a timer tick the invoice is still listed as the only row.
            lista.Timer2->fire();
            QCOMPARE(lista.Grid1->rows(), 1);

            // The sheets: a chemistry free-text sheet for the glucose, a hematology sheet for the
            // blood count.
            e_->forms.onModal<Form27>([&](Form27& f) {
                // Grid1 lists the lines in invoice order, so row 2 is the glucose; once its sheet
                // is saved only Hemograma is left, and it is then in row 1.
                ruta::clickEntrada(f.List1, QString::number(factura));
                clickCell(f.Grid1, 2, 4);
                tavtest::click(f.Command1);
                // Template 6 leads to the Form36 free-text sheet handled next.
                e_->forms.onModal<Form24>([](Form24& c) { plantilla(c, 6); });
                e_->forms.onModal<Form36>([&](Form36& h) {
                    tavtest::typeText(h.Rich1, QStringLiteral("Glucosa 90 mg/dL"));
                    e_->dialogs.expectMessage();
                    tavtest::run(h.guardar);
                    h.unload();
                });
                tavtest::click(f.Command4);
                QCOMPARE(tavtest::column(f.Grid1, 4), (QStringList{QStringLiteral("Hemograma")}));

                clickCell(f.Grid1, 1, 4);
                tavtest::click(f.Command1);
                e_->forms.onModal<Form24>([](Form24& c) { plantilla(c, 2); });
                e_->forms.onModal<Form20>([&](Form20& h) {
                    // Row 1, column 2 holds the hemoglobin value, which is stored as cell B1.
                    typeCell(h.Grid1, 1, 2, QStringLiteral("14.5"));
                    e_->dialogs.expectMessage();
                    tavtest::run(h.guardar);
                    h.unload();
                });
                tavtest::click(f.Command4);
                // The stored sheets are listed in save order, each with its template code,
                // template name and sheet number, followed by an empty last row.
                QCOMPARE(tavtest::gridRows(f.Grid2),
                         QStringList({QStringLiteral("|6|Quimica Texto Libre|1"),
                                      QStringLiteral("|2|Hematologia|2"), QStringLiteral("|||")}));
                tavtest::click(f.Command3);
            });
            // llenar shows Form27, whose handler is already queued above; slir then leaves Form17.
            tavtest::run(lista.llenar);
            tavtest::run(lista.slir);
        });
        tavtest::run(principal.FMpendientes);
        QVERIFY(e_->forms.done());
        // The two save messages come from queuing the two lines in Form18, then there is one
        // message per saved sheet.
        QCOMPARE(e_->dialogs.messages(), QStringList({kGuardado, kGuardado, kHoja, kHoja}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")), 0);
        QCOMPARE(celdas(factura), QStringList({QStringLiteral("1=Glucosa 90 mg/dL"),
                                               QStringLiteral("B1=14.5"), QStringLiteral("W=")}));
        // Each sheet has an id of its own, and the lines it closed carry it.
        QCOMPARE(count(QStringLiteral(
                           "SELECT COUNT(DISTINCT iduniversalformato) FROM resultados WHERE num_factura = ? "
                           "AND iduniversalformato > 0"),
                       {factura}),
                 2);
        // Both invoice lines are evaluated and point at a sheet stored with template 2 or 6, so
        // each line carries the id of the sheet that closed it.
        QCOMPARE(count(QStringLiteral(
                           "SELECT COUNT(*) FROM FacturaDetalle d WHERE d.factura = ? AND d.evaluado = 1 "
                           "AND d.iduniversalformato IN (SELECT iduniversalformato FROM resultados r "
                           "WHERE r.num_factura = d.factura AND r.Cod_Plantilla IN (2, 6))"),
                       {factura}),
                 2);
    }
};

TAV_TEST(PendingRoadTest);
#include "tst_pendingroad.moc"
