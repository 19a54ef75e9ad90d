// The side files of the tests as last read, read again when another PC (or
// another program on this one) has changed them since: a zunta that stays
// open all day applies the settings a teacher saved elsewhere.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "data/side/test_side_file.h"
#include "platform/data_folder.h"

namespace side {

class TTestSideCache {
 public:
  // The side file of `test`: the one read before while the file's stamp is
  // the same, otherwise read now. The reference holds until the next call.
  const TSideFileRead& Get(const platform::TDataFolder& folder, std::uint8_t test);
  // Forgets what was read, so that the next Get reads every file.
  void Clear() { entries_.clear(); }

 private:
  struct TEntry {
    std::optional<platform::TFileStamp> Stamp;  // nothing: no plain file was there
    TSideFileRead Read;
  };
  std::map<std::uint8_t, TEntry> entries_;
};

}  // namespace side
