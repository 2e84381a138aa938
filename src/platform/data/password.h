#pragma once

#include <QString>

namespace tav::data {

/// Hashes `password` (its UTF-8 bytes, exactly as typed) with Argon2id at the interactive limits and
/// returns the self-describing hash text to store in place of the password. With the environment
/// variable TAV_PWHASH_FAST set to 1 the lowest limits serve, so tests stay fast. A fresh salt makes
/// every call's result differ. Throws DbError when hashing fails (out of memory).
QString hashPassword(const QString& password);

/// True when `password` is the one `hash` was made from. The match is exact, letter case included;
/// a stored value that is no hash (empty, plain text) never matches.
bool verifyPassword(const QString& hash, const QString& password);

} // namespace tav::data
