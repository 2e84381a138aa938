// The benchmark's actions of orders and commissions.

#include "gestures.h"

#include "app/form4.h"
#include "billing/factura3.h"
#include "masterdata/interfaces.h"
#include "orders/fanularorden.h"
#include "orders/fbuscarorden.h"
#include "orders/fdoctores.h"
#include "orders/forden.h"
#include "orders/fpagocomisiones.h"
#include "orders/freimprimir.h"
#include "orders/freporcomision.h"
#include "platform/text/clock.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/amb1.h"
#include "support/caja.h"
#include "support/gestos.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace bench {

namespace {

// An insured patient: every fifth patient has an insurer.
constexpr qint64 kInsuredPatient = 5;

// The order window, opened afresh for `paciente`.
FOrden& ordennueva(qint64 paciente) {
    // Signs in before getting the window, then hands the order window the patient read from
    // `paciente`.
    signedIn();
    FOrden& f = get<FOrden>();
    f.showModeless();
    f.recibirpaciente(*PacienteElegido::leer(paciente));
    return f;
}

// Quantity `cantidad` and the code of `examen` typed on the entry row, not yet entered.
void teclearlinea(FOrden& f, const QString& cantidad, qint64 examen) {
    // The last row is the entry row. Column 0 takes the quantity, and Right moves to the code
    // column; teclearlinea(f, "2", 1234) leaves "2" and "1234" typed with no Enter.
    f.Factura->setRow(f.Factura->rows() - 1);
    f.Factura->setCol(0);
    type(f.Factura, cantidad);
    QTest::keyClick(f.Factura, Qt::Key_Right);
    type(f.Factura, QString::number(examen));
}

// The invoice window as the main panel opens it.
factura3& facturanueva() {
    signedIn();
    QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
    return get<factura3>();
}

// "Importar Orden" of the invoice window, the order `orden` typed in the search and clicked.
void importarorden(World& w, factura3& f, qint64 orden) {
    // The script is registered before the click, so it is waiting when the search opens modally.
    // It types the number and clicks row 1, column 1 of the grid.
    w.forms.onModal<FbuscarOrden>([orden](FbuscarOrden& b) {
        type(b.Textb, QString::number(orden));
        tavtest::clickCell(b.Grid1, 1, 1);
    });
    click(f.importaOrden);
}

} // namespace

// Appends the order and commission actions to `a` in the order they are pushed.
void orderActions(std::vector<Action>& a) {
    // The line is typed in the untimed before step, so only the Enter that prices it is timed.
    a.push_back({.name = QStringLiteral("FOrden: Enter on a code prices its line"),
                 .act = [](World&) { type(get<FOrden>().Factura, QStringLiteral("\r")); },
                 .before =
                     [](World&) {
                         FOrden& f = ordennueva(kInsuredPatient);
                         teclearlinea(f, QStringLiteral("2"), 1234);
                     },
                 .after = [](World& w) { close<FOrden>(w); }});

    // Each Added is shared by one action's before and after steps, so the rows noted before a run
    // are the ones undone after it. The lines are undone before the orders they belong to.
    auto ordenes = std::make_shared<Added>(Added{"orden", "orden"});
    auto lineas = std::make_shared<Added>(Added{"ordenDetalle", "id"});
    a.push_back({.name = QStringLiteral("FOrden: Guardar an order of 30 lines"),
                 .act =
                     [](World& w) {
                         // The confirmation is scripted before the click; if it is not shown,
                         // check fails the action.
                         w.dialogs.expectMessage(QStringLiteral("La Orden se guardo Satisfactoriamente."));
                         click(get<FOrden>().guardarfact);
                     },
                 .before =
                     [ordenes, lineas](World&) {
                         ordenes->note();
                         lineas->note();
                         FOrden& f = ordennueva(lab::kRegularPatient);
                         // Exams 1 to 30, one of each, each line entered with Enter; generar is
                         // clicked still untimed, so the timed part is Guardar alone.
                         for (qint64 examen = 1; examen <= 30; ++examen) {
                             teclearlinea(f, QStringLiteral("1"), examen);
                             type(f.Factura, QStringLiteral("\r"));
                         }
                         click(f.generar);
                     },
                 .after =
                     [ordenes, lineas](World& w) {
                         lineas->undo();
                         ordenes->undo();
                         close<FOrden>(w);
                     }});

    // Half the 100,000 orders are pending; both windows read them a page at a time.
    a.push_back({.name = QStringLiteral("FbuscarOrden: opens on the pending orders"),
                 .act = fromMenu<FbuscarOrden>(&MDIForm1::busord)});
    a.push_back({.name = QStringLiteral("FanularOrden: opens on the pending orders"),
                 .act = fromMenu<FanularOrden>(&MDIForm1::canord)});
    // before puts "1" in the box without typing, and the timed key adds "2", so the search narrows
    // to "12".
    a.push_back({.name = QStringLiteral("FbuscarOrden: a key narrows by number"),
                 .act = [](World&) { type(get<FbuscarOrden>().Textb, QStringLiteral("2")); },
                 .before =
                     [](World&) {
                         signedIn();
                         FbuscarOrden& f = get<FbuscarOrden>();
                         f.showModeless();
                         f.Textb->setText(QStringLiteral("1"));
                     },
                 .after = close<FbuscarOrden>});

    // The newest pending order is the last row of the search's opening list.
    a.push_back({.name = QStringLiteral("factura3: Importar Orden fills the invoice"),
                 .act =
                     [](World& w) {
                         w.forms.onModal<FbuscarOrden>(
                             [](FbuscarOrden& b) { tavtest::clickCell(b.Grid1, b.Grid1->rows() - 1, 1); });
                         click(get<factura3>().importaOrden);
                         // An import that leaves no order in the invoice window fails the action
                         // instead of timing an empty window.
                         if (!get<factura3>().ordenimportada())
                             throw std::runtime_error("no order was imported");
                     },
                 .before = [](World&) { facturanueva(); },
                 .after = [](World& w) { close<factura3>(w); }});

    auto facturas = std::make_shared<Added>(Added{"Factura", "factura"});
    auto detalle = std::make_shared<Added>(Added{"FacturaDetalle", "id"});
    auto cola = std::make_shared<Added>(Added{"EvaluadoTemporal", "correlativo"});
    // Holds the order chosen in before, so after can put that same order back.
    auto importada = std::make_shared<qint64>(0);
    a.push_back({.name = QStringLiteral("factura3: Guardar an invoice with an imported order"),
                 .act =
                     [](World& w) {
                         // The two messages are expected in this order, and the save question is
                         // answered Yes.
                         w.dialogs.expectMessage(QStringLiteral("Desea Guardar la factura. "),
                                                 tav::dialogs::Answer::Yes);
                         w.dialogs.expectMessage(QStringLiteral("La factura se guardo Satisfactoriamente."));
                         tavtest::cerrarsemaforo(w.forms);
                         // As the payment dialog calls it once the cash covers the total.
                         factura3& f = get<factura3>();
                         cobro::Pago pago;
                         // The cash paid is the invoice total as the window shows it.
                         pago.efectivo = tav::text::Money::fromText(f.totfact->text());
                         tav::forms::guard(&f, [&f, pago] { f.guardarfactura(pago, std::nullopt); });
                     },
                 .before =
                     [facturas, detalle, cola, importada](World& w) {
                         facturas->note();
                         detalle->note();
                         cola->note();
                         // The newest pending order of a patient without an insurer: the cash save
                         // writes no receivable.
                         *importada = tav::data::scalar(
                                          QStringLiteral("SELECT MAX(orden) FROM orden WHERE anulada = 0 "
                                                         "AND cod_paciente % 5 <> 0"))
                                          .toLongLong();
                         factura3& f = facturanueva();
                         importarorden(w, f, *importada);
                         // Makes sure the invoice holds the chosen order before the save is timed.
                         if (f.ordenimportada() != *importada)
                             throw std::runtime_error("the order was not imported");
                     },
                 .after =
                     [facturas, detalle, cola, importada](World& w) {
                         cola->undo();
                         detalle->undo();
                         facturas->undo();
                         // Puts the imported order back as not annulled, with no anulacion and no
                         // quien_anulo, so the next run's before finds it again as the newest
                         // pending order.
                         tav::data::exec(QStringLiteral("UPDATE orden SET anulada = 0, anulacion = NULL, "
                                                        "quien_anulo = NULL WHERE orden = ?"),
                                         {*importada});
                         close<factura3>(w);
                     }});

    // Doctor 1 has 20,000 invoices; the last month's commissions are unpaid.
    a.push_back({.name = QStringLiteral(
                     "Fpagocomisiones: choosing the doctor with 20,000 invoices lists the unpaid ones"),
                 .act =
                     [](World&) {
                         Fpagocomisiones& f = get<Fpagocomisiones>();
                         // setCurrentIndex alone does not emit activated, which Qt emits only for
                         // a user's choice, so the signal is emitted by hand as a user's pick
                         // would do it.
                         f.Combo1->setCurrentIndex(f.Combo1->findData(qint64(1)));
                         emit f.Combo1->activated(f.Combo1->currentIndex());
                     },
                 .before =
                     [](World&) {
                         signedIn();
                         get<Fpagocomisiones>().showModeless();
                     },
                 .after = close<Fpagocomisiones>});
    a.push_back({.name = QStringLiteral("FreporComision: pending commissions of one month, all doctors"),
                 .kind = Kind::Report,
                 .act = [](World&) { click(get<FreporComision>().Command1); },
                 .before =
                     [](World&) {
                         signedIn();
                         FreporComision& f = get<FreporComision>();
                         f.showModeless();
                         // The range runs from one month before the fixed clock's today up to
                         // today.
                         f.DT1->setDate(tav::text::today().addMonths(-1));
                         f.DT2->setDate(tav::text::today());
                     },
                 .after = forgetReports});
    a.push_back({.name = QStringLiteral("Fdoctores: Remitentes opened from the menu"),
                 .act = fromMenu<Fdoctores>(&MDIForm1::doc)});

    // The newest order, typed in the reprint dialog as its user would.
    a.push_back({.name = QStringLiteral("Freimprimir: Aceptar reprints the newest order"),
                 .kind = Kind::Report,
                 .act = [](World&) { click(get<Freimprimir>().Command1); },
                 .before =
                     [](World&) {
                         signedIn();
                         Freimprimir& f = get<Freimprimir>();
                         f.showModeless();
                         // The box is cleared first so the typed number does not add to text left
                         // from an earlier run.
                         f.Text1->clear();
                         type(f.Text1, QString::number(highest("orden", "orden")));
                     },
                 .after =
                     [](World& w) {
                         // The window is closed first, and the kept report previews are dropped
                         // after it.
                         close<Freimprimir>(w);
                         forgetReports(w);
                     }});
}

} // namespace bench
