/*
 * Tests how a doctor's rate text becomes a number, and the add and modify saves that check the
 * rate again. The first test passes each text through remitentes::tasa and compares the optional
 * it returns with the expected QVariant, where a null variant means the text is refused. The
 * second test builds a Doctor whose rate is out of range or not finite. It checks that agregar or
 * modificar throws TasaInvalida and that the doctors table still holds only the row added
 * beforehand, unchanged.
 */
#include "orders/reglas/remitentes.h"
#include "platform/data/db.h"
#include "support/mundo.h"
#include "support/testmain.h"

#include <QTest>

#include <limits>

// The rule of a doctor's rate, and the saves that check it again.
class TstRemitentes : public QObject {
    Q_OBJECT

private slots:
    void aRateIsANumberFromZeroToHundred_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("tasa"); // null: refused
        // Empty and all-blank texts are accepted as a rate of 0, not refused.
        QTest::newRow("empty is 0") << "" << QVariant(0.0);
        QTest::newRow("blanks are 0") << "  " << QVariant(0.0);
        QTest::newRow("0") << "0" << QVariant(0.0);
        QTest::newRow("100") << "100" << QVariant(100.0);
        QTest::newRow("12.5") << "12.5" << QVariant(12.5);
        QTest::newRow("blanks around") << " 7 " << QVariant(7.0);
        QTest::newRow("no leading digit") << ".5" << QVariant(0.5);
        // The upper bound includes 100 itself, even when it is written with trailing zeros.
        QTest::newRow("trailing zeros") << "100.000" << QVariant(100.0);
        QTest::newRow("150") << "150" << QVariant();
        QTest::newRow("100.5") << "100.5" << QVariant();
        // Anything above 100 is refused, however small the excess.
        QTest::newRow("just over 100") << "100.000001" << QVariant();
        QTest::newRow("-1") << "-1" << QVariant();
        // "-0" is refused although its value is zero, so a minus sign refuses the text whatever
        // follows it.
        QTest::newRow("-0") << "-0" << QVariant();
        QTest::newRow("abc") << "abc" << QVariant();
        QTest::newRow("12abc") << "12abc" << QVariant();
        QTest::newRow("a slash") << "12/5" << QVariant();
        QTest::newRow("two points") << "1.2.3" << QVariant();
        QTest::newRow("a comma") << "12,5" << QVariant();
        // "1e2" is refused although it equals 100, so only plain decimal notation is read.
        QTest::newRow("an exponent") << "1e2" << QVariant();
        // Four hundred nines exceed the range of a double, and the text is refused rather than
        // read as infinity.
        QTest::newRow("beyond a double") << QString(400, u'9') << QVariant();
    }
    void aRateIsANumberFromZeroToHundred() {
        QFETCH(QString, texto);
        QFETCH(QVariant, tasa);
        const std::optional<double> leida = remitentes::tasa(texto);
        // The presence of a value is compared first, so an accepted text that was expected to be
        // refused fails here, and so does the reverse.
        QCOMPARE(leida.has_value(), !tasa.isNull());
        if (leida)
            QCOMPARE(*leida, tasa.toDouble());
    }

    // A rate that no box gives reaching a save is refused there: nothing is written.
    void theSavesRefuseARateOutOfRange_data() {
        QTest::addColumn<bool>("agregar");
        QTest::addColumn<double>("tasa");
        // NaN and infinity cannot come from a typed text, so these rows exercise only the checks
        // inside the saves.
        const std::pair<const char*, double> tasas[] = {
            {"150", 150.0},
            {"100.5", 100.5},
            {"-1", -1.0},
            {"NaN", std::numeric_limits<double>::quiet_NaN()},
            {"infinity", std::numeric_limits<double>::infinity()},
        };
        // Each of the five rates is tried once with agregar and once with modificar, giving ten
        // rows.
        for (const bool agregar : {true, false})
            for (const auto& [nombre, tasa] : tasas)
                QTest::addRow("%s %s", agregar ? "add" : "modify", nombre) << agregar << tasa;
    }
    void theSavesRefuseARateOutOfRange() {
        QFETCH(bool, agregar);
        QFETCH(double, tasa);
        tavtest::Mundo mundo;
        const qint64 rosa = tavtest::addDoctor(QStringLiteral("Rosa"), QStringLiteral("Mejia"));
        // Id 0 goes to agregar as a new doctor, and Rosa's id goes to modificar, so the refused
        // update targets a row that exists.
        remitentes::Doctor d{agregar ? 0 : rosa,
                             QStringLiteral("Juan"),
                             QStringLiteral("Perez"),
                             tasa,
                             QStringLiteral("Centro"),
                             {},
                             {}};
        if (agregar)
            QVERIFY_THROWS_EXCEPTION(remitentes::TasaInvalida, remitentes::agregar(d));
        else
            QVERIFY_THROWS_EXCEPTION(remitentes::TasaInvalida, remitentes::modificar(d));
        // The stored row still has Rosa's name and a rate of 0, so the refused modify changed
        // nothing.
        QCOMPARE(tavtest::count(QStringLiteral("SELECT count(*) FROM doctores")), 1);
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT nombre_doctor FROM doctores")).toString(),
                 QStringLiteral("Rosa"));
        QCOMPARE(tav::data::scalar(QStringLiteral("SELECT porsentaje FROM doctores")).toDouble(), 0.0);
    }
};

TAV_TEST(TstRemitentes);
#include "tst_remitentes.moc"
