#include "data/session/session_removal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/layout_bytes.h"

namespace session {
namespace {

using namespace testing_support;

const TSessionWanted kIvanov = [](std::uint8_t, std::string_view header) {
  return header == StartText("Ivanov", "5A");
};

std::vector<std::string> Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TEST(SessionRemoval, CutsThePupilsSessionsOutAndKeepsEveryOtherByte) {
  const std::string a1 = MarkedSession("Ivanov", 7, 0), b = AbortedSession("Petrov", 7, 5),
                    a2 = UnfinishedSession("Ivanov", 7, 10), s = MarkedSession("Sidorov", 7, 20),
                    a3 = AbortedSession("Ivanov", 7, 30), other = MarkedSession("Ivanova", 7, 40);
  // Damage the readers step over: bytes that are no session, and a log cut
  // inside a session of the pupil.
  const std::string stray = RightRecord() + std::string(1, '\0');
  const std::string cutShort = MarkedSession("Ivanov", 7, 50).substr(0, 30);
  const struct {
    const char* Description;
    std::string Log;
    std::string Kept;
    std::vector<std::string> Removed;
    std::size_t DamagedKept;
    std::size_t Stretches;
  } cases[] = {
      {"empty", "", "", {}, 0, 0},
      {"none of the pupil's", b + s + other, b + s + other, {}, 0, 0},
      {"every kind of session", a1 + b + a2 + s + a3 + other, b + s + other, {a1, a2, a3}, 0, 0},
      {"only the pupil's", a1 + a2 + a3, "", {a1, a2, a3}, 0, 0},
      {"around damage", a1 + stray + b + a2 + cutShort, stray + b + cutShort, {a1, a2}, 1, 2},
      {"damage after the pupil's unfinished session", b + a2 + stray + s, b + a2 + stray + s, {}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    const TSessionRemoval removal = RemoveSessions(c.Log, kIvanov);
    EXPECT_EQ(removal.Kept, c.Kept);
    EXPECT_EQ(Strings(removal.Removed), c.Removed);
    EXPECT_EQ(removal.DamagedKept, c.DamagedKept);
    EXPECT_EQ(removal.Stretches, c.Stretches);
    EXPECT_FALSE(removal.Refused);
  }
}

// An unfinished session, the pupil's, then bytes that are no session: without
// the pupil's session between them, those bytes would read as answers of the
// unfinished one, whose bytes would change. Nothing is cut then.
TEST(SessionRemoval, RefusesACutThatWouldJoinAnUnfinishedSessionWithDamage) {
  for (const std::string& stray : {RightRecord(), WrongRecord("7") + RightRecord()}) {
    const std::string log =
        UnfinishedSession("Petrov", 7, 0) + MarkedSession("Ivanov", 7, 5) + stray + MarkedSession("Sidorov", 7, 10);
    const TSessionRemoval removal = RemoveSessions(log, kIvanov);
    EXPECT_TRUE(removal.Refused);
    EXPECT_EQ(removal.Kept, log);
    EXPECT_TRUE(removal.Removed.empty());
  }
  // A sound session after the cut leaves the unfinished one as it read.
  const std::string log =
      UnfinishedSession("Petrov", 7, 0) + MarkedSession("Ivanov", 7, 5) + MarkedSession("Sidorov", 7, 10);
  EXPECT_FALSE(RemoveSessions(log, kIvanov).Refused);
}

// Whatever the bytes, the kept and the removed bytes together are the log,
// every removed session is the pupil's, and what is kept holds no whole
// session of the pupil any more.
TEST(SessionRemoval, EveryCutOfALogSplitsIntoKeptAndRemovedBytes) {
  const std::string log = MarkedSession("Ivanov", 7, 0) + AbortedSession("Petrov", 7, 5) +
                          UnfinishedSession("Ivanov", 7, 10) + MarkedSession("Ivanov", 7, 20);
  for (std::size_t size = 0; size <= log.size(); ++size) {
    SCOPED_TRACE(size);
    const std::string cut = log.substr(0, size);
    const TSessionRemoval removal = RemoveSessions(cut, kIvanov);
    std::string removed;
    for (const std::string_view session : removal.Removed) removed += session;
    EXPECT_EQ(removal.Kept.size() + removed.size(), cut.size());
    for (const std::string_view session : removal.Removed) {
      EXPECT_EQ(session.rfind(Counted(StartText("Ivanov", "5A")), 0), 0u);
      EXPECT_NE(cut.find(session), std::string::npos);
    }
    EXPECT_TRUE(RemoveSessions(removal.Kept, kIvanov).Removed.empty());
  }
}

}  // namespace
}  // namespace session
