#include "billing/fdescuentotedad.h"
#include "billing/finpuestotarjeta.h"
#include "billing/reglas/facturacion.h"

#include "entorno.h"
#include "support/rechazos.h"
#include "support/testmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

enum Tabla { IST, DTE };

VentanaTasa& abrir(int tabla) {
    if (tabla == IST)
        return tavtest::showWindow<FInpuestoTarjeta>();
    return tavtest::showWindow<FdescuentoTedad>();
}

QString tabla(int t) {
    return t == IST ? QStringLiteral("IST") : QStringLiteral("DTE");
}

// Every stored value of the table, in order.
QStringList valores(int t) {
    QStringList out;
    QSqlQuery q = tav::data::exec(QStringLiteral("SELECT %1 FROM %1 ORDER BY rowid").arg(tabla(t)));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Enabled state of the value, "Guardar" and "Modificar"/"Nuevo".
QString botones(const VentanaTasa& w) {
    QString out;
    for (const QWidget* c : {static_cast<const QWidget*>(w.Text1), static_cast<const QWidget*>(w.boton),
                             static_cast<const QWidget*>(w.boton2)})
        out += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class TstTasas : public QObject {
    Q_OBJECT
private slots:
    void tables_data() {
        QTest::addColumn<int>("tabla");
        QTest::newRow("card charge") << int(IST);
        QTest::newRow("senior discount") << int(DTE);
    }

    // On an empty table the window offers "Nuevo"; saving twice from it still leaves one row.
    void emptyTableGetsOneRow_data() { tables_data(); }
    void emptyTableGetsOneRow() {
        QFETCH(int, tabla);
        Entorno e;
        tav::data::exec(QStringLiteral("DELETE FROM %1").arg(::tabla(tabla)));
        VentanaTasa& w = abrir(tabla);
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QCOMPARE(w.boton2->text(), QStringLiteral("Nuevo"));
        QCOMPARE(botones(w), QStringLiteral("001"));
        tavtest::click(w.boton2);
        QCOMPARE(botones(w), QStringLiteral("110"));
        tavtest::escribir(w.Text1, QStringLiteral("0.05"));
        tavtest::click(w.boton);
        QCOMPARE(botones(w), QStringLiteral("001"));
        QCOMPARE(valores(tabla), QStringList{"0.05"});
        tavtest::click(w.boton2);
        tavtest::escribir(w.Text1, QStringLiteral("0.1"));
        tavtest::click(w.boton);
        QCOMPARE(valores(tabla), QStringList{"0.1"});
    }

    // With its row, "Modificar" replaces the value; an empty box stores 0.
    void storedRowIsReplaced_data() {
        QTest::addColumn<int>("tabla");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("card, 0.1") << int(IST) << "0.1"
                                   << "0.1";
        QTest::newRow("senior, 0.1") << int(DTE) << "0.1"
                                     << "0.1";
        QTest::newRow("card, empty") << int(IST) << ""
                                     << "0";
        QTest::newRow("senior, empty") << int(DTE) << ""
                                       << "0";
        QTest::newRow("senior, 1") << int(DTE) << " 1 "
                                   << "1";
    }
    void storedRowIsReplaced() {
        QFETCH(int, tabla);
        QFETCH(QString, escrito);
        QFETCH(QString, guardado);
        Entorno e;
        tav::data::exec(QStringLiteral("UPDATE %1 SET %1 = 0.25").arg(::tabla(tabla)));
        VentanaTasa& w = abrir(tabla);
        QCOMPARE(w.Text1->text(), QStringLiteral("0.25"));
        QCOMPARE(w.boton2->text(), QStringLiteral("Modificar"));
        tavtest::click(w.boton2);
        tavtest::escribir(w.Text1, escrito);
        tavtest::click(w.boton);
        QCOMPARE(valores(tabla), QStringList{guardado});
        QVERIFY(e.dialogs.done());
    }

    // "Nuevo" and "Modificar" hand the focus to the value, selected: what is typed next is the new
    // value, and a blank typed with it stays in the box instead of pressing a button.
    void typingAfterTheButtonGoesToTheValue_data() {
        QTest::addColumn<int>("tabla");
        QTest::addColumn<bool>("vacia");
        QTest::newRow("card, Nuevo") << int(IST) << true;
        QTest::newRow("card, Modificar") << int(IST) << false;
        QTest::newRow("senior, Nuevo") << int(DTE) << true;
        QTest::newRow("senior, Modificar") << int(DTE) << false;
    }
    void typingAfterTheButtonGoesToTheValue() {
        QFETCH(int, tabla);
        QFETCH(bool, vacia);
        Entorno e;
        tav::data::exec(vacia ? QStringLiteral("DELETE FROM %1").arg(::tabla(tabla))
                              : QStringLiteral("UPDATE %1 SET %1 = 0.25").arg(::tabla(tabla)));
        VentanaTasa& w = abrir(tabla);
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.boton2->text(), vacia ? QStringLiteral("Nuevo") : QStringLiteral("Modificar"));
        tavtest::click(w.boton2);
        QCOMPARE(tavtest::foco(), QStringLiteral("Text1"));
        tavtest::typeText(QApplication::focusWidget(), QStringLiteral("0.1 "));
        QCOMPARE(w.Text1->text(), QStringLiteral("0.1 "));
        QCOMPARE(valores(tabla), vacia ? QStringList() : QStringList{"0.25"});
        tavtest::click(w.boton);
        QCOMPARE(valores(tabla), QStringList{"0.1"});
        QVERIFY(e.dialogs.shown().isEmpty());
    }

    // Anything but a fraction from 0 to 1 is refused and nothing is stored; the window stays editing.
    void refusedValues_data() {
        QTest::addColumn<int>("tabla");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("card, percent") << int(IST) << "5";
        QTest::newRow("senior, percent") << int(DTE) << "17";
        QTest::newRow("card, text") << int(IST) << "abc";
        QTest::newRow("senior, two points") << int(DTE) << "0.1.2";
        QTest::newRow("card, negative") << int(IST) << "-0.1";
        QTest::newRow("senior, trailing text") << int(DTE) << "0.1x";
    }
    void refusedValues() {
        QFETCH(int, tabla);
        QFETCH(QString, escrito);
        Entorno e;
        VentanaTasa& w = abrir(tabla);
        tavtest::click(w.boton2);
        tavtest::escribir(w.Text1, escrito);
        e.dialogs.expectMessage(QStringLiteral("El valor debe ser un numero entre 0 y 1"));
        tavtest::click(w.boton);
        QVERIFY(e.dialogs.done());
        QCOMPARE(valores(tabla), QStringList{"0"});
        QCOMPARE(botones(w), QStringLiteral("110"));
    }

    // A refused rate names its box: the keys go back to the value, selected, "Guardar" refuses as
    // often as it is pressed, and the rate typed next replaces it and is stored.
    void aRefusedRateIsTypedOver_data() {
        QTest::addColumn<int>("tabla");
        QTest::addColumn<QString>("escrito");
        tavtest::filasdeclic([](tavtest::Clic clic, const char* como) {
            QTest::addRow("card, percent, %s", como) << int(IST) << "5" << clic;
            QTest::addRow("senior, two points, %s", como) << int(DTE) << "0.1.2" << clic;
        });
    }
    void aRefusedRateIsTypedOver() {
        QFETCH(int, tabla);
        QFETCH(QString, escrito);
        QFETCH(tavtest::Clic, clic);
        Entorno e;
        VentanaTasa& w = abrir(tabla);
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tavtest::clic(w.boton2, clic);
        tavtest::teclearaqui(escrito);
        const QString fuera = QStringLiteral("El valor debe ser un numero entre 0 y 1");
        tavtest::rechazadoenlacaja(e.dialogs, w.boton, clic, {fuera, fuera}, QStringLiteral("Text1"));
        QCOMPARE(valores(tabla), QStringList{"0"});
        tavtest::teclearaqui(QStringLiteral("0.1"));
        QCOMPARE(w.Text1->text(), QStringLiteral("0.1"));
        tavtest::clic(w.boton, clic);
        QVERIFY(e.dialogs.done());
        QCOMPARE(valores(tabla), QStringList{"0.1"});
        QCOMPARE(botones(w), QStringLiteral("001"));
    }

    // The invoice window's senior rate is what the discount window stored.
    void invoiceReadsTheSeniorRate() {
        Entorno e;
        VentanaTasa& w = abrir(DTE);
        tavtest::click(w.boton2);
        tavtest::escribir(w.Text1, QStringLiteral("0.2"));
        tavtest::click(w.boton);
        QCOMPARE(facturacion::tasatercera(), 0.2);
    }
};

TAV_TEST(TstTasas);

#include "tst_tasas.moc"
