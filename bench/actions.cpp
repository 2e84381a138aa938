// The actions the benchmark times. To add one, append an entry to the list of its area below:
//
//     {.name = QStringLiteral("Window: what the user does"),
//      .act = [](World& w) { /* the click, key or menu item the user waits on */ },
//      .before = [](World& w) { /* untimed: open the window, type what comes first */ },
//      .after = [](World& w) { /* untimed: close it, undo what the action wrote */ }},
//
// Drive the real window as a user does (click(), type(), a menu item; fromMenu() opens a modal window
// and acts inside it), and script its dialogs through w.dialogs. The statements the action runs are
// recorded and replayed raw beside it; give `.raw` only when that replay is not the least work (a copy
// made elsewhere), `.kind` for reports and bulk work (interactive actions are held to 100 ms), and
// `.cause` where the ratio to the raw SQL is above 2 for a known reason.

#include "generator.h"
#include "gestures.h"
#include "measure.h"

#include "app/arranque.h"
#include "app/form4.h"
#include "app/form7.h"
#include "app/frmsplash.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/fcorteventastarjeta.h"
#include "billing/fcxc.h"
#include "billing/fdatostarjeta.h"
#include "billing/fdescuentotedad.h"
#include "billing/finpuestotarjeta.h"
#include "billing/form10.h"
#include "billing/form12.h"
#include "billing/form33.h"
#include "billing/form35.h"
#include "billing/form8.h"
#include "billing/form9.h"
#include "billing/interfactanuladas.h"
#include "billing/reglas/tasas.h"
#include "masterdata/factura1.h"
#include "masterdata/factura2.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/form3.h"
#include "masterdata/form30.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "masterdata/fseguro.h"
#include "masterdata/fsegurosprecios.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "results/form20.h"
#include "results/reglas/hoja.h"
#include "shared/abrirbasedatos.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/funciones.h"
#include "shared/reglas/sesion.h"
#include "shell/cumples.h"
#include "shell/fcambiocontrasena.h"
#include "shell/fdatos.h"
#include "shell/festadistico.h"
#include "shell/form1.h"
#include "shell/form11.h"
#include "shell/form38.h"
#include "shell/frmbackup.h"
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

namespace {

// A report of the last `dias` days from a window the menu item `item` shows without waiting: the
// range typed and the first command pressed; the window closed and the report forgotten after.
template <class W> Action rangoenventana(const QString& nombre, QAction* MDIForm1::*item, int dias) {
    // Each run of the returned action triggers the menu item on the main window that signedIn()
    // returns, through the member pointer `item`. It then fills the range on the window W that the
    // item showed and presses its first command. Nothing here waits for W to close, so `after` has
    // to close it.
    return {.name = nombre,
            .kind = Kind::Report,
            .act =
                [item, dias](World&) {
                    (signedIn().*item)->trigger();
                    // W is looked up only after the trigger, so the window the menu item just
                    // showed is the one filled in.
                    W& f = get<W>();
                    // DT1 and DT2 receive a span of `dias` days. Callers pass 30 for a month and
                    // 365 for a year.
                    setRange(f.DT1, f.DT2, dias);
                    // Only this press and the report it starts are timed. The typed range above is
                    // part of the same act because W exists only after the trigger.
                    click(f.Command1);
                },
            .after =
                [](World& w) {
                    // The window is closed before the reports are forgotten, so the next run
                    // starts from the menu again rather than from a window left open.
                    close<W>(w);
                    forgetReports(w);
                }};
}

// A report from the modal window W that the menu item `item` opens: `pedir` asks for it there; the
// report forgotten after.
template <class W>
Action informemodal(const QString& nombre, QAction* MDIForm1::*item, std::function<void(W&)> pedir) {
    // `pedir` is moved into fromMenu, so the timed span covers opening W from its menu item and
    // everything `pedir` does inside it.
    return {.name = nombre,
            .kind = Kind::Report,
            .act = fromMenu<W>(item, std::move(pedir)),
            .after = forgetReports};
}

// A report of the last `dias` days from the modal window W that the menu item `item` opens: the range
// typed and the first command pressed.
template <class W> Action rangomodal(const QString& nombre, QAction* MDIForm1::*item, int dias) {
    // `dias` is captured by value, because the lambda outlives this call inside the stored action.
    return informemodal<W>(nombre, item, [dias](W& f) {
        // This sets the same two date boxes as rangoenventana, so both helpers require W to expose
        // DT1, DT2 and Command1.
        setRange(f.DT1, f.DT2, dias);
        click(f.Command1);
    });
}

// A listing of invoices: number, date and total per line, the sum at its end.
class Listado : public tav::report::Layout {
public:
    // The rectangles read as x, y, width, height. The detail columns abut: txtFactura spans 0 to
    // 1000, txtFecha spans 1000 to 3000 (1000 + 2000), and txtTotal spans 3000 to 5000, all within
    // the width of 8000.
    Listado() : Layout(QStringLiteral("Listado")) {
        width = 8000;
        // The title band spans the full width of 8000, so its rectangle has to grow if `width`
        // does.
        pageHeader().setHeight(300).label(QStringLiteral("titulo"), {0, 0, 8000, 300},
                                          QStringLiteral("Facturas"));
        // Every detail row is 250 high and each field fills that height.
        detail().setHeight(250);
        detail().field(QStringLiteral("txtFactura"), {0, 0, 1000, 250}, QStringLiteral("factura"));
        detail().field(QStringLiteral("txtFecha"), {1000, 0, 2000, 250}, QStringLiteral("fecha"),
                       QStringLiteral("dd/MMM/yyyy"));
        // The format string puts a literal "L." before a thousands-separated amount with two
        // decimals, for example 1234.5 shows as L. 1,234.50.
        detail().field(QStringLiteral("txtTotal"), {3000, 0, 2000, 250}, QStringLiteral("total"),
                       QStringLiteral("\"L.\" #,##0.00"));
        // The footer sum sits at x 3000 with width 2000, the same column as txtTotal, so the total
        // lines up under the amounts it adds. It sums the same "total" column.
        reportFooter().setHeight(300).sum(QStringLiteral("sumTotal"), {3000, 0, 2000, 300},
                                          QStringLiteral("total"), {}, QStringLiteral("\"L.\" #,##0.00"));
    }
};

// The program as it is before a launch: no window, nobody signed in, no connection, and the check of
// every page that the last start began joined, so that it reads nothing while another action is timed.
void programClosed(World&) {
    // The check is joined first, so nothing is still reading pages when the windows and the
    // connection go away below.
    esperarrevisionbasedatos();
    // Windows are unloaded before the session and the connection are closed, so no window is left
    // holding either one.
    tav::forms::unloadAll();
    // Deletions deferred by the unloads are run now, so the widgets are truly gone before the next
    // launch builds new ones.
    tavtest::processDeletes();
    // The session is closed only if one is active, so a program that was never signed in passes
    // through here too.
    if (sesion::activa())
        sesion::cerrar();
    // The shared recordsets are closed before the connection they read through.
    amb1().closeAll();
    tav::data::closeConnection();
}

// Start-up, login, the panel's three images and three menu windows. Each of these actions begins
// with a `before` that puts the program into the state it needs.
void shellActions(std::vector<Action>& a) {
    // The splash's two seconds are the program's design, not work: its timer fires at once.
    a.push_back({.name = QStringLiteral("Start-up: launch to the login window"),
                 .act =
                     [](World&) {
                         // The whole launch is timed, from nothing loaded (programClosed ran
                         // before) up to the splash.
                         iniciarprograma();
                         get<frmSplash>().Timer1->fire();
                         // A launch that ends without a visible login window throws, so it is not
                         // timed as if it had succeeded.
                         if (!tav::forms::isLoaded<Form7>() || !get<Form7>().isVisible())
                             throw std::runtime_error("the login window did not open");
                     },
                 .before = programClosed,
                 .after = [](World&) { esperarrevisionbasedatos(); },
                 .cause = QStringLiteral("the windows registered, the splash and the login window built"),
                 .raw =
                     [](World&) {
                         // The least a start reads: the database opened and the laboratory's name.
                         tav::data::openConnection(tav::data::findDataSource()->path,
                                                   tav::data::OpenMode::ExistingOnly);
                         // One scalar read after the open is the least SQL a launch does. This is
                         // the yardstick the launch above is compared with.
                         tav::data::scalar(QStringLiteral("SELECT nombre_lab FROM datos"));
                         // The raw replay returns the count of statements it ran.
                         return qint64(1);
                     }});
    // Only the click on Ingresar is timed. The sign-out and the typing of both fields happen
    // before it.
    a.push_back({.name = QStringLiteral("Login: Ingresar to the main window and panel"),
                 .act = [](World&) { click(get<Form7>().Command1); },
                 .before =
                     [](World&) {
                         // If the main window is up, signing out goes through it. Otherwise a
                         // session left without a window is closed directly. Either way the login
                         // starts from nobody signed in.
                         if (tav::forms::isLoaded<MDIForm1>())
                             get<MDIForm1>().cerrarsesion();
                         else if (sesion::activa())
                             sesion::cerrar();
                         // Windows deleted by the sign-out are cleared before the login window is
                         // shown again, so get<Form7> does not find a dying one.
                         tavtest::processDeletes();
                         Form7& login = get<Form7>();
                         login.showModeless();
                         // The benchmark user and password are typed here so that the timed click
                         // finds both boxes filled.
                         type(login.Text1, QString::fromLatin1(lab::kUser));
                         type(login.Text2, QString::fromLatin1(lab::kPassword));
                     },
                 .after = [](World&) { tavtest::processDeletes(); },
                 .cause = QStringLiteral("Argon2id password check (19 MiB, 2 passes), slow by design")});
    // Image1 on the panel opens the patients window. signedIn() in `before` makes sure the panel
    // exists when the click lands.
    a.push_back({.name = QStringLiteral("Panel: Pacientes opens Form5 (all patients)"),
                 .act = [](World&) { QTest::mouseClick(get<Form4>().Image1, Qt::LeftButton); },
                 .before = [](World&) { signedIn(); },
                 .after = close<Form5>});
    a.push_back({.name = QStringLiteral("Panel: Examenes opens Form6"),
                 .act = [](World&) { QTest::mouseClick(get<Form4>().Image2, Qt::LeftButton); },
                 .before = [](World&) { signedIn(); },
                 .after = close<Form6>});
    a.push_back({.name = QStringLiteral("Panel: Empleados opens Form1"),
                 .act = [](World&) { QTest::mouseClick(get<Form4>().Image3, Qt::LeftButton); },
                 .before = [](World&) { signedIn(); },
                 .after = close<Form1>});
    // With no function given, only opening the window from its menu item is timed.
    a.push_back({.name = QStringLiteral("Menu: Seguros opens Fseguro"),
                 .act = fromMenu<Fseguro>(&MDIForm1::Contseg)});
    a.push_back(
        {.name = QStringLiteral("Menu: Precios por seguro, an insurer chosen"),
         .act = fromMenu<FSegurosPrecios>(&MDIForm1::PRESEG, [](FSegurosPrecios& f) { pick(f.Combo1, 3); })});
    a.push_back({.name = QStringLiteral("Menu: Datos del laboratorio opens FDatos"),
                 .act = fromMenu<FDatos>(&MDIForm1::dat)});
}

// Patient search, a new patient, and the patients report. Most actions share `open` to reach the
// patients window from the panel.
void patientActions(std::vector<Action>& a) {
    // `open` signs in and clicks Image1 on the panel. Several `before` steps below capture it by
    // copy.
    auto open = [](World&) {
        signedIn();
        QTest::mouseClick(get<Form4>().Image1, Qt::LeftButton);
    };
    // "Maria1" is typed before timing and only the "2" is timed. The search goes from "Maria1" to
    // "Maria12", measuring a key that narrows an existing result.
    a.push_back({.name = QStringLiteral("Form5: a key narrows the search (\"Maria1\" + \"2\")"),
                 .act = [](World&) { type(get<Form5>().Text1, QStringLiteral("2")); },
                 .before =
                     [open](World& w) {
                         open(w);
                         type(get<Form5>().Text1, QStringLiteral("Maria1"));
                     },
                 .after = close<Form5>});
    a.push_back({.name = QStringLiteral("Form5: the first key of a search (\"M\")"),
                 .act = [](World&) { type(get<Form5>().Text1, QStringLiteral("M")); },
                 .before = open,
                 .after = close<Form5>});
    // "\b" is a Backspace. With "M" typed in `before`, this one key leaves the search box empty.
    a.push_back({.name = QStringLiteral("Form5: Backspace empties the search"),
                 .act = [](World&) { type(get<Form5>().Text1, QStringLiteral("\b")); },
                 .before =
                     [open](World& w) {
                         open(w);
                         type(get<Form5>().Text1, QStringLiteral("M"));
                     },
                 .after = close<Form5>});
    // A single Added is shared by this action's `before` and `after` through the shared pointer.
    // It is told the table Pacientes and its column cod_paciente.
    auto added = std::make_shared<Added>(Added{"Pacientes", "cod_paciente"});
    a.push_back({.name = QStringLiteral("Form5: Guardar a new patient"),
                 .act =
                     [](World& w) {
                         // The expected message is queued before the click, because the message
                         // box appears while Guardar runs.
                         w.dialogs.expectMessage(QStringLiteral("El paciente se ingreso exitosamente"));
                         click(get<Form5>().guardar);
                     },
                 .before =
                     [open, added](World& w) {
                         // note() is called before the window opens, so `undo()` in `after` can
                         // take out the patient Guardar inserts.
                         added->note();
                         open(w);
                         Form5& f = get<Form5>();
                         // agregar puts the window into adding a new patient before the two names
                         // are typed.
                         click(f.agregar);
                         type(f.Text2, QStringLiteral("Benchmark"));
                         type(f.Text3, QStringLiteral("Paciente Nuevo"));
                     },
                 .after =
                     [added](World& w) {
                         // The added patient is undone before the window closes. Without this,
                         // every run would leave one more "Benchmark" patient behind.
                         added->undo();
                         close<Form5>(w);
                     }});
    // There is no `before`, so the timed span includes building the search window over the full
    // patient list.
    a.push_back({.name = QStringLiteral("FBuscarCliente: opens on every patient"),
                 .act = [](World&) { get<FBuscarCliente>().showModeless(); },
                 .after = close<FBuscarCliente>});
    // Ctrl+End goes to the grid, which scrolls from the first patient to the last one.
    a.push_back(
        {.name = QStringLiteral("FBuscarCliente: Ctrl+End shows the last patient"),
         .act =
             [](World&) { QTest::keyClick(get<FBuscarCliente>().Grid1, Qt::Key_End, Qt::ControlModifier); },
         .before = [](World&) { get<FBuscarCliente>().showModeless(); },
         .after = close<FBuscarCliente>});
    // This is the same "Maria1" then "2" narrowing as in Form5, but in the search window.
    a.push_back({.name = QStringLiteral("FBuscarCliente: a key narrows the search"),
                 .act = [](World&) { type(get<FBuscarCliente>().Text1, QStringLiteral("2")); },
                 .before =
                     [](World&) {
                         get<FBuscarCliente>().showModeless();
                         type(get<FBuscarCliente>().Text1, QStringLiteral("Maria1"));
                     },
                 .after = close<FBuscarCliente>});
    a.push_back({.name = QStringLiteral("FBuscarCliente: a key in a surname search"),
                 .act = [](World&) { type(get<FBuscarCliente>().Text1, QStringLiteral("z")); },
                 .before =
                     [](World&) {
                         FBuscarCliente& f = get<FBuscarCliente>();
                         f.showModeless();
                         // Option2 is chosen before any typing, so the timed "z" extends
                         // "Rodrigue" to "Rodriguez" in the mode that option selects.
                         choose(f.Option2);
                         type(f.Text1, QStringLiteral("Rodrigue"));
                     },
                 .after = close<FBuscarCliente>});
    // Only opening Form30 from its menu item is timed.
    a.push_back({.name = QStringLiteral("Form30: opens on every patient"),
                 .act = fromMenu<Form30>(&MDIForm1::repexpa)});
    a.push_back({.name = QStringLiteral("Form30: a key narrows the list"),
                 .act = [](World&) { type(get<Form30>().Text1, QStringLiteral("2")); },
                 .before =
                     [](World&) {
                         Form30& f = get<Form30>();
                         f.showModeless();
                         // Option1 is set before typing, so "Maria1" and then the timed "2" search
                         // in the same mode on every run.
                         choose(f.Option1);
                         type(f.Text1, QStringLiteral("Maria1"));
                     },
                 .after = close<Form30>});
    a.push_back({.name = QStringLiteral("Form30: report of a patient with 1,000 invoices"),
                 .kind = Kind::Report,
                 .act =
                     [](World& w) {
                         // The click is on row 1, column 1 of the grid.
                         Form30& f = get<Form30>();
                         // The question that the click raises is answered Yes ahead of time, so
                         // the report is produced instead of the run stopping at a dialog.
                         w.dialogs.expectMessage(tav::dialogs::Answer::Yes);
                         // The click is sent to the cell widget at the centre of that cell's
                         // rectangle, where a user's click would land.
                         QTest::mouseClick(f.Grid1->cellWidget(1, 1), Qt::LeftButton, {},
                                           f.Grid1->cellRect(1, 1).center());
                     },
                 .before =
                     [](World&) {
                         Form30& f = get<Form30>();
                         f.showModeless();
                         choose(f.Option1);
                         // The name of lab::kRegularPatient is typed untimed, so the row clicked
                         // is found by that name.
                         type(f.Text1, lab::firstName(lab::kRegularPatient));
                     },
                 // The preview kept by the harness goes too, so that runs do not pile documents up.
                 .after =
                     [](World& w) {
                         // Clearing the previews runs before the window closes.
                         w.previews.clear();
                         close<Form30>(w);
                     }});
}

// Two keys: one in the exam window, one in the catalogue search. Each types "G" untimed, and "l"
// is the timed key.
void examActions(std::vector<Action>& a) {
    a.push_back({.name = QStringLiteral("Form6: a key in the exam search"),
                 .act = [](World&) { type(get<Form6>().Text1, QStringLiteral("l")); },
                 .before =
                     [](World&) {
                         // `before` signs in and clicks Image2 on the panel, because Form6 is
                         // reached from the panel, not from a menu.
                         signedIn();
                         QTest::mouseClick(get<Form4>().Image2, Qt::LeftButton);
                         type(get<Form6>().Text1, QStringLiteral("G"));
                     },
                 .after = close<Form6>});
    // The search window opens in the act itself, so building it over the catalogue is what gets
    // timed.
    a.push_back({.name = QStringLiteral("FBuscarArticulo: opens on the catalogue"),
                 .act = [](World&) { get<FBuscarArticulo>().showModeless(); },
                 .after = close<FBuscarArticulo>});
    a.push_back({.name = QStringLiteral("FBuscarArticulo: a key narrows the search"),
                 .act = [](World&) { type(get<FBuscarArticulo>().Text1, QStringLiteral("l")); },
                 .before =
                     [](World&) {
                         get<FBuscarArticulo>().showModeless();
                         type(get<FBuscarArticulo>().Text1, QStringLiteral("G"));
                     },
                 .after = close<FBuscarArticulo>});
}

// Opening a stored sheet and a new one, each measured until Form20 shows. Both hand the sheet over
// by number, looked up untimed.
void resultActions(std::vector<Action>& a) {
    // The windows that open sheets come later: the sheet's identity is handed over as they will.
    auto id = std::make_shared<qint64>(0);
    a.push_back({.name = QStringLiteral("Form20: a stored hematology sheet opens"),
                 .act =
                     [id](World& w) {
                         // The sheet is read back by the number found in `before`. An empty
                         // optional means no sheet with that number.
                         std::optional<resultados::Hoja> hoja = resultados::hojaguardada(*id);
                         // With no hematology row in resultados, MAX returns null and no sheet is
                         // found. The run throws instead of timing nothing.
                         if (!hoja)
                             throw std::runtime_error("no stored hematology sheet");
                         // The handler is registered before abrirhoja, because Form20 opens
                         // modally inside that call. Unloading it there lets abrirhoja return, so
                         // only the opening is timed.
                         w.forms.onModal<Form20>([](Form20& f) { f.unload(); });
                         resultados::abrirhoja(*hoja);
                     },
                 .before =
                     [id](World&) {
                         *id = tav::data::scalar(
                                   QStringLiteral("SELECT MAX(iduniversalformato) FROM resultados "
                                                  "WHERE Cod_Plantilla = ?"),
                                   {plantillas::codigo(plantillas::Plantilla::Hematologia)})
                                   .toLongLong();
                     },
                 .after = [](World&) { tavtest::processDeletes(); }});
    // `factura` is shared between `before`, which finds the number, and `act`, which reads it.
    auto factura = std::make_shared<qint64>(0);
    a.push_back({.name = QStringLiteral("Form20: a new hematology sheet opens for a queued invoice"),
                 .act =
                     [factura](World& w) {
                         // The queue entries are gathered in the timed part, as one pair of
                         // invoice and correlativo per row of EvaluadoTemporal for that invoice.
                         QList<resultados::EntradaCola> entradas;
                         QSqlQuery q = tav::data::exec(
                             QStringLiteral("SELECT correlativo FROM EvaluadoTemporal WHERE factura = ?"),
                             {*factura});
                         while (q.next())
                             entradas.append({*factura, q.value(0).toLongLong()});
                         // As above, Form20 is unloaded as soon as it shows, so hojanueva and
                         // abrirhoja return once the window is built.
                         w.forms.onModal<Form20>([](Form20& f) { f.unload(); });
                         resultados::abrirhoja(resultados::hojanueva(
                             plantillas::Plantilla::Hematologia, *factura, entradas,
                             QStringLiteral("Maria7 Lopez"), QStringLiteral("14/12/2026")));
                     },
                 .before =
                     [factura](World&) {
                         *factura =
                             tav::data::scalar(QStringLiteral("SELECT MAX(factura) FROM EvaluadoTemporal "
                                                              "WHERE decrementado = 0"))
                                 .toLongLong();
                     },
                 .after = [](World&) { tavtest::processDeletes(); }});
}

// Presses "Respaldar" and waits for the copy to end; with `pause`, the longest the event loop went
// without turning meanwhile is kept there.
void backup(World& w, double* pause = nullptr) {
    // The spy is attached before the click, so a copiaTerminada emitted during the click itself is
    // still caught.
    frmBackup& f = get<frmBackup>();
    QSignalSpy done(&f, &frmBackup::copiaTerminada);
    // `gap` measures the time since the timer last fired. Its largest value is the longest stretch
    // the event loop spent away from timers.
    QElapsedTimer gap;
    qint64 longest = 0;
    QTimer beat;
    // The timer fires every 10 ms. A gap well above 10 means the loop was busy. For example, a 250
    // ms gap records a pause of 250.
    beat.setInterval(10);
    // The lambda captures `gap` and `longest` by reference. This is only valid because `beat` is
    // destroyed at the end of this function, before they are.
    QObject::connect(&beat, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
    // The save dialog is answered ahead of time with "respaldo" in the scratch folder, so the
    // click does not stop at it.
    w.dialogs.expectSaveFile(QDir(w.scratch).filePath(QStringLiteral("respaldo")));
    // The clock starts just before the timer and the click, so the first gap counts from the
    // press.
    gap.start();
    beat.start();
    click(f.Command1);
    // The wait is skipped if the signal already came during the click. Otherwise it waits up to
    // 600000 ms, which is ten minutes, and throws on timeout.
    if (done.isEmpty() && !done.wait(600000))
        throw std::runtime_error("the backup did not end");
    // The last gap, from the final beat to the end, is folded in too. A pause at the end of the
    // copy would otherwise go unseen.
    longest = std::max(longest, gap.elapsed());
    // The signal's first argument carries a message. An empty one means the copy succeeded, and
    // any other text is rethrown as the failure.
    if (!done.first().first().toString().isEmpty())
        throw std::runtime_error(done.first().first().toString().toStdString());
    // The pause is written only when a caller asks for it. The plain backup action passes nothing.
    if (pause)
        *pause = double(longest);
}

// Reports reached by menu item, by range, or by a choice inside a modal window, then the two
// backup actions. The timed part ends where each report is produced.
void reportActions(std::vector<Action>& a) {
    // `menu` makes a function that signs in and triggers one menu item, for reports that need
    // nothing typed.
    auto menu = [](QAction* MDIForm1::*item) { return [item](World&) { (signedIn().*item)->trigger(); }; };
    // The same forgetter is reused as the `after` of every report here.
    const auto forget = forgetReports;
    a.push_back({.name = QStringLiteral("Menu: Corte del dia (one day's invoices)"),
                 .kind = Kind::Report,
                 .act = menu(&MDIForm1::cortedia),
                 .after = forget});
    a.push_back({.name = QStringLiteral("Panel: reprint of an invoice"),
                 .kind = Kind::Report,
                 .act =
                     [](World& w) {
                         // Another invoice each time, as a desk reprints for one patient after another.
                         static qint64 vez = 0;
                         // `vez` is static, so it counts every call for as long as the program
                         // runs, and each run asks for an invoice 37 lower. For example, with
                         // 50,000 invoices the runs ask for 49,000, then 48,963, then 48,926.
                         w.dialogs.expectInput(QString::number(w.invoices - 1000 - 37 * vez++));
                         // The number is queued before sign-in and the call, because the reprint
                         // asks for it through an input dialog.
                         signedIn();
                         get<Form4>().reimprimirfactura();
                     },
                 .after = forget});
    a.push_back({.name = QStringLiteral("Menu: Listado de examenes"),
                 .kind = Kind::Report,
                 .act = menu(&MDIForm1::lista),
                 .after = forget});
    a.push_back({.name = QStringLiteral("Menu: Listado de doctores"),
                 .kind = Kind::Report,
                 .act = menu(&MDIForm1::listadoc),
                 .after = forget});
    a.push_back({.name = QStringLiteral("Menu: Membrete"),
                 .kind = Kind::Report,
                 .act = menu(&MDIForm1::membre),
                 .after = forget});
    a.push_back({.name = QStringLiteral("Menu: Factura en blanco"),
                 .kind = Kind::Report,
                 .act = menu(&MDIForm1::blanc),
                 .after = forget});
    // A 365-day range makes the year reports read a year of rows. The month reports below pass 30.
    a.push_back(rangomodal<Form38>(QStringLiteral("Form38: remitted exams of a year"), &MDIForm1::rer, 365));
    // Form8 is reached through rangoenventana, because its menu item shows it without waiting.
    a.push_back(
        rangoenventana<Form8>(QStringLiteral("Form8: cut of a month"), &MDIForm1::corteintervalo, 30));
    a.push_back(rangomodal<Fcorteventastarjeta>(QStringLiteral("Fcorteventastarjeta: card sales of a month"),
                                                &MDIForm1::FMRVT, 30));
    // interfactanuladas is also shown without waiting, so it too goes through rangoenventana.
    a.push_back(rangoenventana<interfactanuladas>(
        QStringLiteral("interfactanuladas: voided invoices of a year"), &MDIForm1::FMDIRAN, 365));
    // Insurer 7 of the thirty, chosen from the list (entry 0 is "Sin Seguro").
    a.push_back(informemodal<Fcxc>(QStringLiteral("Fcxc: pending receivables of one insurer"),
                                   &MDIForm1::faccob, [](Fcxc& f) {
                                       // Entry 7 of Combo1 is picked before Command2 asks for the
                                       // report.
                                       pick(f.Combo1, 7);
                                       click(f.Command2);
                                   }));
    a.push_back(informemodal<Fcxc>(QStringLiteral("Fcxc: pending receivables of a month"), &MDIForm1::faccob,
                                   [](Fcxc& f) {
                                       // Option2 switches the report from one insurer to a date
                                       // range, and the 30-day range is then set.
                                       choose(f.Option2);
                                       setRange(f.DT1, f.DT2, 30);
                                       click(f.Command2);
                                   }));
    // The patient of the latest pending receivable, as the patient search hands it over.
    auto deudor = std::make_shared<qint64>(0);
    // Only the opening of Form33 and its report are timed. The patient is found untimed in
    // `before`.
    a.push_back({.name = QStringLiteral("Form33: pending receivables of one patient"),
                 .kind = Kind::Report,
                 .act = fromMenu<Form33>(&MDIForm1::facxcob,
                                         [deudor](Form33& f) {
                                             // Option2 is chosen first, so the patient handed over
                                             // next is the one the report uses.
                                             choose(f.Option2);
                                             // The patient is read from `deudor` and handed over
                                             // as the patient search would hand it. `deudor` is
                                             // the cod_paciente found in `before`.
                                             f.recibirpaciente(*PacienteElegido::leer(*deudor));
                                             click(f.Command1);
                                         }),
                 .before =
                     [deudor](World&) {
                         *deudor =
                             tav::data::scalar(QStringLiteral("SELECT cod_paciente FROM cxc WHERE estado = ? "
                                                              "ORDER BY factura DESC LIMIT 1"),
                                               {0})
                                 .toLongLong();
                     },
                 .after = forget});
    // Form35 uses the same entry 7 of its Combo1 as Fcxc, so both insurer reports look at the same
    // insurer.
    a.push_back(informemodal<Form35>(QStringLiteral("Form35: paid invoices of one insurer"),
                                     &MDIForm1::segpag, [](Form35& f) {
                                         pick(f.Combo1, 7);
                                         click(f.Command1);
                                     }));
    a.push_back(rangomodal<FESTADISTICO>(QStringLiteral("FESTADISTICO: exam statistics of a year"),
                                         &MDIForm1::repexamas, 365));
    // The lambda sets the month list directly before Command1 asks for the birthdays.
    a.push_back(informemodal<cumples>(QStringLiteral("cumples: birthdays of December"), &MDIForm1::cumple,
                                      [](cumples& f) {
                                          // Index 11 is the twelfth entry of a list that starts at
                                          // 0.
                                          f.Combo1->setCurrentIndex(11);
                                          click(f.Command1);
                                      }));
    // Both backup actions share this opening and closing, so each run starts from an open backup
    // window.
    const auto openBackup = [](World&) { get<frmBackup>().showModeless(); };
    const auto closeBackup = [](World& w) {
        close<frmBackup>(w);
        // The file removed is "respaldo.db", while the dialog was given "respaldo". The copy's
        // name as saved carries ".db", and removing it keeps the scratch folder from filling up.
        QFile::remove(QDir(w.scratch).filePath(QStringLiteral("respaldo.db")));
    };
    // `runs` is 3 here, and the raw replay is given directly as a single VACUUM INTO.
    a.push_back({.name = QStringLiteral("frmBackup: backup of the whole database"),
                 .kind = Kind::Bulk,
                 .act = [](World& w) { backup(w); },
                 .before = openBackup,
                 .after = closeBackup,
                 .cause = QStringLiteral("copy on a second connection in a worker thread"),
                 .runs = 3,
                 .raw =
                     [](World& w) {
                         // The raw copy goes to its own file in the scratch folder, so it never
                         // collides with "respaldo.db".
                         const QString copia = QDir(w.scratch).filePath(QStringLiteral("raw.db"));
                         // VACUUM INTO writes a full copy of the open database to the named file.
                         // It is the direct SQL form of the backup.
                         tav::data::exec(QStringLiteral("VACUUM INTO ?"), {copia});
                         // The raw copy is removed right away, so repeated runs do not leave files
                         // behind.
                         QFile::remove(copia);
                         return qint64(0);
                     }});
    // `pause` carries the longest gap measured by `backup` out to `figure`. It is overwritten on
    // every run.
    auto pause = std::make_shared<double>(0);
    // This action reports the pause through `figure`, not the elapsed time.
    a.push_back({.name = QStringLiteral("frmBackup: longest pause of the window while it copies"),
                 .act = [pause](World& w) { backup(w, pause.get()); },
                 .before = openBackup,
                 .after = closeBackup,
                 .cause = QStringLiteral("a pause of the event loop, not SQL"),
                 .figure = [pause](World&) { return *pause; },
                 .runs = 3,
                 .raw = [](World&) { return qint64(0); }});
}

// A rate window W from its menu `item`: Modificar (or Nuevo), a rate typed, Guardar; the rate the
// table held (or no row) put back after.
template <class W>
void tasaGuardada(std::vector<Action>& a, const QString& name, QAction* MDIForm1::*item, tasas::Tabla tabla,
                  const char* tablename) {
    // `antes` holds the rate read in `before`, or nothing when the table had no row.
    auto antes = std::make_shared<std::optional<double>>();
    a.push_back({.name = name,
                 .act = fromMenu<W>(item,
                                    [](W& f) {
                                        // boton2 comes first so the box can be edited. Then the
                                        // box is cleared, so the typed "0.05" replaces the old
                                        // rate instead of adding to it.
                                        click(f.boton2);
                                        f.Text1->clear();
                                        type(f.Text1, QStringLiteral("0.05"));
                                        // Only the path through the menu item and this Guardar is
                                        // timed.
                                        click(f.boton);
                                    }),
                 .before = [antes, tabla](World&) { *antes = tasas::leer(tabla); },
                 .after =
                     [antes, tabla, tablename](World&) {
                         // If a rate was read, it is saved back. If none was read, every row of
                         // the table is deleted, which restores the empty table `before` saw.
                         if (*antes)
                             tasas::guardar(tabla, **antes);
                         else
                             tav::data::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tablename)));
                     }});
}

// The small dialogs of the shell, the catalogues and the invoice window.
void dialogActions(std::vector<Action>& a) {
    // The benchmark user's stored hash, put back after the change.
    auto hash = std::make_shared<QVariant>();
    // Cambiar sets the benchmark user's password to "Nueva2". Only the click and its message are
    // timed.
    a.push_back(
        {.name = QStringLiteral("FcambioContrasena: Cambiar changes the user's password"),
         .act =
             [](World& w) {
                 // The success message is queued before the click, so Cambiar does not stop at a
                 // message box.
                 w.dialogs.expectMessage(
                     QStringLiteral("Su contraseña ha sido modificada satisfactoriamente"));
                 click(get<FcambioContrasena>().Command1);
             },
         .before =
             [hash](World&) {
                 *hash = tav::data::scalar(QStringLiteral("SELECT Password FROM empleados WHERE usuario = ?"),
                                           {QString::fromLatin1(lab::kUser)});
                 signedIn();
                 FcambioContrasena& f = get<FcambioContrasena>();
                 f.showModeless();
                 // All four boxes are filled untimed: user, current password, and the new one
                 // typed twice to match.
                 type(f.Text1, QString::fromLatin1(lab::kUser));
                 type(f.Text2, QString::fromLatin1(lab::kPassword));
                 type(f.Text3, QStringLiteral("Nueva2"));
                 type(f.Text4, QStringLiteral("Nueva2"));
             },
         .after =
             [hash](World& w) {
                 // The old hash is written straight back by SQL. Later actions that sign in with
                 // lab::kPassword depend on it, because they would fail against "Nueva2".
                 tav::data::exec(QStringLiteral("UPDATE empleados SET Password = ? WHERE usuario = ?"),
                                 {*hash, QString::fromLatin1(lab::kUser)});
                 close<FcambioContrasena>(w);
             },
         .cause = QStringLiteral("two Argon2id hashes (the check and the new one), slow by design")});

    // The invoice window with its patient, as the discount and list pickers find it.
    const auto facturaconpaciente = [](World&) {
        signedIn();
        QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
        get<factura3>().recibirpaciente(*PacienteElegido::leer(lab::kRegularPatient));
    };
    // F2 in the patient box opens factura1. Only the key and the building of that list are timed.
    a.push_back({.name = QStringLiteral("factura1: F2 in the patient's name opens the list of every patient"),
                 .act =
                     [](World& w) {
                         // The handler is set before the key, because factura1 opens modally
                         // inside the key's handling. Unloading it right away lets the key return.
                         w.forms.onModal<factura1>([](factura1& f) { f.unload(); });
                         QTest::keyClick(get<factura3>().clinom, Qt::Key_F2);
                     },
                 .before =
                     [](World&) {
                         // There is no patient here, because this picker lists every patient on
                         // its own.
                         signedIn();
                         QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
                     },
                 .after = [](World& w) { close<factura3>(w); }});
    // F2 in the Factura grid opens the exam list. It uses the invoice with its patient, as set up
    // by facturaconpaciente.
    a.push_back({.name = QStringLiteral("factura2: F2 in the lines opens the list of every exam"),
                 .act =
                     [](World& w) {
                         w.forms.onModal<factura2>([](factura2& f) { f.unload(); });
                         QTest::keyClick(get<factura3>().Factura, Qt::Key_F2);
                     },
                 .before = facturaconpaciente,
                 .after = [](World& w) { close<factura3>(w); }});
    a.push_back({.name = QStringLiteral("Form10: +/- and Aceptar put a 10% discount on an invoice"),
                 .act =
                     [](World& w) {
                         // The Form10 handler types 10 and presses Aceptar inside the modal
                         // window.
                         w.forms.onModal<Form10>([](Form10& d) {
                             type(d.Text1, QStringLiteral("10"));
                             click(d.Command1);
                             // Aceptar may already unload Form10. Unloading again only when it is
                             // still loaded lets the click return either way.
                             if (tav::forms::isLoaded<Form10>())
                                 d.unload();
                         });
                         // Command1 on the invoice window is the +/- button that opens Form10.
                         click(get<factura3>().Command1);
                     },
                 .before = [](World&) { facturagenerada(3); },
                 .after = [](World& w) { close<factura3>(w); }});
    // Aceptar checks the password, then opens Form10, which is unloaded at once so the click can
    // return.
    a.push_back({.name = QStringLiteral("Form11: Aceptar authorises the discount and opens Form10"),
                 .act =
                     [](World& w) {
                         w.forms.onModal<Form10>([](Form10& d) { d.unload(); });
                         click(get<Form11>().Command1);
                     },
                 .before =
                     [](World&) {
                         // The invoice window is prepared untimed, with the same
                         // facturagenerada(3) as the discount action above.
                         facturagenerada(3);
                         // Form10 is told to serve the invoice before Form11 is shown, so the
                         // Form10 that Aceptar opens works on that invoice.
                         Form10::servir(llamadoresbusqueda::Factura);
                         Form11& f = get<Form11>();
                         f.showModeless();
                         // The user's row is found by its text in Combo1 and then picked.
                         pick(f.Combo1, f.Combo1->findText(QString::fromLatin1(lab::kUser)));
                         type(f.Text1, QString::fromLatin1(lab::kPassword));
                     },
                 .after =
                     [](World& w) {
                         close<Form11>(w);
                         close<factura3>(w);
                     },
                 .cause = QStringLiteral("Argon2id password check (19 MiB, 2 passes), slow by design")});
    a.push_back({.name = QStringLiteral("FdatosTarjeta: ok hands the card data to the payment"),
                 .act =
                     [](World& w) {
                         // The card dialog is filled and confirmed from inside its modal handler.
                         // FdatosTarjeta::pedir below is what opens it.
                         w.forms.onModal<FdatosTarjeta>([](FdatosTarjeta& d) {
                             type(d.Text1, QStringLiteral("123456"));
                             type(d.Text2, QStringLiteral("Maria Lopez"));
                             // The cursor is moved to the start of the masked box, so the 13
                             // digits fill the mask from its first position.
                             d.MasK1->setCursorPosition(0);
                             type(d.MasK1, QStringLiteral("0801199012345"));
                             click(d.Command1);
                         });
                         // pedir() returns a false value when the data are not handed over, and
                         // then the run throws rather than counting as done.
                         if (!FdatosTarjeta::pedir())
                             throw std::runtime_error("the card data were not handed over");
                     },
                 .before = [](World&) { signedIn(); },
                 .after = close<FdatosTarjeta>,
                 .cause = QStringLiteral("no SQL: the dialog built and its boxes checked")});

    // DTE and IST are both the table enum and the SQL table name used when `after` deletes rows.
    // Each name has to match its table.
    tasaGuardada<FdescuentoTedad>(a, QStringLiteral("FdescuentoTedad: Guardar stores the senior discount"),
                                  &MDIForm1::MNDTE, tasas::Tabla::DTE, "DTE");
    tasaGuardada<FInpuestoTarjeta>(a, QStringLiteral("FInpuestoTarjeta: Guardar stores the card charge"),
                                   &MDIForm1::MNMIST, tasas::Tabla::IST, "IST");

    // Command1 in the exam window opens Form3 modally. Form3's Command3 is pressed inside it, so
    // the click returns.
    a.push_back({.name = QStringLiteral("Form3: + in the exams window opens the exam types"),
                 .act =
                     [](World& w) {
                         w.forms.onModal<Form3>([](Form3& f) { click(f.Command3); });
                         click(get<Form6>().Command1);
                     },
                 .before =
                     [](World&) {
                         signedIn();
                         QTest::mouseClick(get<Form4>().Image2, Qt::LeftButton);
                     },
                 .after = close<Form6>});
    // The search window runs its search untimed. Then one click on row 1, column 1 of DataGrid1
    // opens Form12, which is unloaded at once.
    a.push_back({.name = QStringLiteral("Form12: a click on an invoice in the search shows its lines"),
                 .act =
                     [](World& w) {
                         w.forms.onModal<Form12>([](Form12& f) { f.unload(); });
                         tavtest::clickCell(get<Form9>().DataGrid1, 1, 1);
                     },
                 .before =
                     [](World&) {
                         signedIn();
                         Form9& b = get<Form9>();
                         b.showModeless();
                         // Option1 is set and Command1 pressed before timing, so the grid already
                         // holds invoices when the timed click lands.
                         choose(b.Option1);
                         click(b.Command1);
                     },
                 .after = [](World& w) { close<Form9>(w); }});
}

// Paging a report, binding and scrolling a grid, filling a grid by hand, adding through a
// recordset, the shared daily cut, and the exam value pass. These exercise the platform's own
// layers.
void platformActions(std::vector<Action>& a) {
    // The layout and the recordset outlive each run through shared pointers. The recordset is
    // reopened in every act and closed in every `after`.
    auto listado = std::make_shared<Listado>();
    auto facturas = std::make_shared<tav::data::Recordset>();
    a.push_back({.name = QStringLiteral("Report: 10,000 invoices paginated"),
                 .kind = Kind::Bulk,
                 .act =
                     [listado, facturas](World&) {
                         // Invoices 1 to 10,000 are read in number order, so every page comes out
                         // in the same order on each run.
                         facturas->open(QStringLiteral("SELECT factura, fecha, total FROM Factura "
                                                       "WHERE factura <= 10000 ORDER BY factura"));
                         listado->setDataSource(facturas.get());
                         // The report is rendered with empty options, and no preview window is
                         // opened.
                         tav::report::render(*listado, {});
                     },
                 .after = [facturas](World&) { facturas->close(); }});
    // `cola` is reopened in each act and closed in `after`, like `facturas`.
    auto cola = std::make_shared<tav::data::Recordset>();
    a.push_back({.name = QStringLiteral("Grid: 100,000 rows of the work queue bound and scrolled"),
                 .kind = Kind::Bulk,
                 .act =
                     [cola](World&) {
                         // The query takes the latest 100,000 queue rows by correlativo, so fewer
                         // rows come back if the queue is smaller.
                         cola->open(
                             QStringLiteral("SELECT factura, correlativo, cod_descripcionexamen, examen, "
                                            "decrementado FROM EvaluadoTemporal "
                                            "ORDER BY correlativo DESC LIMIT 100000"));
                         // The grid is local, so building and destroying it is part of every run.
                         tav::widgets::FlexGrid grid;
                         grid.resize(600, 400);
                         grid.setDataSource(cola.get());
                         grid.show();
                         // Ctrl+End scrolls to the last bound row, so rows far from the top are
                         // fetched and shown.
                         QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
                         // grab() paints the whole widget into a pixmap, so the painting is part
                         // of the timed work.
                         grid.grab();
                     },
                 .after = [cola](World&) { cola->close(); }});
    a.push_back({.name = QStringLiteral("Grid: 100,000 rows filled one at a time"),
                 .kind = Kind::Bulk,
                 .act =
                     [](World&) {
                         tav::widgets::FlexGrid g;
                         g.resize(600, 400);
                         // With no fixed columns and one starting row, row 0 is the single row
                         // before the loop.
                         g.setFixedCols(0);
                         g.setCols(3);
                         g.setRows(1);
                         g.show();
                         // Each pass grows the grid by one row before writing it, so after the
                         // loop it has 100,001 rows and row i holds number i.
                         for (int i = 1; i <= 100000; ++i) {
                             g.setRows(g.rows() + 1);
                             g.setTextMatrix(i, 0, QString::number(i));
                             // Only columns 0 and 1 are written. Column 2 stays empty.
                             g.setTextMatrix(i, 1, QStringLiteral("Paciente %1").arg(i));
                         }
                         QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
                         g.grab();
                     },
                 .cause = QStringLiteral("no SQL: all grid work")});
    // Opening a recordset over the whole table just to add one row is what this action times.
    a.push_back({.name = QStringLiteral("Recordset: opened only to add a patient"),
                 .act =
                     [](World&) {
                         tav::data::Recordset rs;
                         rs.open(QStringLiteral("SELECT * FROM Pacientes"));
                         rs.addNew();
                         rs.setField(QStringLiteral("nombre_paciente"), QStringLiteral("Benchmark"));
                         rs.update();
                     },
                 .before = [](World&) {},
                 .after =
                     [](World&) {
                         // Every patient named 'Benchmark' is deleted, which takes out the row
                         // added by the act.
                         tav::data::exec(
                             QStringLiteral("DELETE FROM Pacientes WHERE nombre_paciente = 'Benchmark'"));
                     }});
    a.push_back({.name = QStringLiteral("amb1: daily cut grouped over a year"),
                 .kind = Kind::Bulk,
                 .act =
                     [](World&) {
                         // The shared recordset on amb1 is used as is. It is closed first, because
                         // the filter is set before it is opened again.
                         tav::data::Recordset& rs = amb1().rsrcorte_Grouping;
                         rs.close();
                         // Dates from 364 days back through today are kept, which is 365 days
                         // counting today.
                         rs.setFilter(tav::data::Filter::compare(QStringLiteral("fecha"),
                                                                 tav::data::Filter::Op::GreaterEqual,
                                                                 today().addDays(-364)));
                         rs.open();
                         // recordCount() is called and its result dropped, so the time includes
                         // counting the rows that were opened.
                         rs.recordCount();
                     },
                 .after = [](World&) { amb1().rsrcorte_Grouping.close(); }});
    // The whole pass of calcularvalorexamenes is timed, with no `before` or `after`.
    a.push_back({.name = QStringLiteral("funciones: calcularvalorexamenes"),
                 .kind = Kind::Bulk,
                 .act = [](World&) { funciones::calcularvalorexamenes(); }});
}

} // namespace

// Each area function appends to the same vector, and the order of these calls is the order of the
// list that is returned.
std::vector<Action> actions() {
    std::vector<Action> a;
    shellActions(a);
    patientActions(a);
    examActions(a);
    resultActions(a);
    workQueueActions(a);
    billingActions(a);
    dialogActions(a);
    reportActions(a);
    orderActions(a);
    storedResultActions(a);
    inventoryActions(a);
    platformActions(a);
    return a;
}

} // namespace bench
