#include "../entorno.h"
#include "orders/fbuscarorden.h"
#include "orders/reglas/pendientes.h"
#include "platform/data/db.h"
#include "platform/forms/registry.h"
#include "support/queryplan.h"
#include "support/statements.h"

#include "platform/widgets/datebox.h"
#include "support/rangos.h"
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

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

} // namespace

// The order search: the opening list, the searches by number and by dates, the sorts, and what a
// click hands over as the invoice window or the menu opened it.
class TstFbuscarOrden : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;
    qint64 bruno = 0;

    FbuscarOrden& abrir() {
        tav::forms::state<FbuscarOrden>() = {};
        return tavtest::showWindow<FbuscarOrden>();
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        std::tie(ana, bruno) = poblarordenes();
        agregarorden(2, QStringLiteral("2014-08-03"), ana);
        agregarorden(20, QStringLiteral("2013-12-02"), bruno);
        agregarorden(21, QStringLiteral("2013-06-01"), bruno, true);
        agregarorden(25, QStringLiteral("2013-01-15"), ana);
        agregarorden(3, QStringLiteral("2014-08-09"), bruno);
        agregarorden(200, QStringLiteral("2014-08-10"), ana);
    }
    void cleanup() { env.reset(); }

    // Pending orders, oldest first, with their patients; the date sort sorts by date. Opened from
    // the menu a click on an order hands nothing over and the search stays open.
    void opensOnThePendingOrders() {
        FbuscarOrden& f = abrir();
        QCOMPARE(tavtest::gridRows(f.Grid1),
                 QStringList({"25|15/01/2013|Ana Lopez|" + QString::number(ana),
                              "20|02/12/2013|Bruno Diaz|" + QString::number(bruno),
                              "2|03/08/2014|Ana Lopez|" + QString::number(ana),
                              "3|09/08/2014|Bruno Diaz|" + QString::number(bruno),
                              "200|10/08/2014|Ana Lopez|" + QString::number(ana)}));
        QVERIFY(!f.Command1->isEnabled() && !f.DT1->isEnabled() && !f.DT2->isEnabled());
        QCOMPARE(f.DT1->text(), QStringLiteral("10/08/2014"));

        tavtest::clickOption(f.Option3);
        QCOMPARE(column(f.Grid1, 0), QStringList({"200", "25", "20", "3", "2"}));
        tavtest::clickOption(f.Option5);
        QCOMPARE(column(f.Grid1, 0), QStringList({"25", "20", "2", "3", "200"}));
        tavtest::clickOption(f.Option4);
        QCOMPARE(column(f.Grid1, 0), QStringList({"25", "2", "200", "20", "3"}));

        clickCell(f.Grid1, 1, 1);
        QVERIFY(tav::forms::isLoaded<FbuscarOrden>());
        QVERIFY(!tav::forms::state<FbuscarOrden>().elegida);
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    void noPendingOrder() {
        tav::data::exec(QStringLiteral("UPDATE orden SET anulada = 1"));
        env->dialogs.expectMessage(QStringLiteral("No hay ordenes pendientes"));
        FbuscarOrden& f = abrir();
        QVERIFY(env->dialogs.done());
        QCOMPARE(f.Grid1->rows(), 1);
    }

    // The typed digits are the start of the number; a number no pending order starts with lists
    // them all, silently.
    void searchByNumber_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("ordenes");
        const QStringList todas{"25", "20", "2", "3", "200"};
        QTest::newRow("one digit") << "2" << QStringList({"2", "20", "25", "200"});
        QTest::newRow("two digits") << "20" << QStringList({"20", "200"});
        QTest::newRow("whole number") << "200" << QStringList({"200"});
        QTest::newRow("a cancelled order only") << "21" << todas;
        QTest::newRow("no such prefix") << "9999" << todas;
        QTest::newRow("not a number") << "abc" << todas;
    }
    void searchByNumber() {
        QFETCH(QString, texto);
        QFETCH(QStringList, ordenes);
        FbuscarOrden& f = abrir();
        tavtest::escribir(f.Textb, texto);
        QCOMPARE(column(f.Grid1, 0), ordenes);
        QCOMPARE(f.Grid1->textMatrix(0, 1), QStringLiteral("  FECHA"));
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // A search by number reads the ranges of the key that its digits name, for its count and for
    // each page alike: never every pending order through the index of the pending ones, nor the
    // whole table in the key's order. The plans are those of the statements the search ran.
    void aNumberSearchReadsTheRangesOfTheKey_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("lista"); // some pending order begins with it
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("one digit") << "2" << true;
        QTest::newRow("two digits") << "20" << true;
        QTest::newRow("five digits") << "99999" << false;
        QTest::newRow("near the largest number") << "922337203685477580" << false;
    }
    void aNumberSearchReadsTheRangesOfTheKey() {
        QFETCH(QString, numero);
        QFETCH(bool, lista);
        using tav::data::PagedRows;
        FbuscarOrden& f = abrir();
        const tavtest::StatementLog log;
        tavtest::escribir(f.Textb, numero);
        column(f.Grid1, 0);
        const PagedRows::Query q = pendientes::pornumero(numero.toLongLong());
        const QString cuenta = PagedRows::countStatement(q, pendientes::pornecesidad()).sql;
        const QString pagina = PagedRows::keysStatement(q, pendientes::pornecesidad(), 0, 1).sql;
        QStringList leidas;
        for (const tavtest::StatementLog::Statement& s : log.statements()) {
            if (s.text != cuenta && s.text != pagina)
                continue;
            leidas << s.text;
            const QString plan = tavtest::queryPlan(QString::fromUtf8(s.expanded));
            QVERIFY2(plan.contains(QStringLiteral("SEARCH orden USING INTEGER PRIMARY KEY")),
                     qPrintable(plan));
            QVERIFY2(!plan.contains(QStringLiteral("SCAN")), qPrintable(plan));
            QVERIFY2(!plan.contains(QStringLiteral("orden_abiertas")), qPrintable(plan));
        }
        QVERIFY2(leidas.contains(cuenta), qPrintable(log.texts().join(QLatin1Char('\n'))));
        QCOMPARE(leidas.contains(pagina), lista);
    }

    void searchByDates_data() {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("ordenes");
        const QStringList todas{"25", "20", "2", "3", "200"};
        QTest::newRow("a range") << QDate(2013, 1, 15) << QDate(2013, 12, 2) << ""
                                 << QStringList({"25", "20"});
        QTest::newRow("one day") << QDate(2014, 8, 9) << QDate(2014, 8, 9) << "" << QStringList({"3"});
        QTest::newRow("across years, by date")
            << QDate(2013, 12, 1) << QDate(2014, 8, 3) << "" << QStringList({"20", "2"});
        QTest::newRow("empty range") << QDate(2012, 1, 1) << QDate(2012, 12, 31)
                                     << "no hay ordenes para esa fecha" << todas;
        QTest::newRow("reversed") << QDate(2014, 8, 10) << QDate(2014, 8, 9)
                                  << "Laprimera fecha no puede ser mayor que la segunda" << todas;
    }
    void searchByDates() {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, ordenes);
        FbuscarOrden& f = abrir();
        tavtest::clickOption(f.Option2);
        QVERIFY(f.Command1->isEnabled() && f.DT1->isEnabled() && !f.Textb->isEnabled());
        f.DT1->setDate(desde);
        f.DT2->setDate(hasta);
        if (!mensaje.isEmpty())
            env->dialogs.expectMessage(mensaje);
        tavtest::click(f.Command1);
        QVERIFY(env->dialogs.done());
        QCOMPARE(column(f.Grid1, 0), ordenes);
    }

    // "Desde" typed after "Hasta" is refused at every press, by a hand's click or an instant one, and
    // leaves the keys in "Desde" with its whole date selected: the date typed next replaces it and the
    // search runs with it.
    void reversedDatesAreCorrectedInDesde_data() { tavtest::filasdeclic(); }
    void reversedDatesAreCorrectedInDesde() {
        QFETCH(tavtest::Clic, clic);
        FbuscarOrden& f = abrir();
        tavtest::clickOption(f.Option2);
        tavtest::corregirDesde(env->dialogs, f.DT1, f.DT2, f.Command1, clic,
                               QStringLiteral("Laprimera fecha no puede ser mayor que la segunda"),
                               QStringLiteral("03122013"), QStringLiteral("02122013"),
                               QStringLiteral("15012013"));
        QCOMPARE(column(f.Grid1, 0), QStringList({"25", "20", "2", "3", "200"}));
        tavtest::clic(f.Command1, clic);
        QVERIFY(env->dialogs.done());
        QCOMPARE(column(f.Grid1, 0), QStringList({"25", "20"}));
    }

    // Opened by the invoice window, a click on an order after a date search hands over the order and
    // its patient and closes the search; a search closed without a click hands nothing over.
    void theImportGetsThePick() {
        env->forms.onModal<FbuscarOrden>([&](FbuscarOrden& w) {
            tavtest::clickOption(w.Option2);
            w.DT1->setDate(QDate(2013, 12, 2));
            tavtest::click(w.Command1);
            clickCell(w.Grid1, rowOf(w.Grid1, QStringLiteral("3")), 2);
        });
        std::optional<OrdenElegida> elegida = tav::forms::Registry<BuscadorOrden>::load()->buscarorden();
        QVERIFY(env->forms.done());
        QVERIFY(elegida);
        QCOMPARE(elegida->orden, 3);
        QCOMPARE(elegida->paciente, bruno);
        QVERIFY(!tav::forms::isLoaded<FbuscarOrden>());

        env->forms.onModal<FbuscarOrden>([](FbuscarOrden& w) { w.unload(); });
        elegida = tav::forms::Registry<BuscadorOrden>::load()->buscarorden();
        QVERIFY(env->forms.done());
        QVERIFY(!elegida);
    }

    // Whichever way the list is sorted, a click hands over the order and the patient of the row clicked.
    void aSortedListHandsOverTheClickedRow_data() {
        QTest::addColumn<int>("orden"); // the option that sorts: 3 number, 4 name, 5 date
        QTest::addColumn<int>("fila");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<bool>("deana");
        QTest::newRow("by number, first") << 3 << 1 << qint64(200) << true;
        QTest::newRow("by number, fourth") << 3 << 4 << qint64(3) << false;
        QTest::newRow("by name, first") << 4 << 1 << qint64(25) << true;
        QTest::newRow("by name, fourth") << 4 << 4 << qint64(20) << false;
        QTest::newRow("by date, last") << 5 << 5 << qint64(200) << true;
        QTest::newRow("by date, second") << 5 << 2 << qint64(20) << false;
    }
    void aSortedListHandsOverTheClickedRow() {
        QFETCH(int, orden);
        QFETCH(int, fila);
        QFETCH(qint64, numero);
        QFETCH(bool, deana);
        env->forms.onModal<FbuscarOrden>([&](FbuscarOrden& w) {
            QRadioButton* opciones[] = {w.Option3, w.Option4, w.Option5};
            tavtest::clickOption(opciones[orden - 3]);
            clickCell(w.Grid1, fila, 2);
        });
        const std::optional<OrdenElegida> elegida =
            tav::forms::Registry<BuscadorOrden>::load()->buscarorden();
        QVERIFY(env->forms.done());
        QVERIFY(elegida);
        QCOMPARE(elegida->orden, numero);
        QCOMPARE(elegida->paciente, deana ? ana : bruno);
    }
};

QTEST_MAIN(TstFbuscarOrden)
#include "tst_fbuscarorden.moc"
