/*
 * Checks the process-wide login session and the global values that reiniciarEstadoGlobal clears.
 * cleanup runs that reset after every test function and after every data row, so each one starts
 * with no session, an empty user, and zeroed globals.
 */
#include "shared/reglas/sesion.h"
#include "support/testmain.h"

#include <QTest>

class SesionTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { reiniciarEstadoGlobal(); }

    void emptyUntilALoginSetsIt() {
        QVERIFY(!sesion::activa());
        QVERIFY(sesion::usuario().isEmpty());
        QCOMPARE(sesion::codEmpleado(), 0);
        QCOMPARE(sesion::rol(), 0);
        QVERIFY(!sesion::esAdministrador());

        // 5000000000 is above the 32-bit range, so this shows codEmpleado keeps a 64-bit value
        // without truncating it.
        sesion::iniciar(QStringLiteral("cajera"), 5000000000LL, 2);
        QVERIFY(sesion::activa());
        QCOMPARE(sesion::usuario(), QStringLiteral("cajera"));
        QCOMPARE(sesion::codEmpleado(), 5000000000LL);
        QVERIFY(!sesion::esAdministrador());

        sesion::cerrar();
        QVERIFY(!sesion::activa());
        QVERIFY(sesion::usuario().isEmpty());
        QCOMPARE(sesion::codEmpleado(), 0);
    }

    // Role 0 matches what the accessors report with no session, so this row shows that a logged-in
    // session with role 0 is not an administrator either.
    void onlyRoleOneIsAdministrator_data() {
        QTest::addColumn<int>("rol");
        QTest::addColumn<bool>("admin");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("0") << 0 << false;
    }
    void onlyRoleOneIsAdministrator() {
        QFETCH(int, rol);
        QFETCH(bool, admin);
        // The role is the only value that varies. The user name and code are fixed, so the result
        // can depend on nothing else.
        sesion::iniciar(QStringLiteral("x"), 1, rol);
        QCOMPARE(sesion::esAdministrador(), admin);
    }

    void resetClearsSessionAndProcessWideValues() {
        sesion::iniciar(QStringLiteral("jefa"), 1, 1);
        pantallaactual = 10;
        llamadorbusqueda = 3;
        usuariocambio = QStringLiteral("jefa");
        // 4000000000 does not fit in 32 bits, so the later comparison with 0 shows that the reset
        // clears the whole 64-bit value.
        nuevoidformato = 4000000000LL;
        facturacambio = 70000;
        textocopiado = QStringLiteral("texto");
        reiniciarEstadoGlobal();
        QVERIFY(!sesion::activa());
        QCOMPARE(pantallaactual, 0);
        QCOMPARE(llamadorbusqueda, 0);
        QVERIFY(usuariocambio.isEmpty());
        QCOMPARE(nuevoidformato, 0);
        QCOMPARE(facturacambio, 0);
        QVERIFY(textocopiado.isEmpty());
    }
};

TAV_TEST(SesionTest);
#include "tst_session.moc"
