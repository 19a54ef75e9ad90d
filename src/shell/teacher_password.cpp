#include "shell/teacher_password.h"

#include <sodium.h>

#include <vector>

namespace shell {
namespace {

bool SodiumReady() {
  // sodium_init returns 1 when the library was already initialised, so only a negative result is a
  // failure; the static keeps the first outcome.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Whether `text` is standard base64 without padding of exactly `bytes` bytes.
bool DecodesTo(std::string_view text, std::size_t bytes) {
  unsigned char decoded[64];
  std::size_t length = 0;
  const char* end = nullptr;
  // Because `end` is passed, a stray character stops the decoding without an error; comparing
  // `end` with the end of the text is what rejects it.
  return text.size() < 2 * sizeof decoded &&
         sodium_base642bin(decoded, sizeof decoded, text.data(), text.size(), nullptr, &length, &end,
                           sodium_base64_VARIANT_ORIGINAL_NO_PADDING) == 0 &&
         end == text.data() + text.size() && length == bytes;
}

// A record is one libsodium Argon2id hash string, whole, with the cost limits
// this program writes, and nothing else. A cut record would refuse every
// password, the empty one included, and lock the teacher out; a record edited
// to ask for gigabytes or minutes per check would stall the start-up. Both
// count as damaged.
bool LooksLikeOurHash(const std::string& text) {
  if (text.size() >= crypto_pwhash_STRBYTES || text.find('\0') != std::string::npos || !SodiumReady()) return false;
  // "$argon2id$v=19$m=...,t=...,p=...$salt$digest"
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('$', start);
    fields.emplace_back(std::string_view(text).substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return fields.size() == 6 && fields[0].empty() && fields[1] == "argon2id" && DecodesTo(fields[4], 16) &&
         DecodesTo(fields[5], 32) &&
         crypto_pwhash_str_needs_rehash(text.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

}  // namespace

TTeacherPassword TTeacherPassword::Read(const platform::DataFolder& folder) {
  TTeacherPassword password;
  auto bytes = folder.ReadAll(kFileName);
  if (!bytes) return password;
  while (!bytes->empty() && (bytes->back() == '\n' || bytes->back() == '\r')) bytes->pop_back();
  if (LooksLikeOurHash(*bytes)) password.digest_ = std::move(*bytes);
  return password;
}

bool TTeacherPassword::CheckTeacherPassword(std::string_view text) const {
  if (!digest_) return text.empty();
  if (!SodiumReady()) return false;
  return crypto_pwhash_str_verify(digest_->c_str(), text.data(), text.size()) == 0;
}

bool TTeacherPassword::SetTeacherPassword(platform::DataFolder& folder, std::string_view text) {
  if (!SodiumReady()) return false;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return false;
  std::string record(hash);
  record += '\n';
  return folder.Replace(kFileName, record, /*ownerOnly=*/true);
}

}  // namespace shell
