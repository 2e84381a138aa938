#include "shared/reglas/funciones.h"
#include "shared/semaforo.h"
#include "support/formsharness.h"
#include "support/testmain.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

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

    void timerTicksEveryTwoHundredMilliseconds() {
        tavtest::FormsHarness forms;
        QCOMPARE(tav::forms::get<semaforo>().Timer1->interval(), 200);
        QVERIFY(tav::forms::get<semaforo>().Timer1->isEnabled());
    }
};

TAV_TEST(SemaforoTest);
#include "tst_progresswindow.moc"
