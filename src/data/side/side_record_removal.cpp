/*
 * Copies the side log line by line, leaving out the records that match the given sessions by
 * digest and byte count. Lines are copied as raw bytes, never written anew from the parsed record.
 */
#include "data/side/side_record_removal.h"

#include <set>
#include <utility>

#include "data/side/session_digest.h"
#include "data/side/side_record.h"

namespace side {

TSideRecordRemoval RemoveSideRecordsOf(std::string_view sideLogBytes, const std::vector<std::string_view>& sessions) {
  std::set<std::pair<TSessionDigest, std::uint64_t>> gone;
  for (const std::string_view session : sessions) gone.emplace(DigestOfSession(session), session.size());
  TSideRecordRemoval removal;
  removal.Kept.reserve(sideLogBytes.size());
  while (!sideLogBytes.empty()) {
    const std::size_t end = sideLogBytes.find('\n');
    // Counts the line break, so a line goes or stays together with it; a last line without one is
    // taken as it is.
    const std::size_t size = end == std::string_view::npos ? sideLogBytes.size() : end + 1;
    const std::string_view line = sideLogBytes.substr(0, size);
    sideLogBytes.remove_prefix(size);
    if (!gone.empty()) {
      const TSideLineRead read = ParseSideRecordLine(line.substr(0, end == std::string_view::npos ? size : end));
      if (read.State == TSideLineState::kRead && gone.contains({read.Record.Digest, read.Record.LogBytes})) {
        ++removal.Removed;
        continue;
      }
    }
    removal.Kept.append(line);
  }
  return removal;
}

}  // namespace side
