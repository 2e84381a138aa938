/*
 * Checks the receivable and commission listings. Each test may open and filter the command a
 * window would use, prints one layout through the LayoutTest fixture, and compares per-control
 * texts with mismatch; an empty diff means every expected list matched. Where one control name
 * appears in both a group footer and the report footer, the third element of an entry names the
 * section, so group subtotals and grand totals are checked separately. Some tests also check the
 * colours of items drawn on the first page.
 */
#include "fixture.h"
#include "platform/report/layout.h"
#include "shared/reglas/amb1.h"
#include "shared/reportes/datareport17.h"
#include "shared/reportes/datareport18.h"
#include "shared/reportes/datareport24.h"
#include "shared/reportes/reporcomision.h"
#include "support/testmain.h"

#include <QTest>

using namespace listados;
using tav::report::instance;

class ReceivablesLayoutsTest : public LayoutTest {
    Q_OBJECT
private slots:
    // Every insurer is a group, one without receivables included; voided and paid invoices stay out.
    void pendingInvoicesPerInsurer() {
        // Unfiltered, four insurer groups print. Sin Seguro and Sin Clientes have no invoices and
        // sum to L. 0.00. Aseguradora Norte adds 100.50 + 200.25 = 300.75, and Seguros Sur carries
        // invoice 13 alone.
        const auto doc = print(instance<DataReport17>());
        // Only two contacts and two banks are expected against four groups, so only two groups
        // produce an item for those controls. The captions repeat once per group, empty groups
        // included.
        const QString diff = mismatch(
            doc, {{"txt_Empresa", {"Sin Seguro", "Aseguradora Norte", "Seguros Sur", "Sin Clientes"}},
                  {"txt_Contacto", {"Marta Ruiz", "Jorge Paz"}},
                  {"txt_Banco", {"Banco Uno", "Banco Dos"}},
                  {"lbl_detalle", QStringList(4, "DETALLE DE FACTURAS PENDIENTES")},
                  {"lbl_factura", QStringList(4, "Factura:")},
                  {"txt_factura", {"10", "11", "13"}},
                  {"txt_fecha", {"01/12/2026", "02/12/2026", "03/12/2026"}},
                  {"txt_NOMBRE", {"Ana Lopez", "Luis Mejia", "Rosa Diaz"}},
                  {"txt_total", {"L. 100.50", "L. 200.25", "L. 1,000.00"}},
                  {"lbl_sum_total", QStringList(4, "TOTAL ADEUDADO")},
                  {"sum_total", {"L. 0.00", "L. 300.75", "L. 1,000.00", "L. 0.00"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The receivables windows filter the insurer level; the group shows only that insurer.
    void pendingInvoicesOfOneInsurer() {
        amb1().rsrcuentas.open();
        // Filtering on Cod_Seguro keeps one insurer group, so its sum equals its single invoice.
        amb1().rsrcuentas.setFilter(QStringLiteral("Cod_Seguro = 2"));
        const auto doc = print(instance<DataReport17>());
        const QString diff = mismatch(
            doc, {{"txt_Empresa", {"Seguros Sur"}}, {"txt_factura", {"13"}}, {"sum_total", {"L. 1,000.00"}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Paid receivables: "No. Factura", the total without a format, the sum in money without a caption.
    void paidInvoicesPerInsurer() {
        amb1().rsrcpagadas.open();
        amb1().rsrcpagadas.setFilter(QStringLiteral("Cod_Seguro = 1"));
        const auto doc = print(instance<DataReport18>());
        // txt_total shows the raw 50 while sum_total shows the money format. The empty lists for
        // lbl_sum_total and lbl_detalle expect no item at all for those controls in this layout.
        const QString diff = mismatch(doc, {{"txt_Empresa", {"Aseguradora Norte"}},
                                            {"lbl_factura", {"No. Factura"}},
                                            {"lbl_fecha", {"Fecha:"}},
                                            {"lbl_NOMBRE", {"Nombre:"}},
                                            {"lbl_total", {"Total:"}},
                                            {"txt_factura", {"12"}},
                                            {"txt_NOMBRE", {"Ana Lopez"}},
                                            {"txt_total", {"50"}},
                                            {"sum_total", {"L. 50.00"}},
                                            {"lbl_sum_total", {}},
                                            {"lbl_detalle", {}}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Two patients of one insurer: two groups with their own "TOTAL PACIENTE" and one "TOTAL SEGURO"
    // adding both; the print date comes from the clock of the print.
    void receivablesByInsurerAndPatient() {
        amb1().rscuentascliente_Grouping.open();
        // Filtering by insurer name leaves two patient groups, and the insurer caption and name
        // repeat in each of them.
        amb1().rscuentascliente_Grouping.setFilter(QStringLiteral("Empresa = 'Aseguradora Norte'"));
        const auto doc = print(instance<DataReport24>());
        // The sum_total entries are told apart by section: the per-patient footers hold 100.50 and
        // 200.25, and the report footer holds their sum, 300.75.
        const QString diff = mismatch(
            doc, {{"lbl_impresion", {"Fecha de Impresion:"}},
                  {"fecha_impresion", {"14/12/2026"}},
                  {"lbl_grupo_Empresa", {"SEGURO", "SEGURO"}},
                  {"txt_grupo_Empresa", {"Aseguradora Norte", "Aseguradora Norte"}},
                  {"lbl_grupo_nombre", {"NOMBRE", "NOMBRE"}},
                  {"txt_grupo_nombre", {"Ana Lopez", "Luis Mejia"}},
                  {"txt_factura", {"10", "11"}},
                  {"txt_nombre", {"Ana Lopez", "Luis Mejia"}},
                  {"txt_fecha", {"01/dic/2026", "02/dic/2026"}},
                  {"txt_total", {"L. 100.50", "L. 200.25"}},
                  {"lbl_sum_total", {"TOTAL PACIENTE", "TOTAL PACIENTE"}, "cuentascliente_Grouping_Footer"},
                  {"sum_total", {"L. 100.50", "L. 200.25"}, "cuentascliente_Grouping_Footer"},
                  {"lbl_sum_total", {"TOTAL SEGURO"}, "ReportFooter"},
                  {"sum_total", {"L. 300.75"}, "ReportFooter"}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // front() requires at least one fondo_grupo and one txt_grupo_nombre item on the first
        // page. Only that a fill is set and that the name is not black are checked, not the exact
        // colours.
        const auto* ground = doc.pages.front().find(QStringLiteral("fondo_grupo")).front();
        QVERIFY(ground->backColor.isValid());
        QVERIFY(doc.pages.front().find(QStringLiteral("txt_grupo_nombre")).front()->color !=
                QColor(Qt::black));
    }

    void receivablesOfEveryInsurer() {
        // With no filter, the grand total adds Seguros Sur's 1,000.00 to 300.75, giving 1,300.75.
        const auto doc = print(instance<DataReport24>());
        const QString diff = mismatch(doc, {{"txt_grupo_nombre", {"Ana Lopez", "Luis Mejia", "Rosa Diaz"}},
                                            {"sum_total", {"L. 1,300.75"}, "ReportFooter"}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A doctor's paid and unpaid commissions of one date are two groups; voided invoices stay out; each
    // commission is rounded to the cent before it is added (3.335 twice gives 6.68).
    void commissionsPerDoctorDateAndPaidFlag() {
        // There are three groups: doctor 1's unpaid invoices 20 and 22, doctor 1's paid invoice 21
        // on the same day, and doctor 2's invoice 23. Each 33.35 sale shows a 3.34 commission, and
        // the group adds the rounded values: 3.34 + 3.34 = 6.68. The grand total is 6.68 + 20.00 +
        // 10.00 = 36.68.
        const auto doc = print(instance<ReporComision>());
        const QString diff =
            mismatch(doc, {{"lbl_impresion", {"Fecha Impresion"}},
                           {"fecha_impresion", {"14/12/2026"}},
                           {"hora_impresion", {"09:05:07"}},
                           {"lbl_Cod_doctor", {"Codigo:", "Codigo:", "Codigo:"}},
                           {"txt_Cod_doctor", {"1", "1", "2"}},
                           {"txt_nombre", {"Juan Perez", "Juan Perez", "Maria Soto"}},
                           {"txt_factura", {"20", "22", "21", "23"}},
                           {"txt_nombrepac", {"Pedro Ramos", "Luis Mejia", "Ana Lopez", "Rosa Diaz"}},
                           {"txt_fecha", {"1/dic/2026", "1/dic/2026", "1/dic/2026", "2/dic/2026"}},
                           {"txt_total", {"L. 33.35", "L. 33.35", "L. 200.00", "L. 80.00"}},
                           {"txt_comi", {"L. 3.34", "L. 3.34", "L. 20.00", "L. 10.00"}},
                           {"lbl_sum_comi", QStringList(3, "  TOTAL COMISION:"), "comision_Grouping_Footer"},
                           {"sum_comi", {"L. 6.68", "L. 20.00", "L. 10.00"}, "comision_Grouping_Footer"},
                           {"lbl_sum_comi", {"  TOTAL GENERAL:"}, "ReportFooter"},
                           {"sum_comi", {"L. 36.68"}, "ReportFooter"}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Every lbl_sum_comi item on the first page is checked for the grey fill, group footers
        // and report footer alike.
        for (const auto* item : doc.pages.front().find(QStringLiteral("lbl_sum_comi")))
            QCOMPARE(item->backColor, QColor(0xC0, 0xC0, 0xC0));
    }

    // The commission window keeps the unpaid ones of a date range.
    void commissionsAsTheWindowFiltersThem() {
        amb1().rscomision_Grouping.open();
        // Dropping paid invoice 21 leaves doctor 1's unpaid group (6.68) and doctor 2's group
        // (10.00), so the grand total is 16.68.
        amb1().rscomision_Grouping.setFilter(
            QStringLiteral("pagada_doc = 0 and fecha >= '01/12/2026' and fecha <= '02/12/2026'"));
        const auto doc = print(instance<ReporComision>());
        const QString diff = mismatch(doc, {{"txt_factura", {"20", "22", "23"}},
                                            {"sum_comi", {"L. 6.68", "L. 10.00"}, "comision_Grouping_Footer"},
                                            {"sum_comi", {"L. 16.68"}, "ReportFooter"}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

TAV_TEST(ReceivablesLayoutsTest);
#include "tst_receivables.moc"
