#include "platform/data/password.h"

#include "platform/data/db.h"

#include <QByteArray>

#include <sodium.h>

#include <mutex>

namespace tav::data {

namespace {

void ensureSodium() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready)
        throw DbError(QStringLiteral("the password library could not start"));
}

bool fastHashing() {
    return qEnvironmentVariable("TAV_PWHASH_FAST") == QLatin1String("1");
}

} // namespace

QString hashPassword(const QString& password) {
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    const bool fast = fastHashing();
    const unsigned long long ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), ops, mem) !=
        0)
        throw DbError(QStringLiteral("password hashing failed"));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password) {
    const QByteArray stored = hash.toLatin1();
    if (stored.isEmpty() || stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

} // namespace tav::data
