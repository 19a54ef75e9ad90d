#include "data/teacher_password.h"

#include <sodium.h>

#include "data/side/password_hash.h"

namespace shell {
namespace {

// The dearest check a record may ask for: a record edited to ask for
// gigabytes or minutes per check would stall the start-up.
constexpr side::THashCeiling kCeiling{.Passes = 4, .MemoryKiB = 256 * 1024};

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
  if (side::IsHashString(bytes, kCeiling)) {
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
  return side::SecretMatches(*digest_, text);
}

bool TTeacherPassword::SetTeacherPassword(platform::TDataFolder& folder, std::string_view text) {
  const std::optional<std::string> hash =
      side::HashSecret(text, {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE});
  return hash && folder.Replace(kFileName, *hash + '\n');
}

}  // namespace shell
