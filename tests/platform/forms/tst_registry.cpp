#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "support/formsharness.h"
#include "support/testmain.h"

#include <QLineEdit>
#include <QTest>

using namespace tav;

namespace {

// Two seams as two parts of a program would declare them.
class Receptor {
public:
    virtual ~Receptor() = default;
    virtual void recibir(const QString& valor) = 0;
};

class Dialogo {
public:
    virtual ~Dialogo() = default;
    virtual QString nombre() = 0;
};

// A window that serves both seams: it keeps what it receives in a box, which a new load empties.
class Ventana : public forms::Form, public Dialogo, public Receptor {
public:
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    void recibir(const QString& valor) override { Text1->setText(valor); }
    QString nombre() override { return QStringLiteral("Ventana"); }
};

class Otra : public forms::Form, public Receptor {
public:
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    void recibir(const QString& valor) override { Text1->setText(QStringLiteral("otra ") + valor); }
};

} // namespace

class RegistryTest : public QObject {
    Q_OBJECT
private slots:
    void nothingRegisteredReachesNothing() {
        tavtest::FormsHarness forms;
        QVERIFY(!forms::Registry<Receptor>::has(1));
        QVERIFY(!forms::Registry<Receptor>::loaded(1));
        QVERIFY(!forms::Registry<Receptor>::load(1));
        QVERIFY(!forms::isLoaded<Ventana>());
    }

    // A registration names the window's class: it reaches whichever instance is loaded, and a closed
    // window takes nothing, however long the registration stays.
    void reachesTheDefaultInstanceOnly() {
        tavtest::FormsHarness forms;
        forms::Registry<Receptor>::add<Ventana>(1);
        QVERIFY(forms::Registry<Receptor>::has(1));
        QVERIFY(!forms::Registry<Receptor>::loaded(1));
        QVERIFY(!forms::isLoaded<Ventana>());

        Receptor* cargada = forms::Registry<Receptor>::load(1);
        QVERIFY(forms::isLoaded<Ventana>());
        QCOMPARE(cargada, static_cast<Receptor*>(&forms::get<Ventana>()));
        QCOMPARE(forms::Registry<Receptor>::loaded(1), cargada);
        cargada->recibir(QStringLiteral("a"));
        QCOMPARE(forms::get<Ventana>().Text1->text(), QStringLiteral("a"));

        forms::unload<Ventana>();
        tavtest::processDeletes();
        QVERIFY(!forms::Registry<Receptor>::loaded(1));
        Receptor* nueva = forms::Registry<Receptor>::load(1);
        QVERIFY(nueva);
        QCOMPARE(forms::get<Ventana>().Text1->text(), QString());
    }

    // Keys and interfaces are apart: one window may serve several seams, a key holds one window.
    void keysAndInterfacesAreApart() {
        tavtest::FormsHarness forms;
        forms::Registry<Receptor>::add<Ventana>(1);
        forms::Registry<Receptor>::add<Otra>(2);
        forms::Registry<Dialogo>::add<Ventana>();
        forms::Registry<Receptor>::load(1)->recibir(QStringLiteral("x"));
        forms::Registry<Receptor>::load(2)->recibir(QStringLiteral("y"));
        QCOMPARE(forms::get<Ventana>().Text1->text(), QStringLiteral("x"));
        QCOMPARE(forms::get<Otra>().Text1->text(), QStringLiteral("otra y"));
        QCOMPARE(forms::Registry<Dialogo>::loaded()->nombre(), QStringLiteral("Ventana"));
        QVERIFY(!forms::Registry<Dialogo>::has(1));

        forms::Registry<Receptor>::add<Otra>(1);
        QCOMPARE(forms::Registry<Receptor>::loaded(1), static_cast<Receptor*>(&forms::get<Otra>()));
        forms::Registry<Receptor>::remove(1);
        QVERIFY(!forms::Registry<Receptor>::has(1));
        QVERIFY(forms::Registry<Receptor>::has(2));
        QVERIFY(forms::Registry<Dialogo>::has());
    }

    void oneCallEmptiesEveryRegistry() {
        {
            tavtest::FormsHarness forms;
            forms::Registry<Receptor>::add<Ventana>(1);
            forms::Registry<Dialogo>::add<Ventana>();
            forms::testing::clearRegistries();
            QVERIFY(!forms::Registry<Receptor>::has(1));
            QVERIFY(!forms::Registry<Dialogo>::has());
            forms::Registry<Receptor>::add<Ventana>(1);
        }
        // The end of a test's window runtime empties them too.
        QVERIFY(!forms::Registry<Receptor>::has(1));
    }
};

TAV_TEST(RegistryTest);
#include "tst_registry.moc"
