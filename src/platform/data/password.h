#pragma once

#include <QString>

namespace tav::data {

/// The cost of the hashes hashPassword() makes.
enum class HashCost {
    Interactive, ///< Argon2id's recommended least (19 MiB, 2 passes, 1 lane): what the program always uses
    Lowest,      ///< the lowest limits, so that test runs stay fast; never set by the program
};

/// Sets the cost of later hashes for this run. Only the test support lowers it; the program keeps
/// Interactive whatever its environment says.
void setHashCost(HashCost cost);
HashCost hashCost();

/// Hashes `password` (its UTF-8 bytes, exactly as typed) with Argon2id at the limits of hashCost()
/// and returns the self-describing hash text to store in place of the password. A fresh salt makes
/// every call's result differ. Throws DbError when hashing fails (out of memory).
QString hashPassword(const QString& password);

/// True when `password` is the one `hash` was made from. The match is exact, letter case included;
/// a stored value that is no hash (empty, plain text) never matches.
bool verifyPassword(const QString& hash, const QString& password);

/// Spends what verifyPassword() spends on a hash of the current cost, and matches nothing: a check of
/// a user name that no row holds calls it, so that it answers in the time a wrong password takes.
void verifyNothing(const QString& password);

/// True when `hash` is a password hash made with other limits than those of hashCost() (or no hash
/// this library reads): after a successful check the password is hashed and stored again, so every
/// stored hash comes to the current limits, and its check to the current time.
bool needsRehash(const QString& hash);

} // namespace tav::data
