/*
 * Wraps libsodium password hashing: hashPassword and verifyPassword initialise the library once
 * through sodiumReady and copy the password to UTF-8 in a SecretBytes that zeroes it on
 * destruction. A process-wide atomic flag, set by tests, chooses minimum work limits instead of
 * the interactive ones.
 */
#include "core/base/PasswordHash.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <sodium.h>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

std::atomic<bool> fastHashing{false};

bool sodiumReady()
{
    // The function-local static runs sodium_init once, thread-safely, and remembers whether it
    // failed.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The UTF-8 copy of a password, wiped when it goes.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

QString hashPassword(const QString& plain)
{
    if (!sodiumReady())
        return QString();
    const bool fast = fastHashing.load();
    const unsigned long long ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    const SecretBytes secret(plain);
    if (crypto_pwhash_str(out, secret.data(), secret.size(), ops, mem) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& plain)
{
    if (!looksLikePasswordHash(hash) || !sodiumReady())
        return false;
    const QByteArray stored = hash.toLatin1();
    // A string of STRBYTES or more could not fit the buffer the check expects, so it is refused
    // before verification.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const SecretBytes secret(plain);
    // stored is NUL-terminated, as the check requires.
    return crypto_pwhash_str_verify(stored.constData(), secret.data(), secret.size()) == 0;
}

bool looksLikePasswordHash(const QString& text)
{
    return text.startsWith(u"$argon2"_s);
}

void setFastPasswordHashingForTests(bool fast)
{
    fastHashing.store(fast);
}

QString generatePassword()
{
    // The alphabet leaves out l, o, I, O, 0 and 1; randombytes_uniform picks each of the ten
    // characters without modulo bias.
    static const QString alphabet = u"abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"_s;
    QString pw;
    for (int i = 0; i < 10; ++i)
        pw += alphabet.at(int(randombytes_uniform(uint32_t(alphabet.size()))));
    return pw;
}

} // namespace qm
