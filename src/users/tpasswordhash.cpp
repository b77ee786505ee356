/*
 * Turns passwords into Argon2id hash strings with libsodium and checks a typed password against a
 * stored value. Hash and Verify both make sure the library is initialised first, through a
 * one-time start-up whose result every later call reuses. Verify uses IsHash to tell a stored hash
 * from an older clear-text value, which it compares exactly.
 */
#include "users/tpasswordhash.h"

#include "core/eerror.h"

#include <sodium.h>

namespace {

// The static local runs sodium_init only once; a failure is kept, so every later call raises the
// same error instead of trying again.
void EnsureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw EError(QStringLiteral("密码库初始化失败."));
}

} // namespace

QString TPasswordHash::Hash(const QString &password)
{
    EnsureSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The string written holds the salt and the limits as well as the hash, so Verify needs
    // nothing but this string.
    if (crypto_pwhash_str(hash, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw EError(QStringLiteral("内存不足,无法保存密码."));
    // The result is NUL-terminated ASCII, so Latin-1 reads it up to the terminator and loses
    // nothing.
    return QString::fromLatin1(hash);
}

bool TPasswordHash::Verify(const QString &stored, const QString &password)
{
    if (!IsHash(stored))
        return stored == password;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

bool TPasswordHash::IsHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}
