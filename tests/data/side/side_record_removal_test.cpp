/*
 * Checks RemoveSideRecordsOf, which takes the text of a side log and the raw bytes of some
 * sessions and gives back the remaining text with the number of lines taken out. The helpers build
 * session bytes first and then side log lines from those same bytes, so a line and its session
 * belong together by content. A single table drives the checks, and results are compared as whole
 * strings, which also covers the order and the line breaks of what is kept.
 */
#include "data/side/side_record_removal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/layout_bytes.h"
#include "support/side_record_line.h"

namespace side {
namespace {

using namespace testing_support;

std::string Stamp(std::uint16_t minute) { return LogStamp(3, 9, 2024, 11, minute, 0); }

// The mark is stamped one minute after the start. Calls with minutes 0 and 10 give two sessions of
// one pupil with different bytes, which lets them be told apart.
std::string Marked(std::string_view pupil, std::uint16_t minute) {
  return StartRecord(pupil, "5A", 2, Stamp(minute)) + RightRecord() + MarkRecord("5", Stamp(minute + 1));
}

std::string Line(std::string_view session, std::string_view journal, std::size_t bytes = 0) {
  return SideRecordLine(session, journal, 2, bytes);
}

TEST(SideRecordRemoval, TakesOutEveryLineOfTheSessionsAndKeepsTheRestByteForByte) {
  const std::string ivanov1 = Marked("Ivanov", 0), ivanov2 = Marked("Ivanov", 10), petrov = Marked("Petrov", 5);
  const std::string j1 = ".Statist.pc1.10.00000000000000a1.jnl", j2 = ".Statist.pc2.20.00000000000000b2.jnl";
  const std::string newer = R"({"format":9,"log":{"bytes":1,"digest":"00"}})"
                            "\n";
  const std::string notARecord = "not json at all\n";
  // Removed counts lines, not sessions: one session given against two equal lines expects 2.
  const struct {
    const char* Description;
    std::string SideLog;
    std::vector<std::string> Sessions;
    std::string Kept;
    std::size_t Removed;
  } cases[] = {
      {"empty", "", {ivanov1}, "", 0},
      {"no session given", Line(ivanov1, j1), {}, Line(ivanov1, j1), 0},
      {"among others",
       Line(petrov, j2) + Line(ivanov1, j1) + notARecord + Line(ivanov2, j2) + newer,
       {ivanov1, ivanov2},
       Line(petrov, j2) + notARecord + newer,
       2},
      {"a repeated record", Line(ivanov1, j1) + Line(ivanov1, j1) + Line(petrov, j2), {ivanov1}, Line(petrov, j2), 2},
      {"the digest with another byte count", Line(ivanov1, j1, 99), {ivanov1}, Line(ivanov1, j1, 99), 0},
      {"a last line without its break",
       Line(petrov, j2) + Line(ivanov1, j1).substr(0, Line(ivanov1, j1).size() - 1),
       {ivanov1},
       Line(petrov, j2),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    // The views point into the strings of the table, which outlives the call.
    const std::vector<std::string_view> sessions(c.Sessions.begin(), c.Sessions.end());
    const TSideRecordRemoval removal = RemoveSideRecordsOf(c.SideLog, sessions);
    EXPECT_EQ(removal.Kept, c.Kept);
    EXPECT_EQ(removal.Removed, c.Removed);
  }
}

}  // namespace
}  // namespace side
