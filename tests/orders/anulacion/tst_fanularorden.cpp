#include "../entorno.h"
#include "orders/fanularorden.h"
#include "platform/data/db.h"

#include <QLineEdit>
#include <QRadioButton>

#include <memory>

using tav::dialogs::Answer;
using tavtest::clickCell;
using tavtest::column;
using tavtest::rowOf;

namespace {

void agregarorden(qint64 numero, const QString& fecha, qint64 paciente, bool anulada = false) {
    tav::data::exec(
        QStringLiteral("INSERT INTO orden (orden, fecha, faturado, cod_paciente, sub_total, total, "
                       "anulada) VALUES (?, ?, 'jose', ?, 90, 90, ?)"),
        {numero, fecha, paciente, anulada ? 1 : 0});
}

/// anulada, anulacion and quien_anulo of an order, joined by "|".
QString cierre(qint64 numero) {
    QSqlQuery q = tav::data::exec(
        QStringLiteral("SELECT anulada, anulacion, quien_anulo FROM orden WHERE orden = ?"), {numero});
    if (!q.next())
        return QStringLiteral("missing");
    return QStringLiteral("%1|%2|%3")
        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
}

} // namespace

// The order cancellation window driven as a user would: choosing orders into the list to cancel,
// removing them again, the sorts and the cancellation itself.
class TstFanularOrden : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;
    qint64 bruno = 0;

    FanularOrden& abrir() { return tavtest::showWindow<FanularOrden>(); }

    void elegir(FanularOrden& f, const QString& numero) {
        const int fila = rowOf(f.Grid1, numero);
        QVERIFY2(fila > 0, qPrintable(numero));
        clickCell(f.Grid1, fila, 0);
        tavtest::click(f.Command1);
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        std::tie(ana, bruno) = poblarordenes();
        agregarorden(5, QStringLiteral("2014-08-03"), ana);
        agregarorden(7, QStringLiteral("2013-12-02"), bruno);
        agregarorden(9, QStringLiteral("2013-01-15"), ana);
        agregarorden(11, QStringLiteral("2012-05-05"), bruno, true);
    }
    void cleanup() { env.reset(); }

    // Pending orders only, oldest first, with their patient; the last one is current, so ">" at once
    // copies it. The sorts order the source list only, the date sort by date.
    void opensOnThePendingOrdersAndSorts() {
        FanularOrden& f = abrir();
        QCOMPARE(tavtest::gridRows(f.Grid1), QStringList({"9|15/01/2013|Ana Lopez", "7|02/12/2013|Bruno Diaz",
                                                          "5|03/08/2014|Ana Lopez"}));
        QCOMPARE(f.txttotal->text(), QStringLiteral("0"));
        tavtest::click(f.Command1);
        QCOMPARE(column(f.Grid2, 0), QStringList({"5"}));
        QCOMPARE(f.txttotal->text(), QStringLiteral("1"));

        tavtest::clickOption(f.Option1);
        QCOMPARE(column(f.Grid1, 0), QStringList({"9", "7", "5"}));
        tavtest::clickOption(f.Option2);
        QCOMPARE(column(f.Grid1, 0), QStringList({"9", "5", "7"}));
        tavtest::clickOption(f.Option3);
        QCOMPARE(column(f.Grid1, 1), QStringList({"15/01/2013", "02/12/2013", "03/08/2014"}));
        QCOMPARE(column(f.Grid2, 0), QStringList({"5"}));
    }

    void noPendingOrder() {
        tav::data::exec(QStringLiteral("UPDATE orden SET anulada = 1"));
        env->dialogs.expectMessage(QStringLiteral("No hay Ordenes pendientes"));
        FanularOrden& f = abrir();
        QVERIFY(env->dialogs.done());
        QCOMPARE(f.Grid1->rows(), 1);
        tavtest::click(f.Command1);
        QCOMPARE(f.Grid2->rows(), 1);
    }

    void aDuplicateIsRefusedOnce() {
        FanularOrden& f = abrir();
        elegir(f, QStringLiteral("5"));
        elegir(f, QStringLiteral("7"));
        env->dialogs.expectMessage(QStringLiteral("No puede agregar dos veces el mismo Item"));
        elegir(f, QStringLiteral("5"));
        QVERIFY(env->dialogs.done());
        QCOMPARE(column(f.Grid2, 0), QStringList({"5", "7"}));
        QCOMPARE(f.txttotal->text(), QStringLiteral("2"));
        QCOMPARE(env->dialogs.messages().size(), 1);
    }

    // The duplicate check walks the chosen list and leaves the row it stopped on current: "<" with no
    // click removes that row. Removing the only row sets the list up empty.
    void removeTakesTheRowTheCheckLeftCurrent() {
        FanularOrden& f = abrir();
        elegir(f, QStringLiteral("5"));
        elegir(f, QStringLiteral("7"));
        tavtest::click(f.Command2);
        QCOMPARE(column(f.Grid2, 0), QStringList({"7"}));
        QCOMPARE(f.txttotal->text(), QStringLiteral("1"));
        clickCell(f.Grid2, 1, 0);
        tavtest::click(f.Command2);
        QCOMPARE(f.Grid2->rows(), 1);
        QCOMPARE(f.txttotal->text(), QStringLiteral("0"));
    }

    // Nothing chosen asks nothing; No writes nothing and keeps both lists.
    void nothingChosenOrNo() {
        FanularOrden& f = abrir();
        tavtest::click(f.Command3);
        QVERIFY(env->dialogs.shown().isEmpty());
        elegir(f, QStringLiteral("7"));
        env->dialogs.expectMessage(QStringLiteral("Confirma la cancelacion de las Ordenes"), Answer::No);
        tavtest::click(f.Command3);
        QVERIFY(env->dialogs.done());
        // Yes cancels the orders: Enter answers No.
        QVERIFY(env->dialogs.last().defaultAnswer == Answer::No);
        QCOMPARE(cierre(7), QStringLiteral("0||"));
        QCOMPARE(column(f.Grid2, 0), QStringList({"7"}));
        QCOMPARE(f.Grid1->rows(), 4);
    }

    // Yes cancels every chosen order with today's date and the signed-in user; the lists are read
    // again. Cancelling the last pending orders then shows no "nothing pending" message.
    void cancelsTheChosenOrders() {
        FanularOrden& f = abrir();
        elegir(f, QStringLiteral("5"));
        elegir(f, QStringLiteral("7"));
        env->dialogs.expectMessage(QStringLiteral("Confirma la cancelacion de las Ordenes"), Answer::Yes)
            .expectMessage(QStringLiteral("Las Ordenes se cancelaron exitosamente"));
        tavtest::click(f.Command3);
        QVERIFY(env->dialogs.done());
        QCOMPARE(cierre(5), QStringLiteral("1|2014-08-10|maria"));
        QCOMPARE(cierre(7), QStringLiteral("1|2014-08-10|maria"));
        QCOMPARE(cierre(9), QStringLiteral("0||"));
        QCOMPARE(column(f.Grid1, 0), QStringList({"9"}));
        QCOMPARE(f.Grid2->rows(), 1);
        QCOMPARE(f.txttotal->text(), QStringLiteral("0"));

        tavtest::click(f.Command1);
        env->dialogs.expectMessage(QStringLiteral("Confirma la cancelacion de las Ordenes"), Answer::Yes)
            .expectMessage(QStringLiteral("Las Ordenes se cancelaron exitosamente"));
        tavtest::click(f.Command3);
        QVERIFY(env->dialogs.done());
        QCOMPARE(f.Grid1->rows(), 1);
        QCOMPARE(f.txttotal->text(), QStringLiteral("0"));
    }

    // An order billed at another desk after it was chosen: nothing is cancelled, and the lists are
    // read again without it.
    void anOrderClosedMeanwhileCancelsNothing() {
        FanularOrden& f = abrir();
        elegir(f, QStringLiteral("5"));
        elegir(f, QStringLiteral("7"));
        tav::data::exec(
            QStringLiteral("UPDATE orden SET anulada = 1, quien_anulo = 'pedro' WHERE orden = 7"));
        env->dialogs.expectMessage(QStringLiteral("Confirma la cancelacion de las Ordenes"), Answer::Yes)
            .expectMessage(QStringLiteral("La orden ya fue facturada o cancelada"));
        tavtest::click(f.Command3);
        QVERIFY(env->dialogs.done());
        QCOMPARE(cierre(5), QStringLiteral("0||"));
        QCOMPARE(cierre(7), QStringLiteral("1||pedro"));
        QCOMPARE(column(f.Grid1, 0), QStringList({"9", "5"}));
        QCOMPARE(f.Grid2->rows(), 1);
    }
};

QTEST_MAIN(TstFanularOrden)
#include "tst_fanularorden.moc"
