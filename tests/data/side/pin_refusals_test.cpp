// The log of refused PINs, Pins.jsl: a note is one line appended whole, read
// back from the log's end; lines that are no note are passed over.
#include "data/side/pin_refusals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using namespace testing_support;

const TPinRefusal kIvanov{Cp866("5А"), Cp866("Иванов И."), "pc07", {14, 5, 2026, 10, 21, 5}};
const TPinRefusal kPetrova{Cp866("6Б"), Cp866("Петрова А."), "pc12", {14, 5, 2026, 11, 2, 40}};

// A note as a line of the log, its fields in any order.
std::string Note(std::string_view className, std::string_view pupil, std::string_view computer, std::string_view time) {
  return R"({"format":1,"refused":{"time":")" + std::string(time) + R"(","computer":")" + std::string(computer) +
         R"(","pupil":")" + std::string(pupil) + R"(","class":")" + std::string(className) + "\"}}";
}

const std::string kIvanovLine = Note("5А", "Иванов И.", "pc07", "2026-05-14 10:21:05");

std::int64_t SecondsAt(const TPinRefusal& note) { return *session::SecondsOf(note.At); }

TEST(PinRefusals, ALineReadsAsItsNoteAndTheProgramsLineReadsBack) {
  EXPECT_EQ(ParsePinRefusalLine(kIvanovLine), kIvanov);
  EXPECT_EQ(ParsePinRefusalLine(kIvanovLine + "\r"), kIvanov);
  const std::string written = PinRefusalLine(kPetrova);
  ASSERT_TRUE(written.ends_with("}\n"));
  EXPECT_EQ(written.find('\n'), written.size() - 1);
  EXPECT_EQ(ParsePinRefusalLine(std::string_view(written).substr(0, written.size() - 1)), kPetrova);
  // Fields of later versions of format 1 are passed over.
  EXPECT_EQ(ParsePinRefusalLine(R"({"format":1,"more":[1],"refused":{"tries":3,)" + kIvanovLine.substr(23)), kIvanov);
}

TEST(PinRefusals, ALineThatIsNoNoteOfAKnownFormatGivesNothing) {
  const std::vector<std::string> lines = {
      "",
      "garbage",
      kIvanovLine.substr(0, 40),
      "[" + kIvanovLine + "]",
      R"({"format":2,"refused":{"time":"2026-05-14 10:21:05","computer":"pc07","pupil":"A","class":"5A"}})",
      R"({"refused":{"time":"2026-05-14 10:21:05","computer":"pc07","pupil":"A","class":"5A"}})",
      R"({"format":1,"refused":"5A"})",
      R"({"format":1,"refused":{"time":"2026-05-14 10:21:05","computer":"pc07","class":"5A"}})",
      R"({"format":1,"refused":{"time":"2026-05-14 10:21:05","computer":"pc07","pupil":7,"class":"5A"}})",
      Note("5A", "A", "pc07", "2026-02-30 10:21:05"),
      Note("5A", "A", "pc07", "2026-05-14 24:00:00"),
      Note("5A", "A", "pc07", "2026-05-14 10:21:05Z"),
      Note("5A", "A", "pc07", "14.05.2026 10:21:05"),
      Note("5A", "Иванов 😀", "pc07", "2026-05-14 10:21:05"),
      R"({"format":1,"refused":{"x":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})",
  };
  for (const std::string& line : lines) EXPECT_EQ(ParsePinRefusalLine(line), std::nullopt) << line;
}

TEST(PinRefusals, ANoteIsAppendedWholeOnALineOfItsOwnWhateverTheLogHeld) {
  struct TCase {
    const char* What;
    std::string Before;
    std::string Between;  // what the note adds before its line
  };
  const std::vector<TCase> cases = {
      {"no log", "", ""},
      {"a note", kIvanovLine + "\n", ""},
      {"a line cut short", kIvanovLine.substr(0, 30), "\n"},
      {"bytes of no note", "\x01\x02\xFF", "\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder dir;
    platform::TDiskFolder folder(dir.Path());
    if (!c.Before.empty()) dir.Write("Pins.jsl", c.Before);
    ASSERT_TRUE(NotePinRefusal(folder, kPetrova));
    EXPECT_EQ(dir.Read("Pins.jsl"), c.Before + c.Between + PinRefusalLine(kPetrova));
  }
}

TEST(PinRefusals, ANoteThatCannotBeWrittenLeavesTheLogAsItWas) {
  TempFolder dir;
  platform::TDiskFolder disk(dir.Path());
  dir.Write("Pins.jsl", kIvanovLine);
  FailingFolder full(disk);
  full.Refuse(FailingFolder::Operation::Append);
  EXPECT_FALSE(NotePinRefusal(full, kPetrova));
  EXPECT_EQ(dir.Read("Pins.jsl"), kIvanovLine);
}

TEST(PinRefusals, TheLogsEndGivesTheNotesSinceTheTimeAskedInLogOrder) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  TPinRefusalTail tail;
  EXPECT_TRUE(tail.Read(folder, 0).empty());
  dir.Write("Pins.jsl", kIvanovLine + "\nnot a note\n" + PinRefusalLine(kPetrova));
  EXPECT_EQ(tail.Read(folder, 0), (std::vector<TPinRefusal>{kIvanov, kPetrova}));
  EXPECT_EQ(tail.Read(folder, SecondsAt(kIvanov) + 1), (std::vector<TPinRefusal>{kPetrova}));
  EXPECT_TRUE(tail.Read(folder, SecondsAt(kPetrova) + 1).empty());
  // A note appended since is seen at the next look.
  TPinRefusal later = kIvanov;
  later.At.Hour = 12;
  ASSERT_TRUE(NotePinRefusal(folder, later));
  EXPECT_EQ(tail.Read(folder, SecondsAt(kPetrova)), (std::vector<TPinRefusal>{kPetrova, later}));
}

// A log of a year of lessons is read only at its end, from the first whole
// line there, and not at all while it has not changed.
TEST(PinRefusals, OnlyTheLastStretchOfALongLogIsReadAndOnlyWhenItChanged) {
  TempFolder dir;
  platform::TDiskFolder disk(dir.Path());
  const std::string old = PinRefusalLine(kPetrova);
  std::string log;
  while (log.size() < TPinRefusalTail::kStretch) log += old;
  log += kIvanovLine + "\n";
  dir.Write("Pins.jsl", log);
  FailingFolder counting(disk);
  TPinRefusalTail tail;
  const std::vector<TPinRefusal>& notes = tail.Read(counting, 0);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back(), kIvanov);
  // Every line of the stretch but the first, which it begins inside (or
  // cannot tell it does not).
  const std::size_t room = TPinRefusalTail::kStretch - kIvanovLine.size() - 1;
  const std::size_t linesInStretch = room / old.size() - (room % old.size() == 0 ? 1 : 0);
  EXPECT_EQ(notes.size(), linesInStretch + 1);
  const std::size_t reads = counting.ReadingCalls();
  EXPECT_EQ(tail.Read(counting, 0).size(), linesInStretch + 1);
  EXPECT_EQ(counting.ReadingCalls(), reads);
}

}  // namespace
}  // namespace side
