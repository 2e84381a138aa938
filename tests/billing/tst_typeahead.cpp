#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "entorno.h"
#include "platform/widgets/clickablelabel.h"
#include "shared/semaforo.h"
#include "support/teclado.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

using tav::dialogs::Answer;
using tav::forms::get;

namespace {

const QString kVerifique =
    QStringLiteral("el paciente es ASEGURADO\rDesea cargar la factura a la cuenta del seguro?");
const QString kGuardada = QStringLiteral("La factura se guardo Satisfactoriamente.");
const char* const kSinTeclado =
    "Only a window system hands the keys from one window to the next as they are typed";

// Lets the keys the X server has sent by now reach the program.
void recibirteclas() {
    QTest::qWait(50);
}

} // namespace

// Keys typed at the keyboard right after a window gives way to the next one reach the box that has
// the keys once the next window is in front, in the order typed.
class TstTeclasAdelantadas : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 bruno = 0; // insured

    // The invoice window with Bruno's line generated, the keys in it.
    factura3& facturagenerada() {
        tavtest::processDeletes();
        factura3& f = get<factura3>();
        [&] { QTRY_COMPARE(tavtest::foco(), QStringLiteral("clinom")); }();
        elegirpaciente(*env, f, bruno);
        escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
        click(f.generar);
        return f;
    }

private slots:
    void init() {
        if (!tavtest::hayteclado())
            QSKIP(kSinTeclado);
        env = std::make_unique<Entorno>();
        tavtest::addEmployee();
        bruno = poblarfacturacion().second;
        MDIForm1& principal = tavtest::entrar();
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
    }
    void cleanup() { env.reset(); }

    // "n" to "Verifique" (not to the insurer), then "380" typed at once: the payment window opens
    // with "Efectivo" holding 380.
    void digitsAfterTheAnswerReachThePayment_data() { tavtest::filasdepausa(); }
    void digitsAfterTheAnswerReachThePayment() {
        QFETCH(int, pausa);
        factura3& f = facturagenerada();
        for (int vez = 1; vez <= tavtest::kVecesTecleo; ++vez) {
            std::unique_ptr<tavtest::Dedos> dedos;
            QString efectivo;
            env->forms.onModal<Fcobrar>([&](Fcobrar& d) {
                // Waited for without failing here: the payment window closes whatever it holds.
                static_cast<void>(QTest::qWaitFor([&] { return dedos && dedos->terminado(); }));
                recibirteclas();
                static_cast<void>(QTest::qWaitFor([&] { return d.Text2->text() == QStringLiteral("380"); }));
                efectivo = d.Text2->text();
                d.unload();
            });
            env->dialogs.expectMessage(kVerifique, Answer::No);
            {
                tavtest::CajaReal caja(env->dialogs, kVerifique, [&](QMessageBox&) {
                    dedos = std::make_unique<tavtest::Dedos>(QStringLiteral("n380"), QList<int>{0, pausa});
                });
                click(f.guardarfact);
            }
            QVERIFY(env->forms.done());
            QVERIFY(env->dialogs.done());
            QVERIFY2(efectivo == QStringLiteral("380"),
                     qPrintable(QStringLiteral("try %1: \"%2\"").arg(vez).arg(efectivo)));
        }
    }

    // Two Tabs typed while the progress window of a save shows move the focus of the invoice window
    // two places once it has the keys again.
    void keysTypedDuringTheProgressWindowReachTheInvoice() {
        // Where two Tabs go after a save with nothing typed meanwhile.
        QString destino;
        for (int vez = 0; vez <= tavtest::kVecesTecleo; ++vez) {
            factura3& f = facturagenerada();
            std::unique_ptr<tavtest::Dedos> dedos;
            env->dialogs.expectMessage(kVerifique, Answer::Yes).expectMessage(kGuardada);
            env->forms.onModal<semaforo>([&](semaforo& s) {
                QTRY_COMPARE(tavtest::ventanaconteclas(), static_cast<QWidget*>(&s));
                if (vez > 0) {
                    dedos = std::make_unique<tavtest::Dedos>(QStringLiteral("\t\t"), QList<int>{0});
                    QTRY_VERIFY(dedos->terminado());
                    recibirteclas();
                }
                for (int tick = 0; tick < 3; ++tick)
                    s.Timer1->fire();
            });
            click(f.guardarfact);
            QVERIFY(env->forms.done());
            QVERIFY(env->dialogs.done());
            QTRY_COMPARE(tavtest::ventanaconteclas(), static_cast<QWidget*>(&get<MDIForm1>()));
            if (vez == 0) {
                QTRY_VERIFY(QApplication::focusWidget() && f.isAncestorOf(QApplication::focusWidget()));
                QWidget* activa = QApplication::activeWindow();
                QTest::keyClick(activa->windowHandle(), Qt::Key_Tab);
                QTest::keyClick(activa->windowHandle(), Qt::Key_Tab);
                destino = tavtest::foco();
            } else {
                QTRY_COMPARE(tavtest::foco(), destino);
            }
            env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra factura"), Answer::Yes);
            click(f.Otrafact);
            QVERIFY(env->dialogs.done());
        }
    }
};

TAV_TEST(TstTeclasAdelantadas);
#include "tst_typeahead.moc"
