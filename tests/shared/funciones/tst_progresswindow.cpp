#include "shared/reglas/funciones.h"
#include "shared/semaforo.h"
#include "support/formsharness.h"
#include "support/testmain.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

// The window the progress window stands over.
class Debajo : public tav::forms::Form {
public:
    Debajo() { resizeTwips(6000, 3000); }
};

} // namespace

class SemaforoTest : public QObject {
    Q_OBJECT
private slots:
    void blinksOnceAndClosesAtTheThirdTick() {
        tavtest::FormsHarness forms;
        for (int run = 0; run < 3; ++run) {
            QList<int> values;
            QList<bool> pictureShown;
            forms.onModal<semaforo>([&](semaforo& w) {
                values << w.ProgressBar1->value();
                pictureShown << !w.Image1->isHidden();
                for (int tick = 0; tick < 3; ++tick) {
                    w.Timer1->fire();
                    values << w.ProgressBar1->value();
                    pictureShown << !w.Image1->isHidden();
                }
                QVERIFY(!w.isLoaded());
            });
            funciones::mostrarsemaforo();
            QVERIFY(forms.done());
            QCOMPARE(values, (QList<int>{0, 1, 2, 3}));
            QCOMPARE(pictureShown, (QList<bool>{true, false, true, true}));
            QVERIFY(!tav::forms::isLoaded<semaforo>());
            tavtest::processDeletes();
        }
    }

    // Shown over a window that has the keys, the progress window takes them while it stands and
    // gives them back to that window as it closes; its caller goes on at once, with no wait for the
    // window system (keys typed meanwhile wait for that window: test_billing's typed-ahead tests).
    void closesWithTheKeysBackInTheWindowUnderIt() {
        tavtest::FormsHarness forms;
        Debajo& debajo = tav::forms::get<Debajo>();
        debajo.showModeless();
        QApplication::setActiveWindow(&debajo);
        QVERIFY(QTest::qWaitForWindowActive(&debajo));
        for (int run = 0; run < 3; ++run) {
            forms.onModal<semaforo>([&debajo](semaforo& w) {
                QCOMPARE(w.parentWidget(), static_cast<QWidget*>(&debajo));
                QTRY_VERIFY(w.isActiveWindow());
                for (int tick = 0; tick < 3; ++tick)
                    w.Timer1->fire();
            });
            tav::forms::guard(&debajo, [] { funciones::mostrarsemaforo(); });
            QVERIFY(forms.done());
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&debajo));
            tavtest::processDeletes();
        }
    }

    void timerTicksEveryTwoHundredMilliseconds() {
        tavtest::FormsHarness forms;
        QCOMPARE(tav::forms::get<semaforo>().Timer1->interval(), 200);
        QVERIFY(tav::forms::get<semaforo>().Timer1->isEnabled());
    }
};

TAV_TEST(SemaforoTest);
#include "tst_progresswindow.moc"
