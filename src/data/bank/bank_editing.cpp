#include "data/bank/bank_editing.h"

#include <unistd.h>

#include <climits>

namespace bank {
namespace {

constexpr std::string_view kBankLock = "item bank";
constexpr std::size_t kMaxComputerName = 64;

std::string ThisComputer() {
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return {};
  std::string name;
  for (const char* c = host; *c && name.size() < kMaxComputerName; ++c)
    if (*c > ' ' && *c < 0x7F) name.push_back(*c);
  return name;
}

}  // namespace

TBankEditing TBankEditing::Take(platform::TDataFolder& folder) {
  TBankEditing editing;
  editing.lock_ = folder.Lock(kBankLock, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  if (editing.lock_) {
    folder.Replace(kBankOwnerFileName, ThisComputer());
  } else {
    const platform::TFileRead owner = folder.ReadAll(kBankOwnerFileName, kMaxComputerName);
    if (owner) editing.otherComputer_ = *owner;
  }
  return editing;
}

}  // namespace bank
