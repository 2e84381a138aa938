/*
 * Checks the invoice rules one function at a time, with no window. Compact texts are turned into
 * `Linea` rows by `lineas` and back by `textos`. The tests cover merging lines of one exam, what
 * stops the totals, the senior discount, a discount or surcharge, typed percentages, age, payment
 * amounts, the next invoice number, query plans, price lookups and the stored switches. Each test
 * and each data row gets a new `Entorno` in `init`, dropped in `cleanup`. This is why
 * `numeropropuesto` can expect 1 before any invoice is added.
 */
#include "billing/reglas/cobro.h"
#include "entorno.h"
#include "platform/text/dates.h"
#include "support/queryplan.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using facturacion::Falta;
using facturacion::Linea;
using facturacion::TipoAdicion;
using tav::text::Money;

// QTest columns and QFETCH can only hold registered metatypes, so these three types are declared
// before any `_data` function adds a column of them.
Q_DECLARE_METATYPE(Falta)
Q_DECLARE_METATYPE(TipoAdicion)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Lines written as "2x15" (quantity 2, code 15, not priced), "2x15@80" (priced at 80.00 with code
// 15), "2x15@80#7" (priced with code 7, its code since changed to 15); "x" is an empty row.
std::vector<Linea> lineas(const QStringList& textos) {
    // Captures are quantity digits, code digits, price (digits and points) and the priced code.
    // For example, "2x15@80#7" gives "2", "15", "80" and "7", and "x" gives two empty captures.
    // Being static, the pattern is built once.
    static const QRegularExpression forma(QStringLiteral("^(\\d*)x(\\d*)(?:@([\\d.]+)(?:#(\\d+))?)?$"));
    std::vector<Linea> out;
    for (const QString& t : textos) {
        const QRegularExpressionMatch m = forma.match(t);
        // A text outside the pattern stops a debug build here.
        Q_ASSERT(m.hasMatch());
        Linea l;
        l.cantidad = m.captured(1);
        l.codigo = m.captured(2);
        // Only a text with "@" fills the price fields; "2x15" and "x" leave every other field as
        // `Linea{}` does.
        if (!m.captured(3).isEmpty()) {
            l.precio = Money::fromText(m.captured(3));
            // Without "#", the line counts as priced under the code it shows. "2x16@80#15" shows
            // code 16 but was priced under 15, which `revisar` treats as needing a new price.
            l.codigoprecio = m.captured(4).isEmpty() ? l.codigoescrito() : m.captured(4).toLongLong();
            l.descripcion = QStringLiteral("Examen ") + QString::number(l.codigoprecio);
            // The amount comes from the price and the line's units, so "2x15@80" gets 160.00, the
            // value the expected texts write after "=".
            l.importe = facturacion::importe(*l.precio, l.unidades());
        }
        out.push_back(l);
    }
    return out;
}

// Writes a row back as "quantity x code", adding "@price=amount" for priced rows and "#code" only
// when the priced code differs from the shown one. "=" is not read by `lineas`, so expected texts
// are compared here, not parsed.
QStringList textos(const std::vector<Linea>& filas) {
    QStringList out;
    for (const Linea& l : filas) {
        QString t = l.cantidad + QLatin1Char('x') + l.codigo;
        if (l.precio)
            t +=
                QLatin1Char('@') + l.precio->toText() + QLatin1Char('=') + l.importe->toText() +
                (l.codigoprecio != l.codigoescrito() ? QStringLiteral("#%1").arg(l.codigoprecio) : QString());
        out << t;
    }
    return out;
}

} // namespace

// The rules of the invoice window, apart from it: merging the lines of one exam, what blocks the
// totals, the totals with the senior discount, the discount or surcharge, the age, the queries.
class TstFacturacion : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

private slots:
    // QtTest calls `init` before each test function and before each row of a data-driven one, so
    // no row sees another row's data.
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    // `fila` is the row being priced at 80.00, and `queda` is the row the price must end in. In
    // the last case, row 2, "1x7@50", is priced as code 7. It joins row 0 to give 2x7 at 80.00,
    // which is 160.00, so `queda` is 0 and the row below is removed.
    void pricingMergesTheLinesOfOneExam_data() {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<int>("queda");
        QTest::newRow("new line") << QStringList{"2x15"} << 0 << QStringList{"2x15@80.00=160.00", "x"} << 0;
        QTest::newRow("new line joins the earlier line")
            << QStringList{"2x15@80", "3x15"} << 1 << QStringList{"5x15@80.00=400.00", "x"} << 0;
        // The joined line takes the new price, not its old one: 2 at 70 plus 1 more gives 3 at
        // 80.00, which is 240.00.
        QTest::newRow("joined line takes the new price")
            << QStringList{"2x15@70", "1x15"} << 1 << QStringList{"3x15@80.00=240.00", "x"} << 0;
        QTest::newRow("line entered again keeps its quantity")
            << QStringList{"2x15@80", "1x7@50", "x"} << 0
            << QStringList{"2x15@80.00=160.00", "1x7@50.00=50.00", "x"} << 0;
        QTest::newRow("line entered again with an exam of another line")
            << QStringList{"2x15@80", "1x15@50#7", "x"} << 1 << QStringList{"3x15@80.00=240.00", "x"} << 0;
        QTest::newRow("every line of the exam joins the first")
            << QStringList{"1x15@80", "2x7@50", "4x15@80", "x"} << 0
            << QStringList{"5x15@80.00=400.00", "2x7@50.00=100.00", "x"} << 0;
        QTest::newRow("leading zeros name the same exam")
            << QStringList{"2x15@80", "1x015"} << 1 << QStringList{"3x15@80.00=240.00", "x"} << 0;
        // A quantity of 0 joins the earlier line without changing its 2, and the row it came from
        // still disappears.
        QTest::newRow("quantity 0 adds nothing")
            << QStringList{"2x15@80", "0x15"} << 1 << QStringList{"2x15@80.00=160.00", "x"} << 0;
        QTest::newRow("other exams stay in place")
            << QStringList{"1x7@50", "2x9@20", "1x15"} << 2
            << QStringList{"1x7@50.00=50.00", "2x9@20.00=40.00", "1x15@80.00=80.00", "x"} << 2;
        QTest::newRow("a line below joins the one entered again")
            << QStringList{"1x7@50", "2x15@80", "1x7@50", "x"} << 2
            << QStringList{"2x7@80.00=160.00", "2x15@80.00=160.00", "x"} << 0;
    }
    void pricingMergesTheLinesOfOneExam() {
        QFETCH(QStringList, antes);
        QFETCH(int, fila);
        QFETCH(QStringList, despues);
        QFETCH(int, queda);
        std::vector<Linea> filas = lineas(antes);
        // The code the row shows is passed as the exam to price, as the window does when a code is
        // entered.
        const qint64 codigo = filas[size_t(fila)].codigoescrito();
        // The call changes `filas` in place and returns the index where the priced exam ends up.
        const size_t destino = facturacion::ponerprecio(filas, size_t(fila), codigo, QStringLiteral("Nuevo"),
                                                        Money::fromCents(8000));
        QCOMPARE(textos(filas), despues);
        QCOMPARE(int(destino), queda);
        // The description given to the call must land on the row the price ended in, not on the
        // row that was priced.
        QCOMPARE(filas[destino].descripcion, QStringLiteral("Nuevo"));
        // Every expected list ends with "x": after pricing, the last row is always an empty row
        // for the next entry.
        QCOMPARE(filas.back(), Linea{});
    }

    // `entrada` is the price of the code typed on the entry row: "" when no exam answers it, "-" for
    // an exam without a price in the patient's list.
    void linesThatCannotBeTotalled_data() {
        // The last row acts as the entry row, and `entrada` applies only to it. "1x9" in "never
        // priced" is not last, so the price 80 does not cover it.
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<Falta>("falta");
        QTest::addColumn<int>("fila");
        QTest::newRow("all priced") << QStringList{"1x7@50", "2x15@80", "3x"} << "" << Falta::Nada << 0;
        QTest::newRow("code changed after pricing")
            << QStringList{"1x7@50", "2x16@80#15", "x"} << "" << Falta::Precio << 1;
        // A priced line whose code has been erased can no longer be totalled for its price.
        QTest::newRow("code emptied") << QStringList{"1x@50#7", "x"} << "" << Falta::Precio << 0;
        QTest::newRow("never priced") << QStringList{"1x7@50", "1x9", "x"} << "80" << Falta::Precio << 1;
        QTest::newRow("quantity emptied")
            << QStringList{"1x7@50", "x15@80", "x"} << "" << Falta::Cantidad << 1;
        // An entry row with a quantity but no code blocks nothing.
        QTest::newRow("no line") << QStringList{"2x"} << "" << Falta::Nada << 0;
        QTest::newRow("code typed in the entry row, no exam answers")
            << QStringList{"1x7@50", "2x15@80", "1x4"} << "" << Falta::Precio << 2;
        QTest::newRow("code typed in the entry row, exam without price")
            << QStringList{"1x7@50", "2x15@80", "1x4"} << "-" << Falta::Precio << 2;
        QTest::newRow("code typed in the entry row, priced")
            << QStringList{"1x7@50", "2x15@80", "1x4"} << "80" << Falta::Nada << 0;
        QTest::newRow("code typed in the entry row, no quantity")
            << QStringList{"1x7@50", "x4"} << "80" << Falta::Cantidad << 1;
        QTest::newRow("only the entry row, with a code") << QStringList{"2x9"} << "" << Falta::Precio << 0;
        QTest::newRow("entry row, quantity 0") << QStringList{"1x7@50", "0x4"} << "80" << Falta::Rango << 1;
        QTest::newRow("entry row, quantity 1000")
            << QStringList{"1x7@50", "1000x4"} << "80" << Falta::Rango << 1;
        QTest::newRow("entry row, quantity before the price")
            << QStringList{"1x7@50", "0x4"} << "" << Falta::Rango << 1;
        // The entry row adds to a line of its own exam: 500 + 500 = 1000, which is over 999. 499
        // instead gives exactly 999 and passes. A line of another exam, such as "998x7", is not
        // added to.
        QTest::newRow("entry row takes its exam past 999")
            << QStringList{"500x4@80", "500x4"} << "80" << Falta::Rango << 1;
        QTest::newRow("entry row takes its exam to 999")
            << QStringList{"500x4@80", "499x4"} << "80" << Falta::Nada << 0;
        QTest::newRow("entry row joins another exam's line")
            << QStringList{"998x7@50", "500x4"} << "80" << Falta::Nada << 0;
        QTest::newRow("a line first, then the entry row")
            << QStringList{"1x7@50", "0x15@80", "1x4"} << "80" << Falta::Rango << 1;
        QTest::newRow("quantity 0") << QStringList{"1x7@50", "0x15@80", "x"} << "" << Falta::Rango << 1;
        QTest::newRow("quantity 1000") << QStringList{"1000x7@50", "x"} << "" << Falta::Rango << 0;
        // When two rows fail, the earlier row is reported: row 0's quantity of 0 wins over row 1's
        // missing price.
        QTest::newRow("price first, then range")
            << QStringList{"0x7@50", "1x9", "x"} << "" << Falta::Rango << 0;
        QTest::newRow("quantity 999") << QStringList{"999x7@50", "x"} << "" << Falta::Nada << 0;
    }
    void linesThatCannotBeTotalled() {
        QFETCH(QStringList, filas);
        QFETCH(QString, entrada);
        QFETCH(Falta, falta);
        QFETCH(int, fila);
        // No `entrada` means no exam answered the code. "-" means an exam with no price, a name
        // with no amount. Any other text is the amount.
        std::optional<facturacion::Precio> precio;
        if (!entrada.isEmpty())
            precio = facturacion::Precio{
                QStringLiteral("Nuevo"),
                entrada == QStringLiteral("-") ? std::nullopt : std::optional(Money::fromText(entrada))};
        // `revisar` gives the first failing kind and its row. `fila` is 0 when nothing fails.
        const facturacion::Revision r = facturacion::revisar(lineas(filas), precio);
        QCOMPARE(r.falta, falta);
        QCOMPARE(int(r.fila), fila);
    }

    // `anios` is empty when the birth date is unknown. `descuento` is "" when no senior discount
    // applies at all, and ".00" when it applies at a rate of 0.
    void totalsWithTheSeniorDiscount_data() {
        QTest::addColumn<QStringList>("importes");
        QTest::addColumn<bool>("activo");
        QTest::addColumn<std::optional<int>>("anios");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<QString>("total");
        QTest::newRow("switch off") << QStringList{"150", "151"} << false << std::optional<int>(70) << 0.25
                                    << "301.00"
                                    << ""
                                    << "301.00";
        // The limit is inclusive: at 60 years, 200.00 × 0.25 gives 50.00 off and a total of
        // 150.00. At 59 years nothing is taken off.
        QTest::newRow("60 years") << QStringList{"200"} << true << std::optional<int>(60) << 0.25 << "200.00"
                                  << "50.00"
                                  << "150.00";
        QTest::newRow("59 years") << QStringList{"200"} << true << std::optional<int>(59) << 0.25 << "200.00"
                                  << ""
                                  << "200.00";
        QTest::newRow("no birth date")
            << QStringList{"200"} << true << std::optional<int>() << 0.25 << "200.00"
            << ""
            << "200.00";
        // The discount is rounded to the cent before it is subtracted: 100.10 × 0.15 = 15.015,
        // which becomes 15.02, leaving 85.08.
        QTest::newRow("discount rounded first")
            << QStringList{"100.10"} << true << std::optional<int>(75) << 0.15 << "100.10"
            << "15.02"
            << "85.08";
        QTest::newRow("rate 0") << QStringList{"99.99"} << true << std::optional<int>(80) << 0.0 << "99.99"
                                << ".00"
                                << "99.99";
        QTest::newRow("no line") << QStringList{} << false << std::optional<int>() << 0.0 << ".00"
                                 << ""
                                 << ".00";
    }
    void totalsWithTheSeniorDiscount() {
        QFETCH(QStringList, importes);
        QFETCH(bool, activo);
        QFETCH(std::optional<int>, anios);
        QFETCH(double, tasa);
        QFETCH(QString, subtotal);
        QFETCH(QString, descuento);
        QFETCH(QString, total);
        std::vector<Money> montos;
        for (const QString& t : importes)
            montos.push_back(Money::fromText(t));
        const facturacion::Totales t =
            facturacion::totalizar(montos, facturacion::aplicatercera(activo, anios), tasa);
        QCOMPARE(t.subtotal.toText(), subtotal);
        // No row of this table produces a tax; it is always zero.
        QCOMPARE(t.impuesto, Money());
        QCOMPARE(t.descuento ? t.descuento->toText() : QString(), descuento);
        QCOMPARE(t.total.toText(), total);
        // For every row, the total is the subtotal minus the discount, and a missing discount
        // counts as zero.
        QCOMPARE(t.subtotal - t.descuento.value_or(Money()), t.total);
    }

    // The amount is the percentage of the subtotal. It is taken off for a discount and added for a
    // surcharge: 10% of 150 is 15.00, giving 135.00 or 165.00.
    void discountOrSurcharge_data() {
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<double>("porcentaje");
        QTest::addColumn<TipoAdicion>("tipo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("total");
        QTest::newRow("discount") << "150" << 10.0 << TipoAdicion::Descuento << "15.00"
                                  << "135.00";
        QTest::newRow("surcharge") << "150" << 10.0 << TipoAdicion::Recargo << "15.00"
                                   << "165.00";
        QTest::newRow("99 percent") << "150" << 99.0 << TipoAdicion::Descuento << "148.50"
                                    << "1.50";
        // As with the senior discount, 15.015 rounds up to 15.02.
        QTest::newRow("half a cent up") << "100.10" << 15.0 << TipoAdicion::Descuento << "15.02"
                                        << "85.08";
        QTest::newRow("fraction of a percent") << "80" << 12.5 << TipoAdicion::Recargo << "10.00"
                                               << "90.00";
        QTest::newRow("0 percent") << "80" << 0.0 << TipoAdicion::Descuento << ".00"
                                   << "80.00";
    }
    void discountOrSurcharge() {
        QFETCH(QString, subtotal);
        QFETCH(double, porcentaje);
        QFETCH(TipoAdicion, tipo);
        QFETCH(QString, monto);
        QFETCH(QString, total);
        const facturacion::Adicion a = facturacion::adicion(Money::fromText(subtotal), porcentaje, tipo);
        QCOMPARE(a.tipo, tipo);
        QCOMPARE(a.monto.toText(), monto);
        QCOMPARE(a.total.toText(), total);
    }

    // Only a leading number is read, and the first other character ends it: "12/5" gives 12. Text
    // with no digit before any other character gives no percentage.
    void typedPercentage_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<double>>("porcentaje");
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("full stop") << "." << std::optional<double>();
        QTest::newRow("slash") << "/5" << std::optional<double>();
        QTest::newRow("whole") << "10" << std::optional<double>(10);
        QTest::newRow("decimal") << "99.5" << std::optional<double>(99.5);
        QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
        QTest::newRow("slash ends it") << "12/5" << std::optional<double>(12);
    }
    void typedPercentage() {
        QFETCH(QString, texto);
        QFETCH(std::optional<double>, porcentaje);
        QCOMPARE(facturacion::porcentaje(texto), porcentaje);
    }

    // Age is counted in whole months from the year and month alone, and the day is ignored. From
    // 31/01/1955 to 01/01/2015 that is (2015 − 1955) × 12 + (1 − 1) = 720 months, so 60 years and
    // 0 months, although the day count is a month short.
    void ageFromTheBirthDate_data() {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<std::optional<int>>("anios");
        QTest::addColumn<QString>("texto");
        QTest::newRow("34 years 5 months") << "15/03/1980" << QDate(2014, 8, 10) << std::optional<int>(34)
                                           << QStringLiteral("34 Años 5 meses");
        QTest::newRow("days do not count") << "31/01/1955" << QDate(2015, 1, 1) << std::optional<int>(60)
                                           << QStringLiteral("60 Años 0 meses");
        // 01/03/2012 to 10/08/2014 is 2 × 12 + 5 = 29 months, written as 2 years and 5 months.
        QTest::newRow("29 months") << "01/03/2012" << QDate(2014, 8, 10) << std::optional<int>(2)
                                   << QStringLiteral("2 Años 5 meses");
        QTest::newRow("59 years 11 months") << "01/09/1954" << QDate(2014, 8, 10) << std::optional<int>(59)
                                            << QStringLiteral("59 Años 11 meses");
        QTest::newRow("no birth date") << "" << QDate(2014, 8, 10) << std::optional<int>() << QString();
        // An impossible date gives the same empty result as a missing one, and so does no senior
        // discount.
        QTest::newRow("not a date") << "31/02/1980" << QDate(2014, 8, 10) << std::optional<int>()
                                    << QString();
    }
    void ageFromTheBirthDate() {
        QFETCH(QString, nacimiento);
        QFETCH(QDate, hoy);
        QFETCH(std::optional<int>, anios);
        QFETCH(QString, texto);
        const facturacion::Edad e = facturacion::edad(tav::text::dateFromText(nacimiento), hoy);
        QCOMPARE(e.anios, anios);
        QCOMPARE(e.texto, texto);
    }

    // The payment dialog's amounts against the total: paid in full to the cent, a first instalment
    // below the total and then the sum of the three.
    void paymentAmountsAgainstTheTotal_data() {
        // Without instalments, the three amounts must add up to the total exactly, to the cent,
        // and the instalment paid stays .00. With instalments, the sum must stay below the total,
        // and that sum becomes the instalment.
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("montos"); // cash, card, cheque
        QTest::addColumn<bool>("cuotas");
        QTest::addColumn<QString>("rechazo");
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("abono");
        const QString noCoinciden = QStringLiteral("no coinciden los datos");
        const QString mayor = QStringLiteral("el total no puede ser mayor");
        QTest::newRow("paid to the cent") << "100.00" << QStringList{"60.00", "39.99", ".01"} << false << ""
                                          << "100.00"
                                          << ".00";
        QTest::newRow("paid a cent short")
            << "100.00" << QStringList{"99.99", ".00", ".00"} << false << noCoinciden << "99.99"
            << ".00";
        QTest::newRow("paid a cent above")
            << "100.00" << QStringList{"100.00", ".01", ".00"} << false << noCoinciden << "100.01"
            << ".00";
        QTest::newRow("nothing paid in full")
            << "100.00" << QStringList{".00", ".00", ".00"} << false << noCoinciden << ".00"
            << ".00";
        QTest::newRow("first instalment") << "100.00" << QStringList{"10.00", "25.00", "5.00"} << true << ""
                                          << "40.00"
                                          << "40.00";
        QTest::newRow("first instalment of nothing")
            << "100.00" << QStringList{".00", ".00", ".00"} << true << ""
            << ".00"
            << ".00";
        QTest::newRow("instalment a cent below")
            << "100.00" << QStringList{"99.99", ".00", ".00"} << true << ""
            << "99.99"
            << "99.99";
        // An instalment equal to the total is refused like one above it, and its instalment is
        // left at .00.
        QTest::newRow("instalment of the total")
            << "100.00" << QStringList{"50.00", ".00", "50.00"} << true << mayor << "100.00"
            << ".00";
        QTest::newRow("instalment above the total")
            << "100.00" << QStringList{"60.00", "50.00", ".00"} << true << mayor << "110.00"
            << ".00";
    }
    void paymentAmountsAgainstTheTotal() {
        QFETCH(QString, total);
        QFETCH(QStringList, montos);
        QFETCH(bool, cuotas);
        QFETCH(QString, rechazo);
        QFETCH(QString, suma);
        QFETCH(QString, abono);
        const cobro::Revision r =
            cobro::revisar(Money::fromText(total), Money::fromText(montos[0]), Money::fromText(montos[1]),
                           Money::fromText(montos[2]), cuotas);
        QCOMPARE(r.rechazo, rechazo);
        QCOMPARE(r.suma.toText(), suma);
        QCOMPARE(r.pago.abono.toText(), abono);
        // Whatever the result, the three amounts are passed on as they were entered.
        QCOMPARE((QStringList{r.pago.efectivo.toText(), r.pago.tarjeta.toText(), r.pago.cheque.toText()}),
                 montos);
        QCOMPARE(r.pago.cuotas, cuotas);
    }

    // With no invoices the proposal is 1. With invoices 7 and 3 it is 8, the highest number plus
    // one, not the count plus one.
    void proposedNumberIsTheHighestPlusOne() {
        QCOMPARE(facturacion::numeropropuesto(), qint64(1));
        tavtest::Invoice f;
        f.numero = 7;
        tavtest::addInvoice(f);
        f.numero = 3;
        tavtest::addInvoice(f);
        QCOMPARE(facturacion::numeropropuesto(), qint64(8));
    }

    // Every query of a key or a pick reads one row through an index, however many rows there are.
    void queriesReadAnIndex_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::newRow("last invoice") << facturacion::consultas::ultimafactura() << QVariantList{};
        QTest::newRow("catalogue price") << facturacion::consultas::preciocatalogo() << QVariantList{15};
        QTest::newRow("insurer price") << facturacion::consultas::precioseguro() << QVariantList{3, 15};
        QTest::newRow("insurer name") << facturacion::consultas::empresa() << QVariantList{3};
    }
    void queriesReadAnIndex() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        const QString plan = tavtest::queryPlan(sql, valores);
        QVERIFY2(!plan.contains(QStringLiteral("SCAN")), qPrintable(plan));
        QVERIFY2(plan.contains(QStringLiteral("SEARCH")), qPrintable(plan));
    }

    // Insurer 0 reads the catalogue price. An insurer reads only its own list, with no fallback to
    // the catalogue: 3 has no price for 16. Insurer 9 has a price row but no insurer row, so it
    // gets nothing either.
    void pricesFromTheCatalogueOrTheInsurersList() {
        addInsurer(3, QStringLiteral("Seguros Atlas"));
        addExamCode(15, QStringLiteral("Glucosa"), 80);
        addExamCode(16, QStringLiteral("Urea"), 60);
        addInsurerPrice(3, 15, 72.5);
        addInsurerPrice(9, 16, 50);
        // The catalogue price of 80 must come back as exactly 8000 cents.
        QCOMPARE(facturacion::precio(0, 15)->precio, Money::fromCents(8000));
        QCOMPARE(facturacion::precio(0, 15)->examen, QStringLiteral("Glucosa"));
        QCOMPARE(facturacion::precio(3, 15)->precio, Money::fromCents(7250));
        QVERIFY(!facturacion::precio(3, 16));
        QVERIFY2(!facturacion::precio(9, 16), "an insurer without a seguros row has no list");
        QVERIFY(!facturacion::precio(0, 17));
        QCOMPARE(facturacion::empresaseguro(3), QStringLiteral("Seguros Atlas"));
    }

    void switchesAndRateWithoutRows() {
        // With no row in DTE, both switches read as off and the rate as 0.0, instead of failing.
        tav::data::exec(QStringLiteral("DELETE FROM DTE"));
        QVERIFY(!facturacion::terceraedadauto());
        QVERIFY(!facturacion::pidecontrasena());
        QCOMPARE(facturacion::tasatercera(), 0.0);
        // The first argument turns on the automatic senior discount, and the second leaves the
        // password request off, as the two checks after it require.
        setSwitches(true, false);
        QVERIFY(facturacion::terceraedadauto());
        QVERIFY(!facturacion::pidecontrasena());
    }
};

// The moc output included after this line holds the Q_OBJECT code of `TstFacturacion`, which is
// declared in this .cpp and not in a header.
TAV_TEST(TstFacturacion);
#include "tst_invoicerules.moc"
