// One teacher at a time changes the item bank of a folder: the item editor
// and packing hold this for as long as they run. A second teacher is told
// which PC has the bank.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace bank {

// Where the PC that holds the bank writes its name.
inline constexpr std::string_view kBankOwnerFileName = ".zunta.bank-owner";

class TBankEditing {
 public:
  // Takes the bank for this program, or learns who has it.
  static TBankEditing Take(platform::TDataFolder& folder);

  bool Held() const { return lock_ != nullptr; }
  // When not held: the name of the PC that holds the bank (cp866; may be
  // empty when it could not be learnt).
  const std::string& OtherComputer() const { return otherComputer_; }

 private:
  std::unique_ptr<platform::TFolderLock> lock_;
  std::string otherComputer_;
};

}  // namespace bank
