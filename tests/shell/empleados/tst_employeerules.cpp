/*
 * Checks the employee account rules in empleados directly, with no window. Each test gets a fresh
 * Entorno holding one employee from tavtest::addEmployee(); the tests treat that employee as the
 * only administrator, with login name admin and three module rows. The helpers completo, modulos
 * and codigode build a valid record and read module codes and employee codes back with plain SQL.
 * Each rule is therefore judged by what lands in the empleados and usuariosmodulos tables, not
 * only by the returned Resultado. Every refusal is checked to write nothing, and the modify,
 * delete and password paths are also run against a row that does not exist.
 */
#include "entorno.h"
#include "shell/reglas/empleados.h"

using empleados::Empleado;
using empleados::Resultado;

Q_DECLARE_METATYPE(Empleado)
Q_DECLARE_METATYPE(Resultado)

namespace {

// A record every add rule accepts: both phones are left empty, and the role is 2, which the tests
// treat as a limited user rather than an administrator.
Empleado completo() {
    return {QStringLiteral("Rosa"),
            QStringLiteral("Perez"),
            QStringLiteral("Barrio El Centro"),
            QString(),
            QString(),
            QStringLiteral("01/02/2014"),
            QStringLiteral("rperez"),
            2};
}

// Module codes linked to a login name through its employee row, sorted ascending so the list
// compares equal to modulosiniciales() whatever the insert order; an unknown name gives an empty
// list.
QList<int> modulos(const QString& usuario) {
    QList<int> out;
    QSqlQuery q =
        tav::data::exec(QStringLiteral("SELECT m.cod_modulo FROM usuariosmodulos m JOIN empleados e "
                                       "ON e.cod_empleado = m.cod_empleado WHERE e.usuario = ? "
                                       "ORDER BY m.cod_modulo"),
                        {usuario});
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// The employee code for a login name, read through count(), which returns the first column of the
// first row; after a delete the test expects 0 here.
qint64 codigode(const QString& usuario) {
    return count(QStringLiteral("SELECT cod_empleado FROM empleados WHERE usuario = ?"), {usuario});
}

} // namespace

// The account rules apart from the windows: what a save refuses, what it writes, and the checks a
// second desk can defeat between the question and the save.
class TstEmployeeRules : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e_;

private slots:
    // A new Entorno for each test, so no row written by one test is seen by the next.
    void init() {
        e_ = std::make_unique<Entorno>();
        tavtest::addEmployee();
    }
    void cleanup() { e_.reset(); }

    void addRefusesInTheWindowsOrder_data() {
        QTest::addColumn<Empleado>("empleado");
        QTest::addColumn<Resultado>("esperado");
        // Builds a complete record with exactly one text field cleared, picked by member pointer,
        // so each row isolates a single refusal.
        auto sin = [](QString Empleado::*campo) {
            Empleado e = completo();
            e.*campo = QString();
            return e;
        };
        QTest::newRow("name") << sin(&Empleado::nombre) << Resultado::FaltaNombre;
        QTest::newRow("surname") << sin(&Empleado::apellido) << Resultado::FaltaApellido;
        QTest::newRow("address") << sin(&Empleado::direccion) << Resultado::FaltaDireccion;
        QTest::newRow("joining date") << sin(&Empleado::ingreso) << Resultado::FaltaIngreso;
        QTest::newRow("login name") << sin(&Empleado::usuario) << Resultado::FaltaUsuario;
        Empleado sinrol = completo();
        sinrol.rol.reset();
        QTest::newRow("role") << sinrol << Resultado::FaltaRol;
        // A default Empleado: with every field missing, the name is the one reported, which pins
        // the order in which the checks run.
        Empleado vacio;
        QTest::newRow("all empty: the name first") << vacio << Resultado::FaltaNombre;
        Empleado repetido = completo();
        repetido.usuario = QStringLiteral("admin");
        QTest::newRow("login name taken") << repetido << Resultado::UsuarioExiste;
    }
    void addRefusesInTheWindowsOrder() {
        QFETCH(Empleado, empleado);
        QFETCH(Resultado, esperado);
        QCOMPARE(empleados::agregar(empleado), esperado);
        // Whatever the refusal, the tables keep only the seeded employee and its three module
        // rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM usuariosmodulos")), 3);
    }

    void newUserGetsFirstModulesAndLoginNameAsPassword() {
        QCOMPARE(empleados::agregar(completo()), Resultado::Guardado);
        QCOMPARE(modulos(QStringLiteral("rperez")), empleados::modulosiniciales());
        // The initial modules are also pinned as a literal, so a change to modulosiniciales()
        // cannot pass just by matching itself.
        QCOMPARE(empleados::modulosiniciales(), (QList<int>{1, 2, 3}));
        QVERIFY(tav::data::verifyPassword(hashde(QStringLiteral("rperez")), QStringLiteral("rperez")));
        // Empty phones stay unset; the role is the number its entry starts with.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM empleados WHERE usuario = ? AND tel_empleado IS NULL "
                                 "AND cel_empleado IS NULL AND rol = 2"),
                  {QStringLiteral("rperez")}),
            1);

        // agregaradministrador takes the password and its confirmation; count() here reads the rol
        // value, so 1 marks an administrator.
        QCOMPARE(empleados::agregaradministrador(QStringLiteral("jefa"), QStringLiteral("s3creta"),
                                                 QStringLiteral("s3creta")),
                 Resultado::Guardado);
        QCOMPARE(modulos(QStringLiteral("jefa")), empleados::modulosiniciales());
        QVERIFY(tav::data::verifyPassword(hashde(QStringLiteral("jefa")), QStringLiteral("s3creta")));
        QCOMPARE(
            count(QStringLiteral("SELECT rol FROM empleados WHERE usuario = ?"), {QStringLiteral("jefa")}),
            1);
    }

    void firstAdministratorRefusals_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<Resultado>("esperado");
        // Two blanks count as no name, so the name is trimmed before the check.
        QTest::newRow("blank name") << "  "
                                    << "x"
                                    << "x" << Resultado::FaltaUsuario;
        QTest::newRow("no password") << "jefa"
                                     << ""
                                     << "" << Resultado::FaltaContrasena;
        QTest::newRow("mismatch") << "jefa"
                                  << "abc"
                                  << "abd" << Resultado::ContrasenaDistinta;
        QTest::newRow("taken") << "admin"
                               << "abc"
                               << "abc" << Resultado::UsuarioExiste;
    }
    void firstAdministratorRefusals() {
        QFETCH(QString, usuario);
        QFETCH(QString, password);
        QFETCH(QString, confirmacion);
        QFETCH(Resultado, esperado);
        QCOMPARE(empleados::agregaradministrador(usuario, password, confirmacion), esperado);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM empleados")), 1);
    }

    void theLastAdministratorStays() {
        const qint64 admin = codigode(QStringLiteral("admin"));
        Empleado limitado = completo();
        // completo() carries role 2, so applying it to the only administrator would leave none,
        // and the delete is refused for the same reason.
        QCOMPARE(empleados::modificar(admin, limitado), Resultado::UltimoAdministrador);
        QCOMPARE(empleados::eliminar(admin), Resultado::UltimoAdministrador);
        QCOMPARE(count(QStringLiteral("SELECT rol FROM empleados WHERE cod_empleado = ?"), {admin}), 1);

        QCOMPARE(
            empleados::agregaradministrador(QStringLiteral("jefa"), QStringLiteral("a"), QStringLiteral("a")),
            Resultado::Guardado);
        // Once jefa is an administrator, the same change is accepted, and deleting admin
        // afterwards is too.
        QCOMPARE(empleados::modificar(admin, limitado), Resultado::Guardado);
        // The login name never changes; empty boxes are stored as empty text.
        QCOMPARE(count(QStringLiteral(
                           "SELECT COUNT(*) FROM empleados WHERE cod_empleado = ? AND usuario = 'admin' "
                           "AND rol = 2 AND tel_empleado = '' AND nombre_empleado = 'Rosa'"),
                       {admin}),
                 1);
        QCOMPARE(empleados::eliminar(admin), Resultado::Guardado);
        QCOMPARE(codigode(QStringLiteral("admin")), 0);
    }

    void goneRowIsNoSuccess() {
        // 999 is a code no row has; each call must report NoExiste instead of Guardado.
        QCOMPARE(empleados::modificar(999, completo()), Resultado::NoExiste);
        QCOMPARE(empleados::eliminar(999), Resultado::NoExiste);
        QCOMPARE(empleados::cambiarcontrasena({999}, QStringLiteral("nueva")), Resultado::NoExiste);
    }

    void passwordChangeTouchesOnlyVerifiedAccounts() {
        const QString antes = hashde(QStringLiteral("admin"));
        // cuentas returns codes only when the login name and the password both match; a wrong
        // password or a different letter case gives an empty list.
        QVERIFY(empleados::cuentas(QStringLiteral("admin"), QStringLiteral("otra")).isEmpty());
        QVERIFY(empleados::cuentas(QStringLiteral("Admin"), QStringLiteral("clave")).isEmpty());
        const QList<qint64> cuentas = empleados::cuentas(QStringLiteral("admin"), QStringLiteral("clave"));
        QCOMPARE(cuentas, (QList<qint64>{codigode(QStringLiteral("admin"))}));
        // One account gone: none changes.
        QCOMPARE(empleados::cambiarcontrasena(cuentas + QList<qint64>{999}, QStringLiteral("nueva")),
                 Resultado::NoExiste);
        // A list with one missing code changes no hash, so the change applies to all the listed
        // accounts or to none.
        QCOMPARE(hashde(QStringLiteral("admin")), antes);
        QCOMPARE(empleados::cambiarcontrasena(cuentas, QStringLiteral("nueva")), Resultado::Guardado);
        QVERIFY(tav::data::verifyPassword(hashde(QStringLiteral("admin")), QStringLiteral("nueva")));
    }
};

TAV_TEST(TstEmployeeRules);
#include "tst_employeerules.moc"
