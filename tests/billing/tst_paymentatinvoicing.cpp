/*
 * Drives "Guardar" of the invoice window factura3 through every step behind it: the insurer
 * question, the payment dialog Fcobrar and its amount checks, the card dialog FdatosTarjeta, the
 * progress window, the payment-kind chooser Form13 and the invoice date. Before the click that
 * triggers a step, a test queues the messages it expects, with their answers, on env->dialogs, and
 * its handlers for modal windows on env->forms.onModal. Afterwards done() confirms that everything
 * queued was consumed. Results are read back from the forms' state<...>() and from the Factura,
 * Datostarjeta, creditos and cxc tables through filas and filafactura. Each test starts from a
 * fresh Entorno holding two patients, one of them insured, and three exams.
 */
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "billing/fdatostarjeta.h"
#include "billing/form13.h"
#include "entorno.h"
#include "masterdata/fbuscarcliente.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "platform/text/money.h"
#include "shared/semaforo.h"
#include "support/otramesa.h"
#include "support/rechazos.h"

#include "platform/widgets/datebox.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>

#include <functional>
#include <memory>
#include <utility>

using tav::dialogs::Answer;
using tav::dialogs::Buttons;
using tav::dialogs::Icon;
using tav::forms::get;
using tav::forms::isLoaded;
using tav::forms::state;
using tav::text::Money;
using tavtest::dejar;

namespace {

// Message texts are compared exactly, so the trailing spaces of kSeguroDeLosDatos and
// kDeseaGuardar are part of the expected text.
const QString kSeguro =
    QStringLiteral("el paciente es ASEGURADO\rDesea cargar la factura a la cuenta del seguro?");
const QString kVerifique = QStringLiteral("Verifique");
const QString kSeguroDeLosDatos = QStringLiteral("esta seguro de los datos ");
const QString kNoCoinciden = QStringLiteral("no coinciden los datos");
const QString kMayor = QStringLiteral("el total no puede ser mayor");
const QString kDeseaGuardar = QStringLiteral("Desea Guardar la factura. ");
const QString kExito = QStringLiteral("La factura se guardo Satisfactoriamente.");
const QString kSinCargo = QStringLiteral("Debe ingresar el numero de Cargo");
const QString kSinNombre = QStringLiteral("Debe ingresar el Nombre de la persona");
const QString kSinIdentidad = QStringLiteral("Debe ingresar el numero de Identidad");
// What the identity box shows with no digits: three placeholder groups of 4, 4 and 5, which 13
// digits fill.
const QString kMascaraVacia = QStringLiteral("____-____-_____");

// Exams priced 668.65, 100.00 (also in the insurer's list) and 0.30.
constexpr qint64 kPerfil = 40;
// kCien is also priced at 100 in insurer 3's list, so the insured patient owes the same total.
// kCentavos gives a total that only cent-exact sums match.
constexpr qint64 kCien = 41;
constexpr qint64 kCentavos = 42;

// Types into the three amount boxes of the payment dialog, leaving each.
void montos(Fcobrar& d, const QString& efectivo, const QString& tarjeta, const QString& cheque) {
    // The boxes are filled in the order cash, card, cheque.
    const std::pair<QLineEdit*, QString> cajas[] = {
        {d.Text2, efectivo}, {d.Text3, tarjeta}, {d.Text4, cheque}};
    // Leaving each box before typing the next lets its leave formatting run, so "100" already
    // shows as "100.00" when "Guardar" reads it.
    for (const auto& [caja, texto] : cajas) {
        tavtest::typeText(caja, texto);
        dejar(caja);
    }
}

// Money shown as the boxes show it: zero is ".00", which is how the expected state columns write
// it.
QString centavos(Money m) {
    return m.toText();
}

// Fills the card dialog and presses "ok".
void tarjeta(FdatosTarjeta& t) {
    // The charge number 4521 and a holder name, then 13 identity digits that fill the mask's three
    // groups and are stored in the dashed form checked in savedThroughTheDialogs.
    tavtest::typeText(t.Text1, QStringLiteral("4521"));
    tavtest::typeText(t.Text2, QStringLiteral("Ana Lopez"));
    // The cursor is put on the first placeholder so that the digits fill the mask from its start,
    // wherever focusing the box left it.
    t.MasK1->setCursorPosition(0);
    tavtest::typeText(t.MasK1, QStringLiteral("0801199012345"));
    click(t.Command1);
}

// The table name is joined into the SQL text; it is used only with fixed names here.
qint64 filas(const QString& tabla) {
    return tav::data::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLongLong();
}

// The stored invoice: pagada, credito, efectivo, tarjeta, cheque, abono and total.
QString filafactura() {
    // Only the first Factura row is read, which suffices because each test stores at most one
    // invoice; with none, the result is an empty string. For example, a 100 paid in cash reads
    // "1|0|100.00|.00|.00|100.00|100.00".
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT pagada, credito, efectivo, tarjeta, cheque, abono, total FROM Factura"));
    if (!q.next())
        return QString();
    QStringList out{q.value(0).toString(), q.value(1).toString()};
    for (int i = 2; i < 7; ++i)
        out << tav::text::amountText(q.value(i).toDouble());
    return out.join(QLatin1Char('|'));
}

} // namespace

// "Guardar" of the invoice window: the insurer question, the payment dialog with its checks and the
// card-data dialog, driven as a user would.
class TstCobro : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    // The MDI area exists only for the chooser test; cleanup clears the child host before
    // destroying it.
    std::unique_ptr<QMdiArea> area;
    qint64 ana = 0;   // not insured
    qint64 bruno = 0; // insured

    // The invoice window with the patient chosen, one line of `examen` and its totals generated.
    factura3& generada(qint64 paciente, qint64 examen) {
        factura3& f = abrirfactura();
        elegirpaciente(*env, f, paciente);
        escribirlinea(f, QStringLiteral("1"), QString::number(examen));
        click(f.generar);
        return f;
    }

    // The progress window after a save: it closes itself at its third tick.
    void semaforocierra() { tavtest::cerrarsemaforo(env->forms); }

    // Presses "Guardar" of the invoice window with `act` done in the payment dialog.
    void cobrar(factura3& f, std::function<void(Fcobrar&)> act) {
        // The handler is queued before the click that opens the dialog modally. done() then
        // confirms that the dialog appeared and that every queued form was handled, including
        // forms the handler itself queues.
        env->forms.onModal<Fcobrar>(std::move(act));
        click(f.guardarfact);
        QVERIFY(env->forms.done());
    }

    // Presses "Guardar" of the invoice window and pays 100 in cash, confirming the save.
    void pagarcien(factura3& f) {
        // The three messages of a successful save are queued with the progress window closing. The
        // 100 in cash matches the total only for a kCien invoice, and no insurer question is
        // queued, so the helper fits the uninsured patient alone.
        env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
            .expectMessage(kDeseaGuardar, Answer::Yes)
            .expectMessage(kExito);
        semaforocierra();
        cobrar(f, [](Fcobrar& d) {
            montos(d, QStringLiteral("100"), QString(), QString());
            click(d.guardar);
        });
    }

private slots:
    // poblarfacturacion returns the uninsured and the insured patient in this order; the three
    // exams and the insurer price of kCien are added on top of its data.
    void init() {
        env = std::make_unique<Entorno>();
        std::tie(ana, bruno) = poblarfacturacion();
        addExamCode(kPerfil, QStringLiteral("Perfil"), 668.65);
        addExamCode(kCien, QStringLiteral("Orina"), 100);
        addExamCode(kCentavos, QStringLiteral("Gota"), 0.30);
        addInsurerPrice(3, kCien, 100);
    }
    // The child host is cleared before the area it points to is destroyed, and the environment
    // goes before the area.
    void cleanup() {
        tav::forms::setChildHost(nullptr);
        env.reset();
        area.reset();
    }

    // Six nonzero cent amounts are put in the dialog's state first, so the test shows that opening
    // the dialog resets them: the total becomes 668.65 and every other amount zero. Command3
    // leaves without a message, and "Guardar" of the invoice stays enabled.
    void paymentDialogShowsTheTotal() {
        factura3& f = generada(ana, kPerfil);
        state<Fcobrar>() = {Money::fromCents(1), Money::fromCents(2), Money::fromCents(3),
                            Money::fromCents(4), Money::fromCents(5), Money::fromCents(6)};
        cobrar(f, [](Fcobrar& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("cobrar"));
            QCOMPARE(d.Text1->text(), QStringLiteral("668.65"));
            QVERIFY(!d.Text1->isEnabled());
            QCOMPARE(d.Label1->text(), QStringLiteral("Valor:"));
            QCOMPARE(d.Check1->text(), QStringLiteral("Permitir Factura en Cuotas"));
            QVERIFY(!d.Check1->isChecked());
            const Fcobrar::State& s = state<Fcobrar>();
            QCOMPARE(centavos(s.total), QStringLiteral("668.65"));
            for (Money m : {s.efectivo, s.visa, s.cheque, s.suma, s.abono})
                QVERIFY(m.isZero());
            click(d.Command3);
        });
        QVERIFY(!isLoaded<Fcobrar>());
        QVERIFY(f.guardarfact->isEnabled());
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // The amount boxes take digits, the point and the slash; leaving one shows its amount as "#.00"
    // while a text that is no amount stays as typed.
    void amountBoxesKeyRuleAndFormat_data() {
        // "0" shows as ".00", with no leading zero. The key rule drops letters, blanks and signs,
        // so "1a5 -0+" keeps "150" and shows "150.00". The slash and the point pass the key rule,
        // but "12/5" and "1.2.3" are no amount, so they stay as typed.
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("whole") << "150"
                               << "150.00";
        QTest::newRow("rounded to the cent") << "12.345"
                                             << "12.35";
        QTest::newRow("zero") << "0"
                              << ".00";
        QTest::newRow("point first") << ".5"
                                     << ".50";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("letters, blanks and signs dropped") << "1a5 -0+"
                                                           << "150.00";
        QTest::newRow("slash kept as typed") << "12/5"
                                             << "12/5";
        QTest::newRow("two points kept as typed") << "1.2.3"
                                                  << "1.2.3";
    }
    // The same text goes into each of the three boxes, and Command3 closes the dialog without any
    // check.
    void amountBoxesKeyRuleAndFormat() {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        factura3& f = generada(ana, kCien);
        cobrar(f, [&](Fcobrar& d) {
            for (QLineEdit* caja : {d.Text2, d.Text3, d.Text4}) {
                tavtest::typeText(caja, tecleado);
                dejar(caja);
                QCOMPARE(caja->text(), queda);
            }
            click(d.Command3);
        });
    }

    // "Guardar" of the payment dialog: full payments must match the total to the cent, a first
    // instalment must stay below it; the card dialog opens whenever the card box holds text.
    void paymentChecks_data() {
        // mensajes lists the messages in the order they are shown; confirma is the answer to the
        // confirmation; tarjeta says the card dialog opens; cierra says the payment dialog closes
        // after "Guardar"; estado is the dialog's state afterwards.
        QTest::addColumn<qint64>("examen");
        QTest::addColumn<bool>("cuotas");
        QTest::addColumn<QStringList>("tecleado"); // cash, card, cheque
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("tarjeta"); // the card dialog opens
        QTest::addColumn<bool>("cierra");
        QTest::addColumn<QStringList>("estado"); // efectivo, visa, cheque, suma, abono

        const QStringList ceros{".00", ".00", ".00", ".00", ".00"};
        // 154.55 + 514.10 = 668.65, the kPerfil price, so the full payment is accepted.
        QTest::newRow("cash and card to the total")
            << kPerfil << false << QStringList{"154.55", "514.10", ""} << true
            << QStringList{kSeguroDeLosDatos} << true << true
            << QStringList{"154.55", "514.10", ".00", "668.65", ".00"};
        QTest::newRow("cash short of the total")
            << kCien << false << QStringList{"60.00", "", ""} << true << QStringList{kNoCoinciden} << false
            << false << QStringList{"60.00", ".00", ".00", "60.00", ".00"};
        // One cent above the total is refused like a shortfall: a full payment must equal the
        // total.
        QTest::newRow("cash above the total")
            << kCien << false << QStringList{"100.01", "", ""} << true << QStringList{kNoCoinciden} << false
            << false << QStringList{"100.01", ".00", ".00", "100.01", ".00"};
        QTest::newRow("cheque alone")
            << kCien << false << QStringList{"", "", "100"} << true << QStringList{kSeguroDeLosDatos} << false
            << true << QStringList{".00", ".00", "100.00", "100.00", ".00"};
        // .10 + .20 must equal the .30 total exactly, which a binary floating sum of .1 and .2
        // does not give.
        QTest::newRow("cents add up exactly")
            << kCentavos << false << QStringList{".1", "", ".2"} << true << QStringList{kSeguroDeLosDatos}
            << false << true << QStringList{".10", ".00", ".20", ".30", ".00"};
        // "0" in the card box still opens the card dialog because the box holds text, while the
        // card amount stays ".00".
        QTest::newRow("a card amount of 0 opens the card dialog")
            << kCien << false << QStringList{"100", "0", ""} << true << QStringList{kSeguroDeLosDatos} << true
            << true << QStringList{"100.00", ".00", ".00", "100.00", ".00"};
        QTest::newRow("confirmation declined")
            << kCien << false << QStringList{"100", "", ""} << false << QStringList{kSeguroDeLosDatos}
            << false << false << QStringList{"100.00", ".00", ".00", "100.00", ".00"};
        // With instalments, paying the whole 100 is refused as kMayor: a first instalment must
        // stay below the total. So is 60 + 50 = 110.
        QTest::newRow("instalments up to the total")
            << kCien << true << QStringList{"100.00", "", ""} << true << QStringList{kMayor} << false << false
            << QStringList{"100.00", ".00", ".00", "100.00", ".00"};
        QTest::newRow("instalments split above the total")
            << kCien << true << QStringList{"60", "", "50"} << true << QStringList{kMayor} << false << false
            << QStringList{"60.00", ".00", "50.00", "110.00", ".00"};
        // An accepted first instalment is also recorded as abono: 40 paid now gives abono 40.00.
        QTest::newRow("first instalment of 40")
            << kCien << true << QStringList{"40.00", "", ""} << true << QStringList{kSeguroDeLosDatos}
            << false << true << QStringList{"40.00", ".00", ".00", "40.00", "40.00"};
        QTest::newRow("first instalment by card")
            << kCien << true << QStringList{"", "25", "15"} << true << QStringList{kSeguroDeLosDatos} << true
            << true << QStringList{".00", "25.00", "15.00", "40.00", "40.00"};
        QTest::newRow("instalments with nothing paid now")
            << kCien << true << QStringList{"", "", ""} << true << QStringList{kSeguroDeLosDatos} << false
            << true << ceros;
        // An amount that is no amount is refused with the range message, and all five amounts stay
        // zero.
        QTest::newRow("slash refused")
            << kCien << false << QStringList{"12/5", "", ""} << true
            << QStringList{tav::text::typedAmountRangeText()} << false << false << ceros;
        QTest::newRow("two points refused")
            << kCien << true << QStringList{"", "", "1.2.3"} << true
            << QStringList{tav::text::typedAmountRangeText()} << false << false << ceros;
    }
    // Nothing is ever stored here, because a closing dialog's save is answered No, so Factura is
    // checked empty in every row.
    void paymentChecks() {
        QFETCH(qint64, examen);
        QFETCH(bool, cuotas);
        QFETCH(QStringList, tecleado);
        QFETCH(bool, confirma);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, tarjeta);
        QFETCH(bool, cierra);
        QFETCH(QStringList, estado);
        factura3& f = generada(ana, examen);
        // Only the confirmation takes the row's answer; every other message is answered Yes.
        for (const QString& m : mensajes)
            env->dialogs.expectMessage(m, m == kSeguroDeLosDatos && !confirma ? Answer::No : Answer::Yes);
        // A dialog that closes has called a save, which asks its own question: No stores nothing.
        if (cierra)
            env->dialogs.expectMessage(kDeseaGuardar, Answer::No);
        // The card dialog is closed without data, so the card state's honduras stays 0.
        if (tarjeta)
            env->forms.onModal<FdatosTarjeta>([](FdatosTarjeta& t) { t.close(); });
        // Records whether the dialog is still showing after "Guardar"; if it is, Command3 closes
        // it so the modal call in cobrar can return.
        bool abierto = false;
        cobrar(f, [&](Fcobrar& d) {
            d.Check1->setChecked(cuotas);
            montos(d, tecleado[0], tecleado[1], tecleado[2]);
            click(d.guardar);
            abierto = d.isLoaded() && d.isVisible();
            if (abierto)
                click(d.Command3);
        });
        // The exact sequence is checked, including the save question that a closing dialog adds
        // after the row's messages.
        QCOMPARE(env->dialogs.messages(), mensajes + (cierra ? QStringList{kDeseaGuardar} : QStringList()));
        for (qsizetype i = 0; i < mensajes.size(); ++i) {
            const auto& m = env->dialogs.shown()[i];
            QCOMPARE(m.title, tav::dialogs::programTitle());
            // Every message of the row carries the program's title; only the confirmation offers
            // Yes and No, and the others offer only Ok.
            QCOMPARE(m.buttons, m.text == kSeguroDeLosDatos ? Buttons::YesNo : Buttons::Ok);
        }
        QCOMPARE(!abierto, cierra);
        QCOMPARE(filas(QStringLiteral("Factura")), 0);
        const Fcobrar::State& s = state<Fcobrar>();
        QCOMPARE((QStringList{centavos(s.efectivo), centavos(s.visa), centavos(s.cheque), centavos(s.suma),
                              centavos(s.abono)}),
                 estado);
        QCOMPARE(state<FdatosTarjeta>().honduras, 0);
    }

    // A refused payment gives the keys to the box to mend: the amounts refused as a whole to the box
    // typed in last, an amount that is none to its own box, its value selected. What is typed next
    // replaces it, Space presses nothing, "Guardar" refuses as often as it is pressed, and the
    // payment mended is stored.
    void aRefusedAmountIsTypedOver_data() {
        // tecleo holds pairs of a box name and the keys typed after a click into that box. When
        // cash is short, the payment is refused as a whole and the keys go to Text2, the box typed
        // last; the message names no box. When the cheque is no amount, the message names Text4
        // and the keys go there, even though Text2 was typed after it. Each case runs with both
        // click kinds.
        QTest::addColumn<bool>("mano");
        QTest::addColumn<QStringList>("tecleo"); // box name, then its keys, typed after a click into it
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("caja");     // the box given the keys
        QTest::addColumn<QString>("nombrada"); // the box the message names; empty: none
        QTest::addColumn<QString>("arreglo");
        for (const bool mano : {true, false}) {
            const char* como = mano ? "hand's click" : "instant click";
            QTest::addRow("cash short of the total, %s", como)
                << mano << QStringList{"Text2", "60"} << kNoCoinciden << "Text2"
                << ""
                << "100";
            QTest::addRow("cheque that is no amount, %s", como)
                << mano << QStringList{"Text4", "1.2.3", "Text2", "100"} << tav::text::typedAmountRangeText()
                << "Text4"
                << "Text4"
                << "0";
        }
    }
    // The refusal is queued twice because "Guardar" is pressed twice, and both presses must leave
    // the keys in the same box.
    void aRefusedAmountIsTypedOver() {
        QFETCH(bool, mano);
        QFETCH(QStringList, tecleo);
        QFETCH(QString, mensaje);
        QFETCH(QString, caja);
        QFETCH(QString, nombrada);
        QFETCH(QString, arreglo);
        factura3& f = generada(ana, kCien);
        env->dialogs.expectMessage(mensaje).expectMessage(mensaje);
        cobrar(f, [&](Fcobrar& d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            for (qsizetype i = 0; i + 1 < tecleo.size(); i += 2) {
                QTest::mouseClick(d.findChild<QLineEdit*>(tecleo[i]), Qt::LeftButton);
                tavtest::teclearaqui(tecleo[i + 1]);
            }
            for (int vez = 0; vez < 2; ++vez) {
                tavtest::clic(d.guardar, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
                QCOMPARE(tavtest::foco(), caja);
                QCOMPARE(env->dialogs.last().about, nombrada);
            }
            QVERIFY(env->dialogs.done());
            // The leading Space must neither press a button nor stay in the box, since the key
            // rule drops blanks; the text that follows replaces the selected value. The cheque
            // mended to "0" gives 100 in cash, which equals the total.
            tavtest::teclearaqui(QStringLiteral(" ") + arreglo);
            QCOMPARE(d.findChild<QLineEdit*>(caja)->text(), arreglo);
            env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
                .expectMessage(kDeseaGuardar, Answer::Yes)
                .expectMessage(kExito);
            semaforocierra();
            tavtest::clic(d.guardar, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
        });
        QVERIFY(env->dialogs.done());
        // Both rows end with the same stored invoice: 100 in cash.
        QCOMPARE(filafactura(), QStringLiteral("1|0|100.00|.00|.00|100.00|100.00"));
    }

    // From "Guardar" to the stored invoice: the save this payment calls stores its amounts, its card
    // data and its first instalment; a patient who pays himself leaves no receivable.
    void savedThroughTheDialogs_data() {
        // factura holds the stored columns pagada|credito|efectivo|tarjeta|cheque|abono|total,
        // datostarjeta the card row, and creditos the instalment rows. A first instalment of 40 on
        // a total of 100 stores pagada 0, credito 1, abono 40.00 and one creditos row "1|40.00". A
        // payment in full stores pagada 1 and no creditos.
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<qint64>("examen");
        QTest::addColumn<bool>("cuotas");
        QTest::addColumn<QStringList>("tecleado"); // cash, card, cheque
        QTest::addColumn<QString>("factura");      // pagada|credito|efectivo|tarjeta|cheque|abono|total
        QTest::addColumn<QString>("datostarjeta"); // empty: no row
        QTest::addColumn<QStringList>("creditos"); // numero|abono
        const QString conTarjeta = QStringLiteral("1|4521|Ana Lopez|0801-1990-12345");
        QTest::newRow("cash and card")
            << false << kPerfil << false << QStringList{"154.55", "514.10", ""}
            << "1|0|154.55|514.10|.00|668.65|668.65" << conTarjeta << QStringList();
        QTest::newRow("cheque in full") << false << kCien << false << QStringList{"", "", "100"}
                                        << "1|0|.00|.00|100.00|100.00|100.00" << QString() << QStringList();
        QTest::newRow("first instalment in cash")
            << false << kCien << true << QStringList{"40", "", ""} << "0|1|40.00|.00|.00|40.00|100.00"
            << QString() << QStringList{"1|40.00"};
        QTest::newRow("first instalment partly by card")
            << false << kCien << true << QStringList{"", "25", "15"} << "0|1|.00|25.00|15.00|40.00|100.00"
            << conTarjeta << QStringList{"1|40.00"};
        QTest::newRow("instalments with nothing paid now")
            << false << kCien << true << QStringList{"", "", ""} << "0|1|.00|.00|.00|.00|100.00" << QString()
            << QStringList{"1|.00"};
        QTest::newRow("insured paying himself")
            << true << kCien << false << QStringList{"100", "", ""} << "1|0|100.00|.00|.00|100.00|100.00"
            << QString() << QStringList();
    }
    // The insured patient answers No to the insurer question, which leads to the payment dialog;
    // that question then heads the expected messages. The card dialog is expected only when the
    // card box holds text.
    void savedThroughTheDialogs() {
        QFETCH(bool, asegurado);
        QFETCH(qint64, examen);
        QFETCH(bool, cuotas);
        QFETCH(QStringList, tecleado);
        QFETCH(QString, factura);
        QFETCH(QString, datostarjeta);
        QFETCH(QStringList, creditos);
        factura3& f = generada(asegurado ? bruno : ana, examen);
        QStringList mensajes{kSeguroDeLosDatos, kDeseaGuardar, kExito};
        if (asegurado) {
            mensajes.prepend(kSeguro);
            env->dialogs.expectMessage(kSeguro, Answer::No);
        }
        env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
            .expectMessage(kDeseaGuardar, Answer::Yes)
            .expectMessage(kExito);
        if (!tecleado[1].isEmpty())
            env->forms.onModal<FdatosTarjeta>([](FdatosTarjeta& t) { tarjeta(t); });
        semaforocierra();
        cobrar(f, [&](Fcobrar& d) {
            d.Check1->setChecked(cuotas);
            montos(d, tecleado[0], tecleado[1], tecleado[2]);
            click(d.guardar);
        });
        QCOMPARE(env->dialogs.messages(), mensajes);
        QVERIFY(!isLoaded<Fcobrar>());
        // After the save the invoice shows number 1, and "Guardar" is disabled against a second
        // save.
        QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
        QVERIFY(!f.guardarfact->isEnabled());
        QCOMPARE(filafactura(), factura);
        QSqlQuery t = tav::data::exec(
            QStringLiteral("SELECT factura, num_autorizacion, Num_Tarjeta, num_identidad FROM Datostarjeta"));
        QString guardada;
        if (t.next())
            guardada = QStringList{t.value(0).toString(), t.value(1).toString(), t.value(2).toString(),
                                   t.value(3).toString()}
                           .join(QLatin1Char('|'));
        // The card row is stored under invoice 1, with the identity in its dashed form.
        QCOMPARE(guardada, datostarjeta);
        QCOMPARE(filas(QStringLiteral("Datostarjeta")), datostarjeta.isEmpty() ? 0 : 1);
        // A stored payment leaves the card state's honduras at 0 again, and no row of any case
        // reaches cxc.
        QCOMPARE(state<FdatosTarjeta>().honduras, 0);
        QCOMPARE(filas(QStringLiteral("cxc")), 0);
        QStringList cuotasguardadas;
        QSqlQuery q = tav::data::exec(QStringLiteral("SELECT numero, abono FROM creditos ORDER BY numero"));
        while (q.next())
            cuotasguardadas << q.value(0).toString() + QLatin1Char('|') +
                                   tav::text::amountText(q.value(1).toDouble());
        QCOMPARE(cuotasguardadas, creditos);
    }

    // cancelar empties only the three amount boxes: the dialog stays open, the total stays and the
    // instalment check stays set.
    void cancelarEmptiesTheBoxes() {
        factura3& f = generada(ana, kCien);
        cobrar(f, [](Fcobrar& d) {
            d.Check1->setChecked(true);
            montos(d, QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"));
            click(d.cancelar);
            QVERIFY(d.isVisible());
            QCOMPARE(d.Text2->text() + d.Text3->text() + d.Text4->text(), QString());
            QCOMPARE(d.Text1->text(), QStringLiteral("100.00"));
            QVERIFY(d.Check1->isChecked());
            click(d.Command3);
        });
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // Card data belong to one payment: those taken for a payment whose save was declined do not go
    // with the invoice that a later payment in cash stores.
    void cardDataOfAPaymentNotSaved() {
        // The card data are taken for 60 in cash plus 40 by card, but the save question is
        // answered No, so nothing is stored and "Guardar" stays enabled. The later save of 100 in
        // cash must not store those card data.
        factura3& f = generada(ana, kCien);
        env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes).expectMessage(kDeseaGuardar, Answer::No);
        env->forms.onModal<FdatosTarjeta>([](FdatosTarjeta& t) { tarjeta(t); });
        cobrar(f, [](Fcobrar& d) {
            montos(d, QStringLiteral("60"), QStringLiteral("40"), QString());
            click(d.guardar);
        });
        QCOMPARE(filas(QStringLiteral("Factura")), 0);
        QVERIFY(f.guardarfact->isEnabled());

        pagarcien(f);
        QCOMPARE(filafactura(), QStringLiteral("1|0|100.00|.00|.00|100.00|100.00"));
        QCOMPARE(filas(QStringLiteral("Datostarjeta")), 0);
        QCOMPARE(state<FdatosTarjeta>().honduras, 0);
    }

    // A save that fails behind the payment dialog stores nothing and leaves the dialog open with
    // its amounts; "Guardar" there asks everything again, card data included, and then stores.
    void failureBehindThePaymentDialog() {
        // The trigger makes every insert into EvaluadoTemporal abort. The whole save fails, and
        // neither Factura nor Datostarjeta keeps a row.
        factura3& f = generada(ana, kCien);
        tav::data::exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON EvaluadoTemporal BEGIN "
                                       "SELECT RAISE(ABORT, 'disco lleno'); END"));
        const QString fallo =
            QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio.");
        env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
            .expectMessage(kDeseaGuardar, Answer::Yes)
            .expectMessage(fallo);
        env->forms.onModal<FdatosTarjeta>([](FdatosTarjeta& t) { tarjeta(t); });
        cobrar(f, [&](Fcobrar& d) {
            montos(d, QStringLiteral("60"), QStringLiteral("40"), QString());
            click(d.guardar);
            QVERIFY(env->dialogs.done());
            QCOMPARE(env->dialogs.last().icon, Icon::Critical);
            QVERIFY(d.isVisible());
            // The dialog stays with its amounts in their formatted form, and the invoice number 1
            // is still shown with "Guardar" enabled.
            QCOMPARE(d.Text2->text() + QLatin1Char('|') + d.Text3->text(), QStringLiteral("60.00|40.00"));
            QCOMPARE(filas(QStringLiteral("Factura")) + filas(QStringLiteral("Datostarjeta")), 0);
            QCOMPARE(f.Txt_numfact->text(), QStringLiteral("1"));
            QVERIFY(f.guardarfact->isEnabled());

            // The trigger is dropped while the dialog is still open. The second "Guardar" asks
            // every question and the card data again, then stores one row in each table.
            tav::data::exec(QStringLiteral("DROP TRIGGER falla"));
            env->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
                .expectMessage(kDeseaGuardar, Answer::Yes)
                .expectMessage(kExito);
            env->forms.onModal<FdatosTarjeta>([](FdatosTarjeta& t) { tarjeta(t); });
            semaforocierra();
            click(d.guardar);
        });
        QVERIFY(!isLoaded<Fcobrar>());
        QCOMPARE(filafactura(), QStringLiteral("1|0|60.00|40.00|.00|100.00|100.00"));
        QCOMPARE(filas(QStringLiteral("Datostarjeta")), 1);
        QCOMPARE(filas(QStringLiteral("EvaluadoTemporal")), 1);
        QCOMPARE(state<FdatosTarjeta>().honduras, 0);
        QVERIFY(!f.guardarfact->isEnabled());
    }

    // Values put in the card state beforehand are reset when the dialog loads: honduras 0, no
    // holder name and the identity as the empty mask.
    void cardDialogStartsEmpty() {
        state<FdatosTarjeta>() = {77, QStringLiteral("Otra Persona"), QStringLiteral("0801-1990-00001"), 1};
        FdatosTarjeta& t = get<FdatosTarjeta>();
        QCOMPARE(t.windowTitle(), QStringLiteral("Datos de la Tajeta de credito"));
        QCOMPARE(t.Label1->text(), QStringLiteral("Datos de la Tarjeta"));
        QCOMPARE(t.Command1->text(), QStringLiteral("ok"));
        QCOMPARE(t.MasK1->displayText(), kMascaraVacia);
        QCOMPARE(state<FdatosTarjeta>().honduras, 0);
        QCOMPARE(state<FdatosTarjeta>().numtarjeta, QString());
        QCOMPARE(state<FdatosTarjeta>().identidad, kMascaraVacia);
    }

    // "ok" checks the charge number, the name and the identity in this order; a half-typed identity
    // keeps its placeholders.
    void cardDataChecks_data() {
        // The checks run in the order charge number, name, identity, and the keys go to the first
        // refused box. A half-typed identity is accepted and stored with its placeholders. Letters
        // and signs never reach the charge number, so "4a5b2-1" gives 4521. A slash or a point
        // makes it refused.
        QTest::addColumn<QString>("cargo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("identidad");
        QTest::addColumn<QString>("mensaje"); // empty: accepted
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("guardada"); // the identity stored
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << kSinCargo << "Text1"
                                   << "";
        QTest::newRow("no name") << "4521"
                                 << ""
                                 << "080119901234" << kSinNombre << "Text2"
                                 << "";
        QTest::newRow("no identity") << "4521"
                                     << "Ana Lopez"
                                     << "" << kSinIdentidad << "MasK1"
                                     << "";
        QTest::newRow("half an identity") << "4521"
                                          << "Ana Lopez"
                                          << "08011"
                                          << ""
                                          << ""
                                          << "0801-1___-_____";
        QTest::newRow("whole identity") << "4521"
                                        << "Ana Lopez"
                                        << "0801199012345"
                                        << ""
                                        << ""
                                        << "0801-1990-12345";
        QTest::newRow("letters never reach the number") << "4a5b2-1"
                                                        << "Ana Lopez"
                                                        << "0801199012345"
                                                        << ""
                                                        << ""
                                                        << "0801-1990-12345";
        QTest::newRow("charge number with a slash") << "45/21"
                                                    << "Ana Lopez"
                                                    << "0801199012345" << kSinCargo << "Text1"
                                                    << "";
        QTest::newRow("charge number with a point") << "45.21"
                                                    << "Ana Lopez"
                                                    << "0801199012345" << kSinCargo << "Text1"
                                                    << "";
    }
    // The test opens the card dialog itself, with no payment dialog behind it.
    void cardDataChecks() {
        QFETCH(QString, cargo);
        QFETCH(QString, nombre);
        QFETCH(QString, identidad);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        QFETCH(QString, guardada);
        if (!mensaje.isEmpty())
            env->dialogs.expectMessage(mensaje);
        env->forms.onModal<FdatosTarjeta>([&](FdatosTarjeta& t) {
            tavtest::typeText(t.Text1, cargo);
            tavtest::typeText(t.Text2, nombre);
            t.MasK1->setCursorPosition(0);
            tavtest::typeText(t.MasK1, identidad);
            click(t.Command1);
            // After a refusal the dialog stays open with the keys in the refused box; the handler
            // closes it so that showModal returns.
            if (!mensaje.isEmpty()) {
                QVERIFY(t.isVisible());
                QCOMPARE(t.focusWidget() ? t.focusWidget()->objectName() : QString(), foco);
                t.close();
            }
        });
        get<FdatosTarjeta>().showModal();
        QVERIFY(env->forms.done());
        QVERIFY(!isLoaded<FdatosTarjeta>());
        const FdatosTarjeta::State& s = state<FdatosTarjeta>();
        if (mensaje.isEmpty()) {
            QCOMPARE(env->dialogs.shown().size(), 0);
            QCOMPARE(s.honduras, 1);
            QCOMPARE(s.autorizacion, qint64(4521));
            QCOMPARE(s.numtarjeta, nombre);
            QCOMPARE(s.identidad, guardada);
        } else {
            QCOMPARE(env->dialogs.messages(), QStringList{mensaje});
            QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
            // A refused dialog keeps nothing: honduras stays 0 and the identity stays the empty
            // mask.
            QCOMPARE(s.honduras, 0);
            QCOMPARE(s.identidad, kMascaraVacia);
        }
    }

    // A refused card field names its box, also when the identity was typed after it: the keys go
    // there with its value selected, so that what is typed right after each message replaces the
    // value; "ok" refuses as often as it is pressed, and the value mended is what the payment keeps.
    void aRefusedCardFieldIsTypedOver_data() {
        // Each row is repeated by filasdeclic once for each click kind, which it appends as the
        // last column. In the first case "45.21" is refused, "4.5" typed over it is refused again,
        // and "4521" is accepted. In the other two cases the empty field is refused twice, then
        // filled.
        QTest::addColumn<QString>("cargo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("identidad"); // typed last
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("otra"); // typed after the first message, refused again
        QTest::addColumn<QString>("arreglo");
        tavtest::filasdeclic([](tavtest::Clic clic, const char* como) {
            QTest::addRow("charge number with a point, %s", como) << "45.21"
                                                                  << "Ana Lopez"
                                                                  << "0801199012345" << kSinCargo << "Text1"
                                                                  << "4.5"
                                                                  << "4521" << clic;
            QTest::addRow("no name, %s", como) << "4521"
                                               << ""
                                               << "0801199012345" << kSinNombre << "Text2"
                                               << ""
                                               << "Ana Lopez" << clic;
            QTest::addRow("no identity, %s", como) << "4521"
                                                   << "Ana Lopez"
                                                   << "" << kSinIdentidad << "MasK1"
                                                   << ""
                                                   << "0801199012345" << clic;
        });
    }
    // Each field is typed into its box in the order charge, name, identity, so the identity is
    // always typed last, even when another field is the one refused.
    void aRefusedCardFieldIsTypedOver() {
        QFETCH(QString, cargo);
        QFETCH(QString, nombre);
        QFETCH(QString, identidad);
        QFETCH(QString, mensaje);
        QFETCH(QString, caja);
        QFETCH(QString, otra);
        QFETCH(QString, arreglo);
        QFETCH(tavtest::Clic, clic);
        env->forms.onModal<FdatosTarjeta>([&](FdatosTarjeta& t) {
            QVERIFY(QTest::qWaitForWindowActive(&t));
            tavtest::teclearen(&t, {QStringLiteral("Text1"), cargo, QStringLiteral("Text2"), nombre,
                                    QStringLiteral("MasK1"), identidad});
            tavtest::rechazadoenlacaja(env->dialogs, t.Command1, clic, {mensaje}, caja);
            // Typing right after the refusal must replace the selected value; the comparison
            // checks that the box holds only the new text.
            tavtest::teclearaqui(otra);
            // Typed over the refused value, not after it.
            if (!otra.isEmpty())
                QCOMPARE(t.findChild<QLineEdit*>(caja)->text(), otra);
            tavtest::rechazadoenlacaja(env->dialogs, t.Command1, clic, {mensaje}, caja);
            tavtest::teclearaqui(arreglo);
            // The mended values are accepted, and the state afterwards holds them with the
            // identity in its dashed form.
            tavtest::clic(t.Command1, clic);
        });
        get<FdatosTarjeta>().showModal();
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.done());
        QVERIFY(!isLoaded<FdatosTarjeta>());
        const FdatosTarjeta::State& s = state<FdatosTarjeta>();
        QCOMPARE(s.honduras, 1);
        QCOMPARE(s.autorizacion, qint64(4521));
        QCOMPARE(s.numtarjeta, QStringLiteral("Ana Lopez"));
        QCOMPARE(s.identidad, QStringLiteral("0801-1990-12345"));
    }

    // However a hand enters the identity box, the digits typed right after fill it from its first
    // blank and are stored whole: a click or a double click anywhere into the empty box, also after
    // "Debe ingresar el numero de Identidad" left it focused, and Tab into a half-typed one.
    void theIdentityIsTypedFromItsStart_data() {
        // Two starting states, three click places and one or two clicks give twelve rows; the
        // half-typed box entered by Tab adds the thirteenth.
        QTest::addColumn<QString>("antes"); // "empty", "refused" or "half typed"
        QTest::addColumn<QString>("donde"); // where the click lands, or "tab" from the name
        QTest::addColumn<int>("clics");
        const std::pair<const char*, const char*> lugares[] = {
            {"middle", "in the middle"}, {"right", "at the right"}, {"first", "beside the first position"}};
        for (const char* antes : {"empty", "refused"})
            for (const auto& [donde, nombre] : lugares)
                for (const int clics : {1, 2})
                    QTest::addRow("%s, %s %s", antes, clics == 1 ? "a click" : "a double click", nombre)
                        << QString::fromLatin1(antes) << QString::fromLatin1(donde) << clics;
        QTest::newRow("half typed, Tab") << "half typed"
                                         << "tab" << 0;
    }
    // Whatever the starting state and gesture, the digits typed next must fill the identity from
    // its first blank. The stored identity is then whole.
    void theIdentityIsTypedFromItsStart() {
        QFETCH(QString, antes);
        QFETCH(QString, donde);
        QFETCH(int, clics);
        env->forms.onModal<FdatosTarjeta>([&](FdatosTarjeta& t) {
            QVERIFY(QTest::qWaitForWindowActive(&t));
            tavtest::typeText(t.Text1, QStringLiteral("4521"));
            tavtest::typeText(t.Text2, QStringLiteral("Ana Lopez"));
            QString resto = QStringLiteral("0801199012345");
            // The refusal comes from "ok" pressed with no identity, and it leaves the keys in the
            // identity box.
            if (antes == QStringLiteral("refused")) {
                env->dialogs.expectMessage(kSinIdentidad);
                click(t.Command1);
                QVERIFY(env->dialogs.done());
                QVERIFY(t.MasK1->hasFocus());
            } else if (antes == QStringLiteral("half typed")) {
                QTest::mouseClick(t.MasK1, Qt::LeftButton);
                tavtest::teclearaqui(QStringLiteral("080119"));
                QTest::keyClick(t.MasK1, Qt::Key_Backtab, Qt::ShiftModifier);
                QVERIFY(t.Text2->hasFocus());
                resto = QStringLiteral("9012345");
            } else {
                QVERIFY(!t.MasK1->hasFocus());
            }
            if (donde == QStringLiteral("tab")) {
                QTest::keyClick(t.Text2, Qt::Key_Tab);
            } else {
                // The click lands at the centre, 3 pixels inside the right edge, or at the point
                // puntodeposicion gives for position 1, which must not be null.
                const QPoint punto = donde == QStringLiteral("middle") ? t.MasK1->rect().center()
                                     : donde == QStringLiteral("right")
                                         ? QPoint(t.MasK1->width() - 3, t.MasK1->height() / 2)
                                         : tavtest::puntodeposicion(t.MasK1, 1);
                QVERIFY(!punto.isNull());
                tavtest::clicsdemano(t.MasK1, clics, punto);
            }
            QVERIFY(t.MasK1->hasFocus());
            tavtest::teclearaqui(resto);
            click(t.Command1);
        });
        get<FdatosTarjeta>().showModal();
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.shown().size(), antes == QStringLiteral("refused") ? 1 : 0);
        QCOMPARE(state<FdatosTarjeta>().honduras, 1);
        QCOMPARE(state<FdatosTarjeta>().identidad, QStringLiteral("0801-1990-12345"));
    }

    // Who is asked what: only an insured patient gets the question; No goes to the payment dialog
    // paying himself, Yes charges the insurer without it.
    void routing_data() {
        // directo is the expected value of pagodirecto, set to 7 before "Guardar": an uninsured
        // patient leaves it at 7, an insured one answering No sets 1, and Yes sets 0. Yes also
        // skips the payment dialog and stores the invoice at once.
        QTest::addColumn<bool>("asegurado");
        QTest::addColumn<bool>("si");
        QTest::addColumn<bool>("dialogo"); // the payment dialog opens
        QTest::addColumn<int>("directo");
        QTest::newRow("not insured") << false << false << true << 7;
        QTest::newRow("insured, pays himself") << true << false << true << 1;
        QTest::newRow("insured, charged to the insurer") << true << true << false << 0;
    }
    void routing() {
        QFETCH(bool, asegurado);
        QFETCH(bool, si);
        QFETCH(bool, dialogo);
        QFETCH(int, directo);
        factura3& f = generada(asegurado ? bruno : ana, kCien);
        pagodirecto = 7;
        if (asegurado)
            env->dialogs.expectMessage(kSeguro, si ? Answer::Yes : Answer::No);
        if (dialogo) {
            env->forms.onModal<Fcobrar>([](Fcobrar& d) { click(d.Command3); });
        } else {
            env->dialogs.expectMessage(kExito);
            semaforocierra();
        }
        click(f.guardarfact);
        QVERIFY(env->forms.done());
        QCOMPARE(pagodirecto, directo);
        QCOMPARE(filas(QStringLiteral("Factura")), dialogo ? 0 : 1);
        if (asegurado) {
            // The insurer question is the first message shown, under the title "Verifique", and
            // offers Yes and No.
            const auto pregunta = env->dialogs.shown().first();
            QCOMPARE(pregunta.title, kVerifique);
            QCOMPARE(pregunta.buttons, Buttons::YesNo);
        } else {
            QVERIFY(env->dialogs.shown().isEmpty());
        }
    }

    // Leaving the payment dialog stores nothing; "Guardar" asks again, and Yes then charges the
    // insurer with its receivable.
    void insurerChargedAfterLeavingThePaymentDialog() {
        // Closing the payment dialog stores nothing and leaves "Guardar" enabled. The second press
        // asks the insurer question again, and Yes stores an unpaid credit invoice with zero
        // amounts and one receivable in cxc.
        factura3& f = generada(bruno, kCien);
        env->dialogs.expectMessage(kSeguro, Answer::No);
        cobrar(f, [](Fcobrar& d) { d.close(); });
        QVERIFY(!isLoaded<Fcobrar>());
        QVERIFY(f.guardarfact->isEnabled());
        QCOMPARE(filas(QStringLiteral("Factura")), 0);
        env->dialogs.expectMessage(kSeguro, Answer::Yes).expectMessage(kExito);
        semaforocierra();
        click(f.guardarfact);
        QCOMPARE(env->dialogs.messages(), (QStringList{kSeguro, kSeguro, kExito}));
        QCOMPARE(pagodirecto, 0);
        QCOMPARE(filafactura(), QStringLiteral("0|1|.00|.00|.00|.00|100.00"));
        QCOMPARE(filas(QStringLiteral("cxc")), 1);
        QVERIFY(!f.guardarfact->isEnabled());
    }

    // The patient deleted at another desk after "Generar", the name still shown: "Guardar" says the
    // save failed, as for a deleted exam, at every press; no payment is asked and nothing is stored.
    void patientGoneIsRefused_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::newRow("not insured") << false;
        QTest::newRow("insured") << true;
    }
    // The patient is deleted from another connection after "Generar". Each press of "Guardar" adds
    // one more copy of the failure text with a critical icon, so after the second press there are
    // two. The payment dialog never opens, the name and the Generada mode stay, and none of the
    // five tables gains a row.
    void patientGoneIsRefused() {
        QFETCH(bool, asegurado);
        const qint64 paciente = asegurado ? bruno : ana;
        factura3& f = generada(paciente, kCien);
        const QString nombre = f.clinom->text();
        tavtest::OtraMesa().exec(QStringLiteral("DELETE FROM Pacientes WHERE cod_paciente = ?"), {paciente});
        for (int vez = 1; vez <= 2; ++vez) {
            env->dialogs.expectMessage(tav::forms::failureText());
            click(f.guardarfact);
            QVERIFY(env->dialogs.done());
            QCOMPARE(env->dialogs.messages(), QStringList(vez, tav::forms::failureText()));
            QCOMPARE(env->dialogs.last().icon, Icon::Critical);
            QVERIFY(!isLoaded<Fcobrar>());
        }
        QCOMPARE(f.clinom->text(), nombre);
        QCOMPARE(f.modo(), factura3::Modo::Generada);
        for (const char* tabla : {"Factura", "FacturaDetalle", "cxc", "creditos", "EvaluadoTemporal"})
            QCOMPARE(filas(QString::fromLatin1(tabla)), 0);
    }

    // The payment-kind chooser closes the panel window open below the panel and shows the invoice
    // window in its place.
    void chooserOpensTheInvoiceWindow_data() {
        // boton counts the three kind buttons from 1, panel is the panel opened before the
        // chooser, and forma is the kind the chooser reports afterwards.
        QTest::addColumn<int>("boton");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("forma");
        QTest::newRow("cash over the patients") << 1 << int(paneles::Pacientes) << "efectivo";
        QTest::newRow("card over the exams") << 2 << int(paneles::Examenes) << "Credito";
        QTest::newRow("cheque with nothing open") << 3 << int(paneles::Ninguno) << "Cheque";
    }
    // Forms are hosted in the MDI area, sized from twip values. The pending deletions are
    // processed before the checks, so the chooser and both panel forms count as unloaded whichever
    // panel was open. The invoice window opens inside the area, marked as the current screen, at
    // left 0. Its top is toPixels(1120) turned back into twips, so pixel rounding is included in
    // the compared value.
    void chooserOpensTheInvoiceWindow() {
        QFETCH(int, boton);
        QFETCH(int, panel);
        QFETCH(QString, forma);
        area = std::make_unique<QMdiArea>();
        area->resize(tav::forms::toPixels(14175), tav::forms::toPixels(9150));
        area->show();
        tav::forms::setChildHost(area.get());
        if (panel == paneles::Pacientes)
            paneles::abrir(paneles::Entrada::Pacientes);
        else if (panel == paneles::Examenes)
            paneles::abrir(paneles::Entrada::Examenes);
        Form13& elegidor = get<Form13>();
        QCOMPARE(elegidor.windowTitle(), QStringLiteral("Forma de Pago"));
        elegidor.showModeless();
        QPushButton* const botones[] = {elegidor.Command1, elegidor.Command2, elegidor.Command3};
        QCOMPARE(botones[0]->text() + botones[1]->text() + botones[2]->text(),
                 QStringLiteral("EfectivoTarjetaCheque"));
        click(botones[boton - 1]);
        tavtest::processDeletes();
        QCOMPARE(Form13::formaelegida(), forma);
        QVERIFY(!isLoaded<Form13>());
        QVERIFY(!isLoaded<Form5>());
        QVERIFY(!isLoaded<Form6>());
        factura3& f = get<factura3>();
        QVERIFY(f.isVisible());
        QVERIFY(area->isAncestorOf(&f));
        QCOMPARE(pantallaactual, int(paneles::Facturacion));
        QCOMPARE(f.leftTwips(), 0);
        QCOMPARE(f.topTwips(), tav::forms::toTwips(tav::forms::toPixels(1120)));
    }

    // Beside the three kinds stand three picture buttons that do nothing: the chooser stays open,
    // no kind is chosen and no window opens.
    void chooserPictureButtonsDoNothing_data() {
        QTest::addColumn<QString>("boton");
        QTest::newRow("first") << "Command4";
        QTest::newRow("second") << "Command5";
        QTest::newRow("third") << "Command6";
    }
    // The kind is set to "Cheque" beforehand. After the picture button is clicked it is still
    // "Cheque", which shows the button chose nothing, and the invoice window was never loaded.
    void chooserPictureButtonsDoNothing() {
        QFETCH(QString, boton);
        tav::forms::state<Form13>().ef = QStringLiteral("Cheque");
        Form13& elegidor = get<Form13>();
        elegidor.showModeless();
        auto* imagen = elegidor.findChild<QPushButton*>(boton);
        QVERIFY(imagen);
        QVERIFY(imagen->text().isEmpty());
        QVERIFY(!imagen->icon().isNull());
        QVERIFY(imagen->isEnabled());
        click(imagen);
        tavtest::processDeletes();
        QVERIFY(isLoaded<Form13>());
        QVERIFY(elegidor.isVisible());
        QCOMPARE(Form13::formaelegida(), QStringLiteral("Cheque"));
        QVERIFY(!isLoaded<factura3>());
    }
    // The invoice's "Fecha" is the date a hand gives it by any gesture: a click, a double or triple
    // click on the year or a drag from the day, into the box from elsewhere or into it as a refusal
    // left it, then the digits typed. The desk's day is 17/12/2026, the date the box shows.
    void theInvoiceDateIsTheDateTyped_data() { tavtest::filasdefechaporgesto(); }
    // The desk clock fixes the day that the date box shows once the invoice is generated.
    // fechaporgesto enters the box by the row's gesture, after a refusal when the row asks for
    // one, and types eight digits of day, month and year. The saved Factura row holds that date in
    // year-month-day form.
    void theInvoiceDateIsTheDateTyped() {
        QFETCH(bool, rechazada);
        QFETCH(tavtest::Gesto, gesto);
        env->clock.setDate(QDate(2026, 12, 17));
        factura3& f = generada(ana, kCien);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.DT->text(), QStringLiteral("17/12/2026"));
        tavtest::fechaporgesto(env->dialogs, f.DT, f.guardarfact, rechazada, gesto,
                               QStringLiteral("20122025"));
        pagarcien(f);
        QVERIFY(env->dialogs.done());
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT fecha FROM Factura")).toString(),
                 QStringLiteral("2025-12-20"));
    }

    // An invoice date typed incomplete or impossible is refused at "Guardar", at every press: the
    // payment dialog does not open and nothing is stored. The clerk finishes it where the keys are
    // left, the rest of an incomplete date after its digits or a date over an impossible one
    // selected whole, by a hand's click or a test's: that date is stored.
    void refusedInvoiceDateIsNeverStored_data() {
        // For each click kind, four dates are refused: one with no year, one with half a year, an
        // impossible day and an emptied box. The first, second and fourth leave no selection, so
        // their rest is typed after the digits. The impossible date is left selected whole, so a
        // full date typed next replaces it. Each rest completes the same date.
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("resto");
        QTest::addColumn<tavtest::Clic>("clic");
        const QString incompleta = QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");
        for (const auto& [nombre, clic] : {std::pair{", a hand's click", tavtest::Clic::Mano},
                                           std::pair{", an instant click", tavtest::Clic::Instantaneo}}) {
            const auto fila = [nombre](const char* caso) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromLatin1(caso) + QString::fromLatin1(nombre)));
            };
            fila("no year") << QStringLiteral("0908") << incompleta << QString() << QStringLiteral("2014")
                            << clic;
            fila("year half typed") << QStringLiteral("09/08/20") << incompleta << QString()
                                    << QStringLiteral("14") << clic;
            fila("no such day") << QStringLiteral("31/02/2014") << QStringLiteral("La fecha no es valida")
                                << QStringLiteral("31/02/2014") << QStringLiteral("09/08/2014") << clic;
            fila("emptied") << QString() << incompleta << QString() << QStringLiteral("09082014") << clic;
        }
    }
    // The day section is clicked first, and Delete empties the box for the emptied row. Each of
    // the two presses must show the message, leave the keys and the display unchanged in DT with
    // the expected selection, open no payment dialog and store nothing. The rest typed then
    // completes the date, and pagarcien stores it.
    void refusedInvoiceDateIsNeverStored() {
        QFETCH(QString, escrito);
        QFETCH(QString, mensaje);
        QFETCH(QString, seleccion);
        QFETCH(QString, resto);
        QFETCH(tavtest::Clic, clic);
        factura3& f = generada(ana, kCien);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        tavtest::clickSeccion(f.DT, QLatin1Char('d'));
        if (escrito.isEmpty())
            QTest::keyClick(f.DT, Qt::Key_Delete);
        tavtest::typeText(f.DT, escrito);
        const QString typed = f.DT->displayText();
        for (int vez = 1; vez <= 2; ++vez) {
            env->dialogs.expectMessage(mensaje);
            tavtest::clic(f.guardarfact, clic);
            QVERIFY(env->dialogs.done());
            QCOMPARE(tavtest::foco(), QStringLiteral("DT"));
            QCOMPARE(f.DT->displayText(), typed);
            QCOMPARE(f.DT->selectedText(), seleccion);
            QVERIFY(!isLoaded<Fcobrar>());
            QCOMPARE(filas(QStringLiteral("Factura")), 0);
        }

        tavtest::typeText(f.DT, resto);
        QCOMPARE(f.DT->text(), QStringLiteral("09/08/2014"));
        pagarcien(f);
        QVERIFY(env->dialogs.done());
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT fecha FROM Factura")).toString(),
                 QStringLiteral("2014-08-09"));
    }
};

TAV_TEST(TstCobro);
#include "tst_paymentatinvoicing.moc"
