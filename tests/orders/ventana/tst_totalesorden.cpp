#include "../entorno.h"
#include "billing/factura3.h"
#include "billing/form10.h"
#include "platform/data/db.h"
#include "shared/paneles.h"
#include "support/caja.h"

#include <QLabel>
#include <QRadioButton>

#include <memory>

using tav::forms::state;
using tavtest::gridRows;

// "Generar" with the automatic senior discount, and "+/-" with the discount dialog.
class TstTotalesOrden : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

    // An order of a patient born on `nacimiento` (ISO; empty for none) with lines of 100.00 and
    // 50.00, not yet generated.
    FOrden& orden(const QString& nacimiento) {
        const qint64 paciente = tavtest::addPatient({QStringLiteral("Olga"), QStringLiteral("Rios"),
                                                     QStringLiteral("Femenino"), nacimiento, 0, false});
        FOrden& f = abrirorden();
        elegirpaciente(env->forms, f, paciente);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("20"));
        escribirlinea(f, QStringLiteral("2"), QStringLiteral("21"));
        return f;
    }

    // "Adiciones" answered with `porcentaje` percent, a discount or a surcharge.
    void adicion(const QString& porcentaje, bool recargo) {
        env->forms.onModal<Form10>([porcentaje, recargo](Form10& d) {
            tavtest::clickOption(recargo ? d.Option2 : d.Option1);
            tavtest::escribir(d.Text1, porcentaje);
            tavtest::click(d.Command1);
        });
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        poblarordenes();
        tavtest::addExamCode(20, QStringLiteral("Perfil lipidico"), 100);
        tavtest::addExamCode(21, QStringLiteral("Acido urico"), 25);
        tavtest::setSeniorRate(0.1);
    }
    void cleanup() { env.reset(); }

    // A patient counts as 60 from the first day of the month of the 60th birthday; without a birth
    // date there is no age and no discount.
    void seniorDiscount_data() {
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QStringList>("totales");
        const QStringList con{"150.00", ".00", "Descuento:", "15.00", "135.00"};
        const QStringList sin{"150.00", ".00", "Extras:", "", "150.00"};
        QTest::newRow("60th birthday later this month") << true << "1954-08-25" << con;
        QTest::newRow("60 next month") << true << "1954-09-01" << sin;
        QTest::newRow("older") << true << "1940-01-31" << con;
        QTest::newRow("switch off") << false << "1940-01-31" << sin;
        QTest::newRow("no birth date") << true << "" << sin;
    }
    void seniorDiscount() {
        QFETCH(bool, activo);
        QFETCH(QString, nacimiento);
        QFETCH(QStringList, totales);
        tavtest::setSwitches(activo, false);
        FOrden& f = orden(nacimiento);
        tavtest::click(f.generar);
        QCOMPARE(totalesorden(f), totales);
        QCOMPARE(gridRows(f.Factura),
                 (QStringList{"1|20|Perfil lipidico|100.00|100.00", "2|21|Acido urico|25.00|50.00", "||||"}));
        QCOMPARE(botonesorden(f), QStringLiteral("11101001 000"));
        QVERIFY(env->dialogs.shown().isEmpty());
    }

    // The discount is rounded to the cent first; the total is the subtotal less it.
    void seniorDiscountRoundsToTheCent() {
        tavtest::setSwitches(true, false);
        tavtest::setSeniorRate(0.125);
        const qint64 paciente =
            tavtest::addPatient({QStringLiteral("Olga"), QStringLiteral("Rios"), QStringLiteral("Femenino"),
                                 QStringLiteral("1940-01-01"), 0, false});
        FOrden& f = abrirorden();
        elegirpaciente(env->forms, f, paciente);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("15"));
        tavtest::click(f.generar);
        QCOMPARE(totalesorden(f), (QStringList{"75.50", ".00", "Descuento:", "9.44", "66.06"}));
    }

    // A quantity typed onto a priced line after pricing is checked again at "Generar".
    void generarRefusesAQuantityOutOfRange() {
        FOrden& f = orden(QString());
        f.Factura->setRow(2);
        f.Factura->setCol(0);
        tavtest::typeText(f.Factura, QStringLiteral("000"));
        env->dialogs.expectMessage(QStringLiteral("La cantidad debe ser un número entero de 1 a 999."));
        tavtest::click(f.generar);
        QCOMPARE(f.Factura->row(), 2);
        QCOMPARE(f.Factura->col(), 0);
        QCOMPARE(totalesorden(f), (QStringList{"", "", "Extras:", "", ""}));
        QVERIFY(f.generar->isEnabled());
        QVERIFY(!f.guardarfact->isEnabled());
    }

    // As in the invoice, "Generar" checks an exam typed on the entry row as Enter on its code does,
    // at every press, and stores nothing until it is mended; a valid typed line is priced and saved.
    void generarChecksTheTypedEntryRow_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("codigo");    // typed into the code cell, with Enter or without
        QTest::addColumn<QString>("alpreciar"); // the message of that Enter; none when empty
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("arreglo");
        QTest::addColumn<QString>("lineas"); // stored: quantity x exam, by line
        const QString rango = QStringLiteral("La cantidad debe ser un número entero de 1 a 999.");
        const QString precio = QStringLiteral("el examen no tiene pecio asignado");
        QTest::newRow("quantity 0, no Enter") << "0"
                                              << "21" << QString() << rango << 0 << "\b3"
                                              << "1x20,5x21";
        QTest::newRow("takes the exam past 999") << "998"
                                                 << "21\r" << rango << rango << 0 << "\b\b\b997"
                                                 << "1x20,999x21";
        QTest::newRow("exam without price") << "3"
                                            << "99\r" << QString() << precio << 1 << "\b\b21"
                                            << "1x20,5x21";
        QTest::newRow("valid line, no Enter")
            << "3"
            << "21" << QString() << QString() << 0 << QString() << "1x20,5x21";
    }
    void generarChecksTheTypedEntryRow() {
        QFETCH(QString, cantidad);
        QFETCH(QString, codigo);
        QFETCH(QString, alpreciar);
        QFETCH(QString, mensaje);
        QFETCH(int, col);
        QFETCH(QString, arreglo);
        QFETCH(QString, lineas);
        FOrden& f = orden(QString());
        if (!alpreciar.isEmpty())
            env->dialogs.expectMessage(alpreciar);
        tavtest::teclearentrada(f.Factura, cantidad, codigo);
        QVERIFY(env->dialogs.done());
        env->dialogs.clearShown();
        for (int vez = 1; vez <= 2 && !mensaje.isEmpty(); ++vez) {
            env->dialogs.expectMessage(mensaje);
            tavtest::click(f.generar);
            QVERIFY(env->dialogs.done());
            QCOMPARE(env->dialogs.messages(), QStringList(vez, mensaje));
            QCOMPARE(f.Factura->row(), 3);
            QCOMPARE(f.Factura->col(), col);
            QCOMPARE(totalesorden(f), (QStringList{"", "", "Extras:", "", ""}));
            QVERIFY(!f.guardarfact->isEnabled());
            tavtest::pulsar(f.guardarfact);
            QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM orden")), 0);
        }
        tavtest::typeText(f.Factura, arreglo);
        tavtest::click(f.generar);
        QVERIFY(env->dialogs.done());
        QCOMPARE(gridRows(f.Factura).last(), QStringLiteral("||||"));
        env->dialogs.expectMessage(QStringLiteral("La Orden se guardo Satisfactoriamente."));
        tavtest::click(f.guardarfact);
        QVERIFY(env->dialogs.done());
        QCOMPARE(
            tav::data::scalar(QStringLiteral("SELECT group_concat(cantidad || 'x' || cod_descripcionexamen) "
                                             "FROM (SELECT * FROM ordenDetalle ORDER BY rowid)"))
                .toString(),
            lineas);
    }

    void plusMinusAsksForTheTotalsFirst() {
        FOrden& f = orden(QString());
        env->dialogs.expectMessage(QStringLiteral("Primero debe Generar la Orden"));
        tav::forms::guard(&f, [&f] { f.Command1_Click(); });
        QCOMPARE(env->dialogs.last().title, tav::dialogs::programTitle());
    }

    // The percentage always applies to the subtotal: a surcharge replaces the senior discount.
    void aSurchargeReplacesTheSeniorDiscount() {
        tavtest::setSwitches(true, false);
        FOrden& f = orden(QStringLiteral("1940-01-31"));
        tavtest::click(f.generar);
        adicion(QStringLiteral("10"), true);
        tavtest::click(f.Command1);
        QVERIFY(env->forms.done());
        QCOMPARE(totalesorden(f), (QStringList{"150.00", ".00", "Recargo:", "15.00", "165.00"}));
        adicion(QStringLiteral("99"), false);
        tavtest::click(f.Command1);
        QCOMPARE(totalesorden(f), (QStringList{"150.00", ".00", "Descuento:", "148.50", "1.50"}));
    }

    // With an invoice open behind it, the dialog opened by the order window writes into the order.
    void theDiscountDialogWritesIntoThisWindow() {
        factura3& factura = tav::forms::get<factura3>();
        factura.mostrarpanel(paneles::kLeft, paneles::kTop);
        tavtest::elegirpaciente(env->forms, factura, tavtest::addPatient());
        tavtest::escribirlinea(factura, QStringLiteral("1"), QStringLiteral("10"));
        tavtest::click(factura.generar);
        FOrden& f = orden(QString());
        tavtest::click(f.generar);
        QCOMPARE(llamadorbusqueda, 2);
        llamadorbusqueda = 1;
        adicion(QStringLiteral("10"), false);
        tavtest::click(f.Command1);
        QCOMPARE(llamadorbusqueda, 2);
        QCOMPARE(totalesorden(f), (QStringList{"150.00", ".00", "Descuento:", "15.00", "135.00"}));
        QCOMPARE(factura.Label10->text(), QStringLiteral("Extras:"));
        QCOMPARE(factura.Text1->text(), QString());
        QCOMPARE(factura.totfact->text(), QStringLiteral("150.00"));
    }
};

TAV_TEST(TstTotalesOrden);
#include "tst_totalesorden.moc"
