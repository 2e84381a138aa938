/*
 * Tests the order window (FOrden) by driving it as a user would, inside a fresh Entorno per test
 * with two seeded patients. Each test opens the window with abrirorden, picks a patient with
 * elegirpaciente, types lines with escribirlinea, then checks the grid, the totals and the button
 * pattern through gridRows, totalesorden and botonesorden. A dialog a step will raise is announced
 * with expectMessage before that step, and a modal form's handler is registered with onModal
 * before the key that opens it. Grid rows read as quantity|code|description|price|total, with row
 * 0 as the header.
 */
#include "../entorno.h"
#include "billing/form13.h"
#include "masterdata/fbuscararticulo.h"
#include "platform/data/db.h"
#include "platform/text/dates.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QLabel>

#include <memory>

using tav::dialogs::Icon;
using tav::forms::state;
using tavtest::clickCell;
using tavtest::gridRows;

// The order window driven as a user would: loading, the patient from the search, exam lines typed,
// priced and merged, removing lines and the resets.
class TstFOrden : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;   // no insurer
    qint64 bruno = 0; // insured by Seguros Atlas (3)

    // Opens an order for ana when paciente is 0, and for the given patient otherwise, then types
    // each (quantity, code) pair in order. An empty list leaves only the entry row.
    FOrden& conlineas(const QList<std::pair<QString, QString>>& lineas, qint64 paciente = 0) {
        FOrden& f = abrirorden();
        elegirpaciente(env->forms, f, paciente ? paciente : ana);
        for (const auto& [cantidad, codigo] : lineas)
            escribirlinea(f, cantidad, codigo);
        return f;
    }

private slots:
    // The environment is rebuilt before seeding, so poblarordenes writes into this test's data and
    // both patient codes are re-read every test.
    void init() {
        env = std::make_unique<Entorno>();
        std::tie(ana, bruno) = poblarordenes();
    }
    // Dropping the environment after each test keeps windows and rows from reaching the next one.
    void cleanup() { env.reset(); }

    void loadStartsAnEmptyOrder_data() {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("etiqueta");
        // With an empty chooser value the label stays empty. In the other rows the label wording
        // differs from the value ("Credito" shows "Tarjeta"), so the label is not a copy of it.
        QTest::newRow("chooser not used") << ""
                                          << "";
        QTest::newRow("cash") << "efectivo"
                              << "Efectivo";
        QTest::newRow("card") << "Credito"
                              << "Tarjeta";
        QTest::newRow("cheque") << "Cheque"
                                << "Cheque";
    }
    void loadStartsAnEmptyOrder() {
        QFETCH(QString, forma);
        QFETCH(QString, etiqueta);
        // These globals are set before the window opens, because loading reads them. The checks
        // below show loading sets llamadorbusqueda to 2 and pagodirecto to 0.
        state<Form13>().ef = forma;
        pagodirecto = 1;
        llamadorbusqueda = 1;
        FOrden& f = abrirorden();
        QCOMPARE(f.windowTitle(), QStringLiteral("Ordenes/Cotizaciones"));
        QCOMPARE(f.Label7->text(), etiqueta);
        QCOMPARE(llamadorbusqueda, 2);
        QCOMPARE(pagodirecto, 0);
        QCOMPARE(tav::text::dateText(f.paciente().nacimiento), QString());
        QCOMPARE(f.paciente().seguro, 0);
        QCOMPARE(f.DT->text(), QStringLiteral("10/08/2014"));
        QCOMPARE(f.Txt_numfact->text(), QString());
        // The loaded list has two entries in "code - name" form, and nothing is selected.
        QCOMPARE(f.Combo1->count(), 2);
        QCOMPARE(f.Combo1->itemText(0), QStringLiteral("1 - Rosa Mejia Paz"));
        QCOMPARE(f.Combo1->currentText(), QString());
        QCOMPARE(f.Factura->rows(), 2);
        // On load the description header is padded with 20 spaces; after a patient is picked it
        // reads without the padding.
        QCOMPARE(f.Factura->textMatrix(0, 2), QString(20, QLatin1Char(' ')) + QStringLiteral("DESCRIPCIÓN"));
        QCOMPARE((QList<int>{f.Factura->colWidth(0), f.Factura->colWidth(2), f.Factura->colWidth(4)}),
                 (QList<int>{1100, 6000, 1400}));
        QCOMPARE(f.Label10->text(), QStringLiteral("Extras:"));
        QCOMPARE(botonesorden(f), QStringLiteral("00000001 111"));
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    void loadWithoutDoctorsStillFinishes() {
        // With no doctors, loading shows a message, so it is expected before abrirorden and not
        // after it.
        tav::data::exec(QStringLiteral("DELETE FROM doctores"));
        env->dialogs.expectMessage(QStringLiteral("no hay familias creadas"));
        FOrden& f = abrirorden();
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(f.Combo1->count(), 0);
        // The header row is still filled, so loading carried on past the message.
        QCOMPARE(f.Factura->textMatrix(0, 1), QStringLiteral("CÓDIGO"));
        // This is the same pattern as a normal load, so missing doctors leave the buttons
        // unchanged.
        QCOMPARE(botonesorden(f), QStringLiteral("00000001 111"));
    }

    void everyKeyInTheGridAsksForThePatientFirst() {
        FOrden& f = abrirorden();
        env->dialogs.expectMessage(QStringLiteral("Debe ingresar el nombre."));
        // A digit typed before any patient is chosen is refused, and the grid keeps its single
        // empty entry row.
        tavtest::typeText(f.Factura, QStringLiteral("2"));
        QCOMPARE(env->dialogs.last().title, QStringLiteral("Advertencia"));
        QCOMPARE(env->dialogs.last().icon, Icon::Information);
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
    }

    void patientComesFromTheSearch_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("precios");
        QTest::addColumn<QString>("nacimiento");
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
        QFETCH(QString, nacimiento);
        QFETCH(qint64, seguro);
        FOrden& f = abrirorden();
        // The name box ignores typing; only the search can fill it.
        tavtest::typeText(f.clinom, QStringLiteral("abc"));
        QCOMPARE(f.clinom->text(), QString());
        const qint64 paciente = asegurado ? bruno : ana;
        elegirpaciente(env->forms, f, paciente);
        QCOMPARE(f.clinom->text(), nombre);
        QCOMPARE(f.Label12->text(), precios);
        QCOMPARE(f.paciente().codigo, paciente);
        QCOMPARE(f.paciente().seguro, seguro);
        QCOMPARE(tav::text::dateText(f.paciente().nacimiento), nacimiento);
        // After the pick, the current cell is the first line's quantity, ready for input.
        QCOMPARE(f.Factura->row(), 1);
        QCOMPARE(f.Factura->col(), 0);
        QCOMPARE(f.Factura->textMatrix(0, 2), QStringLiteral("DESCRIPCIÓN"));
    }

    // Lines priced from the catalogue or the insurer's list without fallback; a repeated exam merges
    // into its first line, and a priced line entered again is priced again with its own quantity.
    void linesArePricedOnEnter_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<QStringList>("teclas"); // quantity and code of each line
        QTest::addColumn<QStringList>("filas");
        // 2 × 75.50 = 151.00 at catalogue price. Pricing a line appends a fresh entry row.
        QTest::newRow("catalogue price")
            << false << QStringList{"2", "15"} << QStringList{"2|15|Glucosa|75.50|151.00", "||||"};
        QTest::newRow("insurer's price")
            << true << QStringList{"2", "10"} << QStringList{"2|10|Hemograma|140.00|280.00", "||||"};
        // Exam 15 is missing from the insurer's list, so the row keeps its quantity and code with
        // no price and no new entry row, and no dialog is shown.
        QTest::newRow("not in the insurer's list: silent, the code stays")
            << true << QStringList{"1", "15"} << QStringList{"1|15|||"};
        QTest::newRow("no such exam") << false << QStringList{"1", "99"} << QStringList{"1|99|||"};
        // Exam 10 costs 150.00 from the catalogue against 140.00 on the insurer's list. Its 2 and
        // 3 merge into 5 × 150.00 = 750.00, and the repeated row becomes the entry row again.
        QTest::newRow("a repeated exam merges into its line")
            << false << QStringList{"2", "10", "1", "7", "3", "10"}
            << QStringList{"5|10|Hemograma|150.00|750.00", "1|7|Creatinina|90.00|90.00", "||||"};
    }
    void linesArePricedOnEnter() {
        QFETCH(bool, asegurado);
        QFETCH(QStringList, teclas);
        QFETCH(QStringList, filas);
        FOrden& f = abrirorden();
        elegirpaciente(env->forms, f, asegurado ? bruno : ana);
        // teclas is read in pairs, so every data row must hold an even number of entries.
        for (int i = 0; i < teclas.size(); i += 2)
            escribirlinea(f, teclas[i], teclas[i + 1]);
        QCOMPARE(gridRows(f.Factura), filas);
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    void aPricedLineEnteredAgainKeepsItsQuantity() {
        FOrden& f = conlineas({{"2", "10"}, {"1", "7"}});
        // The price changes after the line was priced, so Enter on its code must read the new 160.
        tav::data::exec(QStringLiteral("UPDATE Examenes SET precio = 160 WHERE cod_descripcionexamen = 10"));
        clickCell(f.Factura, 1, 1);
        tavtest::typeText(f.Factura, QStringLiteral("\r"));
        QCOMPARE(gridRows(f.Factura),
                 (QStringList{"2|10|Hemograma|160.00|320.00", "1|7|Creatinina|90.00|90.00", "||||"}));
        // Repricing moves the cursor to the entry row, which is row 3 after the two lines.
        QCOMPARE(f.Factura->row(), 3);
    }

    void quantityIsCheckedWhenTheLineIsPriced_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("mensaje");
        // An empty quantity has its own message; 0 and 1000 fall outside 1 to 999 and share the
        // range message.
        QTest::newRow("empty") << ""
                               << "La cantidad está vacia";
        QTest::newRow("zero") << "0"
                              << "La cantidad debe ser un número entero de 1 a 999.";
        QTest::newRow("above 999") << "1000"
                                   << "La cantidad debe ser un número entero de 1 a 999.";
    }
    void quantityIsCheckedWhenTheLineIsPriced() {
        QFETCH(QString, cantidad);
        QFETCH(QString, mensaje);
        FOrden& f = conlineas({});
        env->dialogs.expectMessage(mensaje);
        escribirlinea(f, cantidad, QStringLiteral("10"));
        QCOMPARE(env->dialogs.last().title, QStringLiteral("Advertencia"));
        // A refused line keeps its quantity and code, gets no price and no new row, and the cursor
        // goes back to the quantity.
        QCOMPARE(gridRows(f.Factura), QStringList{cantidad + QStringLiteral("|10|||")});
        QCOMPARE(f.Factura->col(), 0);
        QVERIFY(!f.generar->isEnabled());
    }

    void onlyDigitsReachTheCells() {
        FOrden& f = conlineas({});
        f.Factura->setRow(1);
        f.Factura->setCol(0);
        // Only the digits 1 and 2 land, and the backspace on the empty cell deletes nothing.
        tavtest::typeText(f.Factura, QStringLiteral("\b1a.-2 x"));
        QTest::keyClick(f.Factura, Qt::Key_Right);
        // Backspaces in the code cell remove the 1 and 5 just typed, leaving it empty.
        tavtest::typeText(f.Factura, QStringLiteral("1e5,\b\b"));
        QCOMPARE(gridRows(f.Factura), QStringList{"12||||"});
        // A backspace on the empty code cell does not reach back into the quantity.
        tavtest::typeText(f.Factura, QStringLiteral("\b"));
        QCOMPARE(gridRows(f.Factura), QStringList{"12||||"});
        // Description and prices take nothing.
        clickCell(f.Factura, 1, 2);
        tavtest::typeText(f.Factura, QStringLiteral("55"));
        QCOMPARE(gridRows(f.Factura), QStringList{"12||||"});
    }

    // Enter on a quantity opens the exam search at the patient's prices; its pick fills the code.
    void theExamSearchFillsTheCode() {
        // bruno is insured, so the search lists only his insurer's exam, code 10.
        FOrden& f = conlineas({}, bruno);
        env->forms.onModal<FBuscarArticulo>([](FBuscarArticulo& b) {
            QCOMPARE(tavtest::column(b.Grid1, 0), QStringList{"10"});
            clickCell(b.Grid1, 1, 1);
        });
        f.Factura->setRow(1);
        f.Factura->setCol(0);
        // Enter on the quantity opens the search; its handler is registered above, before the key.
        tavtest::typeText(f.Factura, QStringLiteral("2\r"));
        QVERIFY(env->forms.done());
        QCOMPARE(f.Factura->col(), 1);
        // The code filled by the search is priced at the insurer's 140.00: 2 × 140.00 = 280.00.
        tavtest::typeText(f.Factura, QStringLiteral("\r"));
        QCOMPARE(gridRows(f.Factura), (QStringList{"2|10|Hemograma|140.00|280.00", "||||"}));
    }

    void minusRemovesTheClickedLine() {
        FOrden& f = conlineas({{"1", "10"}, {"2", "7"}});
        QCOMPARE(botonesorden(f), QStringLiteral("01110001 111"));
        clickCell(f.Factura, 2, 1);
        tavtest::click(f.eliminar);
        QCOMPARE(gridRows(f.Factura), (QStringList{"1|10|Hemograma|150.00|150.00", "||||"}));
        QCOMPARE(botonesorden(f), QStringLiteral("01110001 111"));
        // Removing the first line leaves "Generar" off until a line is priced.
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("15"));
        clickCell(f.Factura, 1, 1);
        tavtest::click(f.eliminar);
        QCOMPARE(gridRows(f.Factura), (QStringList{"1|15|Glucosa|75.50|75.50", "||||"}));
        QCOMPARE(botonesorden(f), QStringLiteral("01100001 111"));
        // Pricing a new line turns "Generar" back on.
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("7"));
        QVERIFY(f.generar->isEnabled());
    }

    // After the totals, "-" always locks the order until "+": with no line clicked it removes nothing
    // and leaves the totals; the clicked line goes with the totals.
    void minusAfterTheTotals() {
        FOrden& f = conlineas({{"1", "10"}});
        tavtest::click(f.generar);
        tavtest::click(f.eliminar);
        QCOMPARE(gridRows(f.Factura), (QStringList{"1|10|Hemograma|150.00|150.00", "||||"}));
        QCOMPARE(totalesorden(f), (QStringList{"150.00", ".00", "Extras:", "", "150.00"}));
        QCOMPARE(botonesorden(f), QStringLiteral("01100001 000"));

        tavtest::click(f.agregar);
        clickCell(f.Factura, 1, 1);
        tavtest::click(f.generar);
        tavtest::click(f.eliminar);
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        QCOMPARE(totalesorden(f), (QStringList{"", "", "Extras:", "", ""}));
        QCOMPARE(botonesorden(f), QStringLiteral("01100001 000"));
        tavtest::click(f.agregar);
        // With no lines, "+" restores the pattern seen on a fresh load.
        QCOMPARE(botonesorden(f), QStringLiteral("00000001 111"));
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("7"));
        QCOMPARE(gridRows(f.Factura), (QStringList{"1|7|Creatinina|90.00|90.00", "||||"}));
        QCOMPARE(botonesorden(f), QStringLiteral("01110001 111"));
    }

    void plusReopensTheLines() {
        FOrden& f = conlineas({{"1", "10"}});
        tavtest::click(f.generar);
        // Generating gives the same pattern as in the totals tests.
        QCOMPARE(botonesorden(f), QStringLiteral("11101001 000"));
        tavtest::click(f.agregar);
        // "+" clears the totals but keeps the priced line.
        QCOMPARE(totalesorden(f), (QStringList{"", "", "Extras:", "", ""}));
        QCOMPARE(botonesorden(f), QStringLiteral("01110001 111"));
    }

    // A new patient and "Cancelar" start the order afresh: lines, doctor and insurer go.
    void resetsDropTheOrder() {
        FOrden& f = conlineas({{"1", "10"}}, bruno);
        // A doctor is chosen so the reset can be seen clearing it.
        tavtest::elegir(f.Combo1, QStringLiteral("2 - Juan Perez"));
        // Picking another patient empties the lines and the doctor, and the insurer becomes ana's
        // 0.
        elegirpaciente(env->forms, f, ana);
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        QCOMPARE(f.Combo1->currentText(), QString());
        QCOMPARE(f.paciente().seguro, 0);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        // "Cancelar" clears more than a new patient does: it also empties the name and the
        // price-list label.
        tavtest::click(f.limpiar);
        QCOMPARE(gridRows(f.Factura), QStringList{"||||"});
        QCOMPARE(f.clinom->text(), QString());
        QCOMPARE(f.Label12->text(), QString());
        QCOMPARE(botonesorden(f), QStringLiteral("00000001 111"));
    }
};

TAV_TEST(TstFOrden);
#include "tst_forden.moc"
