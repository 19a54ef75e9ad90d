#include "data/side/test_side_cache.h"

#include "data/side/side_file_names.h"

namespace side {

const TSideFileRead& TTestSideCache::Get(const platform::TDataFolder& folder, std::uint8_t test) {
  // The stamp is taken before the read: a change that comes in between makes
  // the next call read again rather than keep a stale file. Without a stamp
  // (no file, or something else in its place) the name is read each time,
  // which for a missing file costs one look-up.
  const std::optional<platform::TFileStamp> stamp = folder.StampOf(TestSideFileName(test));
  const auto known = entries_.find(test);
  if (stamp && known != entries_.end() && known->second.Stamp == stamp) return known->second.Read;
  TEntry& entry = entries_[test];
  entry.Stamp = stamp;
  entry.Read = ReadTestSideFile(folder, test);
  return entry.Read;
}

}  // namespace side
