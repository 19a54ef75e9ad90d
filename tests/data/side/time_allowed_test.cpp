/*
 * Feeds lists of earlier sessions to SecondsAllowed and checks how many seconds a new session of
 * test 1 gets. The table shares one fixed moment, 10:30:05, and a limit of 15 minutes, or 900
 * seconds; two separate checks cover midnight and a missing limit.
 */
#include "data/side/time_allowed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace side {
namespace {

// The month comes last, with a default, so that one row can pass 13 and get a stamp that is no
// date.
session::TLogStamp At(std::uint16_t day, std::uint16_t hour, std::uint16_t minute, std::uint16_t second = 0,
                      std::uint16_t month = 12) {
  return {day, month, 1997, hour, minute, second};
}

// A session of test 1 begun at `start`, marked or not.
TPupilSession Of(const session::TLogStamp& start, bool marked, std::uint8_t test = 1) {
  return {test, start, true, marked};
}

TEST(TimeAllowed, ARestartGetsWhatIsLeftOfTheClockOfTheSessionItFollows) {
  const platform::TMoment now{{1997, 12, 21}, {10, 30, 5, 0}};
  TTestSettings timed;
  timed.TimeLimitMinutes = 15;
  struct TCase {
    const char* What;
    std::vector<TPupilSession> Sessions;
    std::uint64_t Seconds;
  };
  // A start at 10:20:05 has used 600 of 900 seconds, so 300 are left. In the restart row 10:25:00
  // alone would leave 595, so 300 shows that the first clock counts. A start at 10:15:06 leaves 1
  // second; 10:15:05 leaves none, and the full limit comes back.
  const std::vector<TCase> cases = {
      {"no session before", {}, 900},
      {"aborted ten minutes ago", {Of(At(21, 10, 20, 5), false)}, 300},
      {"marked ten minutes ago", {Of(At(21, 10, 20, 5), true)}, 900},
      {"aborted twenty minutes ago: its time is over", {Of(At(21, 10, 10, 5), false)}, 900},
      {"a restart of it keeps the first clock", {Of(At(21, 10, 20, 5), false), Of(At(21, 10, 25, 0), false)}, 300},
      {"a restart after the first clock ran out has one of its own",
       {Of(At(21, 10, 0, 0), false), Of(At(21, 10, 20, 5), false)},
       300},
      {"a chain broken by a mark", {Of(At(21, 10, 18, 0), false), Of(At(21, 10, 20, 5), true)}, 900},
      {"in any order in the list", {Of(At(21, 10, 25, 0), false), Of(At(21, 10, 20, 5), false)}, 300},
      {"another test's session", {Of(At(21, 10, 20, 5), false, 2)}, 900},
      {"a start in this PC's future gives no more than the limit", {Of(At(21, 10, 40, 5), false)}, 900},
      {"a stamp that is no date", {Of(At(21, 10, 20, 5, 13), false)}, 900},
      {"the last second", {Of(At(21, 10, 15, 6), false)}, 1},
      {"exactly over", {Of(At(21, 10, 15, 5), false)}, 900},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SecondsAllowed(timed, {c.Sessions, true, std::nullopt}, 1, now), c.Seconds) << c.What;

  // Over midnight.
  const platform::TMoment past{{1997, 12, 22}, {0, 5, 0, 0}};
  // From 23:55 to 0:05 is 600 seconds across a change of day, which leaves 300.
  EXPECT_EQ(SecondsAllowed(timed, {{Of(At(21, 23, 55, 0), false)}, true, std::nullopt}, 1, past), 300u);
  // Without a limit, nothing.
  EXPECT_EQ(SecondsAllowed(TTestSettings{}, {{Of(At(21, 10, 20, 5), false)}, true, std::nullopt}, 1, now),
            std::nullopt);
}

}  // namespace
}  // namespace side
