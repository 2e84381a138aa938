/*
 * Pins down the quantity rule in cantidades. leer turns typed text into an optional value, valida
 * and exigir judge a number handed to a save, tomatecla decides each key typed into a cell, and
 * textorango words the refusal. Cero::Admitido accepts 0 to 99999.99 and Cero::Rechazado 0.01 to
 * 99999.99, each with two decimals at most. reads ties leer to valida, so anything that reads also
 * passes a save.
 */
#include "shared/reglas/cantidades.h"
#include "support/testmain.h"

#include <QTest>

#include <limits>

using cantidades::Cero;

// The one rule for a typed supply quantity: what it reads and what a save lets through.
class CantidadesTest : public QObject {
    Q_OBJECT
private slots:
    void reads_data() {
        QTest::addColumn<QString>("texto");
        // What is read as a relation or a decrement cell reads it, and as a purchase line or a
        // write-off reads it; -1 for a refusal.
        QTest::addColumn<double>("conCero");
        QTest::addColumn<double>("sinCero");
        // Every accepted value is at least 0, so the -1 from value_or can never be mistaken for a
        // reading.
        const double no = -1;
        QTest::newRow("whole") << "120" << 120.0 << 120.0;
        QTest::newRow("blanks around") << " 2.5 " << 2.5 << 2.5;
        QTest::newRow("no whole part") << ".5" << 0.5 << 0.5;
        QTest::newRow("two decimals") << "0.29" << 0.29 << 0.29;
        QTest::newRow("trailing zeros") << "1.500" << 1.5 << 1.5;
        QTest::newRow("largest") << "99999.99" << 99999.99 << 99999.99;
        QTest::newRow("smallest above 0") << "0.01" << 0.01 << 0.01;
        // Zero, empty and blank text all read as 0 where zero is admitted, and are refused where
        // it is not.
        QTest::newRow("0") << "0" << 0.0 << no;
        QTest::newRow("0.00") << "0.00" << 0.0 << no;
        QTest::newRow("empty") << "" << 0.0 << no;
        QTest::newRow("blank") << "  " << 0.0 << no;
        // A value above the range, a third decimal, a sign, a fraction, an exponent and letters
        // are refused in both modes.
        QTest::newRow("100000") << "100000" << no << no;
        QTest::newRow("just above") << "99999.991" << no << no;
        QTest::newRow("three decimals") << "1.005" << no << no;
        QTest::newRow("below a hundredth") << "0.001" << no << no;
        QTest::newRow("negative") << "-5" << no << no;
        QTest::newRow("plus sign") << "+5" << no << no;
        QTest::newRow("12/5") << "12/5" << no << no;
        QTest::newRow("two points") << "1.2.3" << no << no;
        QTest::newRow("exponent") << "1e3" << no << no;
        QTest::newRow("letters") << "abc" << no << no;
        // However long the digit string, it is refused like any other value above 99999.99.
        QTest::newRow("19 digits") << "5000000000000000000" << no << no;
        QTest::newRow("20 nines") << QString(20, QLatin1Char('9')) << no << no;
        QTest::newRow("309 digits") << QStringLiteral("1") + QString(308, QLatin1Char('0')) << no << no;
        QTest::newRow("401 digits") << QString(401, QLatin1Char('9')) << no << no;
    }
    void reads() {
        QFETCH(QString, texto);
        QFETCH(double, conCero);
        QFETCH(double, sinCero);
        QCOMPARE(cantidades::leer(texto, Cero::Admitido).value_or(-1), conCero);
        QCOMPARE(cantidades::leer(texto, Cero::Rechazado).value_or(-1), sinCero);
        // What is read, a save takes.
        if (conCero >= 0)
            QVERIFY(cantidades::valida(conCero, Cero::Admitido));
    }

    // A quantity cell takes digits and one point, two decimals at most; every other key is dropped.
    void keysTyped_data() {
        // texto is the cell as it stands and tecla is the key typed; toma says whether tomatecla
        // takes the key.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("toma");
        QTest::newRow("digit into nothing") << ""
                                            << "7" << true;
        QTest::newRow("point into nothing") << ""
                                            << "." << true;
        QTest::newRow("digit after a whole number") << "12"
                                                    << "3" << true;
        QTest::newRow("first point") << "12"
                                     << "." << true;
        QTest::newRow("second point") << "1.2"
                                      << "." << false;
        QTest::newRow("first decimal") << "1."
                                       << "5" << true;
        QTest::newRow("second decimal") << "1.2"
                                        << "5" << true;
        // Once two decimals follow the point, neither a further digit nor a point is taken.
        QTest::newRow("third decimal") << "1.25"
                                       << "5" << false;
        QTest::newRow("point after two decimals") << "1.25"
                                                  << "." << false;
        QTest::newRow("letter") << "1"
                                << "a" << false;
        QTest::newRow("minus") << ""
                               << "-" << false;
        QTest::newRow("comma") << "1"
                               << "," << false;
        QTest::newRow("slash") << "1"
                               << "/" << false;
        QTest::newRow("blank") << "1"
                               << " " << false;
        // This row's key is a digit of another script, and tomatecla refuses it.
        QTest::newRow("other digit script") << "1"
                                            << "\u0663" << false;
    }
    void keysTyped() {
        QFETCH(QString, texto);
        QFETCH(QString, tecla);
        QFETCH(bool, toma);
        // Only tecla.at(0) is passed, so each row's key is one character.
        QCOMPARE(cantidades::tomatecla(texto, tecla.at(0)), toma);
    }

    // A save refuses what the windows refuse, whoever calls it.
    void savesRefuseWhatTheRuleRefuses_data() {
        // Each row gives the verdict for Cero::Admitido and then for Cero::Rechazado.
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<bool>("conCero");
        QTest::addColumn<bool>("sinCero");
        QTest::newRow("2.5") << 2.5 << true << true;
        QTest::newRow("largest") << 99999.99 << true << true;
        QTest::newRow("0") << 0.0 << true << false;
        QTest::newRow("negative") << -1.0 << false << false;
        QTest::newRow("above") << 100000.0 << false << false;
        // 1.005 has a third decimal and is refused in both modes, as are 5e18, infinity and NaN.
        QTest::newRow("three decimals") << 1.005 << false << false;
        QTest::newRow("huge") << 5e18 << false << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << false;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << false;
    }
    void savesRefuseWhatTheRuleRefuses() {
        QFETCH(double, cantidad);
        QFETCH(bool, conCero);
        QFETCH(bool, sinCero);
        QCOMPARE(cantidades::valida(cantidad, Cero::Admitido), conCero);
        QCOMPARE(cantidades::valida(cantidad, Cero::Rechazado), sinCero);
        // Under Cero::Rechazado, exigir returns where valida accepts and throws FueraDeRango where
        // valida refuses.
        if (sinCero)
            cantidades::exigir(cantidad, Cero::Rechazado);
        else
            QVERIFY_THROWS_EXCEPTION(cantidades::FueraDeRango, cantidades::exigir(cantidad, Cero::Rechazado));
    }

    void theRefusalNamesTheRange() {
        // The two messages differ only in the lower bound they name, 0 or 0.01.
        QCOMPARE(cantidades::textorango(Cero::Admitido),
                 QStringLiteral(
                     "La cantidad debe ser un numero entre 0 y 99999.99, con dos decimales como maximo"));
        QCOMPARE(
            cantidades::textorango(Cero::Rechazado),
            QStringLiteral("La cantidad debe ser un numero entre 0.01 y 99999.99, con dos decimales como "
                           "maximo"));
    }
};

TAV_TEST(CantidadesTest);
#include "tst_cantidades.moc"
