#include "platform/data/password.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::data;

class PasswordTest : public QObject {
    Q_OBJECT
private slots:
    void hashVerifiesOnlyTheExactText_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("other");
        QTest::newRow("letter case") << "Secreto1"
                                     << "secreto1";
        QTest::newRow("trailing blank") << "secreto"
                                        << "secreto ";
        QTest::newRow("accent") << QStringLiteral("contraseña") << "contrasena";
        QTest::newRow("empty") << ""
                               << " ";
        QTest::newRow("login name as first password") << "maria"
                                                      << "Maria";
    }
    void hashVerifiesOnlyTheExactText() {
        QFETCH(QString, password);
        QFETCH(QString, other);
        const QString hash = hashPassword(password);
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!hash.contains(password) || password.isEmpty());
        QVERIFY(verifyPassword(hash, password));
        QVERIFY(!verifyPassword(hash, other));
        QVERIFY2(hashPassword(password) != hash, "each hash takes a fresh salt");
    }

    void storedTextThatIsNoHashNeverMatches() {
        QVERIFY(!verifyPassword(QStringLiteral("secreto"), QStringLiteral("secreto")));
        QVERIFY(!verifyPassword(QString(), QString()));
        QVERIFY(!verifyPassword(QString(300, QLatin1Char('$')), QStringLiteral("x")));
    }

    void fastSettingLowersTheCostOnly() {
        QCOMPARE(qgetenv("TAV_PWHASH_FAST"), QByteArray("1"));
        const QString fast = hashPassword(QStringLiteral("clave"));
        QVERIFY2(fast.contains(QStringLiteral("$m=8,t=1,")), qPrintable(fast));
        qunsetenv("TAV_PWHASH_FAST");
        const QString full = hashPassword(QStringLiteral("clave"));
        qputenv("TAV_PWHASH_FAST", "1");
        QVERIFY2(full.contains(QStringLiteral("$m=65536,t=2,")), qPrintable(full));
        QVERIFY(verifyPassword(full, QStringLiteral("clave")));
        QVERIFY(verifyPassword(fast, QStringLiteral("clave")));
    }
};

TAV_TEST(PasswordTest);
#include "tst_password.moc"
