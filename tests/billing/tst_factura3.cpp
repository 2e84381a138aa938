/*
 * Exercises the invoice window factura3 with QtTest, playing a user. Each private slot opens the
 * window through abrir and picks a patient through the patient search. It then types exam lines
 * into the Factura grid and checks the grid text, totals, enabled controls, dialogs and stored
 * rows. init gives every test a fresh Entorno, whose dialogs and forms members script the message
 * boxes and modal forms the window raises. A message is declared with expectMessage and a modal
 * form's actions with onModal, both before the click that raises them. DobleOrden is registered as
 * discount caller code 2 and records what the Adiciones dialog hands it, so the dialog's routing
 * can be checked.
 */
#include "billing/factura3.h"
#include "billing/form10.h"
#include "entorno.h"
#include "masterdata/fbuscararticulo.h"
#include "masterdata/fbuscarcliente.h"
#include "orders/fbuscarorden.h"
#include "platform/forms/registry.h"
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "shell/form11.h"

#include "platform/widgets/datebox.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <memory>

using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tav::forms::get;
using tav::forms::state;
using tav::text::Money;
using tavtest::addPatient;
using tavtest::Patient;

namespace {

// The order window as a caller of "Adiciones": it records what it was handed.
class DobleOrden : public tav::forms::Form, public LlamadorDescuento {
public:
    // Per-form state reached through state<DobleOrden>(); it outlives any one call, so a test can
    // read what the dialog delivered after the modal closed.
    struct State {
        // Empty until aplicardescuento runs, so an empty value at the end of a test means the
        // dialog never served this caller.
        QString recibido;
    };
    // Records the choice as the kind word, a space and the percentage, so a 12.5 percent surcharge
    // is recorded as "Recargo 12.5".
    void aplicardescuento(const DescuentoElegido& d) override {
        state<DobleOrden>().recibido =
            (d.tipo == DescuentoElegido::Tipo::Descuento ? QStringLiteral("Descuento ")
                                                         : QStringLiteral("Recargo ")) +
            QString::number(d.porcentaje);
    }
};

// Title the window gives its informational warnings, such as the empty-quantity and
// missing-patient messages.
const QString kAdvertencia = QStringLiteral("Advertencia");

// Single entry point for opening the invoice window, so every test loads it the same way.
factura3& abrir() {
    return abrirfactura();
}

} // namespace

// The invoice window driven as a user would: the proposed number, the patient from the search, exam
// lines typed and priced, the totals with the senior discount, the discount dialog and the resets.
class TstFactura3 : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;   // no insurer, 34 years old
    qint64 bruno = 0; // insured by Seguros Atlas (3)

    // Enter in the patient box and a click on the patient's row of the search.
    void elegir(factura3& f, qint64 paciente) { elegirpaciente(*env, f, paciente); }

    // Types a quantity on the entry row, moves to the code and types it with Enter.
    static void linea(factura3& f, const QString& cantidad, const QString& codigo) {
        // Types the quantity cell, moves right to the code cell and finishes with Enter, which is
        // what triggers pricing.
        escribirlinea(f, cantidad, codigo);
    }

    // A window with Ana chosen and her lines typed: {quantity, code} pairs.
    factura3& conlineas(const QList<std::pair<QString, QString>>& lineas, qint64 paciente = 0) {
        // Each call goes through abrir, so a test using this helper starts from a freshly loaded
        // window.
        factura3& f = abrir();
        // A zero paciente means ana, so a caller cannot ask for patient code 0 through this
        // helper.
        elegir(f, paciente ? paciente : ana);
        // Lines go in the given order; repeating a code merges it into the earlier line rather
        // than adding a row.
        for (const auto& [cantidad, codigo] : lineas)
            linea(f, cantidad, codigo);
        // The grid's current cell is left wherever the last Enter put it: on the new entry row
        // after a priced line.
        return f;
    }

private slots:
    // QtTest calls init before each test function, so every test starts with its own environment
    // and freshly seeded billing data.
    void init() {
        env = std::make_unique<Entorno>();
        // poblarfacturacion hands back the codes of the two seeded patients, the uninsured one
        // first.
        std::tie(ana, bruno) = poblarfacturacion();
    }
    // Dropping the environment after each test keeps its windows, dialogs and expectations from
    // leaking into the next one.
    void cleanup() { env.reset(); }

    void loadProposesTheNextNumber() {
        // These globals are set to non-default values first, so the checks after loading prove the
        // load resets them.
        pagodirecto = 1;
        llamadorbusqueda = 4;
        // Seeds the window's persistent state with coor 5, which the load is expected to keep
        // rather than clear.
        state<factura3>() = {5};
        factura3& f = abrir();
        QCOMPARE(f.windowTitle(), QStringLiteral("Facturacion"));
        // With no stored invoices the proposed number is 1.
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        QCOMPARE(f.DT->text(), QStringLiteral("10/08/2014"));
        // Loading records the invoice window as the current screen, code 10; unloading sets it
        // back to 0 below.
        QCOMPARE(pantallaactual, 10);
        // The load takes over the search caller code (4 becomes 1) and clears the direct-payment
        // flag (1 becomes 0).
        QCOMPARE(llamadorbusqueda, 1);
        QCOMPARE(pagodirecto, 0);
        // No patient has been chosen yet, so the patient record is empty: code 0, no insurer, no
        // birth date.
        QCOMPARE(f.paciente().codigo, 0);
        QCOMPARE(f.paciente().seguro, 0);
        QCOMPARE(tav::text::dateText(f.paciente().nacimiento), QString());
        QCOMPARE(state<factura3>().coor, 5);
        // The doctor list is filled from the seeded doctors, each shown as code, dash and name,
        // and none is selected.
        QCOMPARE(f.Combo1->count(), 2);
        QCOMPARE(f.Combo1->itemText(0), QStringLiteral("1 - Rosa Mejia Paz"));
        QCOMPARE(f.Combo1->itemText(1), QStringLiteral("2 - Juan Perez"));
        QCOMPARE(f.Combo1->currentText(), QString());
        // Two grid rows: the header row and the single empty entry row that gridRows renders as
        // "||||".
        QCOMPARE(f.Factura->rows(), 2);
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        // Before a patient is chosen the description header carries 20 leading spaces; after the
        // search it is plain text, as patientComesFromTheSearch checks.
        QCOMPARE(f.Factura->textMatrix(0, 2), QString(20, QLatin1Char(' ')) + QStringLiteral("DESCRIPCIÓN"));
        QCOMPARE(f.Factura->textMatrix(0, 0), QStringLiteral("CANTIDAD"));
        QCOMPARE(f.Factura->textMatrix(0, 4), QStringLiteral("PRECIO T"));
        // Column widths are in twips, the unit leftTwips also reports.
        QCOMPARE((QList<int>{f.Factura->colWidth(0), f.Factura->colWidth(2), f.Factura->colWidth(4)}),
                 (QList<int>{1100, 6000, 1400}));
        QCOMPARE(f.Label10->text(), QStringLiteral("Extras:"));
        QCOMPARE(f.Label12->text(), QString());
        QCOMPARE(botonesfactura(f), QStringLiteral("00000001 1111"));
        QCOMPARE(f.leftTwips(), 0);
        // A normal load raises no message box.
        QVERIFY(env->dialogs.shown().isEmpty());

        // Unloading clears the current-screen code, so the next abrir builds a new window instead
        // of reusing this one.
        f.unload();
        QCOMPARE(pantallaactual, 0);
        tavtest::Invoice fact;
        fact.numero = 41;
        // With invoice 41 stored, the next load proposes 42, one past the stored number.
        tavtest::addInvoice(fact);
        QCOMPARE(abrir().Txt_numfact->text(), QStringLiteral("42"));
    }

    void loadWithoutDoctorsStillFinishes() {
        // With no doctors the load raises a message but still runs to the end, as the grid header
        // and button states below show.
        tav::data::exec(QStringLiteral("DELETE FROM doctores"));
        // The expected message must be declared before abrir, because the load itself raises it.
        env->dialogs.expectMessage(QStringLiteral("no hay familias creadas"));
        factura3& f = abrir();
        // This message uses the program title, not kAdvertencia.
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(f.Combo1->count(), 0);
        QCOMPARE(f.Factura->textMatrix(0, 1), QStringLiteral("CÓDIGO"));
        QCOMPARE(botonesfactura(f), QStringLiteral("00000001 1111"));
    }

    // With no patient chosen, any key typed into the grid raises a warning and leaves the entry
    // row empty.
    void everyKeyInTheGridAsksForThePatientFirst() {
        factura3& f = abrir();
        // Declared before typing, because the first key typed into the grid raises it.
        env->dialogs.expectMessage(QStringLiteral("Debe ingresar el nombre."));
        tavtest::typeText(f.Factura, QStringLiteral("2"));
        QCOMPARE(env->dialogs.last().title, kAdvertencia);
        QCOMPARE(env->dialogs.last().icon, Icon::Information);
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
    }

    // The patient box takes no typing: Enter opens the search, whose pick fills the patient.
    void patientComesFromTheSearch_data() {
        // Rows cover both price lists: the uninsured patient is priced from the catalogue and the
        // insured one from insurer 3's list.
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("precios");
        QTest::addColumn<QString>("edad");
        QTest::addColumn<qint64>("seguro");
        QTest::newRow("no insurer") << false << "Ana, Lopez"
                                    << "Precios Normales"
                                    << "15/03/1980" << qint64(0);
        QTest::newRow("insured") << true << "Bruno, Diaz"
                                 << "Precios de: Seguros Atlas"
                                 << "02/01/1950" << qint64(3);
    }
    void patientComesFromTheSearch() {
        QFETCH(bool, asegurado);
        QFETCH(QString, nombre);
        QFETCH(QString, precios);
        QFETCH(QString, edad);
        QFETCH(qint64, seguro);
        factura3& f = abrir();
        // Typing straight into the name and address boxes changes nothing; only the search fills
        // them.
        tavtest::typeText(f.clinom, QStringLiteral("abc"));
        tavtest::typeText(f.clidir, QStringLiteral("abc"));
        QCOMPARE(f.clinom->text(), QString());
        QCOMPARE(f.clidir->text(), QString());
        const qint64 paciente = asegurado ? bruno : ana;
        // elegir presses Enter in the patient box and clicks this patient's row in the search that
        // opens.
        elegir(f, paciente);
        // The search hands its pick back to caller 1, the invoice window.
        QCOMPARE(llamadorbusqueda, 1);
        QCOMPARE(f.clinom->text(), nombre);
        QCOMPARE(f.Label12->text(), precios);
        QCOMPARE(f.paciente().codigo, paciente);
        QCOMPARE(f.paciente().seguro, seguro);
        QCOMPARE(tav::text::dateText(f.paciente().nacimiento), edad);
        // After the pick, the cursor waits on the quantity cell of the entry row, ready for the
        // first line.
        QCOMPARE(f.Factura->row(), 1);
        QCOMPARE(f.Factura->col(), 0);
        QCOMPARE(f.Factura->textMatrix(0, 2), QStringLiteral("DESCRIPCIÓN"));
    }

    void searchClosedWithoutAPickLeavesNoPatient() {
        // Starts with a priced line, so the checks show that the closed search also drops the
        // lines already typed.
        factura3& f = conlineas({{"2", "10"}});
        // The search is closed without a pick as soon as it opens modally.
        env->forms.onModal<FBuscarCliente>([](FBuscarCliente& b) { b.unload(); });
        tavtest::typeText(f.clinom, QStringLiteral("\r"));
        QCOMPARE(f.clinom->text(), QString());
        // The price-list label keeps its text although the name is cleared.
        QCOMPARE(f.Label12->text(), QStringLiteral("Precios Normales"));
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        // The buttons return to the state of a freshly loaded window.
        QCOMPARE(botonesfactura(f), QStringLiteral("00000001 1111"));
    }

    // Lines typed on the entry row, priced from the catalogue or the insurer's list; the grid ends
    // with its empty entry row.
    void linesArePricedOnEnter_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<QStringList>("teclas"); // quantity and code of each line
        QTest::addColumn<QStringList>("filas");
        // 2 × 75.50 = 151.00 from the catalogue.
        QTest::newRow("catalogue price")
            << false << QStringList{"2", "15"} << QStringList{"2|15|Glucosa|75.50|151.00", "||||"};
        // The insurer's price wins over the catalogue: Hemograma costs 150.00 in the catalogue but
        // 140.00 in insurer 3's list, so 2 × 140.00 = 280.00.
        QTest::newRow("insurer's price")
            << true << QStringList{"2", "10"} << QStringList{"2|10|Hemograma|140.00|280.00", "||||"};
        // Code 15 has no entry in insurer 3's list, so the line keeps its quantity and code with
        // no description or price, and no new entry row is added.
        QTest::newRow("not in the insurer's list")
            << true << QStringList{"1", "15"} << QStringList{"1|15|||"};
        // An unknown code gets the same treatment as a missing insurer price, with no message at
        // Enter.
        QTest::newRow("unknown exam") << false << QStringList{"1", "99"} << QStringList{"1|99|||"};
        // The second 15 merges into the first line: (2 + 3) × 75.50 = 377.50, and the row order
        // stays that of first entry.
        QTest::newRow("same exam twice is one line")
            << false << QStringList{"2", "15", "1", "7", "3", "15"}
            << QStringList{"5|15|Glucosa|75.50|377.50", "1|7|Creatinina|90.00|90.00", "||||"};
        // Only digits are kept: "2a-" becomes 2 and "1x5" becomes 15.
        QTest::newRow("letters are ignored")
            << false << QStringList{"2a-", "1x5"} << QStringList{"2|15|Glucosa|75.50|151.00", "||||"};
    }
    void linesArePricedOnEnter() {
        QFETCH(bool, asegurado);
        QFETCH(QStringList, teclas);
        QFETCH(QStringList, filas);
        factura3& f = abrir();
        elegir(f, asegurado ? bruno : ana);
        // teclas holds quantity and code pairs, so the loop steps by two.
        for (int i = 0; i + 1 < teclas.size(); i += 2)
            linea(f, teclas[i], teclas[i + 1]);
        QCOMPARE(gridRows(f.Factura), filas);
        QVERIFY(env->dialogs.shown().isEmpty());
        // The grid grows beyond its entry row only when at least one line was priced.
        const bool precio = filas.size() > 1;
        // A priced line moves the cursor to the quantity cell of the new last row; an unpriced one
        // leaves it on the code cell of row 1.
        QCOMPARE(f.Factura->col(), precio ? 0 : 1);
        QCOMPARE(f.Factura->row(), precio ? f.Factura->rows() - 1 : 1);
        QCOMPARE(botonesfactura(f),
                 precio ? QStringLiteral("01110001 1111") : QStringLiteral("00000001 1111"));
    }

    void keysOutsideQuantityAndCodeAreIgnored() {
        factura3& f = conlineas({{"2", "15"}});
        // Descriptions and prices are computed, so typing in columns 2 to 4 must leave the priced
        // line untouched.
        f.Factura->setRow(1);
        for (int c = 2; c <= 4; ++c) {
            f.Factura->setCol(c);
            // Tries a digit, a backspace and an Enter in each computed column.
            tavtest::typeText(f.Factura, QStringLiteral("9\b\r"));
        }
        QCOMPARE(gridRows(f.Factura), (QStringList{"2|15|Glucosa|75.50|151.00", "||||"}));
    }

    void codeWithoutQuantityPricesNothing() {
        factura3& f = abrir();
        elegir(f, ana);
        // Moves to the code cell without typing a quantity.
        QTest::keyClick(f.Factura, Qt::Key_Right);
        tavtest::typeText(f.Factura, QStringLiteral("15"));
        // Declared before the Enter, which is what raises the empty-quantity warning.
        env->dialogs.expectMessage(QStringLiteral("La cantidad está vacia"));
        tavtest::typeText(f.Factura, QStringLiteral("\r"));
        QCOMPARE(env->dialogs.last().title, kAdvertencia);
        QCOMPARE(env->dialogs.last().icon, Icon::Information);
        QCOMPARE(gridRows(f.Factura), QStringList{"|15|||"});
        // The cursor goes back to the quantity cell so the missing value can be typed.
        QCOMPARE(f.Factura->col(), 0);
    }

    void enterOnTheQuantityOpensTheExamSearch_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<QString>("rotulo");
        // The search's label names the price list in use: the catalogue for the uninsured patient,
        // the insurer's name otherwise.
        QTest::newRow("no insurer") << false << "PRECIOS NORMALES";
        QTest::newRow("insured") << true << "Seguros Atlas";
    }
    void enterOnTheQuantityOpensTheExamSearch() {
        QFETCH(bool, asegurado);
        QFETCH(QString, rotulo);
        factura3& f = abrir();
        elegir(f, asegurado ? bruno : ana);
        // Enter on an empty quantity cell must not open the exam search.
        tavtest::typeText(f.Factura, QStringLiteral("\r"));
        QVERIFY2(!tav::forms::isLoaded<FBuscarArticulo>(), "an empty quantity opens nothing");
        // With a quantity, Enter on the quantity cell opens the exam search instead of moving to
        // the code.
        tavtest::typeText(f.Factura, QStringLiteral("2\r"));
        QVERIFY(tav::forms::isLoaded<FBuscarArticulo>());
        FBuscarArticulo& b = get<FBuscarArticulo>();
        QVERIFY(b.isVisible());
        QCOMPARE(b.Label3->text(), rotulo);
        // The search records the invoice window as the caller its pick goes back to.
        QCOMPARE(llamadorbusqueda, 1);
    }

    void backspaceRemovesTheLastDigit() {
        factura3& f = abrir();
        elegir(f, ana);
        // "12" then backspace leaves quantity 1.
        tavtest::typeText(f.Factura, QStringLiteral("12\b"));
        QTest::keyClick(f.Factura, Qt::Key_Right);
        // A backspace on the empty code cell does nothing; "157" then backspace leaves 15, so the
        // line is 1 × 75.50 = 75.50.
        tavtest::typeText(f.Factura, QStringLiteral("\b157\b\r"));
        QCOMPARE(gridRows(f.Factura), (QStringList{"1|15|Glucosa|75.50|75.50", "||||"}));
    }

    void generarTotalsTheLines() {
        // Totals 1 × 150.00 + 2 × 75.50 = 301.00.
        factura3& f = conlineas({{"1", "10"}, {"2", "15"}});
        click(f.generar);
        QCOMPARE(f.subtfact->text(), QStringLiteral("301.00"));
        // No tax is added; the empty tax amount is shown as ".00".
        QCOMPARE(f.impfact->text(), QStringLiteral(".00"));
        QCOMPARE(f.totfact->text(), QStringLiteral("301.00"));
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(f.Label10->text(), QStringLiteral("Extras:"));
        // Generar moves the window into the Generada mode and locks line editing; the button
        // string differs from the priced-lines state.
        QCOMPARE(botonesfactura(f), QStringLiteral("11101001 0000"));
        QCOMPARE(f.modo(), factura3::Modo::Generada);
        // Focus goes to the save button, so the next keypress saves.
        QCOMPARE(f.focusWidget(), f.guardarfact);
    }

    // Switch on: the senior discount comes off patients of 60 and more by the month count.
    void seniorDiscount_data() {
        // Ages are counted on the window's day, which this test fixture sets, so the rows sit
        // either side of the 60-year boundary.
        QTest::addColumn<QString>("nacimiento"); // ISO; empty for none
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("total");
        // 2 × 100 = 200, and 25 percent of it gives 50.00 off, leaving 150.00.
        QTest::newRow("60 years 0 months") << "1954-08-31" << true << "50.00"
                                           << "Descuento:"
                                           << "150.00";
        // One day younger is 59 years and 11 months, so no discount and the label stays "Extras:".
        QTest::newRow("59 years 11 months") << "1954-09-01" << true << ""
                                            << "Extras:"
                                            << "200.00";
        // With the senior switch off, even a much older patient gets no discount.
        QTest::newRow("switch off") << "1930-01-01" << false << ""
                                    << "Extras:"
                                    << "200.00";
        // No birth date means no age, so no discount; the last check ties the empty age text to
        // the missing date.
        QTest::newRow("no birth date") << "" << true << ""
                                       << "Extras:"
                                       << "200.00";
    }
    void seniorDiscount() {
        QFETCH(QString, nacimiento);
        QFETCH(bool, activo);
        QFETCH(QString, extra);
        QFETCH(QString, rotulo);
        QFETCH(QString, total);
        // The first switch turns the senior discount on; the second is the administrator-password
        // switch used by the "+/-" tests.
        setSwitches(activo, false);
        setSeniorRate(0.25);
        addExamCode(20, QStringLiteral("Perfil"), 100);
        const qint64 p = addPatient({QStringLiteral("Carmen"), QStringLiteral("Rios"),
                                     QStringLiteral("Femenino"), nacimiento, 0, false});
        factura3& f = conlineas({{"2", "20"}}, p);
        click(f.generar);
        QCOMPARE(f.subtfact->text(), QStringLiteral("200.00"));
        QCOMPARE(f.Text1->text(), extra);
        QCOMPARE(f.Label10->text(), rotulo);
        QCOMPARE(f.totfact->text(), total);
        QVERIFY(env->dialogs.shown().isEmpty());
        QCOMPARE(f.edadtexto().isEmpty(), nacimiento.isEmpty());
    }

    void seniorDiscountIsRoundedBeforeTheTotal() {
        setSwitches(true, false);
        // 100.10 × 0.15 = 15.015 is rounded to 15.02 before it is taken off, so the total is
        // 100.10 − 15.02 = 85.08.
        setSeniorRate(0.15);
        addExamCode(21, QStringLiteral("Perfil"), 100.10);
        const qint64 p = addPatient({QStringLiteral("Carmen"), QStringLiteral("Rios"),
                                     QStringLiteral("Femenino"), QStringLiteral("1940-05-05"), 0, false});
        factura3& f = conlineas({{"1", "21"}}, p);
        click(f.generar);
        QCOMPARE(f.Text1->text(), QStringLiteral("15.02"));
        QCOMPARE(f.totfact->text(), QStringLiteral("85.08"));
    }

    // "Generar" totals nothing while a line is not priced as it shows.
    void generarRefusesLinesNotPriced_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        // Backspace on the code "15" leaves "1", a code with no price, so the line no longer
        // matches what it shows.
        QTest::newRow("code changed")
            << 1 << "el examen no tiene pecio asignado" << tav::dialogs::programTitle();
        // Backspace on the quantity "2" leaves it empty.
        QTest::newRow("quantity emptied") << 0 << "La cantidad está vacia" << kAdvertencia;
    }
    void generarRefusesLinesNotPriced() {
        QFETCH(int, col);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        factura3& f = conlineas({{"1", "10"}, {"2", "15"}});
        // The edit is made on the second line, so the cursor position after Generar shows which
        // line was refused.
        clickCell(f.Factura, 2, col);
        tavtest::typeText(f.Factura, QStringLiteral("\b"));
        // The cursor is moved away from the edited cell before Generar, so its return there proves
        // Generar put it back.
        f.Factura->setRow(1);
        f.Factura->setCol(3);
        env->dialogs.expectMessage(mensaje);
        click(f.generar);
        QCOMPARE(env->dialogs.last().title, titulo);
        // Generar puts the cursor on the refused cell, totals nothing and stays in Lineas mode.
        QCOMPARE(f.Factura->row(), 2);
        QCOMPARE(f.Factura->col(), col);
        QCOMPARE(f.subtfact->text(), QString());
        QCOMPARE(f.modo(), factura3::Modo::Lineas);

        // Typed back and priced again, the line totals: the first digit replaces what was refused.
        tavtest::typeText(f.Factura, col == 1 ? QStringLiteral("15\r") : QStringLiteral("3"));
        click(f.generar);
        QCOMPARE(f.totfact->text(), col == 1 ? QStringLiteral("301.00") : QStringLiteral("376.50"));
    }

    // An exam typed on the entry row that found no price in the insurer's list stops "Generar" as a
    // line without its price does, however often it is pressed: nothing is totalled and nothing can
    // be saved. With its code removed or fixed the invoice totals.
    void typedLineWithoutPriceStopsGenerar_data() {
        QTest::addColumn<QString>("arreglo"); // keys typed into the refused code cell
        QTest::addColumn<QString>("ultima");  // the last two rows then
        QTest::addColumn<QString>("total");
        QTest::newRow("code removed") << "\b"
                                      << "1|3|Hierro|95.50|95.50,1||||"
                                      << "290.80";
        QTest::newRow("code fixed") << "\b10\r"
                                    << "1|10|Hemograma|140.00|140.00,||||"
                                    << "430.80";
    }
    void typedLineWithoutPriceStopsGenerar() {
        QFETCH(QString, arreglo);
        QFETCH(QString, ultima);
        QFETCH(QString, total);
        // Four exams are added; insurer 3 prices the first three, but not Ferritina, code 4.
        addExamCode(1, QStringLiteral("Acido Urico"), 110);
        addExamCode(2, QStringLiteral("Colesterol"), 105);
        addExamCode(3, QStringLiteral("Hierro"), 100);
        addExamCode(4, QStringLiteral("Ferritina"), 300);
        addInsurerPrice(3, 1, 100);
        addInsurerPrice(3, 2, 95.3);
        addInsurerPrice(3, 3, 95.5);
        // For the insured patient, code 4 finds no price, so its row stays "1|4|||" as the last
        // row and no entry row follows it.
        factura3& f = conlineas({{"1", "1"}, {"1", "2"}, {"1", "3"}, {"1", "4"}}, bruno);
        QCOMPARE(gridRows(f.Factura).last(), QStringLiteral("1|4|||"));
        // Two rounds show that pressing Generar again refuses the same line the same way.
        for (int vez = 0; vez < 2; ++vez) {
            // The cursor is moved away first, so landing on row 4, column 1 proves Generar moved
            // it to the refused code cell.
            f.Factura->setRow(1);
            f.Factura->setCol(3);
            env->dialogs.expectMessage(QStringLiteral("el examen no tiene pecio asignado"));
            click(f.generar);
            QVERIFY(env->dialogs.done());
            QCOMPARE(f.Factura->row(), 4);
            QCOMPARE(f.Factura->col(), 1);
            QCOMPARE(f.subtfact->text(), QString());
            QCOMPARE(f.totfact->text(), QString());
            QCOMPARE(f.modo(), factura3::Modo::Lineas);
            QVERIFY(!f.guardarfact->isEnabled());
            // The save button is pressed while disabled; the empty Factura table shows that
            // nothing was stored.
            tavtest::pulsar(f.guardarfact);
            QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM Factura")), 0);
        }
        // Typed into the refused code cell, where Generar left the cursor.
        tavtest::typeText(f.Factura, arreglo);
        const QStringList filas = gridRows(f.Factura);
        // Only the last two rows are compared, joined by a comma.
        QCOMPARE(filas.mid(filas.size() - 2).join(QLatin1Char(',')), ultima);
        click(f.generar);
        // With the code removed, the quantity-only row is left out of the total: 100 + 95.30 +
        // 95.50 = 290.80; with code 10 priced at 140, it is 430.80.
        QCOMPARE(f.subtfact->text(), total);
        QCOMPARE(f.totfact->text(), total);
        QVERIFY(f.guardarfact->isEnabled());
    }

    // "Generar" checks an exam typed on the entry row as Enter on its code checks it, however often
    // it is pressed: a quantity out of range, or one that takes the exam past 999 units, is told so
    // in its quantity cell; an exam with no price in the patient's list is told so in its code cell.
    // Nothing is totalled or billed until it is mended; then, as a valid typed line, it is priced
    // and billed with the others.
    void generarChecksTheTypedEntryRow_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("codigo");     // typed into the code cell, with Enter or without
        QTest::addColumn<QString>("alpreciar");  // the message of that Enter; none when empty
        QTest::addColumn<QString>("mensaje");    // at "Generar"; none for a line that bills at once
        QTest::addColumn<int>("col");            // the cell current then
        QTest::addColumn<QString>("arreglo");    // keys typed there to mend it
        QTest::addColumn<QStringList>("lineas"); // billed, as the grid shows them
        QTest::addColumn<QString>("total");
        const QString rango = QStringLiteral("La cantidad debe ser un número entero de 1 a 999.");
        const QString precio = QStringLiteral("el examen no tiene pecio asignado");
        // After mending, both the 500 Hemograma at 150.00 (75000.00) and 2 Creatinina at 90.00
        // (180.00) are billed, 75180.00 in all.
        const QStringList dos{"500|10|Hemograma|150.00|75000.00", "2|7|Creatinina|90.00|180.00"};
        // Quantity 0 is out of range both at Enter and at Generar; backspace then "2" turns it
        // into a valid 2.
        QTest::newRow("quantity 0") << "0"
                                    << "7\r" << rango << rango << 0 << "\b2" << dos << "75180.00";
        // 1000 is out of range; four backspaces clear it before "2" is typed.
        QTest::newRow("quantity over 999")
            << "1000"
            << "7\r" << rango << rango << 0 << "\b\b\b\b2" << dos << "75180.00";
        // 500 more Hemograma would merge into 1000 units, over 999; "499" brings the merged line
        // to exactly 999, so 999 × 150.00 = 149850.00 on a single line.
        QTest::newRow("500 more of an exam at 500")
            << "500"
            << "10\r" << rango << rango << 0 << "\b\b\b499"
            << QStringList{"999|10|Hemograma|150.00|149850.00"} << "149850.00";
        // Code 99 is unknown: Enter gives no message, but Generar refuses it in the code cell; two
        // backspaces clear "99" before "7".
        QTest::newRow("exam without price")
            << "2"
            << "99\r" << QString() << precio << 1 << "\b\b7" << dos << "75180.00";
        // A valid line left without Enter is priced by Generar itself with no message, so the
        // refusal loop is skipped.
        QTest::newRow("valid line, no Enter")
            << "2"
            << "7" << QString() << QString() << 0 << QString() << dos << "75180.00";
    }
    void generarChecksTheTypedEntryRow() {
        QFETCH(QString, cantidad);
        QFETCH(QString, codigo);
        QFETCH(QString, alpreciar);
        QFETCH(QString, mensaje);
        QFETCH(int, col);
        QFETCH(QString, arreglo);
        QFETCH(QStringList, lineas);
        QFETCH(QString, total);
        // The sum of the three table counts is zero only when nothing at all was stored.
        const QString facturado = QStringLiteral("SELECT (SELECT COUNT(*) FROM Factura) + "
                                                 "(SELECT COUNT(*) FROM FacturaDetalle) + "
                                                 "(SELECT COUNT(*) FROM EvaluadoTemporal)");
        // The first line takes 500 units of Hemograma, so the merge case only needs 500 more to
        // pass 999.
        factura3& f = conlineas({{"500", "10"}});
        if (!alpreciar.isEmpty())
            env->dialogs.expectMessage(alpreciar);
        // Types the quantity, moves to the code cell and types the code, with or without its
        // Enter.
        tavtest::teclearentrada(f.Factura, cantidad, codigo);
        QVERIFY(env->dialogs.done());
        const QStringList tecleadas{"500|10|Hemograma|150.00|75000.00",
                                    cantidad + QLatin1Char('|') + codigo.remove(QLatin1Char('\r')) + "|||"};
        QCOMPARE(gridRows(f.Factura), tecleadas);
        QVERIFY(f.generar->isEnabled());
        // Forgets the Enter's messages, so the count check in the loop sees only those raised by
        // Generar.
        env->dialogs.clearShown();
        // Generar is pressed twice; each press adds the same message once more.
        for (int vez = 0; vez < 2 && !mensaje.isEmpty(); ++vez) {
            f.Factura->setRow(1);
            f.Factura->setCol(3);
            env->dialogs.expectMessage(mensaje);
            click(f.generar);
            QVERIFY(env->dialogs.done());
            QCOMPARE(env->dialogs.messages(), QStringList(vez + 1, mensaje));
            // Quantity problems use the warning title; a missing price uses the program title.
            QCOMPARE(env->dialogs.last().title, col == 0 ? kAdvertencia : tav::dialogs::programTitle());
            QCOMPARE(f.Factura->row(), 2);
            QCOMPARE(f.Factura->col(), col);
            QCOMPARE(gridRows(f.Factura), tecleadas);
            QCOMPARE(f.subtfact->text(), QString());
            QCOMPARE(f.totfact->text(), QString());
            QCOMPARE(f.modo(), factura3::Modo::Lineas);
            QVERIFY(!f.guardarfact->isEnabled());
            // A press on the disabled save button must store nothing in any of the three tables.
            tavtest::pulsar(f.guardarfact);
            QCOMPARE(tavtest::count(facturado), 0);
        }

        // Mended, the typed line is priced at "Generar" and billed.
        tavtest::typeText(f.Factura, arreglo);
        click(f.generar);
        QVERIFY(env->dialogs.done());
        // Once priced, the typed line becomes a normal line and the grid ends with a new empty
        // entry row.
        QCOMPARE(gridRows(f.Factura), lineas + QStringList{"||||"});
        QCOMPARE(f.subtfact->text(), total);
        QCOMPARE(f.totfact->text(), total);
        QCOMPARE(f.modo(), factura3::Modo::Generada);
        // A second press on Generar in Generada mode changes no total.
        tavtest::pulsar(f.generar);
        QCOMPARE(f.totfact->text(), total);
        // Saves the invoice as paid in cash through the test helper.
        tavtest::guardarencontado(*env, f);
        // Stored as shown: quantity, exam and amount of each line.
        QStringList guardadas;
        // Detail rows are read in insertion order, which is compared with the order of the grid
        // lines.
        QSqlQuery q = tav::data::exec(QStringLiteral(
            "SELECT cantidad, cod_descripcionexamen, subtotal FROM FacturaDetalle ORDER BY id"));
        while (q.next())
            guardadas << QStringList{q.value(0).toString(), q.value(1).toString(), QString(), QString(),
                                     Money::fromDouble(q.value(2).toDouble()).toText()}
                             .join(QLatin1Char('|'));
        QStringList mostradas;
        for (const QString& l : lineas) {
            QStringList c = l.split(QLatin1Char('|'));
            c[2].clear();
            c[3].clear();
            mostradas << c.join(QLatin1Char('|'));
        }
        QCOMPARE(guardadas, mostradas);
        // The stored invoice total matches the total shown on screen.
        QCOMPARE(Money::fromDouble(tav::data::scalar(QStringLiteral("SELECT total FROM Factura")).toDouble())
                     .toText(),
                 total);
        // EvaluadoTemporal is expected to hold as many rows as units billed: 999, or 500 + 2 =
        // 502.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM EvaluadoTemporal")),
                 lineas.size() == 1 ? 999 : 502);
    }

    void removingLines_data() {
        QTest::addColumn<int>("fila"); // the row clicked before "-"; 0 none
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("estado");
        // Clicking row 1 removes Hemograma and keeps the cursor on the first row, which turns
        // Generar off.
        QTest::newRow("a line") << 1 << 2 << QStringList{"2|15|Glucosa|75.50|151.00", "||||"}
                                << "01100001 1111";
        // Removing the last priced line leaves the cursor on a priced row, so Generar stays on.
        QTest::newRow("the last line")
            << 2 << 1 << QStringList{"1|10|Hemograma|150.00|150.00", "||||"} << "01110001 1111";
        // After typing, the cursor sits on the entry row, so "-" with no click removes nothing.
        QTest::newRow("nothing clicked")
            << 0 << 0 << QStringList{"1|10|Hemograma|150.00|150.00", "2|15|Glucosa|75.50|151.00", "||||"}
            << "01110001 1111";
        // Clicking the empty entry row and pressing "-" also removes nothing.
        QTest::newRow("the entry row")
            << 3 << 0 << QStringList{"1|10|Hemograma|150.00|150.00", "2|15|Glucosa|75.50|151.00", "||||"}
            << "01110001 1111";
    }
    void removingLines() {
        QFETCH(int, fila);
        QFETCH(int, col);
        QFETCH(QStringList, filas);
        QFETCH(QString, estado);
        factura3& f = conlineas({{"1", "10"}, {"2", "15"}});
        // Row 0 means the cursor is left where conlineas put it.
        if (fila > 0)
            clickCell(f.Factura, fila, col);
        click(f.eliminar);
        QCOMPARE(gridRows(f.Factura), filas);
        QCOMPARE(botonesfactura(f), estado);
    }

    // "-" that leaves the first row current turns "Generar" off until a line is priced or "+" is
    // pressed; "+" and "-" stay on.
    void minusOnTheFirstRowTurnsGenerarOff() {
        factura3& f = conlineas({{"1", "10"}, {"2", "15"}, {"1", "7"}});
        // Removes the first of three lines.
        clickCell(f.Factura, 1, 0);
        click(f.eliminar);
        QCOMPARE(gridRows(f.Factura),
                 (QStringList{"2|15|Glucosa|75.50|151.00", "1|7|Creatinina|90.00|90.00", "||||"}));
        QCOMPARE(f.Factura->row(), 1);
        QCOMPARE(botonesfactura(f), QStringLiteral("01100001 1111"));
        // A press on the disabled Generar totals nothing.
        tavtest::pulsar(f.generar);
        QCOMPARE(f.totfact->text(), QString());

        // "+" turns Generar back on without adding a line.
        click(f.agregar);
        QVERIFY(f.generar->isEnabled());
        // Removing the first row again, now Glucosa, leaves only Creatinina and turns Generar off
        // once more.
        clickCell(f.Factura, 1, 1);
        click(f.eliminar);
        QVERIFY(!f.generar->isEnabled());
        // Pricing a new line turns Generar back on: 90.00 + 150.00 = 240.00.
        linea(f, QStringLiteral("1"), QStringLiteral("10"));
        QCOMPARE(botonesfactura(f), QStringLiteral("01110001 1111"));
        click(f.generar);
        QCOMPARE(f.totfact->text(), QStringLiteral("240.00"));
    }

    void removingTheOnlyLineLeavesNothingToTotal() {
        factura3& f = conlineas({{"1", "10"}});
        clickCell(f.Factura, 1, 0);
        click(f.eliminar);
        // Only the entry row is left, so the buttons go back to the state of a freshly loaded
        // window.
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        QCOMPARE(botonesfactura(f), QStringLiteral("00000001 1111"));
    }

    // After "Generar", "-" clears the totals and "+" opens the lines again.
    void removingAfterGenerarAndAddingAgain() {
        factura3& f = conlineas({{"1", "10"}, {"2", "15"}});
        // Row 1 is made current before Generar, so "-" afterwards removes Hemograma.
        clickCell(f.Factura, 1, 1);
        click(f.generar);
        // "-" after Generar drops the totals and leaves the lines still locked, as the trailing
        // button group shows.
        click(f.eliminar);
        QCOMPARE(gridRows(f.Factura), (QStringList{"2|15|Glucosa|75.50|151.00", "||||"}));
        QCOMPARE(f.subtfact->text(), QString());
        QCOMPARE(f.totfact->text(), QString());
        QCOMPARE(botonesfactura(f), QStringLiteral("01100001 0000"));
        // "+" reopens the lines for editing and resets the extra's label.
        click(f.agregar);
        QCOMPARE(botonesfactura(f), QStringLiteral("01110001 1111"));
        QCOMPARE(f.Label10->text(), QStringLiteral("Extras:"));
        linea(f, QStringLiteral("1"), QStringLiteral("7"));
        click(f.generar);
        // The new line is added to what remains: 151.00 + 90.00 = 241.00.
        QCOMPARE(f.totfact->text(), QStringLiteral("241.00"));
    }

    void plusClearsTheTotalsAndTheExtra() {
        factura3& f = conlineas({{"1", "10"}});
        click(f.generar);
        // Applies a 10 percent discount through the Adiciones dialog so there is an extra to
        // clear.
        env->forms.onModal<Form10>([](Form10& d) {
            tavtest::typeText(d.Text1, QStringLiteral("10"));
            click(d.Command1);
        });
        click(f.Command1);
        QCOMPARE(f.Label10->text(), QStringLiteral("Descuento:"));
        click(f.agregar);
        // "+" empties the subtotal, tax, extra and total boxes.
        for (QLineEdit* c : {f.subtfact, f.impfact, f.Text1, f.totfact})
            QCOMPARE(c->text(), QString());
        QCOMPARE(f.Label10->text(), QStringLiteral("Extras:"));
    }

    // A double click on a doctor of the list chooses the doctor; its second press lands on
    // "Importar Orden", which stands under the list that closed, and presses nothing.
    void doubleClickOnADoctorPressesNothingUnderTheList() {
        factura3& f = abrir();
        // The window must be framed on screen so the popup's geometry and the button's position
        // are real.
        tavtest::waitFramed(*f.window());
        f.Combo1->showPopup();
        QAbstractItemView* lista = f.Combo1->view();
        // The popup opens asynchronously, so the check polls until the list shows.
        QTRY_VERIFY(lista->isVisible());
        // The entry "2 - Juan Perez", where it stands over the button.
        const QRect fila = lista->visualRect(lista->model()->index(1, 0));
        const QRect entrada(lista->viewport()->mapToGlobal(fila.topLeft()), fila.size());
        const QRect boton(f.importaOrden->mapToGlobal(QPoint(0, 0)), f.importaOrden->size());
        // The click point is taken inside both the entry and the button, so that once the list
        // closes the same spot is over the button.
        const QRect encima = entrada & boton;
        // Without that overlap the test would not show anything about the second click.
        QVERIFY2(!encima.isEmpty(), "the entry stands over Importar Orden");

        // The first physical click picks the entry and returns the global point used for the
        // second half of the double click.
        const QPoint donde = tavtest::clicdemanoenpantalla(lista->viewport(),
                                                           lista->viewport()->mapFromGlobal(encima.center()));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("2 - Juan Perez"));
        QVERIFY(!lista->isVisible());
        // Once the popup is gone, the spot must be over the button; the wait covers the popup
        // closing.
        QTRY_COMPARE(QApplication::widgetAt(donde), f.importaOrden);
        // The second click of the double click must press nothing: no order search, no message and
        // no button left pressed down.
        tavtest::segundoclicdemano(donde);
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("2 - Juan Perez"));
        QVERIFY(env->dialogs.shown().isEmpty());
        QVERIFY(!tav::forms::isLoaded<FbuscarOrden>());
        QVERIFY(!f.importaOrden->isDown());
    }

    void cancelarClearsTheInvoice() {
        factura3& f = conlineas({{"1", "10"}}, bruno);
        // Selects a doctor so that limpiar is seen clearing the selection too.
        f.Combo1->setCurrentIndex(1);
        click(f.generar);
        click(f.limpiar);
        QCOMPARE(f.clinom->text(), QString());
        QCOMPARE(f.clidir->text(), QString());
        QCOMPARE(f.Combo1->currentText(), QString());
        QCOMPARE(f.Label12->text(), QString());
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        QCOMPARE(f.Factura->textMatrix(0, 2), QStringLiteral("DESCRIPCIÓN"));
        QCOMPARE(f.totfact->text(), QString());
        QCOMPARE(botonesfactura(f), QStringLiteral("00000001 1111"));
        // limpiar clears the insurer and the screen, but the patient code stays that of the
        // insured patient.
        QCOMPARE(f.paciente().seguro, 0);
        QCOMPARE(f.paciente().codigo, bruno);
        // Clearing keeps the proposed invoice number.
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
    }

    void savedInvoiceStaysUntilOtraFactura() {
        factura3& f = conlineas({{"1", "10"}});
        click(f.generar);
        // Marks the invoice as saved with number 1, which locks the window into its saved state.
        f.marcarguardada(1);
        QCOMPARE(botonesfactura(f), QStringLiteral("00000110 0000"));
        // Once saved, limpiar leaves the lines and the patient on screen.
        click(f.limpiar);
        QCOMPARE(gridRows(f.Factura), (QStringList{"1|10|Hemograma|150.00|150.00", "||||"}));
        QCOMPARE(f.clinom->text(), QStringLiteral("Ana, Lopez"));

        // The No answer must keep the same window, with the saved invoice still showing.
        env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra factura"), Answer::No);
        click(f.Otrafact);
        QCOMPARE(env->dialogs.last().title, QStringLiteral("Ingresar Factura..."));
        QCOMPARE(env->dialogs.last().icon, Icon::Question);
        QCOMPARE(env->dialogs.last().buttons, tav::dialogs::Buttons::YesNo);
        // Yes drops the invoice on screen: Enter answers No.
        QVERIFY(env->dialogs.last().defaultAnswer == Answer::No);
        QCOMPARE(&get<factura3>(), &f);

        tavtest::Invoice guardada;
        guardada.numero = 1;
        // Storing invoice 1 makes the next window propose 2.
        tavtest::addInvoice(guardada);
        env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra factura"), Answer::Yes);
        click(f.Otrafact);
        // The old window is deleted later, so deferred deletions are run before asking for the
        // window again.
        tavtest::processDeletes();
        factura3& nueva = get<factura3>();
        // Yes gives a new, empty window with the next number, shown and recorded as the current
        // screen.
        QCOMPARE(nueva.Txt_numfact->text(), QStringLiteral("2"));
        QCOMPARE(gridRows(nueva.Factura), QStringList{"||||"});
        QCOMPARE(nueva.clinom->text(), QString());
        QVERIFY(nueva.isVisible());
        QCOMPARE(pantallaactual, 10);
    }

    // "+/-" opens "Adiciones", whose percentage of the subtotal becomes the invoice's only extra.
    void discountOrSurchargeFromTheDialog_data() {
        QTest::addColumn<bool>("recargo");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("total");
        // 2 × 75.00 = 150.00, and 10 percent is 15.00: 135.00 with a discount, 165.00 with a
        // surcharge.
        QTest::newRow("discount") << false << "Descuento:"
                                  << "135.00";
        QTest::newRow("surcharge") << true << "Recargo:"
                                   << "165.00";
    }
    void discountOrSurchargeFromTheDialog() {
        QFETCH(bool, recargo);
        QFETCH(QString, rotulo);
        QFETCH(QString, total);
        addExamCode(30, QStringLiteral("Perfil"), 75);
        factura3& f = conlineas({{"2", "30"}});
        click(f.generar);
        // The dialog opens modally, so its actions are scripted before the click that opens it.
        env->forms.onModal<Form10>([recargo](Form10& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Adiciones"));
            // The dialog opens with the first option, the discount, chosen.
            QVERIFY(d.Option1->isChecked());
            if (recargo)
                d.Option2->setChecked(true);
            // The percentage box drops letters: "1a0" becomes "10".
            tavtest::typeText(d.Text1, QStringLiteral("1a0"));
            QCOMPARE(d.Text1->text(), QStringLiteral("10"));
            // Enter in the percentage box applies the percentage and closes the dialog.
            tavtest::typeText(d.Text1, QStringLiteral("\r"));
            QVERIFY(!d.isLoaded());
        });
        click(f.Command1);
        // Confirms that the scripted modal dialog was actually shown.
        QVERIFY(env->forms.done());
        QCOMPARE(f.Label10->text(), rotulo);
        QCOMPARE(f.Text1->text(), QStringLiteral("15.00"));
        QCOMPARE(f.totfact->text(), total);
        QCOMPARE(f.subtfact->text(), QStringLiteral("150.00"));
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    void percentageAbove99IsRefused_data() {
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<bool>("aplica");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("mensaje");
        const QString mayor = QStringLiteral("El descuento o recargo no puede ser mayor que le 99%");
        // Empty and lone-full-stop inputs share the message that facturacion::mensajeporcentaje
        // returns.
        const QString ninguno = facturacion::mensajeporcentaje();
        // 99 percent is the largest accepted value: 99 percent of 150.00 is 148.50.
        QTest::newRow("99") << "99" << true << "148.50"
                            << "";
        QTest::newRow("99.5") << "99.5" << false << "" << mayor;
        QTest::newRow("empty") << "" << false << "" << ninguno;
        QTest::newRow("full stop") << "." << false << "" << ninguno;
    }
    void percentageAbove99IsRefused() {
        QFETCH(QString, porcentaje);
        QFETCH(bool, aplica);
        QFETCH(QString, extra);
        QFETCH(QString, mensaje);
        factura3& f = conlineas({{"1", "10"}});
        click(f.generar);
        if (!mensaje.isEmpty())
            env->dialogs.expectMessage(mensaje);
        // When the percentage is refused the dialog stays loaded, so the script unloads it in
        // every case to let the modal return.
        env->forms.onModal<Form10>([&](Form10& d) {
            tavtest::typeText(d.Text1, porcentaje);
            click(d.Command1);
            // An accepted percentage closes the dialog; a refused one leaves it open.
            QCOMPARE(d.isLoaded(), !aplica);
            d.unload();
        });
        click(f.Command1);
        QCOMPARE(f.Text1->text(), extra);
        if (!env->dialogs.shown().isEmpty())
            QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
    }

    void surchargeReplacesTheSeniorDiscount() {
        setSwitches(true, false);
        setSeniorRate(0.25);
        // The insured patient's Hemograma costs 140.00, and the senior discount of 25 percent
        // takes 35.00 off, leaving 105.00.
        factura3& f = conlineas({{"1", "10"}}, bruno);
        click(f.generar);
        QCOMPARE(f.totfact->text(), QStringLiteral("105.00"));
        env->forms.onModal<Form10>([](Form10& d) {
            d.Option2->setChecked(true);
            tavtest::typeText(d.Text1, QStringLiteral("10"));
            click(d.Command1);
        });
        // The surcharge replaces the senior discount instead of adding to it: 10 percent of 140.00
        // is 14.00, so the total is 154.00.
        click(f.Command1);
        QCOMPARE(f.Label10->text(), QStringLiteral("Recargo:"));
        QCOMPARE(f.Text1->text(), QStringLiteral("14.00"));
        QCOMPARE(f.totfact->text(), QStringLiteral("154.00"));
    }

    // With the switch on, an administrator authorises first; "Adiciones" never opens directly.
    void passwordSwitchAsksForAnAdministrator() {
        // Only the password switch is on; the senior discount is off.
        setSwitches(false, true);
        tavtest::addEmployee();
        tavtest::Employee limitado;
        limitado.usuario = QStringLiteral("caja");
        limitado.password = QStringLiteral("caja");
        limitado.rol = 2;
        // A second employee with role 2 is added; the authorisation list still offers a single
        // account.
        tavtest::addEmployee(limitado);
        factura3& f = conlineas({{"1", "10"}});
        click(f.generar);

        env->forms.onModal<Form11>([&](Form11& a) {
            QCOMPARE(a.Combo1->count(), 1);
            a.Combo1->setCurrentIndex(0);
            // A wrong password is refused with the message declared below, and the discount dialog
            // never opens.
            tavtest::typeText(a.Text1, QStringLiteral("mala"));
            env->dialogs.expectMessage(
                QStringLiteral("Es necesario una cuenta de Administrador para aplicar descuento o recargo"));
            click(a.Command1);
            a.unload();
        });
        click(f.Command1);
        // No extra was applied after the refused authorisation.
        QCOMPARE(f.Text1->text(), QString());

        env->forms.onModal<Form11>([](Form11& a) {
            a.Combo1->setCurrentIndex(0);
            // The right password opens the discount dialog: 20 percent of 150.00 is 30.00, so the
            // total is 120.00.
            tavtest::typeText(a.Text1, QStringLiteral("clave"));
            click(a.Command1);
        });
        env->forms.onModal<Form10>([](Form10& d) { tavtest::typeText(d.Text1, QStringLiteral("20\r")); });
        click(f.Command1);
        QVERIFY(env->forms.done());
        QCOMPARE(f.Text1->text(), QStringLiteral("30.00"));
        QCOMPARE(f.totfact->text(), QStringLiteral("120.00"));
    }

    // The order window (caller 2) takes the same dialog; another caller code takes nothing. The
    // authorisation opens it without a caller: it serves the one its opener named.
    void dialogHandsThePercentageToTheCallerCode_data() {
        QTest::addColumn<int>("llamador");
        QTest::addColumn<bool>("recargo");
        QTest::addColumn<QString>("recibido");
        QTest::newRow("order window, discount") << 2 << false << "Descuento 12.5";
        QTest::newRow("order window, surcharge") << 2 << true << "Recargo 12.5";
        QTest::newRow("invoice window closed") << 1 << false << "";
        QTest::newRow("no such caller") << 3 << false << "";
    }
    void dialogHandsThePercentageToTheCallerCode() {
        QFETCH(int, llamador);
        QFETCH(bool, recargo);
        QFETCH(QString, recibido);
        // Registers DobleOrden as discount caller code 2.
        tav::forms::Registry<LlamadorDescuento>::add<DobleOrden>(2);
        // Loads the order window, so caller 2 exists when the dialog delivers.
        get<DobleOrden>();
        // Names the caller the dialog will serve before it opens.
        Form10::servir(llamador);
        env->forms.onModal<Form10>([&](Form10& d) {
            if (recargo)
                d.Option2->setChecked(true);
            // Enter hands the 12.5 to the named caller and closes the dialog.
            tavtest::typeText(d.Text1, QStringLiteral("12.5\r"));
            QVERIFY(!d.isLoaded());
        });
        // Opens the dialog as the authorisation does, through the registry, without naming a
        // caller itself.
        tav::forms::Registry<DialogoDescuento>::load()->mostrardescuento();
        QVERIFY(env->forms.done());
        // Only caller 2 receives anything; caller 1, the invoice window, is not loaded here, and
        // code 3 is not registered.
        QCOMPARE(state<DobleOrden>().recibido, recibido);
    }

    // "+/-" serves the invoice window even when another caller loaded after it, opened directly or
    // through the authorisation.
    void discountServesTheWindowThatOpenedIt_data() {
        QTest::addColumn<bool>("contrasena");
        QTest::newRow("directly") << false;
        QTest::newRow("after the authorisation") << true;
    }
    void discountServesTheWindowThatOpenedIt() {
        QFETCH(bool, contrasena);
        setSwitches(false, contrasena);
        if (contrasena)
            tavtest::addEmployee();
        // Another discount caller is registered and loaded after the invoice window, to show the
        // dialog still returns to the window that opened it.
        tav::forms::Registry<LlamadorDescuento>::add<DobleOrden>(2);
        factura3& f = conlineas({{"1", "10"}});
        click(f.generar);
        get<DobleOrden>();
        // The global caller code is pointed at the order window, and "+/-" must still serve the
        // invoice.
        llamadorbusqueda = 2;
        if (contrasena)
            env->forms.onModal<Form11>([](Form11& a) {
                a.Combo1->setCurrentIndex(0);
                tavtest::typeText(a.Text1, QStringLiteral("clave"));
                click(a.Command1);
            });
        env->forms.onModal<Form10>([](Form10& d) { tavtest::typeText(d.Text1, QStringLiteral("10\r")); });
        click(f.Command1);
        QVERIFY(env->forms.done());
        // 10 percent of 150.00 goes to the invoice, and the order window receives nothing.
        QCOMPARE(f.Text1->text(), QStringLiteral("15.00"));
        QCOMPARE(state<DobleOrden>().recibido, QString());
    }

    // A pick in the exam search lands in the code cell of the current line; Enter prices it.
    void examSearchPickLandsInTheCurrentLine() {
        factura3& f = abrir();
        elegir(f, bruno);
        // Quantity 3 and Enter open the exam search for the insured patient.
        tavtest::typeText(f.Factura, QStringLiteral("3\r"));
        FBuscarArticulo& b = get<FBuscarArticulo>();
        QCOMPARE(b.Grid1->textMatrix(1, 1), QStringLiteral("Hemograma"));
        // Clicking a row of the search picks that exam and closes the search.
        clickCell(b.Grid1, 1, 1);
        QVERIFY(!tav::forms::isLoaded<FBuscarArticulo>());
        // The pick writes the exam's code, 10, into the code cell and leaves the cursor there,
        // unpriced until Enter.
        QCOMPARE(f.Factura->textMatrix(1, 1), QStringLiteral("10"));
        QCOMPARE(f.Factura->col(), 1);
        tavtest::typeText(f.Factura, QStringLiteral("\r"));
        // Enter prices it from the insurer's list: 3 × 140.00 = 420.00.
        QCOMPARE(gridRows(f.Factura), (QStringList{"3|10|Hemograma|140.00|420.00", "||||"}));
    }

    // The enabled controls of each state the window goes through.
    void buttonsFollowTheState() {
        factura3& f = abrir();
        // Choosing a patient alone does not change the enabled controls.
        QCOMPARE(botonesfactura(f), QStringLiteral("00000001 1111"));
        elegir(f, ana);
        QCOMPARE(botonesfactura(f), QStringLiteral("00000001 1111"));
        linea(f, QStringLiteral("1"), QStringLiteral("10"));
        QCOMPARE(botonesfactura(f), QStringLiteral("01110001 1111"));
        click(f.generar);
        // Generar locks the lines; "-" keeps them locked; "+" reopens them.
        QCOMPARE(botonesfactura(f), QStringLiteral("11101001 0000"));
        click(f.eliminar);
        QCOMPARE(botonesfactura(f), QStringLiteral("01100001 0000"));
        click(f.agregar);
        QCOMPARE(botonesfactura(f), QStringLiteral("01110001 1111"));
        click(f.generar);
        // Saving locks the window into its saved state.
        f.marcarguardada(1);
        QCOMPARE(botonesfactura(f), QStringLiteral("00000110 0000"));
    }

    // What the saves take: the lines, the totals, the extra, the doctor and the age of the day.
    void valuesForTheSave() {
        factura3& f = conlineas({{"1", "10"}, {"2", "15"}});
        // Index 1 of the doctor list is the doctor with code 2.
        f.Combo1->setCurrentIndex(1);
        click(f.generar);
        // A 10 percent discount of 301.00 becomes the extra: 30.10, leaving 270.90.
        env->forms.onModal<Form10>([](Form10& d) { tavtest::typeText(d.Text1, QStringLiteral("10\r")); });
        click(f.Command1);
        // valores returns an optional; value() holds because the invoice was totalled before this
        // call.
        const facturacion::Factura v = f.valores().value();
        QCOMPARE(v.numero, qint64(1));
        QCOMPARE(v.fecha, QDate(2014, 8, 10));
        QCOMPARE(v.paciente, ana);
        QCOMPARE(v.doctor, std::optional<qint64>(2));
        // The age text is counted on the window's day, in years and months.
        QCOMPARE(v.edad, QStringLiteral("34 Años 5 meses"));
        QCOMPARE(v.lineas.size(), size_t(2));
        // Lines keep grid order: the second line is exam 15, 2 × 75.50 = 151.00.
        QCOMPARE(v.lineas[1].examen, qint64(15));
        QCOMPARE(v.lineas[1].cantidad, qint64(2));
        QCOMPARE(v.lineas[1].importe.toText(), QStringLiteral("151.00"));
        QCOMPARE(v.subtotal.toText(), QStringLiteral("301.00"));
        QCOMPARE(v.adicional->toText(), QStringLiteral("30.10"));
        QCOMPARE(v.tipoadicion, std::optional(facturacion::TipoAdicion::Descuento));
        QCOMPARE(v.total.toText(), QStringLiteral("270.90"));
    }
};

TAV_TEST(TstFactura3);
#include "tst_factura3.moc"
