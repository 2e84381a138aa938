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
#include "results/mparametros.h"
#include "results/reglas/plantillas.h"
#include "results/relplapar.h"
#include "shell/form342.h"
#include "storedresults/datosimprimir.h"
#include "storedresults/fhistorial.h"
#include "storedresults/fimpresionresult.h"
#include "storedresults/form25.h"
#include "storedresults/form37.h"
#include "storedresults/historial.h"
#include "storedresults/listaclientes.h"
#include "storedresults/mdihematologia.h"
#include "storedresults/mdiquimica.h"
#include "storedresults/mdiuroanalisis.h"
#include "storedresults/menucambio.h"
#include "support/gestos.h"
#include "workqueue/flimpiatemporales.h"
#include "workqueue/form24.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>

#include <memory>

namespace bench {

namespace {

// Queues the closing of the result window of template `plantilla`, which a click opens.
void cerrarhoja(World& w, int plantilla) {
    // The template code picks which sheet form gets a modal handler, so the window the click opens
    // is unloaded as soon as its modal loop starts and the click can return. For example, code 2
    // registers Form20. A code outside 1 to 6 registers nothing.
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

// An invoice of the last year whose one sheet is of template `plantilla`.
qint64 facturadeplantilla(World& w, int plantilla) {
    // The search starts at the first invoice of the last tenth and takes the lowest match. With
    // 10,000 invoices, 10,000 - 10,000 / 10 gives 9,000, so the first sheet of that template on
    // invoice 9,000 or above is returned.
    return tav::data::scalar(QStringLiteral("SELECT num_factura FROM resultados WHERE num_factura >= ? AND "
                                            "Cod_Plantilla = ? ORDER BY num_factura LIMIT 1"),
                             {w.invoices - w.invoices / 10, plantilla})
        .toLongLong();
}

// An invoice of the last year whose one sheet is a hematology sheet.
qint64 facturahematologia(World& w) {
    return facturadeplantilla(w, 2);
}

// The chooser open as Form342 leaves it, listing `factura` but for its last digit.
Form37& elegidorabierto(qint64 factura, bool completo) {
    // A session is set up before the chooser is shown. With `completo` false the last digit is
    // left off, so an action can type it and the listing that keystroke starts happens inside the
    // action: invoice 12345 leaves "1234" in Text1.
    signedIn();
    Form37& c = get<Form37>();
    c.mostrarelegidor(QString::fromLatin1(lab::kUser), 3500, 1500);
    const QString numero = QString::number(factura);
    c.Text1->setText(completo ? numero : numero.chopped(1));
    return c;
}

// Closes the amendment path as "Salir" does, and the reason strip.
void cerrarcambio(World&) {
    // Each of the three amendment windows is reset only when it is loaded, since a single action
    // reaches the window of one template at most.
    if (tav::forms::isLoaded<mdihematologia>())
        get<mdihematologia>().resetsalir();
    if (tav::forms::isLoaded<mdiuroanalisis>())
        get<mdiuroanalisis>().resetsalir();
    if (tav::forms::isLoaded<mdiquimica>())
        get<mdiquimica>().resetsalir();
    // The chooser and the reason strip are unloaded after the amendment windows are reset.
    // processDeletes then lets the pending deletions run, so the next action starts without them.
    unload<Form37>();
    unload<menucambio>();
    tavtest::processDeletes();
}

// "Guardar Cambios" of the amendment window W of a stored sheet of template `plantilla`, reached as
// the hematology one is: the chooser, a click on the sheet and a reason.
template <class W> Action guardarcambio(const QString& nombre, int plantilla) {
    // The invoice is held in a shared pointer so that the one chosen in `before` is the one
    // `after` puts back. Each call of guardarcambio makes its own.
    auto factura = std::make_shared<qint64>(0);
    return {.name = nombre,
            .act =
                [](World& w) {
                    // The success message is expected before the click because saving shows it. If
                    // the window is still loaded afterwards, the save did not complete and the
                    // action fails.
                    w.dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
                    click(get<W>().guardar);
                    if (tav::forms::isLoaded<W>())
                        throw std::runtime_error("the amendment was not saved");
                },
            .before =
                [factura, plantilla](World& w) {
                    *factura = facturadeplantilla(w, plantilla);
                    // Row 1, column 2 of the chooser grid is the first sheet listed for the full
                    // invoice number, and the click on it must load W.
                    tavtest::clickCell(elegidorabierto(*factura, true).Grid1, 1, 2);
                    if (!tav::forms::isLoaded<W>())
                        throw std::runtime_error("the amendment window did not open");
                    menucambio& m = get<menucambio>();
                    // The first reason is picked and its handler is called directly, as a user's
                    // pick in the strip would run it.
                    m.Combo1->setCurrentIndex(0);
                    m.Combo1_Click();
                },
            .after =
                [factura](World& w) {
                    // The windows are closed first. Then every sheet row of the invoice gets
                    // NumFormato 1 again, and the newest change-log row, taken to be the one the
                    // save wrote, is deleted.
                    cerrarcambio(w);
                    // The sheet goes back to its number; the log forgets the amendment.
                    tav::data::exec(
                        QStringLiteral("UPDATE resultados SET NumFormato = 1 WHERE num_factura = ?"),
                        {*factura});
                    tav::data::exec(QStringLiteral("DELETE FROM historialcambios WHERE id = (SELECT MAX(id) "
                                                   "FROM historialcambios)"));
                }};
}

} // namespace

// Each action has a name, an `act` and optional `before` and `after` hooks. `before` brings the
// windows and data to the state the gesture needs, `act` performs the gesture, and `after` undoes
// what it changed so the next action sees the same data.
void storedResultActions(std::vector<Action>& a) {
    a.push_back(
        {.name = QStringLiteral("Menu: Impresion de Resultados opens FImpresionResult (pending prints)"),
         .act = fromMenu<FImpresionResult>(&MDIForm1::imprere),
         .after = close<FImpresionResult>});
    // The template code is shared between the hooks: `before` finds the template of the first
    // pending sheet, and `act` uses it to close the window the click opens.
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
                         // Column 8 of row 1 holds the sheet's iduniversalformato. MIN yields a
                         // single template when several result rows share that id.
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
                         // The history window is modal, so its unload is queued before
                         // mostrarhistorial shows it. The patient record passes only the code and
                         // the name.
                         w.forms.onModal<FHistorial>([](FHistorial& f) { f.unload(); });
                         get<FHistorial>().mostrarhistorial(
                             {lab::kRegularPatient, QStringLiteral("Paciente Frecuente"), {}, {}, {}});
                     },
                 .before = [](World&) { signedIn(); },
                 .after = [](World&) { tavtest::processDeletes(); }});
    a.push_back({.name = QStringLiteral("listaclientes: opens on every patient"),
                 .act = [](World&) { get<listaclientes>().showModeless(); },
                 .after = close<listaclientes>});
    // A report-kind action: setRange is given 365 days for the two date boxes before Command1 runs
    // the search.
    a.push_back({.name = QStringLiteral("historial: changes of a year"),
                 .kind = Kind::Report,
                 .act = fromMenu<historial>(&MDIForm1::histcam, [](historial& f) {
                     setRange(f.DT1, f.DT2, 365);
                     click(f.Command1);
                 })});
    // A single invoice is shared by the finder, chooser and hematology amendment actions below.
    // Each `before` looks it up again, so no action depends on another having run first.
    static qint64 factura = 0;
    // The sheets of an invoice: the finder lists them at every key.
    a.push_back({.name = QStringLiteral("Form25: a key lists an invoice's sheets"),
                 .act =
                     [](World&) {
                         Form25& f = get<Form25>();
                         // Only the last digit is typed, completing the number that `before` left:
                         // "1234" plus "5" for invoice 12345. The check requires at least one grid
                         // row past row 0.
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
                         // The chooser is opened with the number short of its last digit, and
                         // focused so the key typed in `act` lands in Text1.
                         factura = facturahematologia(w);
                         elegidorabierto(factura, false).Text1->setFocus();
                     },
                 .after = cerrarcambio});
    a.push_back({.name = QStringLiteral("Form37: a click opens the amendment window of a hematology sheet"),
                 .act =
                     [](World&) {
                         // The click on the first sheet must load mdihematologia, since the
                         // invoice was chosen for having a hematology sheet.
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
                 // These are the same steps guardarcambio takes for template 2, but they use the
                 // shared static invoice: expect the success message, save, and fail if the window
                 // stays loaded.
                 w.dialogs.expectMessage(QStringLiteral("El proceso se Realizo con Exito!!!"));
                 click(get<mdihematologia>().guardar);
                 if (tav::forms::isLoaded<mdihematologia>())
                     throw std::runtime_error("the amendment was not saved");
             },
         .before =
             [](World& w) {
                 factura = facturahematologia(w);
                 // The full invoice number lists its sheets at once, so the click on (1, 2) opens
                 // the amendment window and, with it, the reason strip read next.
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
    // Code 3 is passed as the urinalysis template and code 4 below as clinical chemistry. Each
    // action finds its own invoice through facturadeplantilla.
    a.push_back(guardarcambio<mdiuroanalisis>(
        QStringLiteral("mdiuroanalisis: Guardar Cambios rewrites a urinalysis sheet"), 3));
    a.push_back(guardarcambio<mdiquimica>(
        QStringLiteral("mdiquimica: Guardar Cambios rewrites a clinical-chemistry sheet"), 4));

    // Result parameters and the composition of the grid templates.
    auto parametro = std::make_shared<Added>(Added{"parametros", "Cod_parametro"});
    // `note` in `before` and `undo` in `after` bracket the rows the save adds to parametros and
    // valparametros, each named by table and key column. `undo` runs in reverse order, reference
    // values before their parameter.
    auto referencias = std::make_shared<Added>(Added{"valparametros", "cod_parametro"});
    a.push_back({.name = QStringLiteral("mparametros: Guardar a new parameter with its reference values"),
                 .act =
                     [](World& w) {
                         w.dialogs.expectMessage(
                             QStringLiteral("El nuevo parametro ha sido ingresado a sus datos"));
                         click(get<mparametros>().guardar);
                     },
                 .before =
                     [parametro, referencias](World&) {
                         parametro->note();
                         referencias->note();
                         signedIn();
                         mparametros& f = get<mparametros>();
                         f.showModeless();
                         // agregar starts a new parameter. The name and unit are typed, and the
                         // same range goes into each of the four reference boxes.
                         click(f.agregar);
                         type(f.Text2, QStringLiteral("Benchmark"));
                         type(f.Text3, QStringLiteral("mg/dL"));
                         for (QLineEdit* caja : {f.Text5, f.Text6, f.Text7, f.Text4})
                             type(caja, QStringLiteral("10 - 20"));
                     },
                 .after =
                     [parametro, referencias](World& w) {
                         referencias->undo();
                         parametro->undo();
                         close<mparametros>(w);
                     }});
    a.push_back({.name = QStringLiteral("relplapar: Guardar the hematology template as a new version"),
                 .act =
                     [](World& w) {
                         // Two dialogs are expected in order: a Yes to the confirmation, then the
                         // saved message. Each run expects version 2 because `after` deletes every
                         // version of template 2 above 1.
                         w.dialogs.expectMessage(tav::dialogs::Answer::Yes);
                         w.dialogs.expectMessage(
                             QStringLiteral("El formato de ") +
                             plantillas::descripcion(plantillas::Plantilla::Hematologia).enmensaje +
                             QStringLiteral(" se ha guardado con la version 2"));
                         click(get<relplapar>().Command8);
                     },
                 .before =
                     [](World&) {
                         signedIn();
                         relplapar& f = get<relplapar>();
                         f.showModeless();
                         // Data 2 picks the hematology template. With row 0 of List2 current,
                         // Command2 moves that line one place down, giving Command8 a changed
                         // composition to save.
                         pick(f.Combo1, f.Combo1->findData(2));
                         // The first line one place down.
                         f.List2->setCurrentRow(0);
                         click(f.Command2);
                     },
                 .after =
                     [](World& w) {
                         // Only rows of template 2 above version 1 are deleted, so version 1 stays
                         // as the data had it.
                         tav::data::exec(
                             QStringLiteral("DELETE FROM PlantillaParametro WHERE Cod_Plantilla = 2 "
                                            "AND version > 1"));
                         close<relplapar>(w);
                     }});

    // The work queue emptied whole; a copy taken before puts it back.
    // Emptying the whole queue deletes every row of it: a bulk job, not a keystroke.
    a.push_back({.name = QStringLiteral("Flimpiatemporales: Limpiar mesa de trabajo empties the work queue"),
                 .kind = Kind::Bulk,
                 .act =
                     [](World& w) {
                         // Two answers are queued before Command1: Yes to the are-you-sure
                         // question, then the success notice.
                         w.dialogs.expectMessage(QStringLiteral("esta seguro de hacer esto"),
                                                 tav::dialogs::Answer::Yes);
                         w.dialogs.expectMessage(QStringLiteral("la mesa de trabajo se limpio exitosamente"));
                         click(get<Flimpiatemporales>().Command1);
                     },
                 .before =
                     [](World&) {
                         // Dropping first clears any copy a failed run may have left. The copy
                         // lives in the temp schema, beside the real queue.
                         tav::data::exec(QStringLiteral("DROP TABLE IF EXISTS temp.benchcola"));
                         tav::data::exec(
                             QStringLiteral("CREATE TEMP TABLE benchcola AS SELECT * FROM EvaluadoTemporal"));
                         signedIn();
                         get<Flimpiatemporales>().showModeless();
                     },
                 .after =
                     [](World& w) {
                         // The window closes before the rows come back. The INSERT copies every
                         // saved row into the emptied queue, and then the copy is dropped.
                         close<Flimpiatemporales>(w);
                         tav::data::exec(
                             QStringLiteral("INSERT INTO EvaluadoTemporal SELECT * FROM temp.benchcola"));
                         tav::data::exec(QStringLiteral("DROP TABLE temp.benchcola"));
                     }});

    // The template chooser of the stored-format list, on the newest unit of the work queue.
    auto llenado = std::make_shared<rutapendiente::Llenado>();
    a.push_back(
        {.name = QStringLiteral("Form24: Abrir shows a new hematology sheet"),
         .act =
             [llenado](World& w) {
                 // Form20 is the hematology sheet that Abrir opens; it is unloaded as soon as it
                 // goes modal. The Form24 handler clicks each list item whose data is 2, then
                 // clicks Abrir.
                 w.forms.onModal<Form20>([](Form20& f) { f.unload(); });
                 w.forms.onModal<Form24>([](Form24& f) {
                     for (int i = 0; i < f.List1->count(); ++i) {
                         QListWidgetItem* item = f.List1->item(i);
                         if (item->data(Qt::UserRole).toLongLong() == 2)
                             QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {},
                                               f.List1->visualItemRect(item).center());
                     }
                     click(f.Command1);
                 });
                 // elegir runs the chooser for the filled unit and returns what it opened. An
                 // empty result, or anything but a hematology sheet, fails the action.
                 const std::optional<Form24::Abierta> abierta = Form24::elegir(*llenado);
                 if (!abierta || abierta->plantilla != plantillas::Plantilla::Hematologia)
                     throw std::runtime_error("the chooser opened no hematology sheet");
             },
         .before =
             [llenado](World&) {
                 signedIn();
                 // The newest queue row, the one with the highest correlativo, becomes the only
                 // unit of the fill state, dated today as dd/MM/yyyy. An empty queue stops the
                 // action.
                 QSqlQuery q = tav::data::exec(QStringLiteral(
                     "SELECT factura, correlativo FROM EvaluadoTemporal ORDER BY correlativo DESC LIMIT 1"));
                 if (!q.next())
                     throw std::runtime_error("the work queue is empty");
                 const resultados::EntradaCola unidad{q.value(0).toLongLong(), q.value(1).toLongLong()};
                 *llenado = {.factura = unidad.factura,
                             .paciente = QStringLiteral("Paciente Frecuente"),
                             .fecha = today().toString(QStringLiteral("dd/MM/yyyy")),
                             .lista = {unidad},
                             .actual = unidad};
             },
         .after = [](World&) { tavtest::processDeletes(); }});
}

} // namespace bench
