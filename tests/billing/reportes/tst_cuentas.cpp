/*
 * Drives the receivables report windows Fcxc, Form33 and Form35 through their insurer, date-range
 * and patient criteria, and checks which invoice numbers each recorded preview lists. Every test
 * builds a fresh Entorno, fills the same seven invoices through cuentas, opens a window, sets its
 * boxes, presses its report button and reads the preview back through facturas. The dialogs helper
 * must be told about each expected message before the press that raises it, and done() then proves
 * that every expected message appeared. processDeletes runs before checks on whether a window is
 * still loaded, because a window that closes after its report is only deleted later.
 */
#include "billing/fcxc.h"
#include "billing/form33.h"
#include "billing/form35.h"
#include "masterdata/fbuscarcliente.h"

#include "entorno.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/amb1.h"
#include "shared/reglas/sesion.h"
#include "support/anchos.h"
#include "support/queryplan.h"
#include "support/rangos.h"
#include "support/rechazos.h"
#include "support/testmain.h"
#include "support/typing.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using tav::dialogs::Answer;

namespace {

// The question asked when no insurer is chosen; tests answer Yes to get the report for every
// insurer and No to keep the window open.
const QString kGeneral = QStringLiteral("No ha seleccionado empresa, desea ver el reporte en general?");
// The refusal for a typed insurer box that is not a single number, such as "4 Vida", "3/4" or
// "Atlas".
const QString kInvalido = QStringLiteral("Escriba el codigo del seguro como un solo numero");

// Atlas (3), Bruno: 1 on 09/08 and 2 on 10/08 pending, 3 on 10/08 pending but voided, 4 on 05/08
// paid and voided. Vida Plena (4), Carla: 5 on 10/08 pending, 6 on 01/08 paid. Ana pays 7 in cash.
void cuentas(Clientes& c) {
    // Invoices take the numbers 1 to 7 in the order they are saved here, and the expected lists in
    // every test depend on that numbering.
    c = poblar();
    // The first and last numbers are checked so that a numbering that starts or steps differently
    // fails here, not in a distant expected list.
    QCOMPARE(facturar(c.bruno, QDate(2014, 8, 9), Pago::Seguro), 1);
    facturar(c.bruno, QDate(2014, 8, 10), Pago::Seguro);
    facturar(c.bruno, QDate(2014, 8, 10), Pago::Seguro);
    facturar(c.bruno, QDate(2014, 8, 5), Pago::Seguro);
    facturar(c.carla, QDate(2014, 8, 10), Pago::Seguro);
    facturar(c.carla, QDate(2014, 8, 1), Pago::Seguro);
    // Ana pays cash, so invoice 7 is in no expected list.
    QCOMPARE(facturar(c.ana, QDate(2014, 8, 10)), 7);
    // Invoice 3 stays pending but is voided, so pending reports must leave it out, while paid
    // report rows show voided invoices.
    anular(3, QDate(2014, 8, 11));
    anular(4, QDate(2014, 8, 11));
    // Marking 4 and 6 paid leaves exactly 1, 2, 3 and 5 pending, and 3 of those is voided.
    cobrar(4);
    cobrar(6);
}

// Chooses the insurer's entry from the list, or types `texto` into the box.
void seguro(QComboBox* combo, const QString& texto, bool lista) {
    // A listed insurer is chosen by its exact item text, so the text must match each window's own
    // spacing.
    if (lista) {
        tavtest::elegir(combo, texto);
    } else {
        // Selecting first makes the typed text replace what the box shows, for example the design
        // text.
        combo->lineEdit()->selectAll();
        tavtest::typeText(combo->lineEdit(), texto);
    }
}

} // namespace

// Data-driven slots take their rows from the matching _data slot, and the window number 0, 33 or
// 35 picks which window to open.
class TstCuentas : public QObject {
    Q_OBJECT
private slots:
    // The three windows list every insurer with its code as item data, under the design text.
    void insurerLists() {
        Entorno e;
        Clientes c;
        cuentas(c);
        Fcxc& fcxc = tavtest::showWindow<Fcxc>();
        // Fcxc opens in insurer mode on the design text, with the date pickers disabled until "Por
        // Fechas" is chosen.
        QCOMPARE(fcxc.Combo1->currentText(), QStringLiteral(">>>Seleccione una<<<"));
        QCOMPARE(fcxc.Combo1->itemText(1), QStringLiteral("3 Seguros Atlas"));
        QCOMPARE(fcxc.Combo1->itemData(2).toLongLong(), 4);
        QVERIFY(fcxc.Option1->isChecked() && fcxc.Combo1->isEnabled() && !fcxc.DT1->isEnabled());
        Form33& f33 = tavtest::showWindow<Form33>();
        // Each window formats an item differently: Fcxc uses one space between code and name,
        // while Form33 and Form35 pad with three.
        QCOMPARE(f33.Combo1->itemText(2), QStringLiteral("4   Vida Plena"));
        // The test expects the global llamadorbusqueda to be 4 once Form33 has been shown.
        QCOMPARE(llamadorbusqueda, 4);
        Form35& f35 = tavtest::showWindow<Form35>();
        // Form35 holds "Sin Seguro" at index 0 and the two insurers after it, so it has three
        // items.
        QCOMPARE(f35.Combo1->count(), 3);
        QCOMPARE(f35.Combo1->itemText(0), QStringLiteral("0   Sin Seguro"));
        // The title keeps its 30 leading spaces.
        QCOMPARE(f35.windowTitle(), QString(30, QLatin1Char(' ')) + QStringLiteral("Seleccion de Criterios"));
    }

    // The insurer box is as wide as its texts: the design text and every insurer show whole.
    void theInsurerBoxShowsItsTextsWhole() {
        Entorno e;
        Clientes c;
        cuentas(c);
        // An insurer added after cuentas with a long accented name, so the width check has
        // something hard to fit.
        tavtest::addInsurer(9, QStringLiteral("Aseguradora Internacional del Pacífico"));
        Fcxc& w = tavtest::showWindow<Fcxc>();
        QCOMPARE(w.Combo1->currentText(), QStringLiteral(">>>Seleccione una<<<"));
        for (QComboBox* combo : w.findChildren<QComboBox*>()) {
            // comboCorta returns an empty string when the given text fits in the box, so each
            // comparison means "nothing cut off".
            QCOMPARE(tavtest::comboCorta(combo, combo->currentText()), QString());
            for (int i = 0; i < combo->count(); ++i)
                QCOMPARE(tavtest::comboCorta(combo, combo->itemText(i)), QString());
        }
        // The widened box must also stay inside the window.
        QVERIFY(w.rect().contains(w.Combo1->geometry()));
    }

    // With no insurers, Fcxc warns once when it opens and leaves its list empty.
    void noInsurers() {
        Entorno e;
        // Only the insurers are removed; no invoices are made, so the window sees an empty insurer
        // table.
        tav::data::exec(QStringLiteral("DELETE FROM seguros"));
        e.dialogs.expectMessage(QStringLiteral("no existen seguros creados"));
        Fcxc& w = tavtest::showWindow<Fcxc>();
        QVERIFY(e.dialogs.done());
        QCOMPARE(w.Combo1->count(), 0);
    }

    // The report by insurer of each window: a listed insurer, a code typed, and the general report.
    void byInsurer_data() {
        // The value 0 stands for Fcxc, while 33 and 35 use the form numbers directly.
        QTest::addColumn<int>("ventana"); // 0 Fcxc, 33, 35
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("lista");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("esperado");
        // Fcxc lists pending receivables: Atlas gives 1 and 2, and voided 3 is dropped.
        QTest::newRow("Fcxc, Atlas leaves out the voided")
            << 0 << "3 Seguros Atlas" << true << "DataReport17" << QStringList{"1", "2"};
        QTest::newRow("Fcxc, every insurer")
            << 0 << "" << false << "DataReport17" << QStringList{"1", "2", "5"};
        QTest::newRow("Form33, Vida Plena listed")
            << 33 << "4   Vida Plena" << true << "DataReport17" << QStringList{"5"};
        QTest::newRow("Form33, code typed") << 33 << "3" << false << "DataReport17" << QStringList{"1", "2"};
        QTest::newRow("Form33, code and blanks typed")
            << 33 << " 4 " << false << "DataReport17" << QStringList{"5"};
        // Code 0 is "Sin Seguro", and no receivable belongs to it, so the report is empty but
        // still shown.
        QTest::newRow("Form33, Sin Seguro typed") << 33 << "0" << false << "DataReport17" << QStringList{};
        // Form35 reports paid receivables, and Atlas's only paid invoice, 4, shows although it is
        // voided.
        QTest::newRow("Form35, paid of Atlas, voided too")
            << 35 << "3   Seguros Atlas" << true << "DataReport18" << QStringList{"4"};
        QTest::newRow("Form35, code typed") << 35 << "4" << false << "DataReport18" << QStringList{"6"};
        QTest::newRow("Form35, every insurer")
            << 35 << "" << false << "DataReport18" << QStringList{"4", "6"};
    }
    // An empty texto leaves the box untouched, which leads to the general question, answered Yes.
    void byInsurer() {
        QFETCH(int, ventana);
        QFETCH(QString, texto);
        QFETCH(bool, lista);
        QFETCH(QString, layout);
        QFETCH(QStringList, esperado);
        Entorno e;
        Clientes c;
        cuentas(c);
        // The question must be expected before the window is shown, since it comes up during the
        // press.
        if (texto.isEmpty())
            e.dialogs.expectMessage(kGeneral, Answer::Yes);
        auto elegir = [&](QComboBox* combo) {
            if (!texto.isEmpty())
                seguro(combo, texto, lista);
        };
        if (ventana == 0) {
            Fcxc& w = tavtest::showWindow<Fcxc>();
            elegir(w.Combo1);
            tavtest::click(w.Command2);
        } else if (ventana == 33) {
            Form33& w = tavtest::showWindow<Form33>();
            elegir(w.Combo1);
            tavtest::click(w.Command1);
        } else {
            Form35& w = tavtest::showWindow<Form35>();
            elegir(w.Combo1);
            tavtest::click(w.Command1);
        }
        // The window deletes itself after the report, so pending deletions run before isLoaded is
        // checked below.
        tavtest::processDeletes();
        QVERIFY(e.dialogs.done());
        // The general question is asked with an empty title.
        if (texto.isEmpty())
            QCOMPARE(e.dialogs.last().title, QString());
        QCOMPARE(e.previews->layouts(), QStringList{layout});
        const tav::report::PreviewRequest p = e.previews->last();
        QVERIFY(p.modal());
        // Expected lists come from cuentas, for example "every insurer" pending gives 1, 2 and 5,
        // with 3 voided and 4 and 6 paid.
        QCOMPARE(facturas(p.document), esperado);
        QVERIFY(p.document.texts().contains(QStringLiteral("Lab Norte")));
        // Whichever window made the report, none of the three may remain loaded afterwards.
        QVERIFY(!tav::forms::isLoaded<Fcxc>() && !tav::forms::isLoaded<Form33>() &&
                !tav::forms::isLoaded<Form35>());
    }

    // No to the general question leaves the window as it was; a box that names no code is refused.
    void noReport_data() {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("Form33, No") << 33 << "" << kGeneral;
        QTest::newRow("Form35, No") << 35 << "" << kGeneral;
        QTest::newRow("Form33, code and name typed") << 33 << "4 Vida" << kInvalido;
        QTest::newRow("Form35, two codes") << 35 << "3/4" << kInvalido;
        QTest::newRow("Form35, a name") << 35 << "Atlas" << kInvalido;
    }
    // Answering No, or refusing a bad code, must leave the window loaded with no preview and with
    // the typed text still in the box.
    void noReport() {
        QFETCH(int, ventana);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        Entorno e;
        Clientes c;
        cuentas(c);
        // The general question gets No and the invalid-code refusal gets Ok, each chosen from the
        // row's expected message.
        e.dialogs.expectMessage(mensaje, mensaje == kGeneral ? Answer::No : Answer::Ok);
        QComboBox* combo =
            ventana == 33 ? tavtest::showWindow<Form33>().Combo1 : tavtest::showWindow<Form35>().Combo1;
        if (!texto.isEmpty())
            seguro(combo, texto, false);
        tavtest::click(ventana == 33 ? tav::forms::get<Form33>().Command1
                                     : tav::forms::get<Form35>().Command1);
        QVERIFY(e.dialogs.done());
        QVERIFY(e.previews->shown().isEmpty());
        // The window stays open for another try.
        QVERIFY(ventana == 33 ? tav::forms::isLoaded<Form33>() : tav::forms::isLoaded<Form35>());
        // The refusal does not clear or change what the user typed.
        if (!texto.isEmpty())
            QCOMPARE(combo->currentText(), texto);
    }

    // A typed insurer that is no code is refused at each press, naming the box: the keys go back to
    // it with its text selected, and the code typed next replaces it and names the report's insurer.
    void aTypedInsurerIsCorrected_data() {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("esperado");
        tavtest::filasdeclic([](tavtest::Clic clic, const char* como) {
            QTest::addRow("Form33, %s", como) << 33 << "4" << QStringList{"5"} << clic;
            QTest::addRow("Form35, %s", como) << 35 << "3" << QStringList{"4"} << clic;
        });
    }
    // A real active window and focus are needed because the checks follow where the keyboard focus
    // goes after each refusal.
    void aTypedInsurerIsCorrected() {
        QFETCH(int, ventana);
        QFETCH(QString, codigo);
        QFETCH(QStringList, esperado);
        QFETCH(tavtest::Clic, clic);
        Entorno e;
        Clientes c;
        cuentas(c);
        // Both forms are treated as plain widgets, and their controls are found by object name
        // below.
        QWidget& w = ventana == 33 ? static_cast<QWidget&>(tavtest::showWindow<Form33>())
                                   : static_cast<QWidget&>(tavtest::showWindow<Form35>());
        // Keyboard events only reach the focus widget of an active window, so activation is
        // awaited first.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* boton = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        // Ctrl+A selects the design text so that "3/4" replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        tavtest::teclearaqui(QStringLiteral("3/4"));
        // Two presses are refused with the same message, and each time the keys must return to
        // Combo1 with its text selected.
        tavtest::rechazadoenlacaja(e.dialogs, boton, clic, {kInvalido, kInvalido}, QStringLiteral("Combo1"));
        QVERIFY(e.previews->shown().isEmpty());
        // The typed code replaces the selected "3/4" whole, which the next check confirms.
        tavtest::teclearaqui(codigo);
        QCOMPARE(combo->currentText(), codigo);
        tavtest::clic(boton, clic);
        tavtest::processDeletes();
        QVERIFY(e.dialogs.done());
        QCOMPARE(facturas(e.previews->last().document), esperado);
    }

    // The general report after the report of one insurer still covers every insurer.
    void generalAfterOneInsurer() {
        Entorno e;
        Clientes c;
        cuentas(c);
        // The insurer report unloads this Form33, so the second showWindow below opens a new one.
        Form33& w = tavtest::showWindow<Form33>();
        seguro(w.Combo1, QStringLiteral("3   Seguros Atlas"), true);
        tavtest::click(w.Command1);
        tavtest::processDeletes();
        // Expected only now, because the first press had an insurer and asked nothing.
        e.dialogs.expectMessage(kGeneral, Answer::Yes);
        tavtest::click(tavtest::showWindow<Form33>().Command1);
        QCOMPARE(facturas(e.previews->shown().at(0).document), (QStringList{"1", "2"}));
        // The second, general report still includes Vida Plena's 5, so the first insurer's filter
        // did not carry over.
        QCOMPARE(facturas(e.previews->shown().at(1).document), (QStringList{"1", "2", "5"}));
    }

    // "Por Fechas": the pending invoices dated in the range, both ends included.
    void byDates_data() {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("esperado");
        // On 10/08 invoices 2, 3 and 5 are dated, and voided 3 drops out.
        QTest::newRow("one day") << QDate(2014, 8, 10) << QDate(2014, 8, 10) << QStringList{"2", "5"};
        // Invoice 1 on 09/08 shows because the end date is included, and 6 on 01/08 is paid, so it
        // does not show.
        QTest::newRow("both ends") << QDate(2014, 8, 1) << QDate(2014, 8, 9) << QStringList{"1"};
        QTest::newRow("none pending") << QDate(2014, 8, 11) << QDate(2014, 8, 12) << QStringList{};
    }
    // "Por Fechas" enables both date pickers and disables the insurer box.
    void byDates() {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QStringList, esperado);
        Entorno e;
        Clientes c;
        cuentas(c);
        Fcxc& w = tavtest::showWindow<Fcxc>();
        tavtest::clickOption(w.Option2);
        QVERIFY(w.DT1->isEnabled() && w.DT2->isEnabled() && !w.Combo1->isEnabled());
        w.DT1->setDate(desde);
        w.DT2->setDate(hasta);
        tavtest::click(w.Command2);
        QCOMPARE(e.previews->layouts(), QStringList{"DataReport17"});
        QCOMPARE(facturas(e.previews->last().document), esperado);
    }

    // Only "Desde" is set; "Hasta" keeps the date the window gave it, and the refusal shows that
    // date is earlier than 11/08.
    void byDatesReversed() {
        Entorno e;
        Clientes c;
        cuentas(c);
        Fcxc& w = tavtest::showWindow<Fcxc>();
        tavtest::clickOption(w.Option2);
        w.DT1->setDate(QDate(2014, 8, 11));
        e.dialogs.expectMessage(QStringLiteral("Laprimera fecha no puede ser mayor que la segunda"));
        tavtest::click(w.Command2);
        QVERIFY(e.dialogs.done());
        // This message, unlike the general question, carries the program's title.
        QCOMPARE(e.dialogs.last().title, QStringLiteral("Tavirelmon"));
        QVERIFY(e.previews->shown().isEmpty());
        QVERIFY(tav::forms::isLoaded<Fcxc>());
    }

    // "Desde" typed after "Hasta" is refused at every press, by a hand's click or an instant one, and
    // leaves the keys in "Desde" with its whole date selected: the date typed next replaces it and the
    // report runs from it.
    void byDatesReversedIsCorrectedInDesde_data() { tavtest::filasdeclic(); }
    // filasdeclic supplies one row for each way of clicking, and the same correction must work for
    // each.
    void byDatesReversedIsCorrectedInDesde() {
        QFETCH(tavtest::Clic, clic);
        Entorno e;
        Clientes c;
        cuentas(c);
        Fcxc& w = tavtest::showWindow<Fcxc>();
        tavtest::clickOption(w.Option2);
        // Desde is typed as 11/08 against Hasta 10/08, refused, then replaced by 09/08.
        tavtest::corregirDesde(e.dialogs, w.DT1, w.DT2, w.Command2, clic,
                               QStringLiteral("Laprimera fecha no puede ser mayor que la segunda"),
                               QStringLiteral("11082014"), QStringLiteral("10082014"),
                               QStringLiteral("09082014"));
        QVERIFY(e.previews->shown().isEmpty());
        tavtest::clic(w.Command2, clic);
        tavtest::processDeletes();
        QVERIFY(e.dialogs.done());
        QCOMPARE(e.previews->layouts(), QStringList{"DataReport17"});
        // From 09/08 to 10/08 the pending, unvoided invoices are 1, 2 and 5.
        QCOMPARE(facturas(e.previews->last().document), (QStringList{"1", "2", "5"}));
    }

    // The patient picked in the real search names the report by patient; "Cancelar" forgets it, and
    // an empty box reports every patient with a pending receivable.
    void byPatient() {
        Entorno e;
        Clientes c;
        cuentas(c);
        Form33& w = tavtest::showWindow<Form33>();
        // Patient mode starts off, so the name box and the search button are disabled until
        // Option2 is chosen.
        QVERIFY(!w.Text1->isEnabled() && !w.Command2->isEnabled());
        tavtest::clickOption(w.Option2);
        QVERIFY(w.Text1->isEnabled() && w.Command2->isEnabled() && !w.Combo1->isEnabled());
        // The handler runs when the search opens modally and clicks Bruno's row, found by his
        // patient number in the grid.
        e.forms.onModal<FBuscarCliente>([&](FBuscarCliente& b) {
            const int fila = tavtest::rowOf(b.Grid1, QString::number(c.bruno));
            QVERIFY(fila > 0);
            tavtest::clickCell(b.Grid1, fila, 1);
        });
        tavtest::click(w.Command2);
        QVERIFY(e.forms.done());
        QCOMPARE(w.Text1->text(), QStringLiteral("Bruno Diaz"));
        // baba holds the chosen patient's number, and the patient report is filtered by it.
        QCOMPARE(w.baba, c.bruno);
        tavtest::click(w.Command1);
        tavtest::processDeletes();
        QCOMPARE(e.previews->layouts(), QStringList{"DataReport24"});
        QCOMPARE(facturas(e.previews->last().document), (QStringList{"1", "2"}));
        QVERIFY(!tav::forms::isLoaded<Form33>());

        // The new window starts with baba at 0, so its empty name box asks for every patient.
        Form33& otra = tavtest::showWindow<Form33>();
        QCOMPARE(otra.baba, 0);
        tavtest::clickOption(otra.Option2);
        tavtest::click(otra.Command1);
        // Every patient with a pending, unvoided receivable gives 1 and 2 for Bruno and 5 for
        // Carla.
        QCOMPARE(facturas(e.previews->last().document), (QStringList{"1", "2", "5"}));
    }

    // "Cancelar" resets the whole window to its opening state, clearing the patient and returning
    // to insurer mode.
    void cancelForgetsThePatient() {
        Entorno e;
        Clientes c;
        cuentas(c);
        Form33& w = tavtest::showWindow<Form33>();
        tavtest::clickOption(w.Option2);
        // The search is skipped, and Carla is handed to the window directly through the same entry
        // the search uses.
        w.recibirpaciente(*PacienteElegido::leer(c.carla));
        QCOMPARE(w.baba, c.carla);
        tavtest::click(w.Command3);
        QCOMPARE(w.baba, 0);
        QVERIFY(w.Text1->text().isEmpty() && w.Option1->isChecked() && w.Combo1->isEnabled());
        QVERIFY(!w.Text1->isEnabled() && !w.Command2->isEnabled());
    }

    // The report of one insurer reads that insurer's receivables through its patients, never every
    // receivable, however many the years hold; the pending ones through their state.
    void oneInsurerReadsItsOwnRows_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("pending") << "rcuentas";
        QTest::newRow("paid") << "rcpagadas";
    }
    // The check runs on the data of a TestDb, not on a window, and reads the SQL of the command
    // through amb1's recordset.
    void oneInsurerReadsItsOwnRows() {
        QFETCH(QString, command);
        tavtest::TestDb db;
        const tav::data::Command& c = amb1().recordset(command)->command();
        // The insurer's code bound, as the recordset restricts the child rows of its few parents.
        const QString hijos = QStringLiteral("SELECT * FROM (%1) c WHERE c.\"Cod_seguro\" IN (?)")
                                  .arg(c.shape.relations.front().sql);
        // Binding 3 asks for Atlas's rows, the way the shaped recordset asks for the children of
        // one parent.
        const QStringList steps = tavtest::queryPlanSteps(hijos, {3});
        const QString plan = steps.join(QStringLiteral(" | "));
        // A step starting "SCAN" on any of these tables would read the whole table, and that is
        // refused for each step.
        for (const QString& s : steps)
            QVERIFY2(!s.startsWith(QLatin1String("SCAN cxc")) &&
                         !s.startsWith(QLatin1String("SCAN Factura")) &&
                         !s.startsWith(QLatin1String("SCAN Pacientes")),
                     qPrintable(plan));
        // At least one lookup must go through the patients' insurer index or the receivables'
        // state index.
        QVERIFY2(plan.contains(QLatin1String("USING INDEX Pacientes_seguro")) ||
                     plan.contains(QLatin1String("INDEX cxc_estado")),
                 qPrintable(plan));
        // The paid command has no pending state to narrow by, so it must use the insurer index on
        // Pacientes.
        if (command == QLatin1String("rcpagadas"))
            QVERIFY2(plan.contains(QLatin1String("USING INDEX Pacientes_seguro")), qPrintable(plan));
    }
};

// The project's entry point, which builds and runs this test class.
TAV_TEST(TstCuentas);

#include "tst_cuentas.moc"
