#include "data/teacher_password.h"

#include <sodium.h>

#include <cstdio>
#include <vector>

namespace shell {
namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Whether `text` is standard base64 without padding of exactly `bytes` bytes.
bool DecodesTo(std::string_view text, std::size_t bytes) {
  unsigned char decoded[64];
  std::size_t length = 0;
  const char* end = nullptr;
  return text.size() < 2 * sizeof decoded &&
         sodium_base642bin(decoded, sizeof decoded, text.data(), text.size(), nullptr, &length, &end,
                           sodium_base64_VARIANT_ORIGINAL_NO_PADDING) == 0 &&
         end == text.data() + text.size() && length == bytes;
}

// The dearest check a record may ask for: a record edited to ask for
// gigabytes or minutes per check would stall the start-up.
constexpr unsigned long long kMaxOpsLimit = 4;
constexpr unsigned long long kMaxMemoryKiB = 256 * 1024;

// "m=65536,t=2,p=1": the cost fields of a hash string, within the ceiling.
bool CostWithinCeiling(std::string_view field) {
  unsigned long long memory = 0, ops = 0, lanes = 0;
  int used = 0;
  const std::string text(field);
  if (std::sscanf(text.c_str(), "m=%llu,t=%llu,p=%llu%n", &memory, &ops, &lanes, &used) != 3 ||
      static_cast<std::size_t>(used) != text.size())
    return false;
  return memory >= 8 && memory <= kMaxMemoryKiB && ops >= 1 && ops <= kMaxOpsLimit && lanes == 1;
}

// A record is one libsodium Argon2id hash string, whole, and nothing else,
// with cost limits within the ceiling.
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
  return fields.size() == 6 && fields[0].empty() && fields[1] == "argon2id" && fields[2] == "v=19" &&
         CostWithinCeiling(fields[3]) && DecodesTo(fields[4], 16) && DecodesTo(fields[5], 32);
}

}  // namespace

TTeacherPassword TTeacherPassword::Read(const platform::TDataFolder& folder) {
  TTeacherPassword password;
  platform::TFileRead record = folder.ReadAll(kFileName, kMaxRecordSize);
  switch (record.Status) {
    case platform::TReadStatus::kMissing: password.state_ = TState::kAbsent; return password;
    case platform::TReadStatus::kUnreadable: password.state_ = TState::kUnreadable; return password;
    case platform::TReadStatus::kNotAFile: password.state_ = TState::kNotAFile; return password;
    case platform::TReadStatus::kTooLarge: password.state_ = TState::kDamaged; return password;
    case platform::TReadStatus::kRead: break;
  }
  // The record is the hash string and the one line feed it is written with
  // (or none): any other ending is not a record this program wrote.
  std::string& bytes = record.Bytes;
  if (bytes.ends_with('\n')) bytes.pop_back();
  if (LooksLikeOurHash(bytes)) {
    password.state_ = TState::kInForce;
    password.digest_ = std::move(bytes);
  } else {
    password.state_ = TState::kDamaged;
  }
  return password;
}

bool TTeacherPassword::CheckTeacherPassword(std::string_view text) const {
  if (Refused()) return false;
  if (!digest_) return text.empty();
  if (!SodiumReady()) return false;
  return crypto_pwhash_str_verify(digest_->c_str(), text.data(), text.size()) == 0;
}

bool TTeacherPassword::SetTeacherPassword(platform::TDataFolder& folder, std::string_view text) {
  if (!SodiumReady()) return false;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return false;
  std::string record(hash);
  record += '\n';
  return folder.Replace(kFileName, record);
}

}  // namespace shell
