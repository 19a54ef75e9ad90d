// One teacher at a time changes the item bank of a folder: the item editor
// and packing hold this for as long as they run. A second teacher is told
// which PC has the bank.
//
// The PC's name is in the owner file, with a token for which the holder
// also holds a lock of its own; a name is only told while that lock is held,
// so an owner file left by a program that stopped, or by a teacher whose
// account another one cannot replace it for, never names a PC that does not
// have the bank.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace bank {

// Where the PC that holds the bank writes its name and token.
inline constexpr std::string_view kBankOwnerFileName = ".zunta.bank-owner";
// The lock of the bank, which packing's recovery at start-up takes too.
inline constexpr std::string_view kBankLock = "item bank";

class TBankEditing {
 public:
  // Takes the bank for this program, or learns who has it.
  static TBankEditing Take(platform::TDataFolder& folder);

  bool Held() const { return lock_ != nullptr; }
  // When not held: the name of the PC that holds the bank (cp866), empty
  // when it is not known.
  const std::string& OtherComputer() const { return otherComputer_; }
  // When not held: the folder's locks cannot be used at all.
  bool LocksFailed() const { return locksFailed_; }

 private:
  TBankEditing() = default;

  std::unique_ptr<platform::TFolderLock> lock_;
  std::unique_ptr<platform::TFolderLock> ownerLock_;  // while the owner file's token is ours
  std::string otherComputer_;
  bool locksFailed_ = false;
};

}  // namespace bank
