/*
 * Hashes and verifies login passwords in libsodium's self-describing crypto_pwhash string form,
 * with the library set up once on first use.
 */
#include "logic/password_hash.h"

#include <sodium.h>

#include <QByteArray>

namespace zolvar {

namespace {

bool SodiumReady() {
  // The static is set on the first call only, so sodium_init runs once; if it fails, every hash
  // comes back empty and every verify false.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

QString HashPassword(const QString& password) {
  if (!SodiumReady()) return {};
  const QByteArray utf8 = password.toUtf8();
  char hash[crypto_pwhash_STRBYTES] = {};
  if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return {};
  }
  // The hash string is ASCII and ends with a NUL inside the buffer, so reading it as Latin-1 keeps
  // it unchanged.
  return QString::fromLatin1(hash);
}

bool LooksLikePasswordHash(const QString& stored) {
  return stored.startsWith(QLatin1String("$argon2"));
}

bool VerifyPasswordHash(const QString& stored, const QString& password) {
  // Text without the "$argon2" prefix is refused before libsodium sees it.
  if (!SodiumReady() || !LooksLikePasswordHash(stored)) return false;
  const QByteArray hash = stored.toLatin1();
  const QByteArray utf8 = password.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                  static_cast<unsigned long long>(utf8.size())) == 0;
}

}  // namespace zolvar
