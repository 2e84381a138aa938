/*
 * Drives the employees window Form1 as a user would, pressing its buttons and typing into its
 * boxes. It then checks the empleados and usuariosmodulos tables, the dialogs recorded by the
 * Entorno, and which controls are enabled. Each test starts from a fresh Entorno with two
 * employees, admin as administrator and maria as a limited user, and opens the form through
 * abrir(). In these tests Command1 starts an add, Command4 a modify, Command5 saves, Command6
 * cancels, Command2 deletes and Command3 closes; browsing() is the idle state the form must return
 * to after a save or a cancel. Expected messages are queued on e_->dialogs before the button that
 * raises them is pressed.
 */
#include "entorno.h"
#include "support/rechazos.h"

#include "app/form4.h"
#include "platform/data/recordset.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/datagrid.h"
#include "shared/reglas/amb1.h"
#include "shell/fcambiocontrasena.h"
#include "shell/form1.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>

using namespace tav;

namespace {

// Message texts the window must show word for word; they are compared against the recorded
// dialogs.
const QString kUltimo = QStringLiteral("Debe existir al menos un usuario Administrador");
const QString kSeguro = QStringLiteral("¿ Esta seguro que desea eliminar el registro ?");
const QString kEliminado = QStringLiteral("El registro ha sido eliminado satisfactoriamente");
const QString kModificado = QStringLiteral("El registro ha sido modificado satisfactoriamente");
const QString kDuplicado = QStringLiteral("Debe seleccionar un nuevo usuario, el presente usuario ya existe");

// Default contents for the add form: a complete employee whose login name no stored row uses, with
// both phones empty; designated initializers override single fields.
struct Datos {
    QString nombre = QStringLiteral("José");
    QString apellido = QStringLiteral("Núñez");
    QString direccion = QStringLiteral("Col. Palmira");
    QString telefono = QString();
    QString celular = QString();
    QString ingreso = QStringLiteral("01/02/2020");
    QString usuario = QStringLiteral("jnunez");
    int rol = 1; ///< list entry: 0 administrator, 1 limited user, -1 none
};

// Fills the seven boxes in order and picks the role by list index, so an index of -1 leaves the
// role unchosen.
void llenar(Form1& w, const Datos& d) {
    escribir(w.Text1, d.nombre);
    escribir(w.Text2, d.apellido);
    escribir(w.Text3, d.direccion);
    escribir(w.Text4, d.telefono);
    escribir(w.Text5, d.celular);
    escribir(w.Text6, d.ingreso);
    escribir(w.Text7, d.usuario);
    w.Combo1->setCurrentIndex(d.rol);
}

// Clicks the centre of column 1 in the given grid row, which makes that row current; a row that is
// not shown has no valid rect and fails the check.
void clickRow(Form1& w, int row) {
    const QRect cell = w.DataGrid1->cellRect(row, 1);
    QVERIFY2(cell.isValid(), qPrintable(QStringLiteral("row %1 not shown").arg(row)));
    QTest::mouseClick(w.DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
}

// The eight values a user sees, in box order with the role text last, so a single comparison
// checks the whole form.
QStringList boxes(const Form1& w) {
    return {w.Text1->text(), w.Text2->text(), w.Text3->text(), w.Text4->text(),
            w.Text5->text(), w.Text6->text(), w.Text7->text(), w.Combo1->currentText()};
}

} // namespace

class EmployeesTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Entorno> e_;
    // Codes of the two seeded employees, set in init() and compared against Form1::codigo.
    qint64 admin_ = 0;
    qint64 maria_ = 0;

    // Returns the single Form1 instance, shown modeless and exposed; if the window never appears,
    // the whole run stops, because every later step needs it on screen.
    Form1& abrir() {
        Form1& w = forms::get<Form1>();
        w.showModeless();
        if (!QTest::qWaitForWindowExposed(&w))
            qFatal("employees window not shown");
        return w;
    }
    // The idle state: the grid and the add, delete and modify buttons are enabled, while save,
    // cancel and the edit boxes are disabled.
    static bool browsing(const Form1& w) {
        return w.DataGrid1->isEnabled() && w.Command1->isEnabled() && w.Command2->isEnabled() &&
               w.Command4->isEnabled() && !w.Command5->isEnabled() && !w.Command6->isEnabled() &&
               !w.Text1->isEnabled() && !w.Text7->isEnabled() && !w.Combo1->isEnabled();
    }

private slots:
    void init() {
        e_ = std::make_unique<Entorno>();
        admin_ =
            tavtest::addEmployee({.usuario = QStringLiteral("admin"), .password = QStringLiteral("Clave1")});
        // maria gets role 2, a limited user, and the name and surname the grid shows in row 1.
        maria_ = tavtest::addEmployee({.usuario = QStringLiteral("maria"),
                                       .password = QStringLiteral("Secreta9"),
                                       .rol = 2,
                                       .nombre = QStringLiteral("María"),
                                       .apellido = QStringLiteral("Paz")});
    }
    void cleanup() { e_.reset(); }

    void loadShowsFirstRowAndNeverThePassword() {
        Form1& w = abrir();
        QVERIFY(browsing(w));
        QCOMPARE(w.codigo, admin_);
        // Role 1 shows as 1_Administrador, and the columns the seed leaves empty show as empty
        // boxes.
        QCOMPARE(boxes(w), (QStringList{"Admin", "Sistema", "", "", "", "", "admin", "1_Administrador"}));
        QCOMPARE(w.DataGrid1->rowCount(), 2);
        QStringList captions;
        for (int c = 0; c < w.DataGrid1->columnCount(); ++c)
            captions << w.DataGrid1->caption(c);
        QCOMPARE(captions, (QStringList{"Codigo", "Nombre", "Apellido", "Direccion", "Telefono", "Celular",
                                        "Fecha de Ingreso", "Rol", "Usuario"}));
        // Not even the bound recordset holds the password or its hash; it is the window's own, so the
        // shared one stays free.
        QVERIFY(!amb1().rsempleado.isOpen());
        // The grid's recordset belongs to the form; every cell is scanned for either seeded
        // password and for the text argon.
        QVERIFY(w.DataGrid1->dataSource());
        data::Recordset& rs = *w.DataGrid1->dataSource();
        QVERIFY(!rs.hasField(QStringLiteral("Password")));
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QString cell = rs.value(r, c).toString();
                QVERIFY2(!cell.contains(QStringLiteral("argon")) && cell != QStringLiteral("Clave1") &&
                             cell != QStringLiteral("Secreta9"),
                         qPrintable(cell));
            }
        // Even a recordset reopened with every column shows no password column.
        rs.open(QStringLiteral("SELECT * FROM empleados"));
        // There are still nine columns after SELECT *, so the grid leaves out the Password column
        // whatever the query returns.
        QCOMPARE(w.DataGrid1->columnCount(), 9);
    }

    void addStoresUserWhoCanLogInAtOnce() {
        Form1& w = abrir();
        pulsar(w.Command1);
        QVERIFY(!w.DataGrid1->isEnabled());
        QCOMPARE(boxes(w), QStringList(8, QString()));
        // The login name equals maria's password, and list index 0 is the administrator entry,
        // which is stored below as role 1.
        llenar(w, {.usuario = QStringLiteral("Secreta9"), .rol = 0});
        pulsar(w.Command5);
        QVERIFY(e_->dialogs.shown().isEmpty());
        QVERIFY(browsing(w));
        QCOMPARE(w.DataGrid1->rowCount(), 3);

        QSqlQuery q = data::exec(
            QStringLiteral(
                "SELECT cod_empleado, nombre_empleado, apellido_empleado, direccion_empleado, tel_empleado, "
                "cel_empleado, fecha_nacimiento, rol, usuario, Password FROM empleados WHERE usuario = ?"),
            {QStringLiteral("Secreta9")});
        QVERIFY(q.next());
        const qint64 codigo = q.value(0).toLongLong();
        QCOMPARE(q.value(1).toString(), QStringLiteral("José"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Núñez"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Col. Palmira"));
        QVERIFY2(q.value(4).isNull() && q.value(5).isNull(), "empty phone and mobile stay unset");
        // The joining date lands in the fecha_nacimiento column.
        QCOMPARE(q.value(6).toString(), QStringLiteral("01/02/2020"));
        QCOMPARE(q.value(7).toInt(), 1);
        // The stored Password is a hash, different from the plain text, that verifyPassword
        // accepts for the login name itself.
        const QString hash = q.value(9).toString();
        QVERIFY2(hash != QStringLiteral("Secreta9") && data::verifyPassword(hash, QStringLiteral("Secreta9")),
                 "the first password is the login name, hashed");
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM usuariosmodulos WHERE cod_empleado = ?"), {codigo}),
            3);

        // The new user signs in with the login name as password, and changes it before the main window.
        forms::unload<Form1>();
        // The password change dialog is answered as soon as it opens modally; forms.done()
        // afterwards confirms that it opened.
        e_->forms.onModal<FcambioContrasena>([](FcambioContrasena& c) {
            escribir(c.Text3, QStringLiteral("Otra 10"));
            escribir(c.Text4, QStringLiteral("Otra 10"));
            tavtest::click(c.Command1);
        });
        e_->dialogs.expectMessage(QStringLiteral("Su contraseña ha sido modificada satisfactoriamente"));
        entrar(QStringLiteral("Secreta9"), QStringLiteral("Secreta9"));
        QVERIFY(e_->forms.done());
        QVERIFY(sesion::activa());
        QCOMPARE(sesion::codEmpleado(), codigo);
        // The session role is the stored value 1, not the list index 0.
        QCOMPARE(sesion::rol(), 1);
    }

    void refusedAddWritesNothing_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("critico");
        QTest::newRow("name") << "Text1"
                              << "Debe especificar un Nombre de Empleado" << true;
        QTest::newRow("surname") << "Text2"
                                 << "Debe especificar un Apellido de Empleado" << true;
        QTest::newRow("address") << "Text3"
                                 << "Debe especificar una direccion para el empleado" << true;
        QTest::newRow("joining date") << "Text6"
                                      << "Debe especificar una fecha de ingreso para el empleado" << true;
        QTest::newRow("login name") << "Text7"
                                    << "Debe especificar un usuario para el empleado" << true;
        QTest::newRow("role") << "Combo1"
                              << "Debe especificar el tipo de usuario para el empleado" << true;
        // maria is not a box name: this row types a stored login name instead of clearing a box,
        // and its message carries no icon.
        QTest::newRow("stored login name") << "maria" << kDuplicado << false;
    }
    void refusedAddWritesNothing() {
        QFETCH(QString, campo);
        QFETCH(QString, mensaje);
        QFETCH(bool, critico);
        Form1& w = abrir();
        pulsar(w.Command1);
        llenar(w, {});
        // Three ways to break an otherwise valid record: type a taken login name, clear the role,
        // or clear one box found by its object name.
        if (campo == QStringLiteral("maria"))
            escribir(w.Text7, campo);
        else if (campo == QStringLiteral("Combo1"))
            w.Combo1->setCurrentIndex(-1);
        else
            w.findChild<QLineEdit*>(campo)->clear();
        e_->dialogs.expectMessage(mensaje);
        pulsar(w.Command5);
        // Missing fields are reported as critical, while the duplicate login name is shown with no
        // icon; the title is the same for all.
        QCOMPARE(e_->dialogs.last().icon, critico ? dialogs::Icon::Critical : dialogs::Icon::None);
        QCOMPARE(e_->dialogs.last().title, QStringLiteral("Tavirelmon"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM usuariosmodulos")), 6);
        // Still adding: the boxes keep what was typed.
        QVERIFY(w.Command5->isEnabled() && !w.DataGrid1->isEnabled() && w.Text1->isEnabled());
        // Cancel drops the typed record and shows the first row, admin, again.
        pulsar(w.Command6);
        QVERIFY(browsing(w));
        QCOMPARE(w.Text7->text(), QStringLiteral("admin"));
    }

    // A login name already taken gives the keys back to it, its value selected, also when the role
    // was chosen after it: "jnunez" typed then is the login name, not "adminjnunez". "Guardar"
    // refuses as often as it is pressed, and the name mended is stored.
    void aTakenLoginNameIsTypedOver_data() {
        QTest::addColumn<bool>("mano");
        QTest::addColumn<bool>("rolDespues"); // the role chosen after the login name
        for (const bool mano : {true, false}) {
            const char* como = mano ? "hand's click" : "instant click";
            QTest::addRow("login name typed last, %s", como) << mano << false;
            QTest::addRow("role chosen after it, %s", como) << mano << true;
        }
    }
    void aTakenLoginNameIsTypedOver() {
        QFETCH(bool, mano);
        QFETCH(bool, rolDespues);
        Form1& w = abrir();
        // The window must be active, because the typing helpers send keys to whatever widget holds
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pulsar(w.Command1);
        // Picks the limited user entry after clicking into the combo, as a user would.
        const auto elegirrol = [&w] {
            QTest::mouseClick(w.Combo1->lineEdit(), Qt::LeftButton);
            tavtest::choose(w.Combo1, QStringLiteral("2     Usuario Limitado"));
        };
        if (!rolDespues)
            elegirrol();
        const std::pair<QLineEdit*, QString> cajas[] = {{w.Text1, QStringLiteral("Jose")},
                                                        {w.Text2, QStringLiteral("Nunez")},
                                                        {w.Text3, QStringLiteral("Col. Palmira")},
                                                        {w.Text6, QStringLiteral("01/02/2020")},
                                                        {w.Text7, QStringLiteral("admin")}};
        // Each box is clicked to take focus and then typed into, so the text goes where the keys
        // go.
        for (const auto& [caja, texto] : cajas) {
            QTest::mouseClick(caja, Qt::LeftButton);
            tavtest::teclearaqui(texto);
        }
        if (rolDespues)
            elegirrol();
        // Presses save twice with the chosen click style, expecting the duplicate message each
        // time and focus back on Text7.
        tavtest::rechazadodosveces(e_->dialogs, w.Command5,
                                   mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo, kDuplicado,
                                   QStringLiteral("Text7"));
        // The typed text replaces the selected admin instead of being appended to it.
        tavtest::teclearaqui(QStringLiteral("jnunez"));
        QCOMPARE(w.Text7->text(), QStringLiteral("jnunez"));
        tavtest::clic(w.Command5, mano ? tavtest::Clic::Mano : tavtest::Clic::Instantaneo);
        QVERIFY(e_->dialogs.done());
        // The list entry starting with 2 is stored as role 2.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE usuario = ? AND rol = 2"),
                       {QStringLiteral("jnunez")}),
                 1);
    }

    void loginNameMatchIsExact_data() {
        QTest::addColumn<QString>("usuario");
        QTest::newRow("another user's password") << "Secreta9";
        QTest::newRow("other letter case") << "MARIA";
        QTest::newRow("trailing blank") << "maria ";
    }
    void loginNameMatchIsExact() {
        QFETCH(QString, usuario);
        Form1& w = abrir();
        pulsar(w.Command1);
        // Each name differs from the stored login names only by being another user's password, by
        // letter case or by a trailing blank; each must be saved as a new row.
        llenar(w, {.usuario = usuario, .rol = 1});
        pulsar(w.Command5);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE usuario = ?"), {usuario}), 1);
    }

    void roleComboTakesNoKeys() {
        Form1& w = abrir();
        pulsar(w.Command1);
        // The combo ignores typed text, so a role can only be chosen from the list.
        tavtest::typeText(w.Combo1, QStringLiteral("1 Admin"));
        QCOMPARE(w.Combo1->currentText(), QString());
    }

    void roleShownAfterCancelAndKeptBySave() {
        // Role 3 is set directly in the table, a value the window never writes itself.
        data::exec(QStringLiteral("UPDATE empleados SET rol = 3 WHERE cod_empleado = ?"), {maria_});
        Form1& w = abrir();
        clickRow(w, 1);
        QCOMPARE(w.codigo, maria_);
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("3_Usuario Limitado"));
        pulsar(w.Command4);
        QVERIFY(w.DataGrid1->isEnabled() && w.Combo1->isEnabled());
        // Cancelling a modify must show the stored role again.
        pulsar(w.Command6);
        QVERIFY(browsing(w));
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("3_Usuario Limitado"));

        // Saving right away keeps the role a limited one; only 1 or 2 is ever written.
        pulsar(w.Command4);
        e_->dialogs.expectMessage(kModificado);
        pulsar(w.Command5);
        // count() reads the rol value here: the limited role 3 becomes 2 when saved.
        QCOMPARE(count(QStringLiteral("SELECT rol FROM empleados WHERE cod_empleado = ?"), {maria_}), 2);
        // After the save the first row, admin, is current, so the next modify and save apply to
        // admin and keep its role at 1.
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("1_Administrador"));
        pulsar(w.Command4);
        e_->dialogs.expectMessage(kModificado);
        pulsar(w.Command5);
        QCOMPARE(count(QStringLiteral("SELECT rol FROM empleados WHERE cod_empleado = ?"), {admin_}), 1);
    }

    void modifyWritesChosenRowButNeverLoginName() {
        Form1& w = abrir();
        const QString hashAntes = hashde(QStringLiteral("maria"));
        pulsar(w.Command4);
        // The grid stays enabled during a modify, so clicking row 1 makes maria the edited row.
        clickRow(w, 1);
        QCOMPARE(w.codigo, maria_);
        escribir(w.Text1, QStringLiteral("María José"));
        escribir(w.Text3, QString());
        escribir(w.Text4, QString());
        // A new login name is typed, but the stored login name must stay maria.
        escribir(w.Text7, QStringLiteral("mjose"));
        w.Combo1->setCurrentIndex(0);
        e_->dialogs.expectMessage(kModificado);
        pulsar(w.Command5);
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::None);
        QVERIFY(browsing(w));
        QSqlQuery q =
            data::exec(QStringLiteral("SELECT nombre_empleado, direccion_empleado, tel_empleado, "
                                      "rol, usuario, Password FROM empleados WHERE cod_empleado = ?"),
                       {maria_});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("María José"));
        QVERIFY2(!q.value(1).isNull() && q.value(1).toString().isEmpty(),
                 "an empty box is written as empty text");
        // The emptied phone is also stored as text rather than NULL.
        QVERIFY(!q.value(2).isNull());
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toString(), QStringLiteral("maria"));
        QCOMPARE(q.value(5).toString(), hashAntes);
        // A modify leaves the module rows as they were, three for each employee.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM usuariosmodulos")), 6);
    }

    void deleteAsksThenDeletesKeepingModuleRows() {
        Form1& w = abrir();
        clickRow(w, 1);
        // The first answer is No, and the question must offer Yes and No with No as the default.
        e_->dialogs.expectMessage(kSeguro, dialogs::Answer::No);
        pulsar(w.Command2);
        QCOMPARE(e_->dialogs.last().buttons, dialogs::Buttons::YesNo);
        QVERIFY(e_->dialogs.last().defaultAnswer == dialogs::Answer::No);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados")), 2);
        QCOMPARE(w.Text7->text(), QStringLiteral("maria"));

        // Answering Yes removes the employee row but leaves its three module rows.
        e_->dialogs.expectMessage(kSeguro, dialogs::Answer::Yes).expectMessage(kEliminado);
        pulsar(w.Command2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE cod_empleado = ?"), {maria_}), 0);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM usuariosmodulos WHERE cod_empleado = ?"), {maria_}),
            3);
        QCOMPARE(w.DataGrid1->rowCount(), 1);
        // After the delete the boxes are cleared except the login name, and codigo still holds the
        // deleted code.
        QCOMPARE(boxes(w), (QStringList{"", "", "", "", "", "", "maria", ""}));
        QCOMPARE(w.codigo, maria_);
    }

    void lastAdministratorStays() {
        Form1& w = abrir();
        // Deleting the only administrator is refused before any question.
        e_->dialogs.expectMessage(kUltimo);
        // admin is current and is the only role 1 row, so delete is refused with a critical
        // message before any question is asked.
        pulsar(w.Command2);
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE rol = 1")), 1);

        // So is taking the role away from it.
        pulsar(w.Command4);
        // Index 1 is the limited user entry.
        w.Combo1->setCurrentIndex(1);
        e_->dialogs.expectMessage(kUltimo);
        pulsar(w.Command5);
        QCOMPARE(count(QStringLiteral("SELECT rol FROM empleados WHERE cod_empleado = ?"), {admin_}), 1);
        // The refused save leaves the form in modify mode.
        QVERIFY(w.Command5->isEnabled());
        pulsar(w.Command6);

        // With a second administrator, the first can go.
        tavtest::addEmployee({.usuario = QStringLiteral("jefa"), .password = QStringLiteral("j"), .rol = 1});
        e_->dialogs.expectMessage(kSeguro, dialogs::Answer::Yes).expectMessage(kEliminado);
        pulsar(w.Command2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE rol = 1")), 1);
        // The last-administrator message appeared once for each refusal and not for the allowed
        // delete.
        QCOMPARE(e_->dialogs.messages().count(kUltimo), 2);
    }

    // A user deleted at another desk while shown here: neither a modify nor a delete reports a success
    // that stored nothing.
    void rowGoneAtAnotherDeskIsNoSuccess_data() {
        QTest::addColumn<bool>("borrar");
        QTest::newRow("modify") << false;
        QTest::newRow("delete") << true;
    }
    void rowGoneAtAnotherDeskIsNoSuccess() {
        QFETCH(bool, borrar);
        Form1& w = abrir();
        clickRow(w, 1);
        QCOMPARE(w.codigo, maria_);
        // The row is removed behind the form, as if it had been deleted at another desk.
        data::exec(QStringLiteral("DELETE FROM empleados WHERE cod_empleado = ?"), {maria_});
        if (borrar) {
            e_->dialogs.expectMessage(kSeguro, dialogs::Answer::Yes);
            e_->dialogs.expectMessage(
                QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio."));
            pulsar(w.Command2);
        } else {
            pulsar(w.Command4);
            escribir(w.Text1, QStringLiteral("Otra"));
            e_->dialogs.expectMessage(
                QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio."));
            pulsar(w.Command5);
            // The failed save leaves the form in modify mode.
            QVERIFY(w.Command5->isEnabled());
        }
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        QVERIFY(!e_->dialogs.messages().contains(kModificado));
        QVERIFY(!e_->dialogs.messages().contains(kEliminado));
        // Only admin remains, and nothing was written back for maria.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados")), 1);
    }

    void failedAddLeavesNothing() {
        // A module row that cannot be written takes the employee row back with it.
        data::exec(
            QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON usuariosmodulos WHEN NEW.cod_modulo = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        // The trigger aborts the insert of module 3; the counts below show that the employee row
        // and the other module rows were undone along with it.
        Form1& w = abrir();
        pulsar(w.Command1);
        llenar(w, {});
        e_->dialogs.expectMessage(
            QStringLiteral("No se pudo completar la operacion. No se guardo ningun cambio."));
        pulsar(w.Command5);
        QCOMPARE(e_->dialogs.last().icon, dialogs::Icon::Critical);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM usuariosmodulos")), 6);
        // The failed add stays open with what was typed.
        QVERIFY(w.Command5->isEnabled());
        QCOMPARE(w.Text7->text(), QStringLiteral("jnunez"));
    }

    void opensBelowPanelFromMenuAndShortcut() {
        registrarventanas();
        MDIForm1& principal = entrar(QStringLiteral("admin"), QStringLiteral("Clave1"));
        // The current panel starts as Pacientes so the test can see the menu action replace it.
        pantallaactual = paneles::Pacientes;
        principal.emple->trigger();
        Form1& w = forms::get<Form1>();
        QVERIFY(w.isVisible());
        QVERIFY(principal.Area->isAncestorOf(&w));
        QCOMPARE(w.leftTwips(), 0);
        // The top is compared after a round trip through pixels, so the expected value goes
        // through the same rounding as the form's position.
        QCOMPARE(w.topTwips(), forms::toTwips(forms::toPixels(1120)));
        QCOMPARE(pantallaactual, 1);
        pulsar(w.Command3);
        // Closing deletes the form later, so pending deletes are run before checking that it is
        // unloaded.
        tavtest::processDeletes();
        QVERIFY(!forms::isLoaded<Form1>());
        QCOMPARE(pantallaactual, 1);

        // Form4's Label8 opens the employees window again, and the sesion action then unloads it.
        QTest::mouseClick(forms::get<Form4>().Label8, Qt::LeftButton);
        QVERIFY(forms::get<Form1>().isVisible());
        principal.sesion->trigger();
        QVERIFY(!forms::isLoaded<Form1>());
    }
};

TAV_TEST(EmployeesTest);
#include "tst_employees.moc"
