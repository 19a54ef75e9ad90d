/*
 * Makes and checks Argon2id hash strings through libsodium, whose start SodiumReady settles before
 * any other call into it. IsHashString judges the form and cost of a string without hashing, so it
 * belongs before SecretMatches, which spends whatever time and memory the string itself names.
 */
#include "data/side/password_hash.h"

#include <sodium.h>

#include <cstdio>
#include <vector>

namespace side {
namespace {

// Whether `text` is standard base64 without padding of exactly `bytes` bytes.
bool DecodesTo(std::string_view text, std::size_t bytes) {
  unsigned char decoded[64];
  std::size_t length = 0;
  const char* end = nullptr;
  // A 16-byte salt takes 22 characters and a 32-byte digest 43; `end` must reach the end of the
  // text, so nothing may follow the decoded part.
  return text.size() < 2 * sizeof decoded &&
         sodium_base642bin(decoded, sizeof decoded, text.data(), text.size(), nullptr, &length, &end,
                           sodium_base64_VARIANT_ORIGINAL_NO_PADDING) == 0 &&
         end == text.data() + text.size() && length == bytes;
}

// "m=65536,t=2,p=1": the cost fields of a hash string, within the ceiling.
bool CostWithinCeiling(std::string_view field, const THashCeiling& ceiling) {
  unsigned long long memory = 0, ops = 0, lanes = 0;
  int used = 0;
  const std::string text(field);
  // %n is not counted among the 3 conversions; it tells how far the scan got, so trailing text is
  // refused.
  if (std::sscanf(text.c_str(), "m=%llu,t=%llu,p=%llu%n", &memory, &ops, &lanes, &used) != 3 ||
      static_cast<std::size_t>(used) != text.size())
    return false;
  return memory >= 8 && memory <= ceiling.MemoryKiB && ops >= 1 && ops <= ceiling.Passes && lanes == 1;
}

}  // namespace

bool SodiumReady() {
  // Run once, at the first call; a failed start is remembered and not tried again.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool IsHashString(std::string_view text, const THashCeiling& ceiling) {
  // STRBYTES counts the closing zero, and a zero inside would end the string early for the C
  // functions.
  if (text.size() >= crypto_pwhash_STRBYTES || text.find('\0') != std::string_view::npos || !SodiumReady())
    return false;
  // "$argon2id$v=19$m=...,t=...,p=...$salt$digest"
  std::vector<std::string_view> fields;
  // The leading $ makes an empty first field, hence six in all; for the last one substr cuts the
  // huge length down to the rest.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('$', start);
    fields.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields.size() == 6 && fields[0].empty() && fields[1] == "argon2id" && fields[2] == "v=19" &&
         CostWithinCeiling(fields[3], ceiling) && DecodesTo(fields[4], 16) && DecodesTo(fields[5], 32);
}

std::optional<std::string> HashSecret(std::string_view secret, const THashCost& cost) {
  if (!SodiumReady()) return std::nullopt;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, secret.data(), secret.size(), cost.Passes, cost.MemoryBytes,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return std::string(hash);
}

bool SecretMatches(const std::string& hash, std::string_view secret) {
  return SodiumReady() && crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

}  // namespace side
