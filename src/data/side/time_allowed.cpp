#include "data/side/time_allowed.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace side {
namespace {

// Seconds since 1970 of a local date and time; nothing for a date that is none.
std::optional<std::int64_t> SecondsOf(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
                                      std::uint16_t minute, std::uint16_t second) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const std::int64_t days = sys_days(date).time_since_epoch().count();
  return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

}  // namespace

std::optional<std::uint64_t> SecondsAllowed(const TTestSettings& settings, const TPupilSessions& sessions,
                                            std::uint8_t test, const platform::TMoment& now) {
  if (settings.TimeLimitMinutes == 0) return std::nullopt;
  const std::int64_t limit = std::int64_t{settings.TimeLimitMinutes} * 60;
  const std::optional<std::int64_t> nowSeconds =
      SecondsOf(now.Date.Year, now.Date.Month, now.Date.Day, now.Time.Hour, now.Time.Minute, now.Time.Second);
  if (!nowSeconds) return static_cast<std::uint64_t>(limit);

  struct TStart {
    std::int64_t At;
    bool Marked;
  };
  std::vector<TStart> starts;
  for (const TPupilSession& s : sessions.Sessions) {
    if (s.Test != test) continue;
    const session::TLogStamp& t = s.Start;
    if (const auto at = SecondsOf(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second))
      starts.push_back({*at, s.Marked});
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
