/*
 * Checks that the main window's insurer menu items each open their window modally. Every slot gets
 * a fresh Entorno and the default employee, signs in as admin through the login window and then
 * triggers each QAction. A handler registered with onModal checks that the expected window was
 * shown.
 */
#include "masterdata/fseguro.h"
#include "masterdata/fsegurosprecios.h"
#include "shell/mdiform1.h"
#include "shellfixture.h"

#include <QAction>

namespace forms = tav::forms;

// The main window's items that open the windows of other areas.
class MenuWiringTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

    // Uses "admin"/"admin", the default employee that init adds.
    MDIForm1& entrar() {
        ingresar(QStringLiteral("admin"), QStringLiteral("admin"));
        return forms::get<MDIForm1>();
    }

    // Triggers `item` and checks that it shows window W modally.
    template <class W> void opensModal(QAction* item) {
        bool shown = false;
        // The handler unloads the window so that the modal show ends and trigger() returns.
        e_->forms.onModal<W>([&](W& w) {
            shown = true;
            w.unload();
        });
        item->trigger();
        // The item's object name in the failure message shows which menu item did not open its
        // window.
        QVERIFY2(shown, qPrintable(item->objectName()));
        QVERIFY(e_->forms.done());
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        tavtest::addEmployee();
    }
    void cleanup() { e_.reset(); }

    void insurerItems() {
        MDIForm1& principal = entrar();
        opensModal<Fseguro>(principal.Contseg);
        opensModal<FSegurosPrecios>(principal.PRESEG);
    }
};

TAV_TEST(MenuWiringTest);
#include "tst_menuwiring.moc"
