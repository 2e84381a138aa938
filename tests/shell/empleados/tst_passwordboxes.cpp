/*
 * Checks the echo mode of each password-related box in five windows. Each table row names a box as
 * Window.Box and says whether it must hide typed text. The window is loaded through a map from its
 * name to a function that returns it, then shown, and the box is found by object name.
 */
#include "entorno.h"

#include "app/fprimeradministrador.h"
#include "shell/fcambiocontrasena.h"
#include "shell/form11.h"
#include "shell/form342.h"

#include <functional>

using namespace tav;

// Every box that takes a password shows one "*" per typed character, and only the boxes that take a
// password hide what is typed.
class PasswordBoxesTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        tavtest::addEmployee();
    }
    void cleanup() { e_.reset(); }

    void boxesShowAStarPerCharacter_data() {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<bool>("oculta");
        QTest::newRow("login name") << "Form7.Text1" << false;
        QTest::newRow("login password") << "Form7.Text2" << true;
        QTest::newRow("change: name") << "FcambioContrasena.Text1" << false;
        QTest::newRow("change: current") << "FcambioContrasena.Text2" << true;
        QTest::newRow("change: new") << "FcambioContrasena.Text3" << true;
        QTest::newRow("change: confirmation") << "FcambioContrasena.Text4" << true;
        QTest::newRow("discount authorisation") << "Form11.Text1" << true;
        QTest::newRow("amendment authorisation") << "Form342.Text1" << true;
        QTest::newRow("first administrator: name") << "FPrimerAdministrador.Text1" << false;
        QTest::newRow("first administrator: password") << "FPrimerAdministrador.Text2" << true;
        QTest::newRow("first administrator: confirmation") << "FPrimerAdministrador.Text3" << true;
    }
    void boxesShowAStarPerCharacter() {
        QFETCH(QString, caja);
        QFETCH(bool, oculta);
        // The part before the dot picks the window, and the rest is the box's object name.
        const QString ventana = caja.section(QLatin1Char('.'), 0, 0);
        const QString nombre = caja.section(QLatin1Char('.'), 1);
        const std::map<QString, std::function<QWidget*()>> ventanas = {
            {QStringLiteral("Form7"), [] { return &forms::get<Form7>(); }},
            {QStringLiteral("FcambioContrasena"), [] { return &forms::get<FcambioContrasena>(); }},
            {QStringLiteral("Form11"), [] { return &forms::get<Form11>(); }},
            {QStringLiteral("Form342"), [] { return &forms::get<Form342>(); }},
            {QStringLiteral("FPrimerAdministrador"), [] { return &forms::get<FPrimerAdministrador>(); }},
        };
        QWidget* w = ventanas.at(ventana)();
        w->show();
        auto* box = w->findChild<QLineEdit*>(nombre);
        QVERIFY(box);
        // Eight characters, including a blank and ñ, so a hiding box must show eight stars, one
        // per character, while text() keeps the typed value.
        tavtest::typeText(box, QStringLiteral("clave ñ1"));
        QCOMPARE(box->text(), QStringLiteral("clave ñ1"));
        QCOMPARE(box->displayText(), oculta ? QStringLiteral("********") : QStringLiteral("clave ñ1"));
    }
};

TAV_TEST(PasswordBoxesTest);
#include "tst_passwordboxes.moc"
