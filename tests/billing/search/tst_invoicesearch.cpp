/*
 * Tests the invoice search window Form9 and the invoice detail Form12 that it opens. init saves
 * invoices 1 to 5 on two dates in a fixed order, voids number 3 and deletes invoice 5's patient,
 * so listings must cope with voided and orphaned invoices. Each test picks a radio option for the
 * field to search, by date, first name or number, and presses "Aplicar Filtro" (Command1) through
 * aplicar. It then narrows the list with Text1 or DTPicker1 and reads the invoice numbers back
 * through numeros(). The detail test hooks the modal Form12 through w_->forms.onModal and compares
 * its grid with amb1().rsDetallefact.
 */
#include "billing/form12.h"
#include "billing/form9.h"
#include "billing/reglas/anulacion.h"
#include "billing/reglas/guardadofactura.h"
#include "platform/data/db.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/amb1.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include "platform/widgets/datebox.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using tav::text::Money;

namespace {

// An invoice of `cantidad` units of exam 10 and one of exam 11 on `fecha`.
qint64 guardar(qint64 paciente, const QDate& fecha, qint64 cantidad = 1) {
    // Line totals trace as 150 × cantidad for exam 10 plus 90 for exam 11: one unit gives 240, and
    // two give 390.
    guardadofactura::Datos d;
    d.factura.fecha = fecha;
    d.factura.paciente = paciente;
    d.factura.lineas = {{10, cantidad, Money::fromText(QStringLiteral("150")).times(double(cantidad))},
                        {11, 1, Money::fromText(QStringLiteral("90"))}};
    d.factura.subtotal = d.factura.lineas[0].importe + d.factura.lineas[1].importe;
    d.factura.total = d.factura.subtotal;
    d.pago.efectivo = d.factura.total;
    d.usuario = QStringLiteral("cajera");
    return guardadofactura::guardar(d);
}

const QDate kLunes(2014, 8, 4);
const QDate kMartes(2014, 8, 5);

} // namespace

class InvoiceSearchTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<tavtest::Mundo> w_;

    Form9& buscar() { return tavtest::showWindow<Form9>(); }

    // The invoice numbers the grid lists, in order.
    static QStringList numeros(Form9& b) {
        // Column order follows the chosen option, so the invoice column is found by its header in
        // row 0 rather than by position.
        int col = 0;
        while (col < b.DataGrid1->cols() && b.DataGrid1->textMatrix(0, col) != QStringLiteral("factura"))
            ++col;
        return tavtest::column(b.DataGrid1, col);
    }

    // Picking an option alone does not list anything; Command1 applies it.
    static void aplicar(Form9& b, QRadioButton* opcion) {
        tavtest::clickOption(opcion);
        tavtest::click(b.Command1);
    }

private slots:
    // Invoices 1 to 5: Ana Lopez (1, 4), Mariana Diaz (2), Pedro Santana (3, voided), and 5 of a
    // patient deleted since.
    void init() {
        w_ = std::make_unique<tavtest::Mundo>();
        tavtest::addExamCode(10, QStringLiteral("Hemograma"), 150);
        tavtest::addExamCode(11, QStringLiteral("Orina"), 90);
        const qint64 ana = tavtest::addPatient();
        const qint64 mariana =
            tavtest::addPatient({.nombre = QStringLiteral("Mariana"), .apellido = QStringLiteral("Diaz")});
        const qint64 pedro = tavtest::addPatient({.nombre = QStringLiteral("Pedro"),
                                                  .apellido = QStringLiteral("Santana"),
                                                  .sexo = QStringLiteral("Masculino")});
        const qint64 borrado = tavtest::addPatient({.nombre = QStringLiteral("Rosa")});
        // Saved in this order so their numbers are 1 to 5; invoice 1 has two hemograms (390), the
        // rest total 240.
        guardar(ana, kMartes, 2);
        guardar(mariana, kLunes);
        guardar(pedro, kMartes);
        guardar(ana, kLunes);
        guardar(borrado, kMartes);
        // Voids invoice 3 by its number.
        anulacion::anular(3, QStringLiteral("Duplicada"), kMartes);
        // The patient is deleted after its invoice is saved, leaving invoice 5 without a patient
        // row.
        tav::data::exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {borrado});
    }
    void cleanup() { w_.reset(); }

    void opensEmpty() {
        Form9& b = buscar();
        QCOMPARE(b.windowTitle(), QStringLiteral("Pantalla de busqueda de facturas"));
        QCOMPARE(b.DTPicker1->text(), QStringLiteral("10/08/2014"));
        tavtest::click(b.Command1);
        // Applying with no option chosen leaves a single row, the header row.
        QCOMPARE(b.DataGrid1->rows(), 1);
        tavtest::clickOption(b.Option1);
        // The text box is off for searching by date and on for searching by name or by number.
        QVERIFY(!b.Text1->isEnabled());
        tavtest::clickOption(b.Option2);
        QVERIFY(b.Text1->isEnabled());
        tavtest::clickOption(b.Option1);
        tavtest::clickOption(b.Option3);
        QVERIFY(b.Text1->isEnabled());
    }

    // Every invoice, voided and orphaned ones included, the searched field first.
    void listsEveryInvoice_data() {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("encabezados");
        QTest::addColumn<QString>("primera");
        QTest::newRow("by date")
            << 1
            << QStringLiteral(
                   "fecha|factura|cod_paciente|nombre_paciente|apellido_paciente|total|faturado|tipo_factura")
            << QStringLiteral("04/08/2014|2|2|Mariana|Diaz|240.00|cajera|");
        QTest::newRow("by name")
            << 2
            << QStringLiteral(
                   "nombre_paciente|apellido_paciente|fecha|factura|cod_paciente|total|faturado|tipo_factura")
            << QStringLiteral("Mariana|Diaz|04/08/2014|2|2|240.00|cajera|");
        QTest::newRow("by number")
            << 3
            << QStringLiteral(
                   "factura|fecha|cod_paciente|nombre_paciente|apellido_paciente|total|faturado|tipo_factura")
            << QStringLiteral("2|04/08/2014|2|Mariana|Diaz|240.00|cajera|");
    }
    void listsEveryInvoice() {
        QFETCH(int, opcion);
        QFETCH(QString, encabezados);
        QFETCH(QString, primera);
        Form9& b = buscar();
        // opcion is 1-based over Option1, Option2 and Option3.
        aplicar(b, QList<QRadioButton*>{b.Option1, b.Option2, b.Option3}[opcion - 1]);
        QStringList cabeza;
        for (int c = 0; c < b.DataGrid1->cols(); ++c)
            cabeza << b.DataGrid1->textMatrix(0, c);
        QCOMPARE(cabeza.join('|'), encabezados);
        // The order is the same for every option: Monday's invoices 2 and 4, then Tuesday's 1, 3
        // and 5.
        QCOMPARE(numeros(b), QStringList({"2", "4", "1", "3", "5"}));
        QCOMPARE(tavtest::gridRows(b.DataGrid1).first(), primera);
        // Invoice 5's patient is gone: its names are empty.
        const int nombre = int(cabeza.indexOf(QStringLiteral("nombre_paciente")));
        // Grid rows follow numeros() shifted by the header, so row 5 is invoice 5 and row 4 is the
        // voided invoice 3.
        QCOMPARE(b.DataGrid1->textMatrix(5, nombre), QString());
        QCOMPARE(b.DataGrid1->textMatrix(4, nombre), QStringLiteral("Pedro"));
    }

    // Money shows two decimals in every listing.
    void totalsShowTwoDecimals_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("3243.80") << 3243.8 << "3243.80";
        QTest::newRow("200.00") << 200.0 << "200.00";
        // Half a unit shows as ".50", with no leading zero.
        QTest::newRow("cents only") << 0.5 << ".50";
        // 12.345 shows rounded to "12.35".
        QTest::newRow("half a cent") << 12.345 << "12.35";
    }
    void totalsShowTwoDecimals() {
        QFETCH(double, total);
        QFETCH(QString, mostrado);
        tavtest::Invoice f;
        // Dated after every invoice of init, so it has its own row in each listing.
        f.fecha = QStringLiteral("2014-08-06");
        f.lineas = {{10, 1, total}};
        const qint64 numero = tavtest::addInvoice(f);
        Form9& b = buscar();
        for (QRadioButton* opcion : {b.Option1, b.Option2, b.Option3}) {
            aplicar(b, opcion);
            QStringList cabeza;
            for (int c = 0; c < b.DataGrid1->cols(); ++c)
                cabeza << b.DataGrid1->textMatrix(0, c);
            // Plus one skips the header row; an index of -1 becomes 0 and fails the next check.
            const int fila = int(numeros(b).indexOf(QString::number(numero))) + 1;
            QVERIFY(fila > 0);
            QCOMPARE(b.DataGrid1->textMatrix(fila, int(cabeza.indexOf(QStringLiteral("total")))), mostrado);
            // Row 1 stays invoice 2 at 240.00, so the new total does not leak into other rows.
            QCOMPARE(b.DataGrid1->textMatrix(1, int(cabeza.indexOf(QStringLiteral("total")))),
                     QStringLiteral("240.00"));
        }
    }

    // First names containing the text, any letter case; surnames are not searched; typed
    // wildcards match themselves.
    void narrowsByFirstName_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("facturas");
        // Matches Ana (1, 4) and Mariana (2) regardless of case, listed as 1, 4, 2 rather than in
        // the unfiltered order.
        QTest::newRow("ana") << QStringLiteral("ana") << QStringList({"1", "4", "2"});
        QTest::newRow("upper case") << QStringLiteral("MARI") << QStringList({"2"});
        QTest::newRow("surname only") << QStringLiteral("Santa") << QStringList();
        // "%" and "_" are compared literally, so no first name matches.
        QTest::newRow("percent") << QStringLiteral("a%") << QStringList();
        QTest::newRow("underscore") << QStringLiteral("A_a") << QStringList();
    }
    void narrowsByFirstName() {
        QFETCH(QString, texto);
        QFETCH(QStringList, facturas);
        Form9& b = buscar();
        aplicar(b, b.Option2);
        tavtest::escribir(b.Text1, texto);
        QCOMPARE(numeros(b), facturas);
    }

    void narrowsByNumber() {
        Form9& b = buscar();
        aplicar(b, b.Option3);
        tavtest::escribir(b.Text1, QStringLiteral("4"));
        QCOMPARE(numeros(b), QStringList{"4"});
        // Clearing the box does not widen the list; the last narrowing to "4" stays.
        b.Text1->clear();
        QCOMPARE(numeros(b), QStringList{"4"});
        tavtest::escribir(b.Text1, QStringLiteral("3"));
        QCOMPARE(numeros(b), QStringList{"3"});
        // Anything that is not a plain number lists nothing.
        tavtest::escribir(b.Text1, QStringLiteral("1/5"));
        QCOMPARE(numeros(b), QStringList());
        // By date the box narrows nothing.
        tavtest::escribir(b.Text1, QStringLiteral("4"));
        tavtest::clickOption(b.Option1);
        // Option1 disables the box; it is re-enabled so the test can show that typing in it still
        // leaves the list at invoice 4.
        b.Text1->setEnabled(true);
        tavtest::escribir(b.Text1, QStringLiteral("2"));
        QCOMPARE(numeros(b), QStringList{"4"});
    }

    // The date replaces a name narrowing, whatever option is selected.
    void dateNarrows() {
        Form9& b = buscar();
        aplicar(b, b.Option2);
        tavtest::escribir(b.Text1, QStringLiteral("ana"));
        b.DTPicker1->setDate(kMartes);
        // Only Tuesday's invoices remain, the orphaned one included, so "ana" no longer narrows.
        QCOMPARE(numeros(b), QStringList({"1", "3", "5"}));
        b.DTPicker1->setDate(QDate(2014, 8, 6));
        QCOMPARE(numeros(b), QStringList());
    }

    // A date typed incomplete or impossible is refused at "Aplicar Filtro", at every press, and
    // narrows nothing; finished, or typed again over an impossible one, it narrows to its invoices.
    void refusedDateNarrowsNothing_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("resto");
        const QString incompleta = QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");
        // "resto" completes or retypes the date, ending at 05/08/2014 in each row.
        QTest::newRow("no year") << QStringLiteral("0508") << incompleta << QStringLiteral("2014");
        QTest::newRow("no such day") << QStringLiteral("31/02/2014")
                                     << QStringLiteral("La fecha no es valida")
                                     << QStringLiteral("05/08/2014");
        QTest::newRow("year half typed") << QStringLiteral("05/08/20") << incompleta << QStringLiteral("14");
    }
    void refusedDateNarrowsNothing() {
        QFETCH(QString, escrito);
        QFETCH(QString, mensaje);
        QFETCH(QString, resto);
        Form9& b = buscar();
        aplicar(b, b.Option1);
        // Puts the cursor in the day section before typing.
        tavtest::clickSeccion(b.DTPicker1, QLatin1Char('d'));
        tavtest::typeText(b.DTPicker1, escrito);
        // Pressed twice to show the refusal repeats and the full list stays each time.
        for (int vez = 1; vez <= 2; ++vez) {
            w_->dialogs.expectMessage(mensaje);
            // "Aplicar Filtro" reads no date: the box refuses its text once the click took the focus.
            QTest::mouseClick(b.Command1, Qt::LeftButton);
            QTRY_VERIFY(w_->dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("DTPicker1"));
            QCOMPARE(numeros(b), QStringList({"2", "4", "1", "3", "5"}));
        }
        tavtest::typeText(b.DTPicker1, resto);
        // The finished date narrows on its own, with no further press of Command1.
        QCOMPARE(numeros(b), QStringList({"1", "3", "5"}));
        QCOMPARE(b.DTPicker1->text(), QStringLiteral("05/08/2014"));
    }

    // A row opens the lines of its invoice, a voided one too; closing clears the filter.
    void rowOpensItsLines() {
        Form9& b = buscar();
        aplicar(b, b.Option2);
        QStringList vistas;
        auto abrir = [&](const QString& numero) {
            // Registered before the click; the handler checks the modal Form12, records "cantidad
            // examen" for each detail record and unloads it, which lets the click return.
            w_->forms.onModal<Form12>([&](Form12& d) {
                QCOMPARE(d.windowTitle(), QString(45, ' ') + QStringLiteral("Detalle de Factura"));
                QCOMPARE(d.DataGrid1->caption(0), QStringLiteral("CANTIDAD"));
                QCOMPARE(d.DataGrid1->caption(1), QString(26, ' ') + QStringLiteral("EXAMEN REALIZADO"));
                tav::data::Recordset& rs = amb1().rsDetallefact;
                QCOMPARE(d.DataGrid1->rowCount(), rs.recordCount());
                QStringList lineas;
                for (int r = 0; r < rs.recordCount(); ++r)
                    lineas << rs.value(r, QStringLiteral("cantidad")).toString() + QLatin1Char(' ') +
                                  rs.value(r, QStringLiteral("examen")).toString();
                vistas << lineas.join(',');
                d.unload();
            });
            // By name the invoice number sits in column 3; the click lands on column 0 of that
            // row.
            tavtest::clickCell(b.DataGrid1, tavtest::rowOf(b.DataGrid1, numero, 3), 0);
            QVERIFY(w_->forms.done());
        };
        abrir(QStringLiteral("1"));
        // Closing the detail leaves no filter on the shared detail recordset.
        QVERIFY(amb1().rsDetallefact.filter().isEmpty());
        abrir(QStringLiteral("3"));
        // Invoice 1 shows its two hemograms, and the voided invoice 3 opens as well.
        QCOMPARE(vistas, QStringList({"2 Hemograma,1 Orina", "1 Hemograma,1 Orina"}));
        QVERIFY(amb1().rsDetallefact.filter().isEmpty());
    }
};

// The .moc include supplies the meta-object code for the Q_OBJECT class declared in this .cpp.
TAV_TEST(InvoiceSearchTest);
#include "tst_invoicesearch.moc"
