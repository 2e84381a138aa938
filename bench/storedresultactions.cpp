// The benchmark's actions of stored results.

#include "gestures.h"

#include "app/form4.h"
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
#include "shell/form342.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/fhistorial.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/form25.h"
#include "storedresults/form37.h"
#include "storedresults/historial.h"
#include "storedresults/listaclientes.h"
#include "storedresults/mdihematologia.h"
#include "storedresults/menucambio.h"
#include "support/gestos.h"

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

// An invoice of the last year whose one sheet is a hematology sheet.
qint64 facturahematologia(World& w) {
    return tav::data::scalar(QStringLiteral("SELECT num_factura FROM resultados WHERE num_factura >= ? AND "
                                            "Cod_Plantilla = 2 ORDER BY num_factura LIMIT 1"),
                             {w.invoices - w.invoices / 10})
        .toLongLong();
}

// The chooser open as Form342 leaves it, listing `factura` but for its last digit.
Form37& elegidorabierto(qint64 factura, bool completo) {
    signedIn();
    Form37& c = get<Form37>();
    c.mostrarelegidor(QString::fromLatin1(lab::kUser), 3500, 1500);
    const QString numero = QString::number(factura);
    c.Text1->setText(completo ? numero : numero.chopped(1));
    return c;
}

// Closes the amendment path as "Salir" does, and the reason strip.
void cerrarcambio(World&) {
    if (tav::forms::isLoaded<mdihematologia>())
        get<mdihematologia>().resetsalir();
    unload<Form37>();
    unload<menucambio>();
    tavtest::processDeletes();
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
                         get<FHistorial>().mostrarhistorial(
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
    static qint64 factura = 0;
    // The sheets of an invoice: the finder lists them at every key.
    a.push_back({.name = QStringLiteral("Form25: a key lists an invoice's sheets"),
                 .act =
                     [](World&) {
                         Form25& f = get<Form25>();
                         type(f.Text1, QString::number(factura).right(1));
                         if (f.Grid1->rows() < 2)
                             throw std::runtime_error("the finder listed no sheet");
                     },
                 .before =
                     [](World& w) {
                         signedIn();
                         factura = facturahematologia(w);
                         Form25& f = get<Form25>();
                         f.showModeless();
                         f.Text1->setText(QString::number(factura).chopped(1));
                         f.Text1->setFocus();
                     },
                 .after = close<Form25>});
    // Amendments: the chooser and the hematology amendment window.
    a.push_back({.name = QStringLiteral("Form37: a key lists an invoice's sheets"),
                 .act =
                     [](World&) {
                         Form37& c = get<Form37>();
                         type(c.Text1, QString::number(factura).right(1));
                         if (c.Grid1->rows() < 2)
                             throw std::runtime_error("the chooser listed no sheet");
                     },
                 .before =
                     [](World& w) {
                         factura = facturahematologia(w);
                         elegidorabierto(factura, false).Text1->setFocus();
                     },
                 .after = cerrarcambio});
    a.push_back({.name = QStringLiteral("Form37: a click opens the amendment window of a hematology sheet"),
                 .act =
                     [](World&) {
                         tavtest::clickCell(get<Form37>().Grid1, 1, 2);
                         if (!tav::forms::isLoaded<mdihematologia>())
                             throw std::runtime_error("the amendment window did not open");
                     },
                 .before =
                     [](World& w) {
                         factura = facturahematologia(w);
                         elegidorabierto(factura, true);
                     },
                 .after = cerrarcambio});
    a.push_back(
        {.name = QStringLiteral("mdihematologia: Guardar Cambios rewrites a sheet"),
         .act =
             [](World& w) {
                 w.dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
                 click(get<mdihematologia>().guardar);
                 if (tav::forms::isLoaded<mdihematologia>())
                     throw std::runtime_error("the amendment was not saved");
             },
         .before =
             [](World& w) {
                 factura = facturahematologia(w);
                 tavtest::clickCell(elegidorabierto(factura, true).Grid1, 1, 2);
                 menucambio& m = get<menucambio>();
                 m.Combo1->setCurrentIndex(0);
                 m.Combo1_Click();
             },
         .after =
             [](World& w) {
                 cerrarcambio(w);
                 // The sheet goes back to its number; the log forgets the amendment.
                 tav::data::exec(QStringLiteral("UPDATE resultados SET NumFormato = 1 WHERE num_factura = ?"),
                                 {factura});
                 tav::data::exec(QStringLiteral("DELETE FROM historialcambios WHERE id = (SELECT MAX(id) "
                                                "FROM historialcambios)"));
             }});
}

} // namespace bench
