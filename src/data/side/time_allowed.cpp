#include "data/side/time_allowed.h"

#include <algorithm>
#include <vector>

#include "data/session/log_stamp.h"

namespace side {

std::optional<std::uint64_t> SecondsAllowed(const TTestSettings& settings, const TPupilSessions& sessions,
                                            std::uint8_t test, const platform::TMoment& now) {
  if (settings.TimeLimitMinutes == 0) return std::nullopt;
  const std::int64_t limit = std::int64_t{settings.TimeLimitMinutes} * 60;
  const std::optional<std::int64_t> nowSeconds = session::SecondsOf(session::StampOf(now));
  if (!nowSeconds) return static_cast<std::uint64_t>(limit);

  struct TStart {
    std::int64_t At;
    bool Marked;
  };
  std::vector<TStart> starts;
  for (const TPupilSession& s : sessions.Sessions) {
    if (s.Test != test) continue;
    if (const auto at = session::SecondsOf(s.Start)) starts.push_back({*at, s.Marked});
  }
  std::stable_sort(starts.begin(), starts.end(), [](const TStart& a, const TStart& b) { return a.At < b.At; });

  // The deadline of each session in turn: that of the session before when
  // this one began within its time and the one before left it running.
  std::optional<std::int64_t> deadline;
  bool running = false;
  for (const TStart& start : starts) {
    if (!(running && deadline && start.At < *deadline)) deadline = start.At + limit;
    running = !start.Marked;
  }
  if (running && deadline && *nowSeconds < *deadline)
    return static_cast<std::uint64_t>(std::min(*deadline - *nowSeconds, limit));
  return static_cast<std::uint64_t>(limit);
}

}  // namespace side
