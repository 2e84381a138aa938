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
#include <QWindow>

#include <memory>

using tav::dialogs::Answer;
using tav::forms::get;

namespace {

const QString kGuardada = QStringLiteral("La factura se guardo Satisfactoriamente.");

// Enough saves to catch a failure that shows once in eight of them.
constexpr int kGuardados = 24;

QString nombre(const QWidget* w) {
    if (!w)
        return QStringLiteral("none");
    const QString clase = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? clase : clase + QLatin1Char(' ') + w->objectName();
}

// Who has the keys now: the active window, the focused control and the window the keys reach.
QString teclas() {
    return QStringLiteral("active %1, focus %2, keys to %3")
        .arg(nombre(QApplication::activeWindow()), nombre(QApplication::focusWidget()),
             nombre(tavtest::ventanaconteclas()));
}

// A key pressed at the keyboard: it goes to the active window, there to the control with the focus.
void tecla(Qt::Key key, Qt::KeyboardModifiers modificadores = {}) {
    QWidget* activa = QApplication::activeWindow();
    QVERIFY2(activa, "no window takes the keys");
    QTest::keyClick(activa->windowHandle(), key, modificadores);
}

} // namespace

// After an invoice saved by the keys alone, the keys are back in the invoice window: the progress
// window shown after the save never leaves them with nobody, whatever window closes after it.
class TstTeclasTrasGuardar : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    qint64 ana = 0;   // pays at the desk
    qint64 bruno = 0; // insured

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        tavtest::addEmployee();
        std::tie(ana, bruno) = poblarfacturacion();
        MDIForm1& principal = tavtest::entrar();
        QApplication::setActiveWindow(&principal);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
    }
    void cleanup() { env.reset(); }

    // Each save: a line typed, "Guardar" by Enter, the payment typed in its window (paid at the desk)
    // or the insurer's question answered, the success message answered by Enter, the progress window
    // shown and gone; then Tab, Shift+Tab and Enter work the invoice window, Enter on "Otra Factura"
    // opening the next invoice.
    void keysComeBackAfterEverySave_data() {
        QTest::addColumn<bool>("asegurado");
        QTest::newRow("paid at the desk") << false;
        QTest::newRow("charged to the insurer") << true;
    }
    void keysComeBackAfterEverySave() {
        QFETCH(bool, asegurado);
        MDIForm1& principal = get<MDIForm1>();
        QTest::mouseClick(get<Form4>().Image4, Qt::LeftButton);
        for (int vez = 1; vez <= kGuardados; ++vez) {
            tavtest::processDeletes();
            factura3& f = get<factura3>();
            QTRY_COMPARE(tavtest::foco(), QStringLiteral("clinom"));
            elegirpaciente(*env, f, asegurado ? bruno : ana);
            escribirlinea(f, QStringLiteral("1"), QStringLiteral("10"));
            click(f.generar);
            QCOMPARE(tavtest::foco(), QStringLiteral("guardarfact"));

            QStringList pasos;
            if (asegurado) {
                env->dialogs.expectMessage(
                    QStringLiteral(
                        "el paciente es ASEGURADO\rDesea cargar la factura a la cuenta del seguro?"),
                    Answer::Yes);
            } else {
                const QString total = f.totfact->text();
                env->forms.onModal<Fcobrar>([total](Fcobrar& d) {
                    QVERIFY(QTest::qWaitForWindowActive(&d));
                    tavtest::typeText(d.Text2, total);
                    tavtest::dejar(d.Text2);
                    click(d.guardar);
                });
                env->dialogs.expectMessage(QStringLiteral("esta seguro de los datos "), Answer::Yes)
                    .expectMessage(QStringLiteral("Desea Guardar la factura. "), Answer::Yes);
            }
            env->dialogs.expectMessage(kGuardada);
            env->forms.onModal<semaforo>([&pasos](semaforo& s) {
                // On the clerk's screen it stands for 600 ms, long after the window manager gave it the
                // keys.
                QTRY_VERIFY(s.isActiveWindow());
                pasos << QStringLiteral("progress: ") + teclas();
                for (int tick = 0; tick < 3; ++tick)
                    s.Timer1->fire();
            });
            {
                // The success message on a message box of Qt's own, answered by Enter once the box
                // has the keys, as the clerk does.
                tavtest::CajaReal caja(env->dialogs, kGuardada, [&pasos](QMessageBox&) {
                    pasos << QStringLiteral("message: ") + teclas();
                    tecla(Qt::Key_Return);
                });
                tecla(Qt::Key_Return);
            }
            QVERIFY(env->forms.done());
            QVERIFY(env->dialogs.done());
            pasos << QStringLiteral("saved: ") + teclas();
            const auto fallo = [&] {
                return QStringLiteral("save %1: %2; now %3")
                    .arg(vez)
                    .arg(pasos.join(QStringLiteral("; ")), teclas());
            };
            QTRY_VERIFY2(tavtest::ventanaconteclas() == &principal, qPrintable(fallo()));
            QTRY_VERIFY2(QApplication::activeWindow() == &principal, qPrintable(fallo()));
            QWidget* antes = QApplication::focusWidget();
            QVERIFY2(antes && f.isAncestorOf(antes), qPrintable(fallo()));

            tecla(Qt::Key_Tab);
            QWidget* siguiente = QApplication::focusWidget();
            QVERIFY2(siguiente && siguiente != antes && f.isAncestorOf(siguiente), qPrintable(fallo()));
            tecla(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), antes);
            for (int i = 0; i < 12 && QApplication::focusWidget() != f.Otrafact; ++i)
                tecla(Qt::Key_Tab);
            QCOMPARE(tavtest::foco(), QStringLiteral("Otrafact"));
            env->dialogs.expectMessage(QStringLiteral("Desea Ingresar Otra factura"), Answer::Yes);
            tecla(Qt::Key_Return);
            QVERIFY(env->dialogs.done());
        }
        QCOMPARE(tavtest::count(QStringLiteral("SELECT COUNT(*) FROM Factura")), kGuardados);
    }
};

TAV_TEST(TstTeclasTrasGuardar);
#include "tst_keysaftersave.moc"
