// Taking sessions out of the bytes of a session log, for erasing a pupil's
// results: the sessions a reader lists whole (session_reader.h) that
// `wanted` accepts are cut out, and every other byte stays as it was, in its
// order: the other sessions, and the damaged stretches the readers step
// over, kept as they are together with a session they break into (its bytes
// are not known for whole, so nothing of it is taken).
//
// In a damaged log a cut could join what it separated: an unfinished session
// followed by the cut session and then by bytes that are no session would
// take those bytes in as its own. A cut that would change how any other
// session or stretch reads is not made: nothing is taken out, and Refused
// says so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/session/session_reader.h"

namespace session {

struct TSessionRemoval {
  std::string Kept;  // the log without the sessions taken out
  // The bytes of each session taken out, as the log held them, in log order
  // (views into the bytes given).
  std::vector<std::string_view> Removed;
  // Accepted sessions that a damaged stretch breaks into or cuts: kept.
  std::size_t DamagedKept = 0;
  // Damaged stretches in the log, all kept.
  std::size_t Stretches = 0;
  // The cut would change how the rest of the log reads: Kept is the log as
  // it was, Removed is empty.
  bool Refused = false;
};

TSessionRemoval RemoveSessions(std::string_view logBytes, const TSessionWanted& wanted);

}  // namespace session
