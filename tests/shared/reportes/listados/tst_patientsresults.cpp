/*
 * Checks the patient-result listings against prepared rows. Each test may open a window's command
 * and filter it, then prints one layout and compares the texts drawn per control with mismatch; a
 * non-empty result from mismatch is the failure message. The tests cover the per-patient exam
 * listing, the referred-exam count, the amended-sheet history and the blank blood-count form.
 * Commands are opened before setFilter is called. The printed output follows whatever command
 * state the test left, so each filter changes which groups and rows appear.
 */
#include "fixture.h"
#include "platform/data/db.h"
#include "platform/report/layout.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport11.h"
#include "shared/reportes/datareport16.h"
#include "shared/reportes/datareport21.h"
#include "shared/reportes/datareport22.h"
#include "support/testmain.h"

#include <QTest>

using namespace listados;
using tav::report::instance;

class PatientsResultsLayoutsTest : public LayoutTest {
    Q_OBJECT
private slots:
    // One group per patient with every exam billed on invoices not voided, by date.
    void examsPerPatient() {
        // With no command opened by the test, every group prints: three patients and five exam
        // lines. Patient 2 keeps only r.Cultivo in the next test, so patient 1 has the first three
        // lines (invoices 10, 10, 12, in date order), patient 2 has invoice 11 and patient 3 has
        // invoice 13.
        const auto doc = print(instance<DataReport11>());
        const QString diff = mismatch(
            doc, {{"lbl_cliente", {"Cliente", "Cliente", "Cliente"}},
                  {"txt_cod_paciente", {"1", "2", "3"}},
                  {"txt_nombre_paciente", {"Ana", "Luis", "Rosa"}},
                  {"txt_apellido_paciente", {"Lopez", "Mejia", "Diaz"}},
                  {"txt_fecha", {"01/12/2026", "01/12/2026", "03/12/2026", "02/12/2026", "03/12/2026"}},
                  {"txt_factura", {"10", "10", "12", "11", "13"}},
                  {"txt_cod_descripcionexamen", {"1", "2", "2", "3", "3"}},
                  {"txt_examen", {"Hemograma", "Glucosa", "Glucosa", "r.Cultivo", "r.Cultivo"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // lbl_examen repeats once per patient group, so three groups give three captions.
        QCOMPARE(textsOf(doc, QStringLiteral("lbl_examen")), QStringList(3, QStringLiteral("Examen")));
    }

    void examsOfThePickedPatient() {
        // The command is opened before its filter is set. The printed rows then shrink to what the
        // filter keeps: patient 2's single exam line.
        amb1().rsRepClienteexamen_Grouping.open();
        amb1().rsRepClienteexamen_Grouping.setFilter(QStringLiteral("cod_paciente = 2"));
        const auto doc = print(instance<DataReport11>());
        const QString diff =
            mismatch(doc, {{"txt_nombre_paciente", {"Luis"}}, {"txt_examen", {"r.Cultivo"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The count follows the rows the window left: voided invoices out, then a date range.
    void referredExamsAndTheirCount_data() {
        // The empty filter of the first row keeps invoice 14, which every anulada = 0 row drops. A
        // start date past every row leaves nothing, so the count prints 0.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("facturas");
        QTest::addColumn<QString>("count");
        QTest::newRow("as designed") << QString() << QStringList{"11", "13", "14"} << "3";
        QTest::newRow("not voided") << "anulada = 0" << QStringList{"11", "13"} << "2";
        QTest::newRow("one day") << "anulada = 0 and fecha >= '03/12/2026' and fecha <= '03/12/2026'"
                                 << QStringList{"13"} << "1";
        QTest::newRow("none") << "anulada = 0 and fecha >= '01/01/2027'" << QStringList{} << "0";
    }
    void referredExamsAndTheirCount() {
        QFETCH(QString, filter);
        QFETCH(QStringList, facturas);
        QFETCH(QString, count);
        amb1().rsRepremitidos.open();
        // An empty filter string keeps every row, as the "as designed" row's three invoices show.
        amb1().rsRepremitidos.setFilter(filter);
        const auto doc = print(instance<DataReport21>());
        QCOMPARE(doc.title, QStringLiteral("Examenes Remitidos"));
        // One exam caption is expected per printed row, so the "none" row expects no txt_examen
        // item at all. cuenta is the number of rows left, for example 2 for invoices 11 and 13.
        const QString diff = mismatch(doc, {{"lbl_factura", {"Factura"}},
                                            {"lbl_fecha", {"Fecha"}},
                                            {"lbl_examen", {"Descipcion de Examen"}},
                                            {"txt_factura", facturas},
                                            {"txt_examen", QStringList(facturas.size(), "r.Cultivo")},
                                            {"lbl_cuenta", {"Total de Examenes Remitidos"}},
                                            {"cuenta", {count}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The change history shows nothing until its window opens the scratch command with its query.
    void amendedSheets() {
        // The second row's date, 2026-12-09, lies outside the range opened below, so only the
        // first row is expected later.
        tav::data::exec(
            QStringLiteral("INSERT INTO historialcambios (usuario, fecha, Factura, plantilla, descripcion) "
                           "VALUES ('admin', '2026-12-03', 10, 'Hematologia', 'Valor mal escrito'), "
                           "('jefe', '2026-12-09', 13, 'Quimica', 'Otro')"));
        // Before rsrepcambios is opened with a query, none of the inserted descriptions is drawn.
        QVERIFY(
            print(instance<DataReport22>()).texts().filter(QStringLiteral("Valor mal escrito")).isEmpty());

        // Dates are bound to the two placeholders as ISO strings. The range 1 to 5 December keeps
        // only the 3 December row, whose date then prints as dd/MM/yyyy.
        amb1().rsrepcambios.open(
            QStringLiteral("SELECT * FROM historialcambios WHERE fecha >= ? AND fecha <= ? ORDER BY id"),
            {QStringLiteral("2026-12-01"), QStringLiteral("2026-12-05")});
        const auto doc = print(instance<DataReport22>());
        QCOMPARE(doc.title, QStringLiteral("Formatos de Resultados con Cambios Posteriores"));
        const QString diff = mismatch(doc, {{"titulo", {"Formatos de Resultados Modificados"}},
                                            {"lbl_FECHA", {"FECHA:"}},
                                            {"lbl_FACTURA", {"FACTURA:"}},
                                            {"lbl_PLANTILLA", {"PLANTILLA:"}},
                                            {"lbl_USUARIO", {"USUARIO:"}},
                                            {"lbl_DESCRIPCION", {"DESCRIPCION:"}},
                                            {"txt_FECHA", {"03/12/2026"}},
                                            {"txt_FACTURA", {"10"}},
                                            {"txt_PLANTILLA", {"Hematologia"}},
                                            {"txt_USUARIO", {"admin"}},
                                            {"txt_DESCRIPCION", {"Valor mal escrito"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The one row of Tempo prints once, then the normal values, one entry a line.
    void blankBloodCountSheet() {
        // Emptying tempo first makes the inserted row the only one, so each field is expected
        // exactly once.
        tav::data::exec(QStringLiteral("DELETE FROM tempo"));
        tav::data::exec(QStringLiteral("INSERT INTO tempo (nombre, edad, sexo, fecha) VALUES (?, ?, ?, ?)"),
                        {QStringLiteral("Ana, Lopez"), QString::fromUtf8("36 Años 7 meses"),
                         QStringLiteral("Femenino"), QStringLiteral("2026-12-14")});
        const DataReport16& layout = instance<DataReport16>();
        // The margins are read from the layout instance itself, before printing.
        QCOMPARE(layout.margins.top(), 100);
        QCOMPARE(layout.margins.bottom(), 500);
        const auto doc = print(layout);
        const QString diff = mismatch(
            doc, {{"lbl_nombre", {"Nombre:"}},
                  {"txt_nombre", {"Ana, Lopez"}},
                  {"lbl_Sexo", {"Sexo:"}},
                  {"txt_Sexo", {"Femenino"}},
                  {"txt_fecha", {"14/12/2026"}},
                  {"lbl_edad", {"Edad:"}},
                  {"txt_edad", {QString::fromUtf8("36 Años 7 meses")}},
                  {"lbl_valores", {"VALORES NORMALES"}},
                  {"valores1", {"WBC 3.5 - 10.0\nLY % 17 - 48\nMO % 4.0 - 10.0\nGR % 43.0 - 76.0"}},
                  {"valores2",
                   {"RBC 3.80 - 5.80\nHgb 11.0 - 16.5\nHCT 33.0 - 43.0\nMCV 80.0 - 97.0\nMCH 26.5 - 36.0\n"
                    "MCHC 31.0 - 35.0\nRDW 11.5 - 16.5"}},
                  {"valores3", {"PLT 150 - 500\nPCT 0.10 - 1.00\nMPV 5.0 - 11.0\nPDW 12.0 - 18.0"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The detail band's height and the word wrap of valores2 are checked on the same shared
        // instance that was printed.
        QCOMPARE(instance<DataReport16>().detail().height, 6480);
        QVERIFY(instance<DataReport16>().control(QStringLiteral("valores2"))->wordWrap);
    }
};

TAV_TEST(PatientsResultsLayoutsTest);
#include "tst_patientsresults.moc"
