// The benchmark's actions of stored results.

#include "gestures.h"

#include "masterdata/form5.h"
#include "masterdata/interfaces.h"
#include "platform/forms/registry.h"
#include "platform/widgets/flexgrid.h"
#include "results/form19.h"
#include "results/form20.h"
#include "results/form21.h"
#include "results/form22.h"
#include "results/form23.h"
#include "results/form36.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/fhistorial.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/historial.h"
#include "storedresults/listaclientes.h"

#include <QLineEdit>

#include <memory>

namespace bench {

namespace {

// Queues the closing of the result window of template `plantilla`, which a click opens.
void cerrarhoja(World& w, int plantilla) {
    switch (plantilla) {
    case 1:
        w.forms.onModal<Form19>([](Form19& f) { f.unload(); });
        break;
    case 2:
        w.forms.onModal<Form20>([](Form20& f) { f.unload(); });
        break;
    case 3:
        w.forms.onModal<Form21>([](Form21& f) { f.unload(); });
        break;
    case 4:
        w.forms.onModal<Form22>([](Form22& f) { f.unload(); });
        break;
    case 5:
        w.forms.onModal<Form23>([](Form23& f) { f.unload(); });
        break;
    case 6:
        w.forms.onModal<Form36>([](Form36& f) { f.unload(); });
        break;
    default:
        break;
    }
}

} // namespace

void storedResultActions(std::vector<Action>& a) {
    a.push_back(
        {.name = QStringLiteral("Menu: Impresion de Resultados opens FImpresionResult (pending prints)"),
         .act = fromMenu<FImpresionResult>(&MDIForm1::imprere),
         .after = close<FImpresionResult>});
    auto plantilla = std::make_shared<int>(0);
    a.push_back({.name = QStringLiteral("FImpresionResult: a click shows its sheet"),
                 .act =
                     [plantilla](World& w) {
                         FImpresionResult& f = get<FImpresionResult>();
                         cerrarhoja(w, *plantilla);
                         const QRect celda = f.Grid1->cellRect(1, 1);
                         QTest::mouseClick(f.Grid1->cellWidget(1, 1), Qt::LeftButton, {}, celda.center());
                     },
                 .before =
                     [plantilla](World&) {
                         signedIn();
                         FImpresionResult& f = get<FImpresionResult>();
                         f.showModeless();
                         *plantilla =
                             tav::data::scalar(QStringLiteral("SELECT MIN(Cod_Plantilla) FROM resultados "
                                                              "WHERE iduniversalformato = ?"),
                                               {f.Grid1->textMatrix(1, 8).toLongLong()})
                                 .toInt();
                     },
                 .after = close<FImpresionResult>});
    a.push_back({.name = QStringLiteral("FHistorial: Estado lists the patient with 1,000 invoices"),
                 .act =
                     [](World& w) {
                         w.forms.onModal<FHistorial>([](FHistorial& f) { f.unload(); });
                         tav::forms::Registry<HistorialPaciente>::load()->mostrarhistorial(
                             {lab::kRegularPatient, QStringLiteral("Paciente Frecuente"), {}, {}, {}});
                     },
                 .before = [](World&) { signedIn(); },
                 .after = [](World&) { tavtest::processDeletes(); }});
    a.push_back({.name = QStringLiteral("listaclientes: opens on every patient"),
                 .act = [](World&) { get<listaclientes>().showModeless(); },
                 .after = close<listaclientes>});
    a.push_back({.name = QStringLiteral("historial: changes of a year"),
                 .kind = Kind::Report,
                 .act = fromMenu<historial>(&MDIForm1::histcam, [](historial& f) {
                     setRange(f.DT1, f.DT2, 365);
                     click(f.Command1);
                 })});
}

} // namespace bench
