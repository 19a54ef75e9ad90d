#include "data/session/session_removal.h"

namespace session {
namespace {

// A stretch of the log by where it lies and what it is: a session (sound or
// damaged) or a damaged stretch.
struct TSpan {
  std::size_t Begin = 0, Length = 0;
  bool Damaged = false, Session = true;
  bool operator==(const TSpan&) const = default;
};

// Every session and damaged stretch of the log, in log order.
std::vector<TSpan> SpansOf(std::string_view logBytes) {
  const TSessionList all = ReadSessionsWhere(logBytes, [](std::uint8_t, std::string_view) { return true; });
  std::vector<TSpan> spans;
  for (const TSessionRecord& session : all.Sessions)
    spans.push_back({session.Begin, session.Length, session.Damaged, true});
  for (const TDamagedStretch& stretch : all.Stretches)
    spans.push_back({stretch.Begin, stretch.End - stretch.Begin, true, false});
  return spans;
}

// Whether what is kept reads as the log did without the sessions taken out:
// each other span in its place, shifted back by the bytes removed before it.
bool ReadsAsBefore(std::string_view logBytes, const std::string& kept, const std::vector<std::string_view>& removed) {
  const auto offset = [logBytes](std::string_view part) {
    return static_cast<std::size_t>(part.data() - logBytes.data());
  };
  std::vector<TSpan> expected;
  for (const TSpan& span : SpansOf(logBytes)) {
    std::size_t shift = 0;
    bool isRemoved = false;
    for (const std::string_view session : removed) {
      if (span.Session && offset(session) == span.Begin) isRemoved = true;
      if (offset(session) < span.Begin) shift += session.size();
    }
    if (isRemoved) continue;
    TSpan moved = span;
    moved.Begin -= shift;
    expected.push_back(moved);
  }
  return SpansOf(kept) == expected;
}

}  // namespace

TSessionRemoval RemoveSessions(std::string_view logBytes, const TSessionWanted& wanted) {
  const TSessionList list = ReadSessionsWhere(logBytes, wanted);
  TSessionRemoval removal;
  removal.Stretches = list.Stretches.size();
  removal.Kept.reserve(logBytes.size());
  std::size_t keptUpTo = 0;
  for (const TSessionRecord& session : list.Sessions) {
    if (session.Damaged) {
      ++removal.DamagedKept;
      continue;
    }
    // The reader lists the sessions in log order, each after the one before
    // and inside the log; a span that were not would be kept, not cut wrongly.
    if (session.Begin < keptUpTo || session.Begin > logBytes.size() || session.Length > logBytes.size() - session.Begin)
      continue;
    removal.Kept.append(logBytes.substr(keptUpTo, session.Begin - keptUpTo));
    removal.Removed.push_back(logBytes.substr(session.Begin, session.Length));
    keptUpTo = session.Begin + session.Length;
  }
  removal.Kept.append(logBytes.substr(keptUpTo));
  if (!removal.Removed.empty() && !ReadsAsBefore(logBytes, removal.Kept, removal.Removed)) {
    removal.Kept = std::string(logBytes);
    removal.Removed.clear();
    removal.Refused = true;
  }
  return removal;
}

}  // namespace session
