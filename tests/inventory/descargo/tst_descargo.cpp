#include "inventory/descargo.h"
#include "inventory/inventario.h"
#include "inventory/reglas/existencias.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/cantidades.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "support/otramesa.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <limits>

using inventario::addSupply;
using inventario::value;
using tav::dialogs::Icon;

namespace {

// Tubos (stock 5) and Agujas (stock 2.5); Tubos is listed second.
struct Stock {
    qint64 tubos = 0;
    qint64 agujas = 0;
};

Stock sembrar() {
    Stock s;
    s.tubos = addSupply(QStringLiteral("Tubos"), 10, 5);
    s.agujas = addSupply(QStringLiteral("Agujas"), 1, 2.5);
    return s;
}

double stock(qint64 insumo) {
    return value(QStringLiteral("SELECT stock FROM Insumos WHERE Cod_Item = ?"), {insumo}).toDouble();
}

qint64 descargos() {
    return tavtest::count(QStringLiteral("SELECT count(*) FROM descargar"));
}

// Picks supply `nombre` in the stock list and types the quantity and the reason.
descargo& preparado(const QString& nombre, const QString& cantidad, const QString& motivo) {
    descargo& w = tavtest::showWindow<descargo>();
    tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, nombre, 1), 1);
    tavtest::escribir(w.Text3, cantidad);
    tavtest::escribir(w.Text4, motivo);
    return w;
}

} // namespace

class DescargoTest : public QObject {
    Q_OBJECT
private slots:
    void listsEverySupplysStockByName() {
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        descargo& w = tavtest::showWindow<descargo>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Descargo de insumos..."));
        QCOMPARE(tavtest::gridRows(w.Grid1), QStringList({QStringLiteral("%1|Agujas|2.5").arg(s.agujas),
                                                          QStringLiteral("%1|Tubos|5").arg(s.tubos)}));
        // The header row is current: the boxes show its texts.
        QCOMPARE(w.Text1->text(), QStringLiteral("COD"));
        QCOMPARE(w.Text2->text(), QStringLiteral("INSUMO") + QString(37, QLatin1Char(' ')));
        QCOMPARE(w.Grid1->textMatrix(0, 2), QStringLiteral("STOCK") + QString(13, QLatin1Char(' ')));
        tavtest::clickCell(w.Grid1, 2, 1);
        QCOMPARE(w.Text1->text(), QString::number(s.tubos));
        QCOMPARE(w.Text2->text(), QStringLiteral("Tubos"));
        // The code and name boxes are the window's.
        QVERIFY(w.Text1->isReadOnly() && w.Text2->isReadOnly());
    }

    void anEmptyListHoldsTheHeaderOnly() {
        tavtest::Mundo mundo;
        descargo& w = tavtest::showWindow<descargo>();
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.Grid1->textMatrix(0, 0), QStringLiteral("COD"));
    }

    void theQuantityBoxTakesDigitsDotAndSlash() {
        tavtest::Mundo mundo;
        descargo& w = tavtest::showWindow<descargo>();
        tavtest::typeText(w.Text3, QStringLiteral("1a2.5/b\b3"));
        QCOMPARE(w.Text3->text(), QStringLiteral("12.53"));
    }

    // Stock 5: 5 passes and leaves 0; 6 is refused and writes nothing. "Descargar" and Enter in the
    // quantity box do the same.
    void writesOffUpToTheStock_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("hecho");
        QTest::addColumn<double>("queda");
        QTest::newRow("5 of 5") << "5" << false << true << 0.0;
        QTest::newRow("5 of 5, Enter") << "5" << true << true << 0.0;
        QTest::newRow("1.5 of 5") << "1.5" << false << true << 3.5;
        QTest::newRow("6 of 5") << "6" << false << false << 5.0;
        QTest::newRow("6 of 5, Enter") << "6" << true << false << 5.0;
    }
    void writesOffUpToTheStock() {
        QFETCH(QString, cantidad);
        QFETCH(bool, enter);
        QFETCH(bool, hecho);
        QFETCH(double, queda);
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        descargo& w = preparado(QStringLiteral("Tubos"), cantidad, QStringLiteral("Vencidos"));
        mundo.dialogs.expectMessage(hecho
                                        ? QStringLiteral("descargo exitoso")
                                        : QStringLiteral("El descargo no puede ser mayor que la existencia"));
        if (enter)
            QTest::keyClick(w.Text3, Qt::Key_Return);
        else
            tavtest::click(w.Command1);
        QCOMPARE(mundo.dialogs.last().title, tav::dialogs::programTitle());
        QCOMPARE(stock(s.tubos), queda);
        QCOMPARE(stock(s.agujas), 2.5);
        QCOMPARE(w.Text1->text(), QString::number(s.tubos));
        QCOMPARE(w.Text2->text(), QStringLiteral("Tubos"));
        if (!hecho) {
            QCOMPARE(descargos(), 0);
            QCOMPARE(w.Text3->text(), cantidad);
            QCOMPARE(w.Text4->text(), QStringLiteral("Vencidos"));
            return;
        }
        QSqlQuery q =
            tav::data::exec(QStringLiteral("SELECT cod_item, descargo, motivo, fechades FROM descargar"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), s.tubos);
        QCOMPARE(q.value(1).toDouble(), cantidad.toDouble());
        QCOMPARE(q.value(2).toString(), QStringLiteral("Vencidos"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("2014-08-10"));
        QVERIFY(!q.next());
        // The boxes emptied, the list showing the new stock, the supply still chosen: a second
        // write-off needs no new click.
        QCOMPARE(w.Text3->text(), QString());
        QCOMPARE(w.Text4->text(), QString());
        QCOMPARE(w.Grid1->textMatrix(2, 2), QString::number(queda, 'g', 15));
        tavtest::escribir(w.Text3, QStringLiteral("9"));
        tavtest::escribir(w.Text4, QStringLiteral("Otra vez"));
        mundo.dialogs.expectMessage(QStringLiteral("El descargo no puede ser mayor que la existencia"));
        tavtest::click(w.Command1);
        QCOMPARE(stock(s.tubos), queda);
    }

    // A refused write-off, pressed by a hand's click or an instant one, refuses again at the next
    // press and leaves the keys in the box the message is about, its value selected, though the
    // clerk typed in another box after it: what is typed next replaces the refused value and is
    // written off.
    void aRefusalIsCorrectedInItsBox_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("caja");       // the box the message is about
        QTest::addColumn<QString>("correccion"); // typed there next
        QTest::addColumn<bool>("mano");
        const QString rango = QStringLiteral(
            "La cantidad debe ser un numero entre 0.01 y 99999.99, con dos decimales como maximo");
        const QString mayor = QStringLiteral("El descargo no puede ser mayor que la existencia");
        for (const bool mano : {true, false}) {
            const char* clic = mano ? "a hand's click" : "an instant click";
            QTest::addRow("0, %s", clic) << "0"
                                         << "Vencidos" << rango << "Text3"
                                         << "2" << mano;
            QTest::addRow("6 of 5, %s", clic) << "6"
                                              << "Vencidos" << mayor << "Text3"
                                              << "2" << mano;
            QTest::addRow("no reason, %s", clic) << "2"
                                                 << ""
                                                 << "Debe ingresar el motivo"
                                                 << "Text4"
                                                 << "Vencidos" << mano;
        }
    }
    void aRefusalIsCorrectedInItsBox() {
        QFETCH(QString, cantidad);
        QFETCH(QString, motivo);
        QFETCH(QString, mensaje);
        QFETCH(QString, caja);
        QFETCH(QString, correccion);
        QFETCH(bool, mano);
        const tavtest::Clic clic = mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo;
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        descargo& w = tavtest::showWindow<descargo>();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QStringLiteral("Tubos"), 1), 1);
        QTest::mouseClick(w.Text3, Qt::LeftButton);
        tavtest::typeText(w.Text3, cantidad);
        if (!motivo.isEmpty()) {
            QTest::mouseClick(w.Text4, Qt::LeftButton);
            tavtest::typeText(w.Text4, motivo);
        }
        QLineEdit* rechazada = caja == QStringLiteral("Text3") ? w.Text3 : w.Text4;
        const QString refusado = rechazada->text();
        for (int vez = 1; vez <= 2; ++vez) {
            mundo.dialogs.expectMessage(mensaje);
            tavtest::clic(w.Command1, clic);
            QVERIFY(mundo.dialogs.done());
            QCOMPARE(tavtest::foco(), caja);
            QCOMPARE(rechazada->selectedText(), refusado);
            QCOMPARE(descargos(), 0);
        }
        tavtest::typeText(QApplication::focusWidget(), correccion);
        QCOMPARE(rechazada->text(), correccion);
        mundo.dialogs.expectMessage(QStringLiteral("descargo exitoso"));
        tavtest::clic(w.Command1, clic);
        QVERIFY(mundo.dialogs.done());
        QSqlQuery q = tav::data::exec(QStringLiteral("SELECT cod_item, descargo, motivo FROM descargar"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), s.tubos);
        QCOMPARE(q.value(1).toDouble(), 2.0);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Vencidos"));
        QVERIFY(!q.next());
        QCOMPARE(stock(s.tubos), 3.0);
    }

    // The reason is asked first, whatever the quantity or the choice; then no supply chosen does
    // nothing; then the quantity must be one number above 0 and within the range.
    void refusesBeforeLookingAtTheStock_data() {
        QTest::addColumn<bool>("elegir");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mensaje"); // empty: nothing shown
        const QString sinmotivo = QStringLiteral("Debe ingresar el motivo");
        const QString malacantidad = QStringLiteral(
            "La cantidad debe ser un numero entre 0.01 y 99999.99, con dos decimales como maximo");
        QTest::newRow("no reason") << true << "1"
                                   << "" << sinmotivo;
        QTest::newRow("blank reason") << true << "1"
                                      << "   " << sinmotivo;
        QTest::newRow("no reason, above the stock") << true << "60"
                                                    << "" << sinmotivo;
        QTest::newRow("no reason, nothing chosen") << false << "1"
                                                   << "" << sinmotivo;
        QTest::newRow("nothing chosen") << false << "1"
                                        << "Vencidos"
                                        << "";
        QTest::newRow("nothing chosen, above the stock") << false << "60"
                                                         << "Vencidos"
                                                         << "";
        QTest::newRow("empty quantity") << true << ""
                                        << "Vencidos" << malacantidad;
        QTest::newRow("zero") << true << "0"
                              << "Vencidos" << malacantidad;
        QTest::newRow("1/2") << true << "1/2"
                             << "Vencidos" << malacantidad;
        QTest::newRow("1.2.3") << true << "1.2.3"
                               << "Vencidos" << malacantidad;
    }
    void refusesBeforeLookingAtTheStock() {
        QFETCH(bool, elegir);
        QFETCH(QString, cantidad);
        QFETCH(QString, motivo);
        QFETCH(QString, mensaje);
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        descargo& w = tavtest::showWindow<descargo>();
        if (elegir)
            tavtest::clickCell(w.Grid1, tavtest::rowOf(w.Grid1, QStringLiteral("Tubos"), 1), 1);
        tavtest::typeText(w.Text3, cantidad);
        tavtest::escribir(w.Text4, motivo);
        if (!mensaje.isEmpty())
            mundo.dialogs.expectMessage(mensaje);
        tavtest::click(w.Command1);
        QCOMPARE(mundo.dialogs.messages(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(stock(s.tubos), 5.0);
        QCOMPARE(descargos(), 0);
        QCOMPARE(w.Text3->text(), cantidad);
    }

    // A supply deleted at another desk: the failure said, nothing written.
    void aSupplyGoneMeanwhileWritesNothing() {
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        descargo& w = preparado(QStringLiteral("Tubos"), QStringLiteral("1"), QStringLiteral("Vencidos"));
        tav::data::exec(QStringLiteral("DELETE FROM Insumos WHERE Cod_Item = ?"), {s.tubos});
        mundo.dialogs.expectMessage(tav::forms::failureText());
        tavtest::click(w.Command1);
        QCOMPARE(int(mundo.dialogs.last().icon), int(Icon::Critical));
        QCOMPARE(descargos(), 0);
        // The list no longer offers it.
        QCOMPARE(tavtest::gridRows(w.Grid1), QStringList{QStringLiteral("%1|Agujas|2.5").arg(s.agujas)});
    }

    // Another desk wrote 6 of the 10 gloves off after the list was read: 5 here is refused, the list
    // then shows the 4 the database holds, and the gloves stay chosen for the corrected quantity.
    // "Descargar" and Enter in the quantity box alike.
    void aRefusalShowsTheStockAnotherDeskLeft_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Descargar") << false;
        QTest::newRow("Enter") << true;
    }
    void aRefusalShowsTheStockAnotherDeskLeft() {
        QFETCH(bool, enter);
        tavtest::Mundo mundo;
        const qint64 guantes = addSupply(QStringLiteral("Guantes"), 1, 10);
        descargo& w = preparado(QStringLiteral("Guantes"), QStringLiteral("5"), QStringLiteral("Vencidos"));
        const QString antes = QStringLiteral("%1|Guantes|10").arg(guantes);
        QCOMPARE(tavtest::gridRows(w.Grid1), QStringList{antes});
        tavtest::OtraMesa otra;
        otra.exec(QStringLiteral("UPDATE Insumos SET stock = stock - 6 WHERE Cod_Item = ?"), {guantes});
        otra.exec(QStringLiteral("INSERT INTO descargar (cod_item, descargo, motivo, fechades) "
                                 "VALUES (?, 6, 'Rotos', '2014-08-10')"),
                  {guantes});
        mundo.dialogs.expectMessage(QStringLiteral("El descargo no puede ser mayor que la existencia"));
        if (enter)
            QTest::keyClick(w.Text3, Qt::Key_Return);
        else
            tavtest::click(w.Command1);
        QVERIFY(mundo.dialogs.done());
        QCOMPARE(tavtest::gridRows(w.Grid1), QStringList{QStringLiteral("%1|Guantes|4").arg(guantes)});
        QCOMPARE(stock(guantes), 4.0);
        QCOMPARE(descargos(), 1);
        QCOMPARE(w.Text1->text(), QString::number(guantes));
        QCOMPARE(w.Text3->text(), QStringLiteral("5"));

        w.Text3->setText(QStringLiteral("4"));
        mundo.dialogs.expectMessage(QStringLiteral("descargo exitoso"));
        tavtest::click(w.Command1);
        QCOMPARE(tavtest::gridRows(w.Grid1), QStringList{QStringLiteral("%1|Guantes|0").arg(guantes)});
        QCOMPARE(stock(guantes), 0.0);
    }

    // The stock test reads the stock of the moment, not the one listed.
    void theStockTestReadsTheStoredStock() {
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        descargo& w = preparado(QStringLiteral("Tubos"), QStringLiteral("4"), QStringLiteral("Vencidos"));
        tav::data::exec(QStringLiteral("UPDATE Insumos SET stock = 3 WHERE Cod_Item = ?"), {s.tubos});
        mundo.dialogs.expectMessage(QStringLiteral("El descargo no puede ser mayor que la existencia"));
        tavtest::click(w.Command1);
        QCOMPARE(stock(s.tubos), 3.0);
        QCOMPARE(descargos(), 0);
    }

    void cancelarEmptiesQuantityAndReasonOnly() {
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        descargo& w = preparado(QStringLiteral("Agujas"), QStringLiteral("1"), QStringLiteral("Rotas"));
        tavtest::click(w.Command2);
        QCOMPARE(w.Text3->text(), QString());
        QCOMPARE(w.Text4->text(), QString());
        QCOMPARE(w.Text1->text(), QString::number(s.agujas));
        QCOMPARE(w.Text2->text(), QStringLiteral("Agujas"));
        tavtest::click(w.Command3);
        tavtest::processDeletes();
        QVERIFY(!tav::forms::isLoaded<descargo>());
    }

    // The rule alone: the stock lowered relative to what is stored, a supply gone refused.
    void theWriteOffRule() {
        tavtest::Mundo mundo;
        const Stock s = sembrar();
        using existencias::Resultado;
        QCOMPARE(existencias::descargar({s.agujas, 2.5, QStringLiteral("a"), QDate(2014, 8, 1)}),
                 Resultado::Descargado);
        QCOMPARE(stock(s.agujas), 0.0);
        QCOMPARE(existencias::descargar({s.agujas, 0.5, QStringLiteral("b"), QDate(2014, 8, 1)}),
                 Resultado::MayorQueExistencia);
        QVERIFY_THROWS_EXCEPTION(tav::data::DbError,
                                 existencias::descargar({999, 1, QStringLiteral("c"), QDate(2014, 8, 1)}));
        QCOMPARE(descargos(), 1);
    }

    // What the window refuses, the rule refuses too, inside its transaction: nothing written.
    void theWriteOffRuleTakesOnlyBoundedQuantities_data() {
        QTest::addColumn<double>("cantidad");
        QTest::newRow("0") << 0.0;
        QTest::newRow("negative") << -1.0;
        QTest::newRow("three decimals") << 1.005;
        QTest::newRow("above the range") << 100000.0;
        QTest::newRow("huge") << 5e18;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    void theWriteOffRuleTakesOnlyBoundedQuantities() {
        QFETCH(double, cantidad);
        tavtest::Mundo mundo;
        const qint64 reactivo = addSupply(QStringLiteral("Reactivo"), 1, 1e300);
        QVERIFY_THROWS_EXCEPTION(
            cantidades::FueraDeRango,
            existencias::descargar({reactivo, cantidad, QStringLiteral("a"), QDate(2014, 8, 1)}));
        QCOMPARE(stock(reactivo), 1e300);
        QCOMPARE(descargos(), 0);
    }

    // Every quantity typed (or pasted) is one number above 0 up to 99999.99 with two decimals at
    // most: anything else is refused naming the range, the focus back in the box, nothing written.
    void quantityBounds_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<double>("queda"); // of a stock of 100000, when taken
        QTest::newRow("largest") << "99999.99" << true << 0.01;
        QTest::newRow("two decimals") << "0.25" << true << 99999.75;
        QTest::newRow("trailing zero") << "2.50" << true << 99997.5;
        QTest::newRow("100000") << "100000" << false << 100000.0;
        QTest::newRow("19 digits") << "5000000000000000000" << false << 100000.0;
        QTest::newRow("20 nines") << QString(20, QLatin1Char('9')) << false << 100000.0;
        QTest::newRow("309 digits") << QStringLiteral("1") + QString(308, QLatin1Char('0')) << false
                                    << 100000.0;
        QTest::newRow("401 digits") << QString(401, QLatin1Char('9')) << false << 100000.0;
        QTest::newRow("three decimals") << "1.005" << false << 100000.0;
        QTest::newRow("negative") << "-5" << false << 100000.0;
        QTest::newRow("12/5") << "12/5" << false << 100000.0;
        QTest::newRow("0") << "0" << false << 100000.0;
        QTest::newRow("0.00") << "0.00" << false << 100000.0;
        QTest::newRow("empty") << "" << false << 100000.0;
    }
    void quantityBounds() {
        QFETCH(QString, cantidad);
        QFETCH(bool, aceptada);
        QFETCH(double, queda);
        tavtest::Mundo mundo;
        const qint64 reactivo = addSupply(QStringLiteral("Reactivo"), 1, 100000);
        descargo& w = preparado(QStringLiteral("Reactivo"), QString(), QStringLiteral("Vencido"));
        // Pasted: the box's keys let no '-' through.
        w.Text3->insert(cantidad);
        const QString mensaje =
            aceptada
                ? QStringLiteral("descargo exitoso")
                : QStringLiteral(
                      "La cantidad debe ser un numero entre 0.01 y 99999.99, con dos decimales como maximo");
        mundo.dialogs.expectMessage(mensaje);
        tavtest::click(w.Command1);
        QCOMPARE(mundo.dialogs.messages(), QStringList{mensaje});
        if (aceptada) {
            // Stored to the hundredth, exactly.
            QCOMPARE(QString::number(stock(reactivo), 'g', 17), QString::number(queda, 'g', 17));
            QCOMPARE(value(QStringLiteral("SELECT descargo FROM descargar")).toDouble(), cantidad.toDouble());
            return;
        }
        QCOMPARE(stock(reactivo), queda);
        QCOMPARE(descargos(), 0);
        QCOMPARE(w.Text3->text(), cantidad);
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.Text3));
    }
};

TAV_TEST(DescargoTest);
#include "tst_descargo.moc"
