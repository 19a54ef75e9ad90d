#include "data/side/log_sessions.h"

#include "data/session/session_reader.h"

namespace side {

std::vector<TLogSessionSpan> SessionSpans(std::string_view log) {
  const session::TSessionList list =
      session::ReadSessionsWhere(log, [](std::uint8_t, std::string_view) { return true; });
  std::vector<TLogSessionSpan> spans;
  spans.reserve(list.Sessions.size());
  for (const session::TSessionRecord& session : list.Sessions)
    if (!session.Damaged) spans.push_back({session.Begin, session.Length});
  return spans;
}

}  // namespace side
