#include "billing/factura3.h"
#include "billing/form10.h"
#include "billing/reglas/facturacion.h"
#include "entorno.h"
#include "support/rechazos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using tav::dialogs::Icon;
using tav::text::Money;

namespace {

const QString kAdvertencia = QStringLiteral("Advertencia");
const QString kMayor = QStringLiteral("El descuento o recargo no puede ser mayor que le 99%");

qint64 filasfactura() {
    return tav::data::scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Factura) + "
                                            "(SELECT COUNT(*) FROM EvaluadoTemporal)"))
        .toLongLong();
}

} // namespace

// What the invoice window takes when a user, or someone trying to break it, types a quantity or a
// percentage: a line takes 1 to 999 units, refused when it is priced and at "Generar"; "Adiciones"
// takes one number of 0 to 99.
class TstLimites : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;

    factura3& conpaciente() {
        factura3& f = abrirfactura();
        elegirpaciente(*env, f, ana);
        return f;
    }

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        ana = poblarfacturacion().first;
    }
    void cleanup() { env.reset(); }

    void quantityRule_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<bool>("valida");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("999") << "999" << true;
        QTest::newRow("leading zeros") << "0000000000000000000000007" << true;
        QTest::newRow("blanks around") << " 12 " << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("zeros") << "000" << false;
        QTest::newRow("1000") << "1000" << false;
        QTest::newRow("11 digits") << "99999999999" << false;
        QTest::newRow("20 digits") << "99999999999999999999" << false;
        QTest::newRow("wraps to 1 in 64 bits") << "18446744073709551617" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("fraction") << "1.5" << false;
        QTest::newRow("exponent") << "1e2" << false;
    }
    void quantityRule() {
        QFETCH(QString, cantidad);
        QFETCH(bool, valida);
        QCOMPARE(facturacion::cantidadvalida(cantidad), valida);
    }

    // A quantity out of range is refused when the line is priced: the line stays unpriced with its
    // quantity cell current, and "Generar" stays off.
    void quantityRefusedWhenPriced_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("0") << "0";
        QTest::newRow("1000") << "1000";
        QTest::newRow("11 digits") << "99999999999";
        QTest::newRow("20 digits") << "99999999999999999999";
    }
    void quantityRefusedWhenPriced() {
        QFETCH(QString, cantidad);
        factura3& f = conpaciente();
        env->dialogs.expectMessage(facturacion::mensajecantidad());
        escribirlinea(f, cantidad, QStringLiteral("10"));
        QVERIFY(env->dialogs.done());
        QCOMPARE(env->dialogs.last().title, kAdvertencia);
        QCOMPARE(env->dialogs.last().text,
                 QStringLiteral("La cantidad debe ser un número entero de 1 a 999."));
        QCOMPARE(gridRows(f.Factura), QStringList{cantidad + QStringLiteral("|10|||")});
        QCOMPARE(f.modo(), factura3::Modo::Vacia);
        QVERIFY(!f.generar->isEnabled());
        QCOMPARE(f.Factura->row(), 1);
        QCOMPARE(f.Factura->col(), 0);
    }

    // Lines of one exam merge into one: the sum must stay in range too.
    void mergedQuantityAboveTheLimit() {
        factura3& f = conpaciente();
        escribirlinea(f, QStringLiteral("600"), QStringLiteral("10"));
        env->dialogs.expectMessage(facturacion::mensajecantidad());
        escribirlinea(f, QStringLiteral("400"), QStringLiteral("10"));
        QCOMPARE(gridRows(f.Factura), (QStringList{"600|10|Hemograma|150.00|90000.00", "400|10|||"}));
        // The quantity typed over: 399 more is the most one line holds.
        clickCell(f.Factura, 2, 0);
        tavtest::typeText(f.Factura, QStringLiteral("\b\b\b399"));
        QTest::keyClick(f.Factura, Qt::Key_Right);
        tavtest::typeText(f.Factura, QStringLiteral("\r"));
        QCOMPARE(gridRows(f.Factura), (QStringList{"999|10|Hemograma|150.00|149850.00", "||||"}));
    }

    // A priced line whose quantity is typed over afterwards is refused at "Generar", which totals
    // nothing: the invoice cannot reach a save.
    void quantityChangedAfterPricingRefusedAtGenerar_data() {
        QTest::addColumn<QString>("teclas"); // typed into the priced line's quantity, clicked
        QTest::newRow("to 1000") << "1000";
        QTest::newRow("to 0") << "\b0";
        QTest::newRow("to 20 digits") << "99999999999999999999";
    }
    void quantityChangedAfterPricingRefusedAtGenerar() {
        QFETCH(QString, teclas);
        factura3& f = conpaciente();
        escribirlinea(f, QStringLiteral("2"), QStringLiteral("7"));
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        clickCell(f.Factura, 2, 0);
        tavtest::typeText(f.Factura, teclas);
        clickCell(f.Factura, 1, 1);
        env->dialogs.expectMessage(facturacion::mensajecantidad());
        click(f.generar);
        QVERIFY(env->dialogs.done());
        QCOMPARE(f.Factura->row(), 2);
        QCOMPARE(f.Factura->col(), 0);
        QCOMPARE(f.totfact->text(), QString());
        QCOMPARE(f.modo(), factura3::Modo::Lineas);
        QVERIFY(!f.guardarfact->isEnabled());
        QCOMPARE(filasfactura(), 0);
    }

    // "Adiciones" reads one number: anything else is refused with a message, the focus back in the
    // box, nothing applied; a number above 99 keeps its own message.
    void discountTexts_data() {
        QTest::addColumn<QString>("texto"); // as a paste leaves it in the box
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("extra");
        const QString refusal = facturacion::mensajeporcentaje();
        QTest::newRow("empty") << "" << refusal << "";
        QTest::newRow("letters") << "abc" << refusal << "";
        QTest::newRow("negative") << "-5" << refusal << "";
        QTest::newRow("exponent") << "1e3" << refusal << "";
        QTest::newRow("two numbers") << "12/5" << refusal << "";
        QTest::newRow("blanks only") << "   " << refusal << "";
        QTest::newRow("above 99") << "150" << kMayor << "";
        QTest::newRow("a fraction, blanks around") << " 12.5 "
                                                   << ""
                                                   << "18.75";
        QTest::newRow("0") << "0"
                           << ""
                           << ".00";
    }
    void discountTexts() {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, extra);
        factura3& f = conpaciente();
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        click(f.generar);
        env->forms.onModal<Form10>([&](Form10& d) {
            QCOMPARE(d.focusWidget(), d.Text1);
            d.Text1->insert(texto);
            if (!mensaje.isEmpty())
                env->dialogs.expectMessage(mensaje);
            click(d.Command1);
            QVERIFY(env->dialogs.done());
            QCOMPARE(d.isLoaded(), !mensaje.isEmpty());
            if (mensaje.isEmpty())
                return;
            if (mensaje != kMayor)
                QCOMPARE(env->dialogs.last().icon, Icon::Warning);
            QCOMPARE(env->dialogs.last().about, QStringLiteral("Text1"));
            QCOMPARE(d.focusWidget(), d.Text1);
            QCOMPARE(d.Text1->selectedText(), texto);
            d.unload();
        });
        click(f.Command1);
        QVERIFY(env->forms.done());
        QCOMPARE(f.Text1->text(), extra);
        QCOMPARE(f.totfact->text(),
                 extra.isEmpty()
                     ? QStringLiteral("150.00")
                     : (Money::fromText(QStringLiteral("150")) - Money::fromText(extra)).toText());
    }

    // A refused percentage names its box: "Aplicar" refuses as often as it is pressed, and the
    // percentage typed right after the message replaces the refused one and is applied.
    void aRefusedPercentageIsTypedOver_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        tavtest::filasdeclic([](tavtest::Clic clic, const char* como) {
            QTest::addRow("above 99, %s", como) << "150" << kMayor << clic;
            QTest::addRow("two numbers, %s", como) << "12/5" << facturacion::mensajeporcentaje() << clic;
        });
    }
    void aRefusedPercentageIsTypedOver() {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(tavtest::Clic, clic);
        factura3& f = conpaciente();
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        click(f.generar);
        env->forms.onModal<Form10>([&](Form10& d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            tavtest::teclearaqui(texto);
            tavtest::rechazadoenlacaja(env->dialogs, d.Command1, clic, {mensaje, mensaje},
                                       QStringLiteral("Text1"));
            tavtest::teclearaqui(QStringLiteral("10"));
            QCOMPARE(d.Text1->text(), QStringLiteral("10"));
            tavtest::clic(d.Command1, clic);
        });
        click(f.Command1);
        QVERIFY(env->forms.done());
        QVERIFY(env->dialogs.done());
        QCOMPARE(f.Text1->text(), QStringLiteral("15.00"));
        QCOMPARE(f.totfact->text(), QStringLiteral("135.00"));
    }

    // The dialog opens with the focus in its box: what is typed at once is the percentage.
    void discountTypedAtOnce() {
        factura3& f = conpaciente();
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        click(f.generar);
        env->forms.onModal<Form10>(
            [](Form10& d) { tavtest::typeText(d.focusWidget(), QStringLiteral("10\r")); });
        click(f.Command1);
        QVERIFY(env->forms.done());
        QCOMPARE(f.Text1->text(), QStringLiteral("15.00"));
        QCOMPARE(f.totfact->text(), QStringLiteral("135.00"));
    }
};

TAV_TEST(TstLimites);
#include "tst_quantitylimits.moc"
