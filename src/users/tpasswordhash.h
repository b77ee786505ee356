#pragma once

#include <QString>

// Passwords are stored as salted Argon2id hashes, never in clear.
class TPasswordHash
{
public:
    static QString Hash(const QString &password);
    // True when `stored` is a hash of `password`. A stored value that is not a hash is an
    // older clear-text password and is compared exactly.
    static bool Verify(const QString &stored, const QString &password);
    static bool IsHash(const QString &stored);
};
