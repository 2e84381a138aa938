/*
 * Wraps libsodium's Argon2id string hashing: it hashes, verifies, checks a stored hash against the
 * current limits, and spends a dummy verify. An atomic process-wide cost picks the operation and
 * memory limits for hashing and needsRehash; verification reads its limits from the stored string.
 * Each call that reaches libsodium first passes ensureSodium, which initialises it once and throws
 * DbError if that failed.
 */
#include "platform/data/password.h"

#include "platform/data/db.h"

#include <QByteArray>

#include <sodium.h>

#include <atomic>
#include <mutex>

namespace tav::data {

namespace {

// Read at every hash and rehash check. It is atomic so that setHashCost may run in any thread.
std::atomic<HashCost> g_cost{HashCost::Interactive};

// The widely recommended least for Argon2id: 19 MiB, two passes (libsodium always uses one lane).
// Hashes stored with other limits carry theirs and still verify.
constexpr unsigned long long kInteractiveOps = 2;
constexpr size_t kInteractiveMemory = size_t(19) * 1024 * 1024;

void ensureSodium() {
    static std::once_flag once;
    static bool ready = false;
    // sodium_init gives 0 the first time, 1 when already done, and -1 on failure. The outcome is
    // kept, so a failure throws at every later call without trying again.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready)
        throw DbError(QStringLiteral("the password library could not start"));
}

unsigned long long opsLimit() {
    return hashCost() == HashCost::Lowest ? crypto_pwhash_OPSLIMIT_MIN : kInteractiveOps;
}

size_t memLimit() {
    return hashCost() == HashCost::Lowest ? crypto_pwhash_MEMLIMIT_MIN : kInteractiveMemory;
}

bool storable(const QByteArray& stored) {
    // crypto_pwhash_STRBYTES counts the terminating NUL, so a hash text is strictly shorter. Empty
    // or longer values are turned away before libsodium reads them.
    return !stored.isEmpty() && stored.size() < static_cast<qsizetype>(crypto_pwhash_STRBYTES);
}

} // namespace

void setHashCost(HashCost cost) {
    g_cost = cost;
}

HashCost hashCost() {
    return g_cost;
}

QString hashPassword(const QString& password) {
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), opsLimit(),
                          memLimit()) != 0)
        throw DbError(QStringLiteral("password hashing failed"));
    // The hash text is ASCII, so Latin-1 carries it both ways, matching toLatin1 on verify.
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password) {
    const QByteArray stored = hash.toLatin1();
    // Checked before ensureSodium, so a value that is no hash answers false without starting the
    // library.
    if (!storable(stored))
        return false;
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

void verifyNothing(const QString& password) {
    // One dummy hash per cost, made on first need; the password it was made from is never typed.
    static std::mutex lock;
    static QString dummies[2];
    QString dummy;
    {
        const std::lock_guard<std::mutex> guard(lock);
        // Slot 1 holds the Lowest dummy and slot 0 the Interactive one, so a cost changed in tests
        // never verifies against a dummy of the other cost.
        QString& made = dummies[hashCost() == HashCost::Lowest ? 1 : 0];
        if (made.isEmpty())
            made = hashPassword(QStringLiteral("\x01no user\x01"));
        dummy = made;
    }
    // Verified outside the lock so that concurrent calls do not queue behind one another. The
    // answer is discarded.
    verifyPassword(dummy, password);
}

bool needsRehash(const QString& hash) {
    const QByteArray stored = hash.toLatin1();
    if (!storable(stored))
        return false;
    ensureSodium();
    // The call gives 0 when the limits match, 1 when they differ, and -1 for a string it cannot
    // read, so both other limits and an unreadable hash count as needing a rehash.
    return crypto_pwhash_str_needs_rehash(stored.constData(), opsLimit(), memLimit()) != 0;
}

} // namespace tav::data
