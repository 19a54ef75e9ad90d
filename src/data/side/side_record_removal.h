// Taking the side records of some sessions out of the side log, for erasing
// a pupil's results with their sessions. A record belongs to a session when
// it names the digest and the byte count of the session's bytes
// (side_log.h); such a line goes with its line break, every record of that
// session (a repeated one too). Every other line stays byte for byte, lines
// that are no record and records of a newer format included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace side {

struct TSideRecordRemoval {
  std::string Kept;         // the side log without those lines
  std::size_t Removed = 0;  // lines taken out
};

// `sessions`: the sessions' bytes as the session log held them.
TSideRecordRemoval RemoveSideRecordsOf(std::string_view sideLogBytes, const std::vector<std::string_view>& sessions);

}  // namespace side
