/*
 * Tests that drive the invoice window through "Generar" and then one of its three saves (paid,
 * instalments, charged to the insurer), and read the stored rows back as text to compare them
 * column by column. The window is built and totalled by `generada`, and the save runs through
 * `guardar` inside a form guard. Each table is read back by `filas`, which turns every row into
 * one "|"-joined string. Dialogs are scripted in advance: a test queues the confirmation, the
 * success or failure message and the closing of the progress window before calling `guardar`, then
 * checks that every scripted step was consumed. `init` builds a fresh environment, session and
 * seed data for each test, and `cleanup` destroys them.
 */
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "billing/fdatostarjeta.h"
#include "billing/form10.h"
#include "billing/reglas/guardadofactura.h"
#include "entorno.h"
#include "shared/semaforo.h"

#include "platform/widgets/datebox.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using tav::dialogs::Answer;
using tav::dialogs::Icon;
using tav::forms::state;
using tav::text::Money;

namespace {

// The message texts handed to `expectMessage`, so a change of wording in the window has to be made
// here as well.
const QString kConfirmar = QStringLiteral("Desea Guardar la factura. ");
const QString kGuardada = QStringLiteral("La factura se guardo Satisfactoriamente.");
const QString kCero = QStringLiteral("La factura no puede ser Cero (0)");
const QString kFallo = QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio.");

// Picks which save `guardar` calls: `Pagada` calls `guardarfactura`, `Cuotas` calls
// `guardarfactura_credito` with the instalment flag set, and `Seguro` calls
// `pagopacienteasegurado`, which takes no payment data. Data rows store it as `int`.
enum Via { Pagada, Cuotas, Seguro };

// The rows of `sql`, each as its values joined by "|": NULL as "NULL", amounts with two decimals.
QStringList filas(const QString& sql) {
    QSqlQuery q = tav::data::exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList valores;
        // The record's column count gives the width of each row, so the field order of a string
        // follows the SELECT list.
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                valores << QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::Double)
                valores << QString::number(v.toDouble(), 'f', 2);
            else
                valores << v.toString();
        }
        // A row such as factura 1, quantity 2, exam 15, 151, 0, 0, NULL becomes
        // "1|2|15|151.00|0|0|NULL".
        out << valores.join(QLatin1Char('|'));
    }
    return out;
}

QStringList facturas() {
    // The column order here is the order of every expected invoice string in the data tables:
    // number, date, user, patient, subtotal, total, cash, card, cheque, paid flag, credit flag,
    // first payment, age, doctor, adjustment amount, adjustment kind.
    return filas(QStringLiteral("SELECT factura, fecha, faturado, cod_paciente, sub_total, total, efectivo, "
                                "tarjeta, cheque, pagada, credito, abono, edad_paciente, cod_doctor, "
                                "valadicional, adicional FROM Factura ORDER BY factura"));
}

QStringList detalle() {
    // Ordered by id, so lines come back in the order they were inserted, which is the grid order.
    return filas(QStringLiteral("SELECT factura, cantidad, cod_descripcionexamen, subtotal, evaluado, "
                                "num_impresion, iduniversalformato FROM FacturaDetalle ORDER BY id"));
}

QStringList cuentas() {
    return filas(QStringLiteral("SELECT factura, cod_paciente, estado FROM cxc ORDER BY factura"));
}

QStringList creditos() {
    return filas(
        QStringLiteral("SELECT factura, fecha, abono, numero FROM creditos ORDER BY factura, numero"));
}

QStringList tarjetas() {
    return filas(QStringLiteral(
        "SELECT factura, num_autorizacion, Num_Tarjeta, num_identidad FROM Datostarjeta ORDER BY factura"));
}

QStringList cola() {
    // Ordered by `correlativo`; the save writes one row per unit, so a line of quantity 2 gives
    // two rows.
    return filas(QStringLiteral("SELECT factura, cod_descripcionexamen, examen, decrementado "
                                "FROM EvaluadoTemporal ORDER BY correlativo"));
}

// Every row of the tables an invoice save writes, counted together.
qint64 filasescritas() {
    // Sums the six counts. The tests compare it with 0 to show that a refused, declined or
    // rolled-back save left no row in any of these tables.
    return tav::data::scalar(
               QStringLiteral("SELECT (SELECT COUNT(*) FROM Factura) + "
                              "(SELECT COUNT(*) FROM FacturaDetalle) + (SELECT COUNT(*) FROM cxc) + "
                              "(SELECT COUNT(*) FROM creditos) + (SELECT COUNT(*) FROM Datostarjeta) + "
                              "(SELECT COUNT(*) FROM EvaluadoTemporal)"))
        .toLongLong();
}

// What the payment dialog hands over: cash, card, cheque and the first instalment.
cobro::Pago cobrar(const QStringList& montos) {
    cobro::Pago p;
    // `value(i)` gives an empty string for a missing position, so `cobrar({"150.00"})` passes
    // empty text to `fromText` for card, cheque and first instalment.
    p.efectivo = Money::fromText(montos.value(0));
    p.tarjeta = Money::fromText(montos.value(1));
    p.cheque = Money::fromText(montos.value(2));
    p.abono = Money::fromText(montos.value(3));
    return p;
}

// The card data as "ok" of the card dialog hands them over.
std::optional<cobro::Tarjeta> contarjeta() {
    // Its fields reappear, prefixed by the invoice number, in the expected Datostarjeta row of the
    // data tables.
    return cobro::Tarjeta{123456, QStringLiteral("Ana Lopez"), QStringLiteral("0801-1980-12345")};
}

// The save the payment dialog or the routing calls, run as part of a handler. The paid saves always
// let the payment dialog close, unless they fail.
void guardar(factura3& f, int via, const cobro::Pago& pago = {},
             const std::optional<cobro::Tarjeta>& tarjeta = std::nullopt) {
    tav::forms::guard(&f, [&] {
        cobro::Pago p = pago;
        // The instalment flag is set from the path alone and overrides whatever the caller put in
        // `pago`.
        p.cuotas = via == Cuotas;
        // Only the two paid saves have their result checked. `QVERIFY` inside the lambda fails the
        // test and returns from the lambda; the insurer save's result is not checked.
        if (via == Pagada)
            QVERIFY(f.guardarfactura(p, tarjeta));
        else if (via == Cuotas)
            QVERIFY(f.guardarfactura_credito(p, tarjeta));
        else
            f.pagopacienteasegurado();
    });
}

} // namespace

// The three invoice saves: what each stores, column by column, and what it leaves when it cannot.
class TstGuardado : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;   // no insurer, 34 years old
    qint64 bruno = 0; // insured by Seguros Atlas (3), 64 years old

    // The window with the patient's lines typed ({quantity, code} pairs), doctor entry `doctor`
    // picked (-1 none) and the totals generated, with `ajuste` from "Adiciones" ("D10": a discount of
    // 10 %, "R10": a surcharge).
    factura3& generada(qint64 paciente, const QStringList& lineas, int doctor = -1,
                       const QString& ajuste = {}) {
        // Each call opens a new window, which is why every test works on the reference returned
        // here.
        factura3& f = abrirfactura();
        elegirpaciente(*env, f, paciente);
        // Reads {quantity, code} pairs, so {"2","15","1","7"} types two lines. A trailing unpaired
        // entry is ignored by the `i + 1` bound.
        for (int i = 0; i + 1 < lineas.size(); i += 2)
            escribirlinea(f, lineas[i], lineas[i + 1]);
        if (doctor >= 0)
            f.Combo1->setCurrentIndex(doctor);
        // "Generar" computes the totals, and the saves store those totals. The date, the doctor
        // and the lines must therefore all be set before this click.
        click(f.generar);
        if (!ajuste.isEmpty()) {
            // The handler for the adjustment dialog has to be registered before `Command1` opens
            // it modally, or the click would block with nobody to answer.
            env->forms.onModal<Form10>([ajuste](Form10& d) {
                // Only "R" checks `Option2`; any other prefix keeps the dialog's default option,
                // which the "D10" row expects to be a discount.
                if (ajuste.startsWith(QLatin1Char('R')))
                    d.Option2->setChecked(true);
                // `mid(1)` strips the letter, so "D10" types "10", and the carriage return
                // confirms. With "R10" on 270.00 this yields the stored 27.00 "Recargo" and a
                // total of 297.00.
                tavtest::typeText(d.Text1, ajuste.mid(1) + QStringLiteral("\r"));
            });
            click(f.Command1);
        }
        return f;
    }

    // The progress window after a save: it closes itself at its third tick.
    void semaforocierra() { tavtest::cerrarsemaforo(env->forms); }

private slots:
    void init() {
        // A fresh environment for each test, so no window, script or row carries over between
        // tests.
        env = std::make_unique<Entorno>();
        // The session user "cajera" is what the saves store in `faturado`.
        sesion::iniciar(QStringLiteral("cajera"), 5, 2);
        // The seed gives the two patients the codes 1 and 2, as the `cod_paciente` values in the
        // expected rows show.
        std::tie(ana, bruno) = poblarfacturacion();
        // An exam priced 0, used by `zeroTotal` to reach a total of 0.
        addExamCode(20, QStringLiteral("Cortesia"), 0);
        // Insurer 3 pays 80 for exam 7, so Creatinina costs the insured patient 80.00 where it
        // costs 90.00 otherwise.
        addInsurerPrice(3, 7, 80);
        // Exam 20 at 0 for insurer 3 keeps its total at 0 for the insured patient as well.
        addInsurerPrice(3, 20, 0);
    }
    void cleanup() { env.reset(); }

    // Each path with what it stores: the invoice row, its lines in grid order, the receivable, the
    // first instalment, the card data and a queue row per unit of each line.
    void storesEachPath_data() {
        QTest::addColumn<int>("via");
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<int>("directo"); // pagodirecto
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("doctor");
        QTest::addColumn<QString>("ajuste"); // "S": the senior discount of 25 %
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QStringList>("pago");
        QTest::addColumn<bool>("tarjeta");
        QTest::addColumn<QStringList>("factura");
        QTest::addColumn<QStringList>("lineasguardadas");
        QTest::addColumn<QStringList>("cxc");
        QTest::addColumn<QStringList>("cuotas");
        QTest::addColumn<QStringList>("datostarjeta");
        QTest::addColumn<QStringList>("encola");
        const QDate hoy(2014, 8, 10);
        const QStringList ninguna;
        // The card data of `contarjeta` as stored for invoice 1.
        const QStringList tarjeta{"1|123456|Ana Lopez|0801-1980-12345"};

        // Two Glucosa at 75.50 each make 151.00 and one Creatinina makes 90.00, for 241.00 paid in
        // cash. The queue gets three rows, one per unit.
        QTest::newRow("paid in cash, no doctor, no adjustment")
            << int(Pagada) << false << 0 << QStringList{"2", "15", "1", "7"} << -1 << "" << hoy
            << QStringList{"241.00"} << false
            << QStringList{"1|2014-08-10|cajera|1|241.00|241.00|241.00|0.00|0.00|1|0|241.00|34 Años 5 meses|"
                           "NULL|NULL|NULL"}
            << QStringList{"1|2|15|151.00|0|0|NULL", "1|1|7|90.00|0|0|NULL"} << ninguna << ninguna << ninguna
            << QStringList{"1|15|Glucosa|0", "1|15|Glucosa|0", "1|7|Creatinina|0"};
        // Hemograma costs 150.00, and a 10 % discount takes off 15.00 to give 135.00, paid as 35 +
        // 60 + 40. Doctor entry 1 stores code 2, and the card data are stored.
        QTest::newRow("paid by card and cheque, doctor, discount")
            << int(Pagada) << false << 0 << QStringList{"1", "10"} << 1 << "D10" << hoy
            << QStringList{"35.00", "60.00", "40.00"} << true
            << QStringList{"1|2014-08-10|cajera|1|150.00|135.00|35.00|60.00|40.00|1|0|135.00|34 Años 5 "
                           "meses|2|"
                           "15.00|Descuento"}
            << QStringList{"1|1|10|150.00|0|0|NULL"} << ninguna << ninguna << tarjeta
            << QStringList{"1|10|Hemograma|0"};
        // The insured patient pays 140.00 for Hemograma. The 25 % senior rate takes off 35.00,
        // leaving 105.00; patient code 2.
        QTest::newRow("insured who pays himself, senior discount")
            << int(Pagada) << true << 1 << QStringList{"1", "10"} << -1 << "S" << hoy << QStringList{"105.00"}
            << false
            << QStringList{"1|2014-08-10|cajera|2|140.00|105.00|105.00|0.00|0.00|1|0|105.00|64 Años 7 meses|"
                           "NULL|35.00|Descuento"}
            << QStringList{"1|1|10|140.00|0|0|NULL"} << ninguna << ninguna << ninguna
            << QStringList{"1|10|Hemograma|0"};
        // Three Creatinina make 270.00 and a 10 % surcharge brings it to 297.00. Paid now: 100
        // cash and 50 card, giving a first instalment of 150.00 stored as instalment 1 dated with
        // the chosen date. The paid flag is 0 and the credit flag is 1.
        QTest::newRow("instalments by card, surcharge, an earlier date")
            << int(Cuotas) << false << 0 << QStringList{"3", "7"} << -1 << "R10" << QDate(2014, 8, 1)
            << QStringList{"100.00", "50.00", "", "150.00"} << true
            << QStringList{"1|2014-08-01|cajera|1|270.00|297.00|100.00|50.00|0.00|0|1|150.00|34 Años 5 meses|"
                           "NULL|27.00|Recargo"}
            << QStringList{"1|3|7|270.00|0|0|NULL"} << ninguna << QStringList{"1|2014-08-01|150.00|1"}
            << tarjeta << QStringList{"1|7|Creatinina|0", "1|7|Creatinina|0", "1|7|Creatinina|0"};
        // Nothing paid leaves every amount at 0.00, yet an instalment row of 0.00 is still stored.
        // Doctor entry 0 stores code 1.
        QTest::newRow("instalments with nothing paid now, doctor")
            << int(Cuotas) << false << 0 << QStringList{"1", "15"} << 0 << "" << hoy << QStringList{} << false
            << QStringList{"1|2014-08-10|cajera|1|75.50|75.50|0.00|0.00|0.00|0|1|0.00|34 Años 5 meses|1|NULL|"
                           "NULL"}
            << QStringList{"1|1|15|75.50|0|0|NULL"} << ninguna << QStringList{"1|2014-08-10|0.00|1"}
            << ninguna << QStringList{"1|15|Glucosa|0"};
        // Amounts and card data of an earlier payment are no part of an invoice nobody pays now.
        QTest::newRow("charged to the insurer")
            << int(Seguro) << true << 0 << QStringList{"2", "10", "1", "7"} << -1 << "" << hoy
            << QStringList{"10.00", "20.00", "30.00", "40.00"} << true
            << QStringList{"1|2014-08-10|cajera|2|360.00|360.00|0.00|0.00|0.00|0|1|0.00|64 Años 7 meses|NULL|"
                           "NULL|NULL"}
            << QStringList{"1|2|10|280.00|0|0|NULL", "1|1|7|80.00|0|0|NULL"} << QStringList{"1|2|0"}
            << QStringList{"1|2014-08-10|0.00|1"} << ninguna
            << QStringList{"1|10|Hemograma|0", "1|10|Hemograma|0", "1|7|Creatinina|0"};
    }
    void storesEachPath() {
        QFETCH(int, via);
        QFETCH(bool, asegurado);
        QFETCH(int, directo);
        QFETCH(QStringList, lineas);
        QFETCH(int, doctor);
        QFETCH(QString, ajuste);
        QFETCH(QDate, fecha);
        QFETCH(QStringList, pago);
        QFETCH(bool, tarjeta);
        QFETCH(QStringList, factura);
        QFETCH(QStringList, lineasguardadas);
        QFETCH(QStringList, cxc);
        QFETCH(QStringList, cuotas);
        QFETCH(QStringList, datostarjeta);
        QFETCH(QStringList, encola);
        // "S" is not an adjustment typed in "Adiciones": it switches on the senior rate before
        // generating, and `generada` then gets no adjustment.
        if (ajuste == QStringLiteral("S")) {
            setSwitches(true, false);
            setSeniorRate(0.25);
        }
        factura3& f = generada(asegurado ? bruno : ana, lineas, doctor,
                               ajuste == QStringLiteral("S") ? QString() : ajuste);
        // The date is set after "Generar", and the stored `fecha` follows it; the instalment row
        // uses the same date.
        f.DT->setDate(fecha);
        // `pagodirecto` is read by the save and decides whether the insured patient pays himself
        // (1) or the insurer is charged (0).
        pagodirecto = directo;
        // The insurer save asks for no confirmation, so scripting one for it would leave an
        // unconsumed step.
        if (via != Seguro)
            env->dialogs.expectMessage(kConfirmar, Answer::Yes);
        env->dialogs.expectMessage(kGuardada);
        // Must be queued before the save, because the progress window opens while the save runs.
        semaforocierra();
        guardar(f, via, cobrar(pago), tarjeta ? contarjeta() : std::nullopt);

        QCOMPARE(facturas(), factura);
        QCOMPARE(detalle(), lineasguardadas);
        QCOMPARE(cuentas(), cxc);
        QCOMPARE(creditos(), cuotas);
        QCOMPARE(tarjetas(), datostarjeta);
        QCOMPARE(cola(), encola);
        // Every scripted window and message was used, in order.
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.done());
        if (via != Seguro)
            QCOMPARE(env->dialogs.shown().first().title, QStringLiteral("Confirmar"));
        QCOMPARE(env->dialogs.last().icon, Icon::Information);
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(f.modo(), factura3::Modo::Guardada);
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        QVERIFY(f.imprimir->isEnabled());
        QVERIFY(f.Otrafact->isEnabled());
        // The button-state string of a saved window; the same value is expected in
        // `lockedBeforeTheSuccessMessage`.
        QCOMPARE(botonesfactura(f), QStringLiteral("00000110 0000"));
    }

    // The doctor list shows "code - name"; the save stores the code its entry carries, a code beyond
    // 32 bits included.
    void doctorCodeFromTheList() {
        // 4000000012 is above the largest signed 32-bit value, so narrowing the code anywhere on
        // the way to the row would change it.
        tav::data::exec(QStringLiteral("INSERT INTO doctores (cod_doctor, nombre_doctor, apellido_doctor) "
                                       "VALUES (4000000012, 'Rosa', 'Perez')"));
        // The new doctor lands at list index 2, after the two seeded entries.
        factura3& f = generada(ana, {"1", "10"}, 2);
        QCOMPARE(f.Combo1->itemText(2), QStringLiteral("4000000012 - Rosa Perez"));
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("4000000012 - Rosa Perez"));
        QCOMPARE(f.Combo1->currentData().toLongLong(), Q_INT64_C(4000000012));
        env->dialogs.expectMessage(kConfirmar, Answer::Yes).expectMessage(kGuardada);
        semaforocierra();
        guardar(f, Pagada, cobrar({"150.00"}));
        QCOMPARE(filas(QStringLiteral("SELECT cod_doctor FROM Factura")), QStringList{"4000000012"});
    }

    // A saved invoice is not stored again, whichever save is called.
    void savedInvoiceIsNotStoredTwice() {
        factura3& f = generada(ana, {"1", "10"});
        env->dialogs.expectMessage(kConfirmar, Answer::Yes).expectMessage(kGuardada);
        semaforocierra();
        guardar(f, Pagada, cobrar({"150.00"}));
        // No further messages are scripted, so any question or message from these calls leaves
        // `dialogs.done()` false or breaks the script.
        for (int via : {Pagada, Cuotas, Seguro})
            guardar(f, via, cobrar({"150.00"}));
        QCOMPARE(facturas().size(), 1);
        QCOMPARE(cola().size(), 1);
        QVERIFY(env->dialogs.done());
    }

    // A saved invoice shows the date it was stored with: its date box takes no typed date, however
    // it is reached, and the invoice keeps its date.
    void savedInvoiceShowsItsStoredDate() {
        factura3& f = generada(ana, {"1", "10"});
        env->dialogs.expectMessage(kConfirmar, Answer::Yes).expectMessage(kGuardada);
        semaforocierra();
        guardar(f, Pagada, cobrar({"150.00"}));
        // Tried twice, so that a first rejected edit does not unlock the box for a second.
        for (int vez = 1; vez <= 2; ++vez) {
            // Puts the cursor in the day section before typing, stepping with the up arrow,
            // deleting and tabbing away.
            tavtest::clickSeccion(f.DT, QLatin1Char('d'));
            tavtest::typeText(f.DT, QStringLiteral("01/01/2020"));
            QTest::keyClick(f.DT, Qt::Key_Up);
            QTest::keyClick(f.DT, Qt::Key_Delete);
            QTest::keyClick(f.DT, Qt::Key_Tab);
            // Shown as day/month/year, it still matches the stored 2014-08-10.
            QCOMPARE(f.DT->displayText(), QStringLiteral("10/08/2014"));
        }
        QCOMPARE(filas(QStringLiteral("SELECT fecha FROM Factura")), QStringList{"2014-08-10"});
        QVERIFY(env->dialogs.done());
    }

    // Another desk stored the number the window proposed: the save takes the next one and shows it.
    void takenNumberGivesTheNext_data() {
        QTest::addColumn<int>("via");
        QTest::addColumn<QStringList>("cxc");
        QTest::addColumn<QStringList>("cuotas");
        QTest::newRow("paid") << int(Pagada) << QStringList{} << QStringList{};
        QTest::newRow("charged to the insurer")
            << int(Seguro) << QStringList{"2|2|0"} << QStringList{"2|2014-08-10|0.00|1"};
    }
    void takenNumberGivesTheNext() {
        QFETCH(int, via);
        QFETCH(QStringList, cxc);
        QFETCH(QStringList, cuotas);
        factura3& f = generada(bruno, {"2", "10"});
        // The window proposes 1 before the other desk's invoice takes that number.
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        tavtest::Invoice otra;
        otra.numero = 1;
        otra.paciente = ana;
        otra.lineas = {{7, 1, 0}};
        tavtest::addInvoice(otra);
        // The insured patient must pay himself for the paid path, and must have the insurer
        // charged for the other.
        pagodirecto = via == Pagada ? 1 : 0;
        if (via != Seguro)
            env->dialogs.expectMessage(kConfirmar, Answer::Yes);
        env->dialogs.expectMessage(kGuardada);
        semaforocierra();
        guardar(f, via, cobrar({"280.00"}));
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("2"));
        QCOMPARE(
            filas(QStringLiteral("SELECT factura, cod_paciente, faturado FROM Factura ORDER BY factura")),
            (QStringList{"1|1|admin", "2|2|cajera"}));
        QCOMPARE(detalle(), (QStringList{"1|1|7|90.00|0|0|NULL", "2|2|10|280.00|0|0|NULL"}));
        // The queue gets only the two units of the renumbered invoice, both under number 2.
        QCOMPARE(cola(), (QStringList{"2|10|Hemograma|0", "2|10|Hemograma|0"}));
        QCOMPARE(cuentas(), cxc);
        QCOMPARE(creditos(), cuotas);
    }

    // A total of 0 is refused before anything is asked, except when the insurer is charged.
    void zeroTotal_data() {
        QTest::addColumn<int>("via");
        QTest::addColumn<bool>("guarda");
        QTest::newRow("paid") << int(Pagada) << false;
        QTest::newRow("instalments") << int(Cuotas) << false;
        QTest::newRow("charged to the insurer") << int(Seguro) << true;
    }
    void zeroTotal() {
        QFETCH(int, via);
        QFETCH(bool, guarda);
        factura3& f = generada(bruno, {"1", "20"});
        // Exam 20 at 0 for the insurer gives a displayed total of ".00".
        QCOMPARE(f.totfact->text(), QStringLiteral(".00"));
        pagodirecto = via == Seguro ? 0 : 1;
        if (guarda) {
            env->dialogs.expectMessage(kGuardada);
            semaforocierra();
        } else {
            env->dialogs.expectMessage(kCero);
        }
        guardar(f, via, cobro::Pago{}, contarjeta());
        QVERIFY(env->dialogs.done());
        QVERIFY(env->forms.done());
        if (!guarda) {
            QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
            // The refusal carries no icon, unlike the critical failure message.
            QCOMPARE(env->dialogs.last().icon, Icon::None);
            QCOMPARE(filasescritas(), 0);
            QCOMPARE(f.modo(), factura3::Modo::Generada);
            // After a refusal the window stays generated, with the same buttons as after a
            // rolled-back failure.
            QCOMPARE(botonesfactura(f), QStringLiteral("11101001 0000"));
        } else {
            QCOMPARE(facturas(), QStringList{"1|2014-08-10|cajera|2|0.00|0.00|0.00|0.00|0.00|0|1|0.00|"
                                             "64 Años 7 meses|NULL|NULL|NULL"});
            QCOMPARE(cola(), QStringList{"1|20|Cortesia|0"});
        }
        QCOMPARE(tarjetas(), QStringList{});
    }

    // Declining the confirmation writes nothing; the same payment and card data store on a retry.
    void declinedConfirmationWritesNothing_data() {
        QTest::addColumn<int>("via");
        QTest::newRow("paid") << int(Pagada);
        QTest::newRow("instalments") << int(Cuotas);
    }
    void declinedConfirmationWritesNothing() {
        QFETCH(int, via);
        factura3& f = generada(ana, {"1", "10"});
        // A payment with a card part and a first instalment, reused unchanged for the retry.
        const cobro::Pago pago = cobrar({"100.00", "50.00", "", "150.00"});
        env->dialogs.expectMessage(kConfirmar, Answer::No);
        guardar(f, via, pago, contarjeta());
        QVERIFY(env->dialogs.done());
        QCOMPARE(filasescritas(), 0);
        QCOMPARE(f.modo(), factura3::Modo::Generada);
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        // After declining, the button string differs from the one left by a refusal or a failure.
        QCOMPARE(botonesfactura(f), QStringLiteral("01001001 0000"));

        env->dialogs.expectMessage(kConfirmar, Answer::Yes).expectMessage(kGuardada);
        semaforocierra();
        guardar(f, via, pago, contarjeta());
        // The retry stores the card data passed to it, so declining kept nothing half-written that
        // would block them.
        QCOMPARE(tarjetas(), QStringList{"1|123456|Ana Lopez|0801-1980-12345"});
    }

    // A failure at the last step rolls back the whole save: no row of the invoice stays, the window
    // can still be saved, and the card data are kept for that retry.
    void failureLeavesNothing_data() {
        QTest::addColumn<int>("via");
        QTest::addColumn<QString>("tabla"); // the insert that fails
        QTest::newRow("queue of a paid invoice") << int(Pagada) << "EvaluadoTemporal";
        QTest::newRow("card data of instalments") << int(Cuotas) << "Datostarjeta";
        QTest::newRow("queue of an insurer-charged invoice") << int(Seguro) << "EvaluadoTemporal";
    }
    void failureLeavesNothing() {
        QFETCH(int, via);
        QFETCH(QString, tabla);
        factura3& f = generada(bruno, {"2", "10", "1", "7"});
        pagodirecto = via == Seguro ? 0 : 1;
        const cobro::Pago pago = cobrar({"360.00", "", "", "100.00"});
        // A SQLite trigger that aborts every insert into the chosen table. It makes just that late
        // insert fail after the earlier ones of the same save have run.
        tav::data::exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'disco lleno'); END")
                            .arg(tabla));
        if (via != Seguro)
            env->dialogs.expectMessage(kConfirmar, Answer::Yes);
        env->dialogs.expectMessage(kFallo);
        guardar(f, via, pago, contarjeta());
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        // Zero rows in all six tables shows that the earlier inserts were rolled back too.
        QCOMPARE(filasescritas(), 0);
        QCOMPARE(f.modo(), factura3::Modo::Generada);
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        QCOMPARE(botonesfactura(f), QStringLiteral("11101001 0000"));

        // With the trigger gone, the same window and the same data must save normally.
        tav::data::exec(QStringLiteral("DROP TRIGGER falla"));
        if (via != Seguro)
            env->dialogs.expectMessage(kConfirmar, Answer::Yes);
        env->dialogs.expectMessage(kGuardada);
        semaforocierra();
        guardar(f, via, pago, contarjeta());
        // The number is still 1, because the failed attempt kept no row that would take it.
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        QCOMPARE(facturas().size(), 1);
        // Two Hemograma and one Creatinina give three queue rows.
        QCOMPARE(cola().size(), 3);
        QCOMPARE(tarjetas().size(), via == Seguro ? 0 : 1);
    }

    // Deleted at another desk after "Generar": the patient or an exam of a line is gone when the
    // save runs. Nothing is stored, the failure text shows and the window can still be saved.
    void deletedAtAnotherDesk_data() {
        QTest::addColumn<int>("via");
        QTest::addColumn<QString>("borrado");
        QTest::newRow("patient, paid") << int(Pagada) << "DELETE FROM Pacientes WHERE cod_paciente = 2";
        QTest::newRow("patient, insurer") << int(Seguro) << "DELETE FROM Pacientes WHERE cod_paciente = 2";
        QTest::newRow("first line's exam, instalments")
            << int(Cuotas) << "DELETE FROM Examenes WHERE cod_descripcionexamen = 10";
        QTest::newRow("last line's exam, insurer")
            << int(Seguro) << "DELETE FROM Examenes WHERE cod_descripcionexamen = 7";
    }
    void deletedAtAnotherDesk() {
        QFETCH(int, via);
        QFETCH(QString, borrado);
        // The data rows delete patient code 2, which only hits this test's patient if `bruno` has
        // that code.
        QCOMPARE(bruno, 2);
        factura3& f = generada(bruno, {"2", "10", "1", "7"});
        pagodirecto = via == Seguro ? 0 : 1;
        // The deletion runs after "Generar", so the window still holds the lines and the patient
        // when the save runs.
        tav::data::exec(borrado);
        if (via != Seguro)
            env->dialogs.expectMessage(kConfirmar, Answer::Yes);
        env->dialogs.expectMessage(kFallo);
        guardar(f, via, cobrar({"360.00", "", "", "100.00"}), contarjeta());
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.last().icon, Icon::Critical);
        QCOMPARE(filasescritas(), 0);
        QCOMPARE(f.modo(), factura3::Modo::Generada);
        QCOMPARE(botonesfactura(f), QStringLiteral("11101001 0000"));
    }

    // The save itself refuses a quantity a line cannot take, whoever calls it: one queue row per unit
    // must never be asked of the database.
    void saveRefusesAQuantityOutOfRange_data() {
        QTest::addColumn<qint64>("cantidad");
        QTest::newRow("0") << qint64(0);
        QTest::newRow("1000") << qint64(1000);
        QTest::newRow("11 digits") << qint64(99999999999);
        QTest::newRow("negative") << qint64(-1);
    }
    // Calls the save rule directly, without the window, so the quantity check cannot rely on the
    // grid's own limits.
    void saveRefusesAQuantityOutOfRange() {
        QFETCH(qint64, cantidad);
        guardadofactura::Datos d;
        d.factura.fecha = QDate(2014, 8, 10);
        d.factura.paciente = ana;
        // The first line is valid, so row 522 also shows that the line stored before the bad one
        // is undone.
        d.factura.lineas = {{7, 1, Money::fromText(QStringLiteral("90"))},
                            {10, cantidad, Money::fromText(QStringLiteral("150"))}};
        d.usuario = QStringLiteral("cajera");
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError, guardadofactura::guardar(d));
        QCOMPARE(filasescritas(), 0);
        // 999 is accepted as the upper bound; the save returns invoice number 1.
        d.factura.lineas[1].cantidad = 999;
        QCOMPARE(guardadofactura::guardar(d), 1);
        // 1 + 999 units give 1000 queue rows.
        QCOMPARE(cola().size(), 1000);
    }

    // The window is in its saved state, locked, when the success message shows.
    void lockedBeforeTheSuccessMessage_data() {
        QTest::addColumn<int>("via");
        QTest::newRow("paid") << int(Pagada);
        QTest::newRow("instalments") << int(Cuotas);
        QTest::newRow("charged to the insurer") << int(Seguro);
    }
    void lockedBeforeTheSuccessMessage() {
        QFETCH(int, via);
        factura3& f = generada(bruno, {"1", "10"});
        pagodirecto = via == Seguro ? 0 : 1;
        // Sees the window as each message finds it, then answers as the scripted dialogs do.
        struct Testigo : tav::dialogs::Provider {
            tav::dialogs::Provider& guion;
            factura3& f;
            QStringList visto;
            Testigo(tav::dialogs::Provider& g, factura3& v) : guion(g), f(v) { tav::dialogs::install(this); }
            ~Testigo() override { tav::dialogs::install(&guion); }
            tav::dialogs::Answer message(const tav::dialogs::Message& m) override {
                visto << m.text + QStringLiteral(": ") + botonesfactura(f) + QStringLiteral(" ") +
                             f.Txt_numfact->text();
                return guion.message(m);
            }
            std::optional<QString> input(const tav::dialogs::InputRequest& r) override {
                return guion.input(r);
            }
            QString openFile(const tav::dialogs::FileRequest& r) override { return guion.openFile(r); }
            QString saveFile(const tav::dialogs::FileRequest& r) override { return guion.saveFile(r); }
            QString chooseFolder(const tav::dialogs::FileRequest& r) override {
                return guion.chooseFolder(r);
            }
            std::optional<tav::dialogs::PrintTarget> choosePrinter(const tav::dialogs::PrintJob& j) override {
                return guion.choosePrinter(j);
            }
            std::optional<tav::dialogs::PrintTarget>
            defaultPrinter(const tav::dialogs::PrintJob& j) override {
                return guion.defaultPrinter(j);
            }
        } testigo(env->dialogs, f);
        // Another desk takes number 1 after the witness is in place, so the save has to renumber
        // to 2 before its success message.
        tavtest::Invoice otra;
        otra.numero = 1;
        otra.paciente = ana;
        otra.lineas = {{7, 1, 0}};
        tavtest::addInvoice(otra);
        if (via != Seguro)
            env->dialogs.expectMessage(kConfirmar, Answer::Yes);
        env->dialogs.expectMessage(kGuardada);
        semaforocierra();
        guardar(f, via, cobrar({"140.00", "", "", "40.00"}));
        QVERIFY(env->dialogs.done());
        // The success message already sees the saved buttons and number 2, so the window was
        // locked and renumbered before the message was shown.
        QCOMPARE(testigo.visto.last(), kGuardada + QStringLiteral(": 00000110 0000 2"));
    }

    // A patient without a birth date has no age: the invoice stores the empty text, not NULL.
    void ageOfAPatientWithoutBirthDate_data() {
        QTest::addColumn<int>("via");
        QTest::newRow("paid") << int(Pagada);
        QTest::newRow("charged to the insurer") << int(Seguro);
    }
    void ageOfAPatientWithoutBirthDate() {
        QFETCH(int, via);
        // The fourth field is left empty, standing for the missing birth date, and the last field
        // gives insurer 3.
        const qint64 luis = tavtest::addPatient(
            {QStringLiteral("Luis"), QStringLiteral("Rodriguez"), QStringLiteral("Masculino"), QString(), 3});
        factura3& f = generada(luis, {"1", "10"});
        pagodirecto = via == Seguro ? 0 : 1;
        if (via != Seguro)
            env->dialogs.expectMessage(kConfirmar, Answer::Yes);
        env->dialogs.expectMessage(kGuardada);
        semaforocierra();
        guardar(f, via, cobrar({"140.00"}));
        // `IS NULL` gives 0, and concatenating an empty text gives "[]"; a NULL age would give 1
        // and a NULL concatenation.
        QCOMPARE(
            filas(QStringLiteral("SELECT edad_paciente IS NULL, '[' || edad_paciente || ']' FROM Factura")),
            QStringList{"0|[]"});
    }
};

TAV_TEST(TstGuardado);
#include "tst_invoicesave.moc"
