#include "data/bank/bank_editing.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <random>

namespace bank {
namespace {

constexpr std::size_t kMaxComputerName = 64;
constexpr std::size_t kTokenDigits = 16;

std::string ThisComputer() {
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return {};
  std::string name;
  for (const char* c = host; *c && name.size() < kMaxComputerName; ++c)
    if (*c > ' ' && *c < 0x7F) name.push_back(*c);
  return name;
}

std::string FreshToken() {
  std::random_device entropy;
  char token[kTokenDigits + 1];
  std::snprintf(token, sizeof token, "%08x%08x", entropy(), entropy());
  return token;
}

// The lock the holder of the bank keeps beside it, for as long as its owner
// file with `token` is true.
std::string OwnerLockName(std::string_view token) { return std::string(kBankLock) + " owner " + std::string(token); }

// The computer's name from an owner file, when the program that wrote it
// still holds the bank.
std::string LiveOwner(const platform::TDataFolder& folder) {
  const platform::TFileRead owner = folder.ReadAll(kBankOwnerFileName, kMaxComputerName + 1 + kTokenDigits);
  if (!owner) return {};
  const std::size_t end = owner->find('\n');
  if (end == std::string::npos || owner->size() - end - 1 != kTokenDigits) return {};
  const auto stale =
      folder.Lock(OwnerLockName(owner->substr(end + 1)), platform::TLockKind::kShared, platform::TLockWait::kTry);
  return stale ? std::string() : owner->substr(0, end);
}

}  // namespace

TBankEditing TBankEditing::Take(platform::TDataFolder& folder) {
  TBankEditing editing;
  editing.lock_ = folder.Lock(kBankLock, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  if (!editing.lock_) {
    editing.locksFailed_ = folder.LockFault() != platform::TLockFault::kNone;
    if (!editing.locksFailed_) editing.otherComputer_ = LiveOwner(folder);
    return editing;
  }
  const std::string token = FreshToken();
  editing.ownerLock_ = folder.Lock(OwnerLockName(token), platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  // The name is a courtesy to the other teachers: the bank is ours without it.
  if (editing.ownerLock_) folder.Replace(kBankOwnerFileName, ThisComputer() + "\n" + token);
  return editing;
}

}  // namespace bank
