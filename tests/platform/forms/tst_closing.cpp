#include "platform/forms/form.h"
#include "support/formsharness.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QTest>

#include <stdexcept>

using namespace tav;

namespace {

QStringList g_preguntas; // the windows asked whether they may close, in order

// A window holding work: it answers the question as the test sets it, or fails inside it.
template <int n> class Trabajo : public forms::Form {
public:
    enum class Respuesta { Deja, Retiene, Falla };
    Respuesta respuesta = Respuesta::Deja;
    bool puedecerrar() override {
        g_preguntas << QStringLiteral("Trabajo%1").arg(n);
        if (respuesta == Respuesta::Falla)
            throw std::runtime_error("the question failed");
        return respuesta == Respuesta::Deja;
    }
};
using Uno = Trabajo<1>;
using Dos = Trabajo<2>;
using Tres = Trabajo<3>;

} // namespace

class ClosingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { g_preguntas.clear(); }

    // The close box asks the window; a refusal or a failure in the question keeps it as it is.
    void closeBoxAsksTheWindow_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("lets go") << int(Uno::Respuesta::Deja) << true;
        QTest::newRow("keeps its work") << int(Uno::Respuesta::Retiene) << false;
        QTest::newRow("the question fails") << int(Uno::Respuesta::Falla) << false;
    }
    void closeBoxAsksTheWindow() {
        QFETCH(int, respuesta);
        QFETCH(bool, cierra);
        tavtest::FormsHarness forms;
        tavtest::ScriptedDialogs dialogs;
        if (respuesta == int(Uno::Respuesta::Falla))
            dialogs.expectMessage(forms::failureText());
        Uno& w = forms::get<Uno>();
        w.respuesta = Uno::Respuesta(respuesta);
        w.showModeless();
        QCOMPARE(w.close(), cierra);
        QCOMPARE(g_preguntas, QStringList{"Trabajo1"});
        QCOMPARE(forms::isLoaded<Uno>(), !cierra);
        QCOMPARE(w.isVisible(), !cierra);
    }

    // Every window is asked, latest first, until one refuses; nothing is closed by the asking.
    void mayCloseAllStopsAtTheFirstRefusal_data() {
        QTest::addColumn<bool>("segundaRetiene");
        QTest::addColumn<QStringList>("preguntas");
        QTest::newRow("all let go") << false << QStringList{"Trabajo3", "Trabajo2", "Trabajo1"};
        QTest::newRow("the second keeps its work") << true << QStringList{"Trabajo3", "Trabajo2"};
    }
    void mayCloseAllStopsAtTheFirstRefusal() {
        QFETCH(bool, segundaRetiene);
        QFETCH(QStringList, preguntas);
        tavtest::FormsHarness forms;
        forms::get<Uno>().showModeless();
        forms::get<Dos>().respuesta = segundaRetiene ? Dos::Respuesta::Retiene : Dos::Respuesta::Deja;
        forms::get<Tres>().showModeless();
        QCOMPARE(forms::mayCloseAll(), !segundaRetiene);
        QCOMPARE(g_preguntas, preguntas);
        QVERIFY(forms::isLoaded<Uno>() && forms::isLoaded<Dos>() && forms::isLoaded<Tres>());
    }

    // unload() from code, as after a save, never asks.
    void unloadDoesNotAsk() {
        tavtest::FormsHarness forms;
        forms::get<Uno>().respuesta = Uno::Respuesta::Retiene;
        QVERIFY(forms::unload<Uno>());
        QCOMPARE(g_preguntas, QStringList());
    }
};

TAV_TEST(ClosingTest);
#include "tst_closing.moc"
