// The files of the item bank and the one rule that says which index file is
// current.
//
// The bank is a pair of files: the index `Indexes.Dat` and the text file
// `VOData.Dat` it points into. Packing builds the new text file as
// `VOData.$$$` and the new index as `Indexes.$$$`, then switches over with two
// renames: first `VOData.$$$` over `VOData.Dat` (from that moment the new
// pair is the bank), then `Indexes.$$$` over `Indexes.Dat`. Nothing else ever
// makes these two files, and a packing that gives up removes `Indexes.$$$`
// before `VOData.$$$`. So, whatever moment a packing stopped at:
//
//   `VOData.$$$` present          the text file was never switched: the old
//                                 pair is the bank, both new files are litter;
//   `Indexes.$$$` present alone   the text file was switched but the index
//                                 was not: `Indexes.$$$` is the bank's index;
//   neither                       the bank is `Indexes.Dat` and `VOData.Dat`.
//
// Loading and saving the index follow this rule, so the bank reads whole even
// before the leftovers are tidied away (see item_packing.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data_folder.h"

namespace bank {

inline constexpr std::string_view kIndexFileName = "Indexes.Dat";
inline constexpr std::string_view kTextFileName = "VOData.Dat";
inline constexpr std::string_view kNewTextFileName = "VOData.$$$";
inline constexpr std::string_view kNewIndexFileName = "Indexes.$$$";
// Text positions are 32-bit: a larger text file cannot be addressed.
inline constexpr std::uint64_t kMaxTextFileSize = std::uint64_t{1} << 32;
// The items of one test are reached by 16-bit positions (from 0), in this
// program and in the old one: a test never gets more items than that.
inline constexpr std::uint32_t kMaxItemsPerTest = std::uint32_t{1} << 16;

// True when a packing switched the text file and stopped before switching the
// index: `Indexes.$$$` exists and `VOData.$$$` does not.
bool IndexSwitchPending(const platform::TDataFolder& folder);

// The file that holds the bank's index now: `Indexes.$$$` while an index
// switch is pending, `Indexes.Dat` otherwise.
std::string_view CurrentIndexFileName(const platform::TDataFolder& folder);

}  // namespace bank
