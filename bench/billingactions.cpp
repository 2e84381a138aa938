// The benchmark's actions of billing: the invoice window, its search, reprint and voiding.

#include "generator.h"
#include "gestures.h"
#include "measure.h"

#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "billing/fimpresion.h"
#include "billing/form31.h"
#include "billing/form32.h"
#include "billing/form9.h"
#include "billing/fpagarfacturas.h"
#include "billing/mabonos.h"
#include "billing/reglas/tasas.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "results/reglas/hoja.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/sesion.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/typing.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <stdexcept>

namespace bench {

// The invoice window of the regular patient with `lineas` lines of exams 1, 2, ... (the first ten of
// 4 units, the others of 3) and its totals generated.
factura3& facturagenerada(int lineas) {
    // Signs in, then clicks Form4's Image4 before taking the factura3 window and loading the
    // regular patient into it. The caller owns what happens to the window afterwards. The actions
    // here close it in their after step.
    signedIn();
    QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
    factura3& f = get<factura3>();
    f.recibirpaciente(*PacienteElegido::leer(lab::kRegularPatient));
    for (int examen = 1; examen <= lineas; ++examen) {
        // Each line is typed into the grid's last row. Column 0 takes the quantity, Right moves to
        // the next column, and the exam number there ends with a carriage return. For lineas = 12,
        // exams 1 to 10 get quantity 4 and exams 11 and 12 get 3, so 46 units in all.
        f.Factura->setRow(f.Factura->rows() - 1);
        f.Factura->setCol(0);
        type(f.Factura, examen <= 10 ? QStringLiteral("4") : QStringLiteral("3"));
        QTest::keyClick(f.Factura, Qt::Key_Right);
        type(f.Factura, QString::number(examen) + QStringLiteral("\r"));
    }
    // The totals exist only after generar is clicked. The paid save reads totfact from the
    // returned window, so the click must come before the return.
    click(f.generar);
    return f;
}

namespace {

// The invoice search, reprint and voiding. The search is modal in the program; here it is shown
// modeless so that the timed gesture happens inside it.
void billingSearchActions(std::vector<Action>& a) {
    // Shows the search with option 1, 2 or 3 chosen.
    auto buscar = [](int opcion) {
        // Any opcion other than 1 or 2 chooses Option3. The window's address is returned so that
        // the before steps can go on clicking and typing in it.
        Form9& b = get<Form9>();
        b.showModeless();
        choose(opcion == 1 ? b.Option1 : opcion == 2 ? b.Option2 : b.Option3);
        return &b;
    };
    // In every action, before prepares the window without timing, act is the one measured gesture,
    // and after closes Form9 so the next action begins with a new search.
    a.push_back({.name = QStringLiteral("Form9: Aplicar Filtro lists every invoice"),
                 .act = [](World&) { click(get<Form9>().Command1); },
                 .before = [buscar](World&) { buscar(1); },
                 .after = [](World& w) { close<Form9>(w); }});
    a.push_back({.name = QStringLiteral("Form9: a key narrows by first name"),
                 .act = [](World&) { type(get<Form9>().Text1, QStringLiteral("8")); },
                 .before =
                     [buscar](World&) {
                         // The full list is applied first, then a first name is typed. The timed
                         // key makes the text Rosa118, the generated first name of patient 118,
                         // since 118 % 16 = 6 picks Rosa.
                         Form9* b = buscar(2);
                         click(b->Command1);
                         type(b->Text1, QStringLiteral("Rosa11"));
                     },
                 .after = [](World& w) { close<Form9>(w); }});
    a.push_back({.name = QStringLiteral("Form9: a key narrows by number"),
                 .act = [](World&) { type(get<Form9>().Text1, QStringLiteral("1")); },
                 .before =
                     [buscar](World& w) {
                         Form9* b = buscar(3);
                         click(b->Command1);
                         // The typed number is w.invoices / 20, for example 50000 when w.invoices
                         // is 1000000. The timed key '1' then makes it 500001.
                         type(b->Text1, QString::number(w.invoices / 20));
                     },
                 .after = [](World& w) { close<Form9>(w); }});
    // The filter is applied untimed first, so the timed date change, 100 days before today(),
    // narrows a list that is already full.
    a.push_back({.name = QStringLiteral("Form9: a date narrows the list"),
                 .act = [](World&) { get<Form9>().DTPicker1->setDate(today().addDays(-100)); },
                 .before = [buscar](World&) { click(buscar(1)->Command1); },
                 .after = [](World& w) { close<Form9>(w); }});

    // This after step is shared by the preview, print and void actions. It unloads all three
    // windows before processDeletes runs, then forgets the reports the World tracked, so the next
    // action starts without them.
    auto cerrarbarra = [](World& w) {
        unload<Form32>();
        unload<FImpresion>();
        unload<Form31>();
        tavtest::processDeletes();
        forgetReports(w);
    };
    a.push_back({.name = QStringLiteral("Form32: Mostrar previews an invoice"),
                 .act = [](World&) { click(get<Form32>().Command1); },
                 .before =
                     [](World& w) {
                         Form32& p = get<Form32>();
                         p.showModeless();
                         // w.invoices / 2 is typed, an invoice number from the middle of the
                         // generated history.
                         type(p.Text1, QString::number(w.invoices / 2));
                     },
                 .after = cerrarbarra});
    a.push_back({.name = QStringLiteral("FImpresion: Aceptar prints an invoice"),
                 .act =
                     [](World& w) {
                         // The printer answer is registered before the click, so the dialog the
                         // click raises finds it waiting.
                         w.dialogs.expectPrinter(true);
                         click(get<FImpresion>().Command1);
                     },
                 .before =
                     [](World& w) {
                         FImpresion& d = get<FImpresion>();
                         d.showModeless();
                         // Typing w.invoices / 2 + 1 means printing does not use the same invoice
                         // as the preview action.
                         type(d.Text1, QString::number(w.invoices / 2 + 1));
                     },
                 .after = cerrarbarra});
    // The newest invoice not voided, whose exams are still queued; the void is undone after.
    auto anulable = std::make_shared<qint64>(0);
    a.push_back(
        {.name = QStringLiteral("Form31: voiding an invoice"),
         .act =
             [](World& w) {
                 // Both prompts are answered before the click. The reason given matches the text
                 // the generator stores on voided invoices.
                 w.dialogs.expectMessage(QStringLiteral("Esta seguro que desea anular la factura"),
                                         tav::dialogs::Answer::Yes);
                 w.dialogs.expectInput(QStringLiteral("Error de digitacion"));
                 click(get<Form31>().Command1);
             },
         .before =
             [anulable](World&) {
                 *anulable =
                     tav::data::scalar(QStringLiteral("SELECT MAX(factura) FROM Factura WHERE anulada = 0"))
                         .toLongLong();
                 // The WHERE 0 = 1 copies EvaluadoTemporal's columns without its rows. IF NOT
                 // EXISTS keeps the table from an earlier run, which is why the next statement
                 // empties it.
                 tav::data::exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS colaanulada AS "
                                                "SELECT * FROM EvaluadoTemporal WHERE 0 = 1"));
                 tav::data::exec(QStringLiteral("DELETE FROM temp.colaanulada"));
                 // The invoice's queue rows are saved before the void, so the after step can
                 // insert them back.
                 tav::data::exec(QStringLiteral("INSERT INTO temp.colaanulada "
                                                "SELECT * FROM EvaluadoTemporal WHERE factura = ?"),
                                 {*anulable});
                 // Form31 is shown on the chosen invoice, so the timed click voids that one.
                 Form31::mostrar(*anulable, false);
             },
         .after =
             [anulable, cerrarbarra](World& w) {
                 // The void is undone on the invoice number kept in anulable, which is shared with
                 // before. The void columns are cleared, the saved queue rows go back, and then
                 // the windows close.
                 tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 0, motivo_anulacion = NULL, "
                                                "fecha_anulacion = NULL WHERE factura = ?"),
                                 {*anulable});
                 tav::data::exec(
                     QStringLiteral("INSERT INTO EvaluadoTemporal SELECT * FROM temp.colaanulada"));
                 cerrarbarra(w);
             }});
}

} // namespace

// The billing actions are appended in this order, with the search, reprint and void actions last.
void billingActions(std::vector<Action>& a) {
    a.push_back({.name = QStringLiteral("factura3: Guardar opens the payment dialog"),
                 .act =
                     [](World& w) {
                         // The payment dialog is modal, so the handler is registered before the
                         // click. The handler presses Command3 on that dialog.
                         w.forms.onModal<Fcobrar>([](Fcobrar& d) { click(d.Command3); });
                         click(get<factura3>().guardarfact);
                     },
                 .before = [](World&) { facturagenerada(3); },
                 .after = [](World& w) { close<factura3>(w); }});
    // Each Added names a table and its key column. note() runs in before and undo() in after. The
    // undo runs in reverse order: queue rows and lines first, invoices last.
    auto facturas = std::make_shared<Added>(Added{"Factura", "factura"});
    auto detalle = std::make_shared<Added>(Added{"FacturaDetalle", "id"});
    auto cola = std::make_shared<Added>(Added{"EvaluadoTemporal", "correlativo"});
    // pago is shared so that before can set the cash and act can pass it to guardarfactura.
    auto pago = std::make_shared<cobro::Pago>();
    a.push_back({.name = QStringLiteral("factura3: paid save of 30 lines (100 queue rows)"),
                 .act =
                     [pago](World& w) {
                         w.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "),
                                                 tav::dialogs::Answer::Yes);
                         w.dialogs.expectMessage(QStringLiteral("La factura se guardo Satisfactoriamente."));
                         tavtest::cerrarsemaforo(w.forms);
                         // As the payment dialog calls it once its amounts are confirmed.
                         factura3& f = get<factura3>();
                         // guardarfactura is called directly with the payment, without the payment
                         // dialog. No discount is passed (std::nullopt).
                         tav::forms::guard(&f, [&f, pago] { f.guardarfactura(*pago, std::nullopt); });
                     },
                 .before =
                     [facturas, detalle, cola, pago](World&) {
                         facturas->note();
                         detalle->note();
                         cola->note();
                         // Ten lines of 4 and twenty of 3: 100 units for the work queue.
                         factura3& f = facturagenerada(30);
                         // The cash equals the generated total read from totfact's text, so the
                         // payment covers the invoice exactly.
                         pago->efectivo = tav::text::Money::fromText(f.totfact->text());
                     },
                 .after =
                     [facturas, detalle, cola](World& w) {
                         cola->undo();
                         detalle->undo();
                         facturas->undo();
                         close<factura3>(w);
                     }});

    const auto abrirpagos = [](World&) {
        signedIn();
        get<Fpagarfacturas>().showModeless();
    };
    const auto elegirseguro = [](World&) {
        Fpagarfacturas& f = get<Fpagarfacturas>();
        // The insurer chosen is the item whose data is 1. findData gives its index, or -1 when no
        // item holds that data.
        pick(f.Combo1, f.Combo1->findData(qint64(1)));
    };
    a.push_back({.name = QStringLiteral("Fpagarfacturas: choosing an insurer lists its pending receivables"),
                 .act = elegirseguro,
                 .before = abrirpagos,
                 .after = [](World& w) { close<Fpagarfacturas>(w); }});
    // The 500 invoices chosen, with what the payment overwrites.
    struct Elegidas {
        QVariantList facturas;
        QVariantList pagadas;
    };
    auto elegidas = std::make_shared<Elegidas>();
    a.push_back(
        {.name = QStringLiteral("Fpagarfacturas: &Agregar pays 500 invoices"),
         .kind = Kind::Bulk,
         .act =
             [](World& w) {
                 w.dialogs.expectMessage(QStringLiteral("Las facturas se cancelaron exitosamente"));
                 click(get<Fpagarfacturas>().Command3);
             },
         .before =
             [abrirpagos, elegirseguro, elegidas](World& w) {
                 abrirpagos(w);
                 elegirseguro(w);
                 Fpagarfacturas& f = get<Fpagarfacturas>();
                 *elegidas = {};
                 // Row 0 of the grid is its header. Rows from 1 are each selected and added with
                 // Command1 until 500 are taken or the grid ends. Each invoice's current pagada is
                 // kept for the restore.
                 for (int fila = 1; fila <= 500 && fila < f.Grid1->rows(); ++fila) {
                     f.Grid1->setRow(fila);
                     click(f.Command1);
                     const qint64 factura = f.Grid1->textMatrix(fila, 0).toLongLong();
                     elegidas->facturas << factura;
                     elegidas->pagadas << tav::data::scalar(
                         QStringLiteral("SELECT pagada FROM Factura WHERE factura = ?"), {factura});
                 }
                 // A month's laboratory holds fewer; ten years hold thousands.
                 if (elegidas->facturas.isEmpty())
                     throw std::runtime_error("the insurer has no pending receivables");
             },
         .after =
             [elegidas](World& w) {
                 // One transaction restores every chosen invoice. Its receivable goes back to
                 // pending, with the same REF- reference the generator writes, and its pagada gets
                 // the value read before.
                 tav::data::Transaction t;
                 for (qsizetype i = 0; i < elegidas->facturas.size(); ++i) {
                     const QVariant factura = elegidas->facturas[i];
                     tav::data::exec(QStringLiteral("UPDATE cxc SET estado = 0, fecha_pago = NULL, "
                                                    "referencia = 'REF-' || factura WHERE factura = ?"),
                                     {factura});
                     tav::data::exec(QStringLiteral("UPDATE Factura SET pagada = ? WHERE factura = ?"),
                                     {elegidas->pagadas[i], factura});
                 }
                 t.commit();
                 close<Fpagarfacturas>(w);
             }});

    // This action has no before or after step. It opens Mabonos through MDIForm1's factpar menu
    // entry.
    a.push_back({.name = QStringLiteral("Mabonos: opens on the unpaid credit invoices"),
                 .act = fromMenu<Mabonos>(&MDIForm1::factpar)});
    // The invoice paid and what the instalment changes on it.
    struct Abonada {
        qint64 factura = 0;
        double abono = 0;
    };
    auto abonada = std::make_shared<Abonada>();
    a.push_back(
        {.name = QStringLiteral("Mabonos: Abonar one instalment"),
         .act =
             [](World& w) {
                 w.dialogs.expectMessage(QStringLiteral("el pago de abono se efectuo con exito"));
                 click(get<Mabonos>().Command3);
             },
         .before =
             [abonada](World&) {
                 signedIn();
                 Mabonos& m = get<Mabonos>();
                 m.showModeless();
                 // Clicking cell (1, 1) selects the first listed invoice. Its number and current
                 // abono are kept for the restore.
                 tavtest::clickCell(m.Grid1, 1, 1);
                 abonada->factura = m.facturaelegida();
                 abonada->abono =
                     tav::data::scalar(QStringLiteral("SELECT abono FROM Factura WHERE factura = ?"),
                                       {abonada->factura})
                         .toDouble();
                 type(m.Text4, QStringLiteral("1"));
             },
         .after =
             [abonada](World& w) {
                 tav::data::Transaction t;
                 // Only the creditos row with the highest numero is deleted, which is the one the
                 // instalment added. abono is restored and pagada reset to 0, as the listed
                 // invoice was unpaid.
                 tav::data::exec(QStringLiteral("DELETE FROM creditos WHERE factura = ? AND numero = "
                                                "(SELECT MAX(numero) FROM creditos WHERE factura = ?)"),
                                 {abonada->factura, abonada->factura});
                 tav::data::exec(QStringLiteral("UPDATE Factura SET abono = ?, pagada = 0 WHERE factura = ?"),
                                 {abonada->abono, abonada->factura});
                 t.commit();
                 close<Mabonos>(w);
             }});
    // The search, reprint and void actions are appended last.
    billingSearchActions(a);
}

} // namespace bench
