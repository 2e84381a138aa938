/*
 * Exercises two windows and the payment rules they call. The insurer payment window
 * (Fpagarfacturas) settles an insurer's pending receivables as one batch, and the instalment
 * window (Mabonos) records partial payments on unpaid invoices. Each test starts its own Entorno
 * or Mundo, seeds insurers, patients, an exam code and one paid invoice through Datos, then stores
 * invoices with guardadofactura::guardar as the invoice window would. It drives widgets with
 * clicks and keys and checks grids, labels, dialog messages and the rows in cxc, Factura and
 * creditos. Expected messages are registered with expectMessage before the press that raises them.
 */
#include "../entorno.h"

#include "app/mdiform1.h"
#include "billing/form31.h"
#include "billing/fpagarfacturas.h"
#include "billing/mabonos.h"
#include "billing/reglas/anulacion.h"
#include "billing/reglas/guardadofactura.h"
#include "billing/reglas/pagos.h"
#include "platform/text/money.h"
#include "support/anchos.h"
#include "support/queryplan.h"
#include "support/rechazos.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QLabel>
#include <QSqlQuery>

using guardadofactura::Via;
using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tav::text::Money;
using tavtest::column;
using tavtest::count;
using tavtest::escribir;

namespace {

// Window messages, spelling included, as they are handed to expectMessage and compared with what
// the windows show.
const QString kRepetido = QStringLiteral("No puede agregar dos veces el mismo Item");
const QString kCancelaron = QStringLiteral("Las facturas se cancelaron exitosamente");
const QString kExito = QStringLiteral("el pago de abono se efectuo con exito");
const QString kSaldada = QStringLiteral("la factura se cancelo completamente");
const QString kMayor = QStringLiteral("la cuota no puede ser mayor que el saldo");
const QString kCantidad = QStringLiteral("debe igresar la cantidad a abonar");
const QString kAnulada = QStringLiteral("La factura esta anulada");

// Invoices stored as the invoice window's save stores them, numbered from 40001 on (above 32767).
struct Datos {
    // Patient codes from addPatient, set by the constructor. The trailing comments give each
    // patient's insurer code, and 0 stands for no insurer.
    qint64 bruno = 0; // insurer 3
    qint64 carla = 0; // insurer 3
    qint64 dario = 0; // insurer 4
    qint64 ana = 0;   // no insurer

    // Seeds the catalog in order: insurers, patients, the exam type, then exam code 10 at 150. The
    // paid invoice 40000 is inserted last. The first invoice a test stores is expected to be
    // 40001, and queries filter on factura > 40000 to leave this seed row out.
    Datos() {
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        addInsurer(4, QStringLiteral("Vida Plena"));
        // Every patient gets the same sex and birth date. Only the name and the insurer code
        // differ.
        auto paciente = [](const char* nombre, const char* apellido, qint64 seguro) {
            return tavtest::addPatient({QString::fromLatin1(nombre), QString::fromLatin1(apellido),
                                        QStringLiteral("Femenino"), QStringLiteral("1980-03-15"), seguro,
                                        false});
        };
        bruno = paciente("Bruno", "Diaz", 3);
        carla = paciente("Carla", "Mejia", 3);
        dario = paciente("Dario", "Cruz", 4);
        ana = paciente("Ana", "Lopez", 0);
        tavtest::addExamType();
        // Exam 10 is the code every invoice line written by facturar uses.
        addExamCode(10, QStringLiteral("Hemograma"), 150);
        tav::data::exec(
            QStringLiteral("INSERT INTO Factura (factura, fecha, pagada) VALUES (40000, '2014-08-01', 1)"));
    }

    // Fills guardadofactura::Datos the way the invoice window does and returns the invoice number
    // guardar gives. Total and subtotal are equal, and the one line (exam 10, quantity 1) carries
    // the whole total. The amount paid at invoicing also counts as cash, and the instalment flag
    // is set only for Via::Cuotas. For example, Cuotas with total "200" and abono "50" leaves a
    // balance of 150, which the instalment window shows as "150.00".
    static qint64 facturar(qint64 paciente, Via via, const QString& total, const QString& abono = {}) {
        guardadofactura::Datos d;
        // Fixed date, shown as "04/08/2014" in both windows' grids and instalment history.
        d.factura.fecha = QDate(2014, 8, 4);
        d.factura.paciente = paciente;
        d.factura.total = d.factura.subtotal = Money::fromText(total);
        d.factura.lineas = {{10, 1, d.factura.total}};
        d.via = via;
        d.pago.abono = Money::fromText(abono);
        d.pago.efectivo = d.pago.abono;
        d.pago.cuotas = via == Via::Cuotas;
        d.usuario = QStringLiteral("cajera");
        return guardadofactura::guardar(d);
    }

    // Dario's credit invoice of 200.00, 50.00 paid at invoicing.
    qint64 credito() const {
        return facturar(dario, Via::Cuotas, QStringLiteral("200"), QStringLiteral("50"));
    }
};

// Binds one invoice number to a single-value query. It is used for plain columns such as estado
// and pagada as well as for counts.
qint64 valor(const QString& sql, qint64 factura) {
    return count(sql, {factura});
}

Fpagarfacturas& abrirpagos() {
    return tavtest::showWindow<Fpagarfacturas>();
}

// Picks the insurer `codigo` in the insurer box.
void elegirseguro(Fpagarfacturas& w, qint64 codigo) {
    // Looks the insurer up by its item data (the code), not by its text. Qt emits activated only
    // on a user's choice, not on setCurrentIndex, so the signal is emitted by hand to make the
    // window reload its pending list.
    const int i = w.Combo1->findData(codigo);
    QVERIFY(i >= 0);
    w.Combo1->setCurrentIndex(i);
    emit w.Combo1->activated(i);
}

// ">" on the pending row of invoice `factura`.
void agregar(Fpagarfacturas& w, qint64 factura) {
    // Row 0 is the header, so a found invoice is at row 1 or below. Clicking column 0 selects the
    // row that ">" (Command1) then moves into the chosen list.
    const int fila = tavtest::rowOf(w.Grid1, QString::number(factura));
    QVERIFY(fila > 0);
    clickCell(w.Grid1, fila, 0);
    click(w.Command1);
}

// The payment window with insurer `seguro` picked and `facturas` chosen, in that order.
Fpagarfacturas& pagarseguro(qint64 seguro, std::initializer_list<qint64> facturas) {
    // The insurer must be picked first, because picking an insurer empties the chosen list
    // (checked in choosingAndRemovingInvoices).
    Fpagarfacturas& w = abrirpagos();
    elegirseguro(w, seguro);
    for (qint64 f : facturas)
        agregar(w, f);
    return w;
}

Mabonos& abrirabonos() {
    return tavtest::showWindow<Mabonos>();
}

void elegirfactura(Mabonos& w, qint64 factura) {
    const int fila = tavtest::rowOf(w.Grid1, QString::number(factura));
    QVERIFY(fila > 0);
    // Here the invoice is picked by clicking column 1, whereas the payment window takes its click
    // on column 0.
    clickCell(w.Grid1, fila, 1);
}

// The instalment window with invoice `factura` picked.
Mabonos& abonosde(qint64 factura) {
    Mabonos& w = abrirabonos();
    elegirfactura(w, factura);
    return w;
}

// Types `monto` as the instalment and presses "Abonar", expecting `mensajes`.
void abonar(tavtest::Mundo& e, Mabonos& w, const QString& monto, const QStringList& mensajes) {
    // Messages are registered in the order the window raises them, for example kExito then
    // kSaldada when an instalment settles the balance.
    escribir(w.Text4, monto);
    for (const QString& m : mensajes)
        e.dialogs.expectMessage(m);
    click(w.Command3);
}

// The amount paid on invoice `factura` so far.
double abonado(qint64 factura) {
    // Reads Factura.abono as a double. Tests that care about cents convert it with
    // Money::fromDouble instead of comparing doubles.
    return tav::data::scalar(QStringLiteral("SELECT abono FROM Factura WHERE factura = ?"), {factura})
        .toDouble();
}

QString estadoabonos(const Mabonos& w) {
    // Joins, with '|', the invoice number, patient, instalment count, total, paid and balance, in
    // the order the expected strings use. With nothing picked it reads "000|Nombre|Cuota|||", and
    // for Dario's credit invoice it reads "<n>|Dario Cruz|1|200.00|50.00|150.00".
    return QStringList{w.Label10->text(), w.Label11->text(), w.Label7->text(),
                       w.Text1->text(),   w.Text2->text(),   w.Text3->text()}
        .join(QLatin1Char('|'));
}

} // namespace

// Each slot starts with its own environment and Datos, so no slot relies on rows another slot
// stored.
class PagosTest : public QObject {
    Q_OBJECT
private slots:
    // Of the six invoices, the one whose receivable is marked paid drops out of insurer 3's list.
    // The voided one stays listed. Carla's credit invoice is listed because Carla has insurer 3,
    // and Ana's paid invoice appears under no insurer.
    void theInsurerListsItsPendingReceivables() {
        Entorno e;
        Datos d;
        const qint64 f1 = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        const qint64 f2 = Datos::facturar(d.carla, Via::Cuotas, QStringLiteral("200"), QStringLiteral("50"));
        const qint64 f3 = Datos::facturar(d.dario, Via::Seguro, QStringLiteral("90"));
        const qint64 pagada = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("75.5"));
        const qint64 anulada = Datos::facturar(d.carla, Via::Seguro, QStringLiteral("60"));
        Datos::facturar(d.ana, Via::Pagada, QStringLiteral("150"));
        QCOMPARE(f1, 40001);
        // Marking the receivable paid is what removes the invoice from the pending list.
        tav::data::exec(QStringLiteral("UPDATE cxc SET estado = 1 WHERE factura = ?"), {pagada});
        tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"), {anulada});

        Fpagarfacturas& w = abrirpagos();
        QCOMPARE(w.windowTitle(), QStringLiteral("Pago de Facturas pendientes"));
        QStringList seguros;
        for (int i = 0; i < w.Combo1->count(); ++i)
            seguros << w.Combo1->itemText(i) + QLatin1Char('=') + w.Combo1->itemData(i).toString();
        // Each item reads "code / name", with the code as item data. "0 / Sin Seguro" is listed
        // first even though Datos inserts only codes 3 and 4.
        QCOMPARE(seguros,
                 (QStringList{QStringLiteral("0 / Sin Seguro=0"), QStringLiteral("3 / Seguros Atlas=3"),
                              QStringLiteral("4 / Vida Plena=4")}));
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(w.Text1->text(), QString());
        // The date box opens on the environment's day, not on the invoices' date of 04/08/2014.
        QCOMPARE(w.DT->text(), QStringLiteral("10/08/2014"));
        // The header keeps its padding spaces and is compared exactly.
        QCOMPARE(w.Grid1->textMatrix(0, 1), QStringLiteral("PACIENTE                "));

        elegirseguro(w, 3);
        // Each row reads number|patient|total|date, with totals in two decimals.
        QCOMPARE(gridRows(w.Grid1),
                 (QStringList{QStringLiteral("%1|Bruno Diaz|140.00|04/08/2014").arg(f1),
                              QStringLiteral("%1|Carla Mejia|200.00|04/08/2014").arg(f2),
                              QStringLiteral("%1|Carla Mejia|60.00|04/08/2014").arg(anulada)}));
        elegirseguro(w, 4);
        QCOMPARE(column(w.Grid1, 0), QStringList{QString::number(f3)});
        // The patient's current insurer decides.
        tav::data::exec(QStringLiteral("UPDATE Pacientes SET cod_seguro = 4 WHERE cod_paciente = ?"),
                        {d.bruno});
        // Once Bruno is moved to insurer 4, his invoice f1 leaves insurer 3's list and joins f3
        // under insurer 4, so the list reads no insurer stored on the invoice.
        elegirseguro(w, 4);
        QCOMPARE(column(w.Grid1, 0), (QStringList{QString::number(f1), QString::number(f3)}));
        // Typing in the insurer box is discarded.
        QTest::keyClicks(w.Combo1, QStringLiteral("0"));
        // The box keeps insurer 4 after "0" is typed, even though "0 / Sin Seguro" would match.
        QCOMPARE(w.Combo1->currentData().toLongLong(), 4);
    }

    // The lists of invoices have room at their right: a long patient name shows whole in both.
    void patientNamesShowWhole() {
        Entorno e;
        Datos d;
        // A name long enough that a column sized to its header or to short names would cut it.
        const qint64 largo =
            tavtest::addPatient({QStringLiteral("María Fernanda"), QStringLiteral("Castellanos Villanueva"),
                                 QStringLiteral("Femenino"), QStringLiteral("1980-03-15"), 3, false});
        const qint64 f1 = Datos::facturar(largo, Via::Seguro, QStringLiteral("140"));
        Fpagarfacturas& w = abrirpagos();
        elegirseguro(w, 3);
        QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("María Fernanda Castellanos Villanueva"));
        // columnaCortada gives an empty string when no cell in that column is cut. QTRY_COMPARE
        // retries, so the check waits for the column widths to settle.
        QTRY_COMPARE(tavtest::columnaCortada(w.Grid1, 1), QString());
        agregar(w, f1);
        QCOMPARE(w.Grid2->textMatrix(1, 1), QStringLiteral("María Fernanda Castellanos Villanueva"));
        QTRY_COMPARE(tavtest::columnaCortada(w.Grid2, 1), QString());
    }

    void choosingAndRemovingInvoices() {
        Entorno e;
        Datos d;
        const qint64 f1 = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140.10"));
        // The total is typed with no leading digit and is read as twenty cents.
        const qint64 f2 = Datos::facturar(d.carla, Via::Seguro, QStringLiteral(".20"));
        Fpagarfacturas& w = abrirpagos();
        // No insurer: ">" does nothing.
        click(w.Command1);
        elegirseguro(w, 3);
        // Nothing clicked in the pending list: nothing to take.
        click(w.Command1);
        // Grid2 counts its header row, so 1 means no invoice chosen and 3 means two.
        QCOMPARE(w.Grid2->rows(), 1);
        agregar(w, f1);
        agregar(w, f2);
        // Adding f1 a second time is refused, and the chosen list keeps only one copy.
        e.dialogs.expectMessage(kRepetido);
        agregar(w, f1);
        QCOMPARE(column(w.Grid2, 0), (QStringList{QString::number(f1), QString::number(f2)}));
        // txttotal counts the chosen invoices, while Text1 sums them: 140.10 + .20 = 140.30.
        QCOMPARE(w.txttotal->text(), QStringLiteral("2"));
        QCOMPARE(w.Text1->text(), QStringLiteral("140.30"));
        // "<" waits for a click on the chosen list.
        e.dialogs.expectMessage(QStringLiteral("debe seleccionar la factura a eliminar"));
        click(w.Command2);
        QCOMPARE(w.Grid2->rows(), 3);
        // Row 2 holds f2. Removing it leaves 140.30 − .20 = 140.10.
        clickCell(w.Grid2, 2, 0);
        click(w.Command2);
        QCOMPARE(column(w.Grid2, 0), QStringList{QString::number(f1)});
        QCOMPARE(w.Text1->text(), QStringLiteral("140.10"));
        // No new click is made: the test expects a row to stay selected after a removal, so this
        // "<" removes f1.
        click(w.Command2);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        // With nothing chosen, the sum shows "0", not "0.00".
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        // Choosing an insurer again empties the chosen list.
        agregar(w, f2);
        // The chosen list empties even when the same insurer is picked again.
        elegirseguro(w, 3);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QVERIFY(e.dialogs.done());
    }

    void payingMarksReceivablesAndInvoicesOnly() {
        Entorno e;
        Datos d;
        const qint64 f1 = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        const qint64 f2 = Datos::facturar(d.carla, Via::Cuotas, QStringLiteral("200"), QStringLiteral("50"));
        const qint64 f3 = Datos::facturar(d.carla, Via::Seguro, QStringLiteral("60"));
        // f2 is chosen before f1, so the order of choice does not limit which invoices are paid.
        Fpagarfacturas& w = pagarseguro(3, {f2, f1});
        // The date and reference typed here become fecha_pago and referencia on each paid
        // receivable.
        w.DT->setDate(QDate(2014, 8, 9));
        escribir(w.Text2, QStringLiteral("TR-55"));
        e.dialogs.expectMessage(kCancelaron);
        click(w.Command3);
        QCOMPARE(e.dialogs.last().title, QStringLiteral("LAB"));
        // Both chosen invoices get estado 1 on the receivable and pagada 1 on the invoice, along
        // with the date and reference.
        for (qint64 f : {f1, f2}) {
            QCOMPARE(valor(QStringLiteral("SELECT estado FROM cxc WHERE factura = ?"), f), 1);
            QCOMPARE(valor(QStringLiteral("SELECT pagada FROM Factura WHERE factura = ?"), f), 1);
            QCOMPARE(tav::data::scalar(QStringLiteral("SELECT fecha_pago || ' ' || referencia FROM cxc "
                                                      "WHERE factura = ?"),
                                       {f})
                         .toString(),
                     QStringLiteral("2014-08-09 TR-55"));
        }
        // f3 belongs to the same insurer but was not chosen, so it stays pending.
        QCOMPARE(valor(QStringLiteral("SELECT estado FROM cxc WHERE factura = ?"), f3), 0);
        // Instalments stay as they were.
        QCOMPARE(abonado(f2), 50.0);
        // Three invoices were stored, each with its creditos row from invoicing. Paying adds none.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM creditos")), 3);
        // Back to the start, the date and the reference kept.
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.txttotal->text(), QStringLiteral("0"));
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QCOMPARE(w.Text2->text(), QStringLiteral("TR-55"));
        QCOMPARE(w.DT->text(), QStringLiteral("09/08/2014"));
        elegirseguro(w, 3);
        QCOMPARE(column(w.Grid1, 0), QStringList{QString::number(f3)});
        // The paid credit invoice has left the instalment list.
        Mabonos& m = abrirabonos();
        // The instalment window lists unpaid invoices. f1 and f2 now have pagada 1, which leaves
        // only f3.
        QCOMPARE(column(m.Grid1, 0), QStringList{QString::number(f3)});
    }

    void confirmingRefuses_data() {
        QTest::addColumn<bool>("seguro");
        QTest::addColumn<QString>("texto");
        // The seguro column says whether an insurer is picked before confirming.
        QTest::newRow("no insurer") << false << QStringLiteral("Debe seleccionar una empresa aseguradora");
        QTest::newRow("no invoice") << true << QStringLiteral("Debe agregar al menos una factura");
    }
    void confirmingRefuses() {
        QFETCH(bool, seguro);
        QFETCH(QString, texto);
        Entorno e;
        Datos d;
        Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        Fpagarfacturas& w = abrirpagos();
        if (seguro)
            elegirseguro(w, 3);
        e.dialogs.expectMessage(texto);
        click(w.Command3);
        QCOMPARE(e.dialogs.last().title, QStringLiteral("LAB"));
        // about names the widget the refusal points at: Combo1 when no insurer is picked, and
        // nothing when no invoice is chosen.
        QCOMPARE(e.dialogs.last().about, seguro ? QString() : QStringLiteral("Combo1"));
        // Either refusal leaves every receivable unpaid.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cxc WHERE estado = 1")), 0);
    }

    // Another desk paid one of the chosen invoices meanwhile: nothing is paid, and the lists show
    // what is still pending.
    void anInvoicePaidAtAnotherDeskPaysNothing() {
        Entorno e;
        Datos d;
        const qint64 f1 = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        const qint64 f2 = Datos::facturar(d.carla, Via::Seguro, QStringLiteral("60"));
        Fpagarfacturas& w = pagarseguro(3, {f1, f2});
        // Simulates another desk paying f2 after it was chosen here. The reference 'otra' shows
        // whether this desk overwrites that payment.
        tav::data::exec(QStringLiteral("UPDATE cxc SET estado = 1, referencia = 'otra' WHERE factura = ?"),
                        {f2});
        e.dialogs.expectMessage(pagos::yapagadaText());
        // The whole batch is refused, so f1 stays unpaid as well, and f2 keeps the other desk's
        // reference.
        click(w.Command3);
        QCOMPARE(e.dialogs.last().icon, Icon::Critical);
        QCOMPARE(valor(QStringLiteral("SELECT estado FROM cxc WHERE factura = ?"), f1), 0);
        QCOMPARE(valor(QStringLiteral("SELECT pagada FROM Factura WHERE factura = ?"), f1), 0);
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT referencia FROM cxc WHERE factura = ?"), {f2})
                     .toString(),
                 QStringLiteral("otra"));
        // After the refusal the window reloads insurer 3's pending list, which now has only f1. It
        // empties the chosen list but keeps the insurer.
        QCOMPARE(column(w.Grid1, 0), QStringList{QString::number(f1)});
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.Combo1->currentData().toLongLong(), 3);
    }

    // A write failing part-way leaves every chosen invoice as it was.
    void aFailurePartWayLeavesNothing() {
        Entorno e;
        Datos d;
        const qint64 f1 = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        const qint64 f2 = Datos::facturar(d.carla, Via::Seguro, QStringLiteral("60"));
        // The trigger aborts any update to f2's Factura row. The write fails after f1 may already
        // have been updated, so the zero counts that follow show that none of the batch's updates
        // remain.
        tav::data::exec(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON Factura WHEN NEW.factura = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                            .arg(f2));
        Fpagarfacturas& w = pagarseguro(3, {f1, f2});
        e.dialogs.expectMessage(tav::forms::failureText());
        click(w.Command3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cxc WHERE estado = 1")), 0);
        // factura > 40000 leaves out the seed invoice, which is stored with pagada 1.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Factura WHERE pagada = 1 AND factura > 40000")),
                 0);
        // Both chosen invoices stay in the list (two rows plus the header), so the payment can be
        // tried again.
        QCOMPARE(w.Grid2->rows(), 3);
    }

    void theInstalmentListShowsUnpaidCreditInvoices() {
        Entorno e;
        Datos d;
        // The first five invoices are Dario's credit, Bruno's insurer-charged, Ana's voided
        // credit, Ana's paid one, and the void applied next. Only the paid one should be missing
        // from the list.
        const qint64 f1 = d.credito();
        const qint64 f2 = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        const qint64 f3 = Datos::facturar(d.ana, Via::Cuotas, QStringLiteral("90"), QStringLiteral("10"));
        Datos::facturar(d.ana, Via::Pagada, QStringLiteral("150"));
        tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"), {f3});
        Mabonos& w = abrirabonos();
        QCOMPARE(w.windowTitle(), QStringLiteral("Abono Facturas al Credito"));
        // Rows read number|patient|date|total, with date and total in the opposite order to the
        // payment window. f3 was stored last yet comes first, so the order follows the patient's
        // name, not the invoice number.
        QCOMPARE(gridRows(w.Grid1), (QStringList{QStringLiteral("%1|Ana Lopez|04/08/2014|90.00").arg(f3),
                                                 QStringLiteral("%1|Bruno Diaz|04/08/2014|140.00").arg(f2),
                                                 QStringLiteral("%1|Dario Cruz|04/08/2014|200.00").arg(f1)}));
        QCOMPARE(estadoabonos(w), QStringLiteral("000|Nombre|Cuota|||"));
        // Until an invoice is picked, both the amount box and "Imprimir" (Command4) are disabled.
        QVERIFY(!w.Text4->isEnabled());
        QVERIFY(!w.Command4->isEnabled());
        QCOMPARE(w.DT1->text(), QStringLiteral("10/08/2014"));

        elegirfactura(w, f1);
        QCOMPARE(estadoabonos(w), QStringLiteral("%1|Dario Cruz|1|200.00|50.00|150.00").arg(f1));
        // The history lists the 50.00 paid at invoicing as instalment number 1.
        QCOMPARE(gridRows(w.Grid2), QStringList{QStringLiteral("04/08/2014|50.00|1")});
        QVERIFY(w.Text4->isEnabled());
        // The insurer-charged invoice owes its whole total.
        elegirfactura(w, f2);
        // An invoice stored with nothing paid shows paid as ".00", with no leading digit, and its
        // balance equals its total.
        QCOMPARE(estadoabonos(w), QStringLiteral("%1|Bruno Diaz|1|140.00|.00|140.00").arg(f2));
        // "Cancelar" clears the invoice shown.
        click(w.Command2);
        QCOMPARE(estadoabonos(w), QStringLiteral("000|Nombre|Cuota|||"));
        QVERIFY(!w.Text4->isEnabled());
        QCOMPARE(w.Grid2->rows(), 1);
    }

    void aPartialInstalment() {
        Entorno e;
        Datos d;
        const qint64 f = d.credito();
        Mabonos& w = abonosde(f);
        w.DT1->setDate(QDate(2014, 8, 9));
        // Letters are dropped as they are typed: "1a0x0" becomes 100.
        tavtest::typeText(w.Text4, QStringLiteral("1a0x0"));
        QCOMPARE(w.Text4->text(), QStringLiteral("100"));
        e.dialogs.expectMessage(kExito);
        click(w.Command3);
        // The new instalment is number 2, dated from DT1, not from the invoice date. Factura.abono
        // becomes 50 + 100 = 150, and the invoice stays unpaid because 50 is still owed.
        QCOMPARE(
            tav::data::scalar(QStringLiteral("SELECT fecha || ' ' || abono || ' ' || numero FROM creditos "
                                             "WHERE factura = ? AND numero = 2"),
                              {f})
                .toString(),
            QStringLiteral("2014-08-09 100.0 2"));
        QCOMPARE(abonado(f), 150.0);
        QCOMPARE(valor(QStringLiteral("SELECT pagada FROM Factura WHERE factura = ?"), f), 0);
        // The window reloads the same invoice: count 2, paid 150.00, balance 50.00, and two
        // history rows.
        QCOMPARE(estadoabonos(w), QStringLiteral("%1|Dario Cruz|2|200.00|150.00|50.00").arg(f));
        QCOMPARE(gridRows(w.Grid2),
                 (QStringList{QStringLiteral("04/08/2014|50.00|1"), QStringLiteral("09/08/2014|100.00|2")}));
        // The amount box clears but stays enabled for the next instalment, and printing becomes
        // possible.
        QCOMPARE(w.Text4->text(), QString());
        QVERIFY(w.Text4->isEnabled());
        QVERIFY(w.Command4->isEnabled());
    }

    // A payment date typed half pays nothing, however the box is left ("Referencia" clicked, the wheel
    // turned over it, Tab) and the payment pressed (Alt+A, a click), at every press: in "Registrar
    // Pagos" and in the instalments window. Finished, that date is the one stored.
    void aPaymentDateTypedHalfPaysNothing_data() {
        QTest::addColumn<bool>("abono");
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("alt");
        // Builds rows for both windows × three ways of leaving the box × two ways of pressing.
        // Skipping Alt for the instalment window gives 2×3×2 − 3 = 9 rows.
        for (const bool abono : {false, true})
            for (const QString& via :
                 {QStringLiteral("wheel"), QStringLiteral("click"), QStringLiteral("tab")})
                for (const bool alt : {false, true}) {
                    if (abono && alt)
                        continue; // "Abonar" has no letter of its own
                    QTest::newRow(
                        qPrintable((abono ? QStringLiteral("instalment, ") : QStringLiteral("insurer, ")) +
                                   via + (alt ? QStringLiteral(", Alt+A") : QStringLiteral(", click"))))
                        << abono << via << alt;
                }
    }
    void aPaymentDateTypedHalfPaysNothing() {
        QFETCH(bool, abono);
        QFETCH(QString, via);
        QFETCH(bool, alt);
        Entorno e;
        Datos d;
        const qint64 f = abono ? d.credito() : Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        // Only one window opens per row. The pointer for the other window stays null and is used
        // only behind the abono check.
        Mabonos* m = abono ? &abonosde(f) : nullptr;
        Fpagarfacturas* p = abono ? nullptr : &pagarseguro(3, {f});
        tav::widgets::DateBox* fecha = abono ? m->DT1 : p->DT;
        // The cast gives both arms of the conditional the common type QWidget*.
        QWidget* otra = abono ? static_cast<QWidget*>(m->Text4) : p->Text2;
        QPushButton* accion = abono ? m->Command3 : p->Command3;
        if (abono)
            escribir(m->Text4, QStringLiteral("100"));
        // Focus changes and key events need an active window, so the test waits for it before
        // touching focus.
        QApplication::setActiveWindow(fecha->window());
        QVERIFY(QTest::qWaitForWindowActive(fecha->window()));
        // Focus starts outside the date box, so the click below enters it from elsewhere.
        otra->setFocus();
        tavtest::clickSeccion(fecha, QLatin1Char('d'));
        // The year is left at two digits, so the date is incomplete.
        tavtest::typeText(fecha, QStringLiteral("09/08/20"));
        const QString refused = tav::widgets::dateIncompleteText();
        const QString pagos = QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?");
        const qint64 antes = count(pagos, {f});
        // The refusal is expected again on the second pass, with nothing stored either time.
        for (int vez = 1; vez <= 2; ++vez) {
            // Turning the wheel over the other box leaves the date box without raising a message.
            // Clicking elsewhere or Tab raises the refusal.
            if (via == QStringLiteral("wheel")) {
                tavtest::rueda(otra);
            } else {
                e.dialogs.expectMessage(refused);
                if (via == QStringLiteral("click"))
                    QTest::mouseClick(otra, Qt::LeftButton);
                else
                    QTest::keyClick(fecha, Qt::Key_Tab);
            }
            // The refusal from leaving the box must be answered before the payment is pressed.
            QTRY_VERIFY(e.dialogs.done());
            e.dialogs.expectMessage(refused);
            if (alt)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            else
                QTest::mouseClick(accion, Qt::LeftButton);
            QTRY_VERIFY(e.dialogs.done());
            // foco gives the focused widget's object name. Each refusal returns focus to the date
            // box.
            QCOMPARE(tavtest::foco(), fecha->objectName());
            QCOMPARE(valor(QStringLiteral("SELECT estado FROM cxc WHERE factura = ?"), f), 0);
            QCOMPARE(count(pagos, {f}), antes);
        }
        // Typing "14" completes "09/08/20" into 09/08/2014, which is stored as 2014-08-09.
        tavtest::typeText(fecha, QStringLiteral("14"));
        e.dialogs.expectMessage(abono ? kExito : kCancelaron);
        QTest::mouseClick(accion, Qt::LeftButton);
        QTRY_VERIFY(e.dialogs.done());
        const QString guardada = abono ? QStringLiteral("SELECT MAX(fecha) FROM creditos WHERE factura = ?")
                                       : QStringLiteral("SELECT fecha_pago FROM cxc WHERE factura = ?");
        QCOMPARE(tav::data::scalar(guardada, {f}).toString(), QStringLiteral("2014-08-09"));
    }

    // The instalment's "Fecha de Pago" is the date a hand gives it by any gesture: a click, a double
    // or triple click on the year or a drag from the day, into the box from elsewhere or into it as a
    // refusal left it, then the digits typed. The desk's day is 17/12/2026, the date the box shows.
    void anInstalmentIsDatedAsTyped_data() { tavtest::filasdefechaporgesto(); }
    void anInstalmentIsDatedAsTyped() {
        // Both columns come from filasdefechaporgesto: whether the box starts from a refusal, and
        // which gesture enters it.
        QFETCH(bool, rechazada);
        QFETCH(tavtest::Gesto, gesto);
        Entorno e;
        // Setting the clock to this day makes DT1 open on 17/12/2026, so a stored date other than
        // the typed one would show.
        e.clock.setDate(QDate(2026, 12, 17));
        Datos d;
        const qint64 f = d.credito();
        Mabonos& w = abonosde(f);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        escribir(w.Text4, QStringLiteral("100"));
        QCOMPARE(w.DT1->text(), QStringLiteral("17/12/2026"));
        // The digits "20122025" go in through the row's gesture and make 20/12/2025, which is
        // stored as 2025-12-20 on instalment number 2.
        tavtest::fechaporgesto(e.dialogs, w.DT1, w.Command3, rechazada, gesto, QStringLiteral("20122025"));
        e.dialogs.expectMessage(kExito);
        click(w.Command3);
        QVERIFY(e.dialogs.done());
        QCOMPARE(tav::data::scalar(
                     QStringLiteral("SELECT fecha FROM creditos WHERE factura = ? AND numero = 2"), {f})
                     .toString(),
                 QStringLiteral("2025-12-20"));
    }

    void theBalanceSettles_data() {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("saldada");
        // The balance is 200.70 − 50.20 = 150.50. "150.5" and "150.50" settle it, while "150.49"
        // leaves .01.
        QTest::newRow("trailing zero left out") << QStringLiteral("150.5") << true;
        QTest::newRow("exact") << QStringLiteral("150.50") << true;
        QTest::newRow("a cent less") << QStringLiteral("150.49") << false;
    }
    void theBalanceSettles() {
        QFETCH(QString, monto);
        QFETCH(bool, saldada);
        Entorno e;
        Datos d;
        const qint64 f =
            Datos::facturar(d.dario, Via::Cuotas, QStringLiteral("200.70"), QStringLiteral("50.20"));
        Mabonos& w = abonosde(f);
        abonar(e, w, monto, saldada ? QStringList{kExito, kSaldada} : QStringList{kExito});
        QVERIFY(e.dialogs.done());
        QCOMPARE(valor(QStringLiteral("SELECT pagada FROM Factura WHERE factura = ?"), f), saldada ? 1 : 0);
        // 20070 cents is the whole total and 20069 is a cent short of it. Comparing as Money
        // avoids comparing doubles.
        QCOMPARE(Money::fromDouble(abonado(f)), Money::fromCents(saldada ? 20070 : 20069));
        if (saldada) {
            // A settled invoice leaves the list (header only), its history clears and the amount
            // box is disabled.
            QCOMPARE(w.Grid1->rows(), 1);
            QCOMPARE(w.Grid2->rows(), 1);
            QVERIFY(!w.Text4->isEnabled());
            // The boxes keep what they showed before the payment.
            QCOMPARE(w.Text3->text(), QStringLiteral("150.50"));
        } else {
            // The unsettled invoice is reloaded, and its balance reads .01.
            QCOMPARE(w.Text3->text(), QStringLiteral(".01"));
        }
        // "Imprimir" is enabled after any instalment that was paid.
        QVERIFY(w.Command4->isEnabled());
    }

    void anInstalmentRefused_data() {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("texto");
        // Empty and zero ask for an amount. "12/5" and "1.2.3" are out of the typed-amount rules.
        // 150.01 is a cent above the 150.00 balance.
        QTest::newRow("empty") << QString() << kCantidad;
        QTest::newRow("zero") << QStringLiteral("0") << kCantidad;
        QTest::newRow("slash") << QStringLiteral("12/5") << tav::text::typedAmountRangeText();
        QTest::newRow("two points") << QStringLiteral("1.2.3") << tav::text::typedAmountRangeText();
        QTest::newRow("above the balance") << QStringLiteral("150.01") << kMayor;
    }
    void anInstalmentRefused() {
        QFETCH(QString, monto);
        QFETCH(QString, texto);
        Entorno e;
        Datos d;
        const qint64 f = d.credito();
        Mabonos& w = abonosde(f);
        abonar(e, w, monto, {texto});
        // Only the creditos row from invoicing remains. The typed text stays in the box, and
        // "Imprimir" stays disabled because nothing was paid.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?"), {f}), 1);
        QCOMPARE(w.Text4->text(), monto);
        QVERIFY(!w.Command4->isEnabled());
    }

    // A refused instalment gives the keys back to its amount, its value selected, also when the date
    // was typed after it: 50 typed after a refused 500 is 50, Space presses nothing, "Abonar" refuses
    // as often as it is pressed, and the amount mended is paid.
    void aRefusedInstalmentIsTypedOver_data() {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("fecha"); // typed into the date after the amount, when given
        QTest::addColumn<QString>("texto");
        // filasdeclic calls back once per kind of press, passing the Clic value and a label. Each
        // case is added for every kind.
        tavtest::filasdeclic([](tavtest::Clic clic, const char* como) {
            QTest::addRow("above the balance, %s", como) << "500" << QString() << kMayor << clic;
            QTest::addRow("above the balance, date typed after it, %s", como) << "500"
                                                                              << "09082014" << kMayor << clic;
            QTest::addRow("zero, date typed after it, %s", como) << "0"
                                                                 << "09082014" << kCantidad << clic;
            QTest::addRow("two points, %s", como)
                << "1.2.3" << QString() << tav::text::typedAmountRangeText() << clic;
        });
    }
    void aRefusedInstalmentIsTypedOver() {
        QFETCH(QString, monto);
        QFETCH(QString, fecha);
        QFETCH(QString, texto);
        QFETCH(tavtest::Clic, clic);
        Entorno e;
        Datos d;
        const qint64 f = d.credito();
        Mabonos& w = abonosde(f);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The amount is typed through a click into the box, so teclearaqui types into the focused
        // widget.
        QTest::mouseClick(w.Text4, Qt::LeftButton);
        tavtest::teclearaqui(monto);
        if (!fecha.isEmpty()) {
            QTest::mouseClick(w.DT1, Qt::LeftButton);
            tavtest::teclearaqui(fecha);
            // The digits "09082014" typed into the date show as 09/08/2014.
            QCOMPARE(w.DT1->text(), QStringLiteral("09/08/2014"));
        }
        // Presses "Abonar" twice with the row's way of clicking. Each press must show texto and
        // give focus back to Text4.
        tavtest::rechazadoenlacaja(e.dialogs, w.Command3, clic, {texto, texto}, QStringLiteral("Text4"));
        // The refused value is selected, so "50" replaces it ("500" becomes "50") and the leading
        // space does not press "Abonar". Paid becomes 50 + 50 = 100.
        tavtest::teclearaqui(QStringLiteral(" 50"));
        QCOMPARE(w.Text4->text(), QStringLiteral("50"));
        e.dialogs.expectMessage(kExito);
        tavtest::clic(w.Command3, clic);
        QVERIFY(e.dialogs.done());
        QCOMPARE(abonado(f), 100.0);
    }

    // A voided credit invoice stays listed but takes no instalment, also when it was voided at
    // another desk after it was picked: "Abonar" says so at every press and stores nothing, and
    // "Imprimir" then shows its void bar. Another invoice still takes its instalment.
    void noInstalmentOnAVoidedInvoice_data() {
        QTest::addColumn<QString>("cuando");
        // "before" voids the invoice before it is picked. "after" voids it directly in the
        // database, and "rule" voids it through anulacion::anular, both after the pick.
        QTest::newRow("voided before it was picked") << "before";
        QTest::newRow("voided at another desk after the pick") << "after";
        QTest::newRow("voided through the voiding after the pick") << "rule";
    }
    void noInstalmentOnAVoidedInvoice() {
        QFETCH(QString, cuando);
        // Windows and previews are captured, so the void bar's preview can be checked.
        tavtest::Mundo e({.ventanas = true, .previews = true});
        Datos d;
        tavtest::addLab();
        const qint64 f = d.credito();
        const qint64 otra = Datos::facturar(d.ana, Via::Cuotas, QStringLiteral("90"), QStringLiteral("10"));
        const QString anular = QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?");
        if (cuando == QStringLiteral("before"))
            tav::data::exec(anular, {f});
        Mabonos& w = abonosde(f);
        // The window shows the invoice as it was at the pick, even when it is voided later.
        QCOMPARE(estadoabonos(w), QStringLiteral("%1|Dario Cruz|1|200.00|50.00|150.00").arg(f));
        if (cuando == QStringLiteral("after"))
            tav::data::exec(anular, {f});
        else if (cuando == QStringLiteral("rule"))
            QCOMPARE(anulacion::anular(f, QStringLiteral("error"), QDate(2014, 8, 10)),
                     anulacion::Resultado::Anulada);
        const QString cuotas = QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?");
        escribir(w.Text4, QStringLiteral("25"));
        for (int vez = 1; vez <= 2; ++vez) {
            e.dialogs.expectMessage(kAnulada);
            click(w.Command3);
            QVERIFY(e.dialogs.done());
            // Messages accumulate: after press n there are n copies of kAnulada. This shows the
            // refusal repeats and nothing else is shown.
            QCOMPARE(e.dialogs.messages(), QStringList(vez, kAnulada));
            QCOMPARE(e.dialogs.last().title, tav::dialogs::programTitle());
            QCOMPARE(count(cuotas, {f}), 1);
            QCOMPARE(abonado(f), 50.0);
            QCOMPARE(valor(QStringLiteral("SELECT pagada FROM Factura WHERE factura = ?"), f), 0);
            // The window keeps the typed amount and its shown state, and stores neither an
            // instalment nor a new abono.
            QCOMPARE(w.Text4->text(), QStringLiteral("25"));
            QCOMPARE(estadoabonos(w), QStringLiteral("%1|Dario Cruz|1|200.00|50.00|150.00").arg(f));
            QCOMPARE(gridRows(w.Grid2), QStringList{QStringLiteral("04/08/2014|50.00|1")});
        }
        QVERIFY(tavtest::rowOf(w.Grid1, QString::number(f)) > 0);
        // For the voided invoice, "Imprimir" opens Form31 with the DataReport15 preview. The bar
        // is unloaded before the next invoice is used.
        click(w.Command4);
        QCOMPARE(e.previews->layouts(), QStringList{QStringLiteral("DataReport15")});
        QCOMPARE(tav::forms::get<Form31>().factura(), f);
        tav::forms::get<Form31>().unload();

        elegirfactura(w, otra);
        // The same window still pays another invoice: 10 + 30 = 40 paid, in two creditos rows.
        abonar(e, w, QStringLiteral("30"), {kExito});
        QVERIFY(e.dialogs.done());
        QCOMPARE(count(cuotas, {otra}), 2);
        QCOMPARE(abonado(otra), 40.0);
        QCOMPARE(count(cuotas, {f}), 1);
    }

    // The instalment's own transaction reads the void: a state read before it was voided pays
    // nothing.
    void theInstalmentRuleRefusesAVoidedInvoice() {
        Entorno e;
        Datos d;
        const qint64 f = d.credito();
        // pagos::estado is read before the void, so it reports the invoice as pending and not
        // voided.
        const pagos::Estado antes = pagos::estado(f);
        QVERIFY(!antes.anulada);
        QVERIFY(antes.pendiente);
        tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"), {f});
        // 25.00 and 150.00 are both tried. 150.00 would settle the balance, and it is refused the
        // same way as the partial amount.
        for (const qint64 centavos : {2500, 15000}) {
            const pagos::Abono a = pagos::abonar(f, QDate(2014, 8, 10), Money::fromCents(centavos));
            QCOMPARE(a.resultado, pagos::Abono::Resultado::Anulada);
            // A refused instalment gets number 0. The state it returns is read inside the rule, so
            // it shows the void and the 5000 cents (50.00) paid at invoicing.
            QCOMPARE(a.numero, 0);
            QVERIFY(a.estado.anulada);
            QCOMPARE(a.estado.abonado, Money::fromCents(5000));
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?"), {f}), 1);
        QCOMPARE(abonado(f), 50.0);
        QCOMPARE(valor(QStringLiteral("SELECT pagada FROM Factura WHERE factura = ?"), f), 0);
        // Ties the rule's message to the text the window shows.
        QCOMPARE(pagos::anuladaText(), kAnulada);
    }

    // Two desks pay one invoice: the second sees the balance of the moment.
    void twoDesksPayOneInvoice() {
        Entorno e;
        Datos d;
        const qint64 f = d.credito();
        Mabonos& w = abonosde(f);
        QCOMPARE(w.Text3->text(), QStringLiteral("150.00"));
        // The other desk pays 100.00 through the rule while this window still shows 150.00.
        QCOMPARE(pagos::abonar(f, QDate(2014, 8, 10), Money::fromCents(10000)).resultado,
                 pagos::Abono::Resultado::Abonado);
        // 100 now exceeds the real balance of 50, so it is refused. The window reloads to paid
        // 150.00, balance 50.00.
        abonar(e, w, QStringLiteral("100"), {kMayor});
        QCOMPARE(estadoabonos(w), QStringLiteral("%1|Dario Cruz|2|200.00|150.00|50.00").arg(f));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?"), {f}), 2);
        // Settled at the other desk meanwhile.
        QCOMPARE(pagos::abonar(f, QDate(2014, 8, 10), Money::fromCents(5000)).resultado,
                 pagos::Abono::Resultado::Saldada);
        // The window shows a balance of 50.00, so 10 is accepted by the window but fails at
        // payment: the other desk has settled the invoice. Three creditos rows remain, 50 + 100 +
        // 50 = 200.00 paid.
        abonar(e, w, QStringLiteral("10"), {tav::forms::failureText()});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?"), {f}), 3);
        QCOMPARE(Money::fromDouble(abonado(f)), Money::fromCents(20000));
    }

    // An insurer-charged invoice settled by instalments keeps its receivable pending.
    void anInsurerChargedInvoiceSettledByInstalments() {
        Entorno e;
        Datos d;
        const qint64 f = Datos::facturar(d.bruno, Via::Seguro, QStringLiteral("140"));
        Mabonos& w = abonosde(f);
        // The instalment is number 2 after the invoicing row, and it settles the invoice.
        abonar(e, w, QStringLiteral("140"), {kExito, kSaldada});
        QCOMPARE(tav::data::scalar(
                     QStringLiteral("SELECT numero FROM creditos WHERE factura = ? AND abono = 140"), {f})
                     .toLongLong(),
                 2);
        // Settling by instalments leaves the receivable pending, so the invoice still lists under
        // insurer 3.
        QCOMPARE(valor(QStringLiteral("SELECT estado FROM cxc WHERE factura = ?"), f), 0);
        Fpagarfacturas& p = abrirpagos();
        elegirseguro(p, 3);
        QCOMPARE(column(p.Grid1, 0), QStringList{QString::number(f)});
    }

    // Both lists find their rows through an index of what they ask for, never through every row.
    void theListsReadThroughTheirIndexes() {
        Entorno e;
        // Rebuilds each list's SELECT from its PagedRows::Query parts and returns the database's
        // plan text for it, with the same bound values.
        auto plan = [](const tav::data::PagedRows::Query& q) {
            return tavtest::queryPlan(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                          .arg(q.key, q.table, q.where, q.orderBy),
                                      q.values);
        };
        const QString seguro = plan(pagos::pendientes(3));
        // The insurer list must use the Pacientes_seguro index, and no step of the plan may scan a
        // table.
        QVERIFY2(seguro.contains(QStringLiteral("INDEX Pacientes_seguro")), qPrintable(seguro));
        QVERIFY2(!seguro.contains(QStringLiteral("SCAN")), qPrintable(seguro));
        const QString credito = plan(pagos::creditospendientes());
        // The instalment list must use the Factura_credito index, likewise without a scan.
        QVERIFY2(credito.contains(QStringLiteral("INDEX Factura_credito")), qPrintable(credito));
        QVERIFY2(!credito.contains(QStringLiteral("SCAN")), qPrintable(credito));
    }

    void theReceiptPrintsTheTicket() {
        tavtest::Mundo e({.ventanas = true, .previews = true});
        Datos d;
        tavtest::addLab();
        const qint64 f = d.credito();
        Mabonos& w = abonosde(f);
        abonar(e, w, QStringLiteral("25"), {kExito});
        // The print dialog is answered with a printer that writes recibo.pdf.
        e.dialogs.expectPrinter(true, e.pdf(QStringLiteral("recibo.pdf")));
        click(w.Command4);
        QCOMPARE(e.previews->printed().size(), 1);
        QCOMPARE(e.previews->printed().first().layout, QStringLiteral("DataReport20"));
        // The ticket shows the instalment just paid: 75.00 paid, 125.00 owed.
        const QStringList textos = e.previews->printed().first().document.texts();
        const QString pie = textos.join(QLatin1Char('|'));
        // Paid is 50 + 25 = 75.00 and owed is 200.00 − 75.00 = 125.00. The '|' around the labels
        // makes the labels and values match as neighbouring texts.
        QVERIFY2(pie.contains(QStringLiteral("|Pago|75.00|Saldo|125.00|")), qPrintable(pie));
        // Printing disables "Imprimir" and shows no preview.
        QVERIFY(!w.Command4->isEnabled());
        QVERIFY(e.previews->shown().isEmpty());
    }

    // A voided invoice's receipt is the void bar over the "FACTURA ANULADA" preview, its void button
    // disabled.
    void aVoidedInvoicesReceiptShowsTheVoidBar() {
        tavtest::Mundo e({.ventanas = true, .previews = true});
        Datos d;
        tavtest::addLab();
        const qint64 f = d.credito();
        tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"), {f});
        Mabonos& w = abonosde(f);
        // The instalment is refused first, so the receipt is asked for with nothing paid.
        abonar(e, w, QStringLiteral("25"), {kAnulada});
        click(w.Command4);
        QCOMPARE(e.previews->layouts(), QStringList{QStringLiteral("DataReport15")});
        // Nothing is sent to the printer. Only the preview with the void bar is shown, and its
        // Command1 is disabled.
        QVERIFY(e.previews->printed().isEmpty());
        Form31& barra = tav::forms::get<Form31>();
        QCOMPARE(barra.factura(), f);
        QVERIFY(!barra.Command1->isEnabled());
        QVERIFY(!w.Command4->isEnabled());
    }

    // Opened from the menu the instalments window is modal: the preview of the void bar it opens
    // belongs to it, the bar in the preview's window, nothing over the bar's buttons or the preview,
    // and "SALIR" answers a click; the instalments window answers again once the bar is gone, and a
    // second receipt does the same.
    void aVoidedInvoicesBarAnswersOverTheModalInstalmentsWindow() {
        tavtest::Mundo e({.ventanas = true});
        // Logging in through entrar needs an employee to exist.
        tavtest::addEmployee();
        Datos d;
        tavtest::addLab();
        const qint64 f = d.credito();
        tav::data::exec(QStringLiteral("UPDATE Factura SET anulada = 1 WHERE factura = ?"), {f});
        MDIForm1& principal = tavtest::entrar();
        bool hecho = false;
        // Runs once the menu opens Mabonos modally. Everything inside runs while the window is
        // modal.
        e.forms.onModal<Mabonos>([&](Mabonos& w) {
            for (int vez = 0; vez < 2; ++vez) {
                // Two rounds check that the bar closes and reopens the same way for a second
                // receipt.
                elegirfactura(w, f);
                abonar(e, w, QStringLiteral("25"), {kAnulada});
                // The click lands at a screen position, so any window covering the button would
                // take it instead.
                tavtest::clicenpantalla(w.Command4);
                QVERIFY(tav::forms::isLoaded<Form31>());
                Form31& barra = tav::forms::get<Form31>();
                QCOMPARE(barra.factura(), f);
                QVERIFY(barra.isVisible());
                // The bar answers with its preview, one window of the instalments window's.
                QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&w));
                // The preview is parented to the instalments window, so it stays usable over that
                // modal window.
                QCOMPARE(tavtest::vistasprevias().front()->parentWidget(), static_cast<QWidget*>(&w));
                tavtest::barraalavista(barra);
                // tapan lists the widgets covering the given one. Both lists must be empty.
                QCOMPARE(tavtest::tapan(barra.Command2), QStringList());
                QCOMPARE(tavtest::tapan(tavtest::vistasprevias().front()), QStringList());
                tavtest::clicenpantalla(barra.Command2);
                // Deletions are processed before checking that the bar is unloaded and no preview
                // remains.
                tavtest::processDeletes();
                QVERIFY(!tav::forms::isLoaded<Form31>());
                QVERIFY(tavtest::vistasprevias().isEmpty());
                QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&w));
            }
            // Both refused rounds leave only the creditos row from invoicing.
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM creditos WHERE factura = ?"), f), 1);
            hecho = true;
            // Unloading ends the modal window, so run returns.
            w.unload();
        });
        // Opens the instalments window through the main window's factpar menu entry. hecho and
        // e.forms.done() confirm the callback ran.
        tavtest::run(principal.factpar);
        QVERIFY(e.forms.done());
        QVERIFY(hecho);
    }
};

TAV_TEST(PagosTest);
#include "tst_receivablepayments.moc"
