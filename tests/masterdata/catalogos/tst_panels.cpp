/*
 * Checks that the panel rule opens the patients and the exams windows inside an MDI area that is
 * set as the forms' child host. Each test gets a fresh environment, area, window registry and one
 * patient and one exam from `init`. Opening the exams window unloads the patients one once pending
 * deletions run, and it sets `pantallaactual`. Opening a window that is already open keeps the
 * same instance and what was typed, but puts it back at the left edge.
 */
#include "app/registro.h"
#include "entorno.h"
#include "masterdata/form5.h"
#include "masterdata/form6.h"
#include "shared/reglas/sesion.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include <memory>

using tav::forms::get;
using tav::forms::isLoaded;

// The patients and exams windows as the panel rule opens them in the main window's area.
class TstPaneles : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;
    std::unique_ptr<QMdiArea> area;

private slots:
    void init() {
        env = std::make_unique<Entorno>();
        area = std::make_unique<QMdiArea>();
        // The size is given in twips and converted to pixels, the same units the forms' positions
        // are read back in below.
        area->resize(tav::forms::toPixels(14175), tav::forms::toPixels(9150));
        area->show();
        tav::forms::setChildHost(area.get());
        registrarventanas();
        tavtest::addPatient();
        tavtest::addExam();
    }
    void cleanup() {
        // The host is cleared before the area is reset, so the host pointer never refers to a
        // destroyed area.
        tav::forms::setChildHost(nullptr);
        env.reset();
        area.reset();
    }

    void panelRuleSwapsPatientsAndExams() {
        paneles::abrir(paneles::Entrada::Pacientes);
        Form5& pacientes = get<Form5>();
        QVERIFY(pacientes.isVisible());
        QVERIFY(area->isAncestorOf(&pacientes));
        QCOMPARE(pantallaactual, 5);
        QCOMPARE(pacientes.leftTwips(), 0);
        // The expected top is 1120 twips passed through pixels and back, because the placement is
        // in whole pixels and the twips read back are rounded.
        QCOMPARE(pacientes.topTwips(), tav::forms::toTwips(tav::forms::toPixels(1120)));

        paneles::abrir(paneles::Entrada::Examenes);
        // The patients window is checked as unloaded only after pending deletions have run.
        tavtest::processDeletes();
        QVERIFY(!isLoaded<Form5>());
        Form6& examenes = get<Form6>();
        QVERIFY(examenes.isVisible());
        QVERIFY(area->isAncestorOf(&examenes));
        QCOMPARE(pantallaactual, 6);
        QCOMPARE(examenes.topTwips(), tav::forms::toTwips(tav::forms::toPixels(1120)));

        // "Salir" closes the window and leaves the panel code as it was.
        QTest::mouseClick(examenes.salir, Qt::LeftButton);
        tavtest::processDeletes();
        QVERIFY(!isLoaded<Form6>());
        // Closing the window with "Salir" leaves `pantallaactual` at the exams panel.
        QCOMPARE(pantallaactual, 6);
    }

    void openWindowKeepsItsContents() {
        paneles::abrir(paneles::Entrada::Pacientes);
        Form5& pacientes = get<Form5>();
        tavtest::typeText(pacientes.Text1, QStringLiteral("An"));
        pacientes.moveTwips(300, 2000);
        paneles::abrir(paneles::Entrada::Pacientes);
        // A second open returns the same instance rather than a new one.
        QCOMPARE(&get<Form5>(), &pacientes);
        QCOMPARE(pacientes.Text1->text(), QStringLiteral("An"));
        // The window was moved to 300 twips, but reopening it puts it back at 0.
        QCOMPARE(pacientes.leftTwips(), 0);
    }
};

TAV_TEST(TstPaneles);
#include "tst_panels.moc"
