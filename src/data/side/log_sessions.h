// Where each session lies in the bytes of the session log, by the reader's
// rules (session_reader.h): a session begins with a start record and ends
// with its end record, or, without one, where the next start record or the
// end of the log comes. Damage is stepped over as the reader does: every
// sound session is listed, a damaged one not.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace side {

struct TLogSessionSpan {
  std::size_t Begin = 0;
  std::size_t Length = 0;
  friend bool operator==(const TLogSessionSpan&, const TLogSessionSpan&) = default;
};

std::vector<TLogSessionSpan> SessionSpans(std::string_view logBytes);

}  // namespace side
