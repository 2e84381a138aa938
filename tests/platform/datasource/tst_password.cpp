/*
 * Tests the password hashing functions. Hashes are $argon2id$ strings that carry their cost
 * parameters and salt, verification accepts only the exact original text, and needsRehash flags
 * hashes made under weaker settings than the current cost. The run starts at HashCost::Lowest.
 * Each test that raises the cost to Interactive sets it back to Lowest before its checks, so a
 * failed check cannot leave the higher cost in place for later tests.
 */
#include "platform/data/password.h"
#include "support/testmain.h"

#include <QTest>

using namespace tav::data;

class PasswordTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a password with a near miss that differs only in case, a trailing blank, an
    // accent, or blank versus empty.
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
        // The plain text must not appear in the hash; an empty password is exempt because every
        // string contains the empty string.
        QVERIFY(!hash.contains(password) || password.isEmpty());
        QVERIFY(verifyPassword(hash, password));
        QVERIFY(!verifyPassword(hash, other));
        // Two hashes of the same text must differ, which shows that each call draws a new salt.
        QVERIFY2(hashPassword(password) != hash, "each hash takes a fresh salt");
    }

    void storedTextThatIsNoHashNeverMatches() {
        // Stored text that is not in hash form must be refused, even when it equals the typed
        // password.
        QVERIFY(!verifyPassword(QStringLiteral("secreto"), QStringLiteral("secreto")));
        QVERIFY(!verifyPassword(QString(), QString()));
        QVERIFY(!verifyPassword(QString(300, QLatin1Char('$')), QStringLiteral("x")));
    }

    void fastSettingLowersTheCostOnly() {
        QCOMPARE(hashCost(), HashCost::Lowest);
        const QString fast = hashPassword(QStringLiteral("clave"));
        // The cost is read from the parameter section of the hash text, which shows whether Lowest
        // or Interactive was used.
        QVERIFY2(fast.contains(QStringLiteral("$m=8,t=1,")), qPrintable(fast));
        setHashCost(HashCost::Interactive);
        const QString full = hashPassword(QStringLiteral("clave"));
        setHashCost(HashCost::Lowest);
        QVERIFY2(full.contains(QStringLiteral("$m=19456,t=2,p=1$")), qPrintable(full));
        QVERIFY(verifyPassword(full, QStringLiteral("clave")));
        QVERIFY(verifyPassword(fast, QStringLiteral("clave")));
    }

    // The environment switch the tests once used has no effect on the library the program runs.
    void environmentCannotLowerTheCost() {
        setHashCost(HashCost::Interactive);
        const QByteArray before = qgetenv("TAV_PWHASH_FAST");
        qputenv("TAV_PWHASH_FAST", "1");
        // The variable is set only around this one hash and then restored, yet the hash must still
        // carry the Interactive parameters.
        const QString hash = hashPassword(QStringLiteral("clave"));
        qputenv("TAV_PWHASH_FAST", before);
        setHashCost(HashCost::Lowest);
        QVERIFY2(hash.contains(QStringLiteral("$m=19456,t=2,p=1$")), qPrintable(hash));
    }

    // A hash stored under the earlier limits (64 MiB) keeps verifying, and the next login stores it
    // again at the current ones.
    void hashOfEarlierLimitsStillVerifies() {
        // A fixed hash stored with parameters unlike either current setting must still verify the
        // exact text and reject a change in case.
        const QString earlier = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$FCs2+PMlz/"
                                               "CESAqwGjqXPQ$wW2yILMf8VKd06L0MN+jfnuNf2UVJV6rjwt1XBaO0q8");
        QVERIFY(verifyPassword(earlier, QStringLiteral("clave")));
        QVERIFY(!verifyPassword(earlier, QStringLiteral("Clave")));
        setHashCost(HashCost::Interactive);
        // The answer is stored before the cost goes back to Lowest, so the check runs at the
        // Lowest setting.
        const bool needs = needsRehash(earlier);
        setHashCost(HashCost::Lowest);
        QVERIFY(needs);
    }

    // A Lowest hash needs no rehash while Lowest is current but does once Interactive is set; an
    // Interactive hash does not; an empty string never does.
    void weakerStoredHashesNeedRehashing() {
        const QString weak = hashPassword(QStringLiteral("clave"));
        QVERIFY(!needsRehash(weak));
        setHashCost(HashCost::Interactive);
        const bool weakNeeds = needsRehash(weak);
        const QString strong = hashPassword(QStringLiteral("clave"));
        const bool strongNeeds = needsRehash(strong);
        setHashCost(HashCost::Lowest);
        QVERIFY(weakNeeds);
        QVERIFY(!strongNeeds);
        QVERIFY(!needsRehash(QString()));
    }
};

TAV_TEST(PasswordTest);
#include "tst_password.moc"
