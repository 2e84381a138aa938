#include "../entorno.h"
#include "app/mdiform1.h"

#include "platform/widgets/datebox.h"
#include <QApplication>

#include <memory>

using tav::dialogs::Answer;
using tav::forms::get;

namespace {

// The control of `ventana` that takes the keys while it is the active window.
QString foco(const QWidget& ventana) {
    const QWidget* w = ventana.focusWidget();
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

} // namespace

// Where the keys go in the order window opened from the main window's menu: the patient's name box
// has the focus when the window opens and again after "Otra Orden", so that digits meant for the
// patient never change the order's date.
class TstFocoOrden : public QObject {
    Q_OBJECT

    std::unique_ptr<tavtest::Mundo> env;
    qint64 ana = 0;

private slots:
    void init() {
        env = std::make_unique<tavtest::Mundo>(tavtest::Escena{.ventanas = true});
        tavtest::addEmployee();
        ana = poblarordenes().first;
        MDIForm1& principal = tavtest::entrar();
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
    }
    void cleanup() { env.reset(); }

    void patientBoxHasTheFocus_data() {
        QTest::addColumn<bool>("otra");
        QTest::newRow("opened from the menu") << false;
        QTest::newRow("after Otra Orden") << true;
    }
    void patientBoxHasTheFocus() {
        QFETCH(bool, otra);
        env->forms.onModal<FOrden>([this, otra](FOrden& f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            if (otra) {
                elegirpaciente(env->forms, f, ana);
                escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
                tavtest::click(f.generar);
                env->dialogs.expectMessage(QStringLiteral("La Orden se guardo Satisfactoriamente."));
                tavtest::click(f.guardarfact);
                env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra Orden"), Answer::Yes);
                tavtest::click(f.Otrafact);
                QCOMPARE(f.Txt_numfact->text(), QString());
            }
            QCOMPARE(foco(f), QStringLiteral("clinom"));
            // Digits typed for the patient are discarded there; the date stays today's.
            tavtest::typeText(f.focusWidget(), QStringLiteral("0112"));
            QCOMPARE(f.DT->text(), QStringLiteral("10/08/2014"));
            QCOMPARE(f.clinom->text(), QString());

            // Enter in the focused box opens the patient search.
            env->forms.onModal<FBuscarCliente>([this](FBuscarCliente& b) {
                const int fila = tavtest::rowOf(b.Grid1, QString::number(ana));
                QVERIFY(fila > 0);
                tavtest::clickCell(b.Grid1, fila, 1);
            });
            tavtest::typeText(f.focusWidget(), QStringLiteral("\r"));
            QCOMPARE(f.clinom->text(), QStringLiteral("Ana, Lopez"));
            QCOMPARE(f.DT->text(), QStringLiteral("10/08/2014"));
            f.close();
        });
        tavtest::run(get<MDIForm1>().Ord);
        QVERIFY(env->forms.done());
    }

    // A quantity refused by Enter on the code, or at "Generar", leaves its cell current with the keys:
    // "2" typed then is the quantity, not "02", and the order is saved with it. "Generar" pressed
    // again before refuses again; Space presses nothing.
    void aRefusedQuantityIsTypedOver_data() {
        QTest::addColumn<bool>("mano");
        QTest::addColumn<bool>("enter"); // the code typed with Enter
        for (const bool mano : {true, false}) {
            const char* como = mano ? "hand's click" : "instant click";
            QTest::addRow("at Generar, %s", como) << mano << false;
            QTest::addRow("by Enter, %s", como) << mano << true;
        }
    }
    void aRefusedQuantityIsTypedOver() {
        QFETCH(bool, mano);
        QFETCH(bool, enter);
        const QString rango = QStringLiteral("La cantidad debe ser un número entero de 1 a 999.");
        env->forms.onModal<FOrden>([&](FOrden& f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            // Ana as the patient search hands her over: headless, its closing would leave the order
            // inactive, which a hand's click then finds.
            f.recibirpaciente({ana, QStringLiteral("Ana"), QStringLiteral("Lopez"), QString(),
                               QStringLiteral("Femenino"), QDate(1980, 3, 15), 0});
            escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
            f.Factura->setRow(2);
            f.Factura->setCol(0);
            tavtest::typeText(f.Factura, QStringLiteral("0"));
            QTest::keyClick(f.Factura, Qt::Key_Right);
            if (enter)
                env->dialogs.expectMessage(rango);
            tavtest::typeText(f.Factura, enter ? QStringLiteral("7\r") : QStringLiteral("7"));
            QVERIFY(env->dialogs.done());
            for (int vez = 0; vez < 2; ++vez) {
                f.Factura->setRow(1);
                env->dialogs.expectMessage(rango);
                tavtest::clic(f.generar, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
                QVERIFY(env->dialogs.done());
            }
            QCOMPARE(foco(f), QStringLiteral("Factura"));
            QCOMPARE(f.Factura->row(), 2);
            QCOMPARE(f.Factura->col(), 0);
            tavtest::typeText(f.focusWidget(), QStringLiteral(" 2"));
            QVERIFY(env->dialogs.done());
            QCOMPARE(tavtest::gridRows(f.Factura),
                     (QStringList{QStringLiteral("1|10|Hemograma|150.00|150.00"), QStringLiteral("2|7|||")}));
            tavtest::clic(f.generar, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
            QCOMPARE(f.totfact->text(), QStringLiteral("330.00"));
            env->dialogs.expectMessage(QStringLiteral("La Orden se guardo Satisfactoriamente."));
            tavtest::clic(f.guardarfact, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
            QVERIFY(env->dialogs.done());
            f.close();
        });
        tavtest::run(get<MDIForm1>().Ord);
        QVERIFY(env->forms.done());
        QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM ordenDetalle WHERE cantidad = 2 AND "
                                               "cod_descripcionexamen = 7")),
                 qint64(1));
    }
};

TAV_TEST(TstFocoOrden);
#include "tst_orderfocus.moc"
