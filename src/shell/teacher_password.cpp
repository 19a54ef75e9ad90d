#include "shell/teacher_password.h"

#include <sodium.h>

namespace shell {
namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// A record is one libsodium Argon2id hash string with the cost limits this
// program writes, nothing else: a record edited to ask for gigabytes or
// minutes per check counts as damaged instead of stalling the start-up.
bool LooksLikeOurHash(const std::string& text) {
  static constexpr std::string_view kPrefix = "$argon2id$";
  return text.size() < crypto_pwhash_STRBYTES && std::string_view(text).substr(0, kPrefix.size()) == kPrefix &&
         text.find('\0') == std::string::npos && SodiumReady() &&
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
