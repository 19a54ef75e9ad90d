/*
 * Checks the exact bytes each kind of record adds to a session log, and what stays stored in
 * teacher mode, when appends are refused or when the kind is unknown. A session's records gather
 * in a journal that its start record creates, and the mark or abort that ends it brings them into
 * the log file in one piece. Most tests therefore write lmStart first and compare LogBench's
 * Log(), the log file plus journal, while the session is running. Teacher mode writes no records
 * and needs no start.
 */
#include "data/session/session_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session/log_kinds.h"
#include "data/session/mark.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace session {
namespace {

using platform::TDate;
using platform::TDiskFolder;
using platform::TFixedClock;
using platform::TTimeOfDay;
using testing_support::FailingFolder;
using testing_support::TempFolder;

using testing_support::Hex;
using testing_support::WrongRecord;

const TDate kDecember21{1997, 12, 21};

// A fresh log folder with a fixed clock, seen through a folder that remembers
// every append.
struct LogBench {
  // The order of these members matters: disk is built from dir's path and folder wraps disk, so
  // dir must be initialised first and destroyed last.
  TempFolder dir;
  TDiskFolder disk{dir.Path()};
  FailingFolder folder{disk};
  TFixedClock clock{kDecember21, {10, 30, 5, 0}};

  // A missing log reads as empty here; tests that must tell the two apart ask dir.Has.
  std::string LogFile() const { return dir.Has(kSessionLogName) ? dir.Read(kSessionLogName) : std::string(); }
  // What is stored: the log and the journal of the session running, which
  // the next start takes into the log should the program stop now.
  std::string Log() const {
    std::string stored = LogFile();
    for (const std::string& journal : disk.NamesStartingWith(kJournalPrefix)) stored += dir.Read(journal);
    return stored;
  }
  bool JournalLeft() const { return !disk.NamesStartingWith(kJournalPrefix).empty(); }
};

TEST(SessionLog, WritesTheWorkedExampleByteForByte) {
  LogBench bench;
  TSessionLog log(bench.folder, bench.clock, false);
  ASSERT_TRUE(log.WriteLogRecord(lmStart, {.Test = 7, .PupilName = "Ivanov", .ClassName = "5A"}));
  ASSERT_TRUE(log.WriteLogRecord(lmRight));
  ASSERT_TRUE(log.WriteLogRecord(lmWrong, {.Text = "12"}));
  // The clock moves on between the records, so the mark must carry its own time: 10:41:00 is
  // stored as 0A 00 29 00 00 00, not as the start's 10:30:05.
  bench.clock.Set(kDecember21, {10, 41, 0, 0});
  // Three right points of six give 2.5, which rounds up to the mark 3, stored as the digit's
  // character 33.
  ASSERT_TRUE(log.WriteLogRecord(lmMark, {.Text = MarkRecordText(ComputeMark(3, 3))}));

  // The length byte counts the kind byte and the text: "Ivanov (5A)" has 11 characters, so it is
  // 0C. The test number and the stamp follow uncounted. The stamp is six 16-bit words, low byte
  // first: 1997 is CD 07.
  const std::vector<std::string> records = {
      Hex("0C 1A 49 76 61 6E 6F 76 20 28 35 41 29, 07, 15 00 0C 00 CD 07 0A 00 1E 00 05 00"),
      Hex("01 01"),
      Hex("03 02 31 32"),
      Hex("02 0C 33, 15 00 0C 00 CD 07 0A 00 29 00 00 00"),
  };
  // The session's journal made with the start record, one durable append
  // per further record and the note of the empty log's size at its end,
  // then the whole session to the log in one piece.
  const std::string session = records[0] + records[1] + records[2] + records[3];
  EXPECT_EQ(bench.folder.Appends(),
            (std::vector<std::string>{records[1], records[2], records[3],
                                      testing_support::JournalNote(0, bench.dir / kSessionLogName), session}));
  ASSERT_FALSE(bench.folder.Calls().empty());
  EXPECT_TRUE(bench.folder.Calls()[0].starts_with("Create .Statist.")) << bench.folder.Calls()[0];
  EXPECT_EQ(bench.LogFile(), session);
  EXPECT_FALSE(bench.JournalLeft());
}

// The info goes into Text for every kind; the cases with "ignored" show that right and abort
// records leave it out.
struct GrowthCase {
  const char* name;
  TLogKind kind;
  std::string info;
  std::string added;  // what the record adds to the log
};

class SessionLogGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(SessionLogGrowth, AddsExactlyTheRecord) {
  const GrowthCase& c = GetParam();
  LogBench bench;
  TSessionLog log(bench.folder, bench.clock, false);
  ASSERT_TRUE(log.WriteLogRecord(lmStart, {.Test = 1, .PupilName = "A", .ClassName = "B"}));
  // Abort and mark move the session from its journal into the log file, and Log() joins both, so
  // the comparison holds for records that end the session as well as for those that do not.
  const std::string before = bench.Log();
  bench.clock.Set({2024, 3, 9}, {23, 59, 58, 99});
  ASSERT_TRUE(log.WriteLogRecord(c.kind, {.Text = c.info}));
  EXPECT_EQ(bench.Log(), before + c.added);
}

// 9.3.2024 23:59:58 as stored: 2024 is E8 07 and 23:59:58 is 17, 3B, 3A. The 99 in the clock's
// last field leaves no trace.
const std::string kStampMarch9 = Hex("09 00 03 00 E8 07 17 00 3B 00 3A 00");

// An empty answer still makes a record, of length 1 for the kind alone. Cyrillic takes one byte a
// letter in CP866, so the six letters of the city give length 7.
INSTANTIATE_TEST_SUITE_P(EachKind, SessionLogGrowth,
                         testing::Values(GrowthCase{"Right", lmRight, "ignored", Hex("01 01")},
                                         GrowthCase{"WrongAbc", lmWrong, "abc", Hex("04 02 61 62 63")},
                                         GrowthCase{"WrongEmpty", lmWrong, "", Hex("01 02")},
                                         GrowthCase{"WrongCyrillic", lmWrong, std::string("Москва"_cp),
                                                    Hex("07 02 8C AE E1 AA A2 A0")},
                                         GrowthCase{"Abort", lmAbort, "ignored", Hex("01 1B") + kStampMarch9},
                                         GrowthCase{"Mark", lmMark, "5", Hex("02 0C 35") + kStampMarch9},
                                         GrowthCase{"NoMark", lmMark, "0", Hex("02 0C 30") + kStampMarch9}),
                         [](const testing::TestParamInfo<GrowthCase>& param) { return std::string(param.param.name); });

// The text is 4 + 2 + 3 + 1 = 10 bytes in CP866, which with the kind byte makes the length 0B;
// test 99 is 63.
TEST(SessionLog, StartRecordNamesPupilClassTestAndStamp) {
  const auto record =
      BuildLogRecord(lmStart, {.Test = 99, .PupilName = "Пётр"_cp, .ClassName = "11Б"_cp}, {31, 1, 2001, 0, 0, 59});
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, Hex("0B 1A 8F F1 E2 E0 20 28 31 31 81 29, 63, 1F 00 01 00 D1 07 00 00 00 00 3B 00"));
}

// The length byte holds at most 255 and counts the kind byte too, which leaves 254 for the answer.
// A longer text would wrap the length and shift the reading of every record after it.
TEST(SessionLog, LongWrongAnswersKeepTheirFirst254Characters) {
  struct Case {
    std::size_t answerLength;
    std::size_t storedLength;
  };
  for (const Case c : {Case{253, 253}, Case{254, 254}, Case{255, 254}, Case{300, 254}}) {
    SCOPED_TRACE(c.answerLength);
    std::string answer;
    // The letters run on instead of repeating one character, so keeping the wrong end of the
    // answer would show.
    for (std::size_t i = 0; i < c.answerLength; ++i) answer.push_back(static_cast<char>('a' + i % 26));
    const auto record = BuildLogRecord(lmWrong, {.Text = answer}, {});
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, WrongRecord(answer.substr(0, c.storedLength)));
  }
}

TEST(SessionLog, DateAndTimeComeFromOneReading) {
  // A clock at 23:59:59 on 29.02.2000 whose every reading is one second
  // later than the one before: a stamp made of two readings would pair the
  // old date with the new day's 00:00:00.
  class TickingClock final : public platform::TClock {
   public:
    platform::TMoment Read() const override {
      const platform::TMoment moments[] = {{{2000, 2, 29}, {23, 59, 59, 0}}, {{2000, 3, 1}, {0, 0, 0, 0}}};
      // The first reading gives the old day and every later one stays at the new day's midnight.
      return moments[std::min<std::size_t>(readings++, 1)];
    }
    std::uint64_t MonotonicMilliseconds() const override { return 0; }
    mutable std::size_t readings = 0;
  };
  TickingClock clock;
  EXPECT_EQ(StampNow(clock), (TLogStamp{29, 2, 2000, 23, 59, 59}));
  EXPECT_EQ(clock.readings, 1u);

  TempFolder dir;
  TDiskFolder disk(dir.Path());
  TSessionLog log(disk, clock, false);
  ASSERT_TRUE(log.WriteLogRecord(lmStart, {.Test = 1, .PupilName = "A", .ClassName = "B"}));
  // The start record has read the clock already. Without this reset the abort would get the second
  // moment, and the count below would include the start's reading.
  clock.readings = 0;
  ASSERT_TRUE(log.WriteLogRecord(lmAbort));
  EXPECT_EQ(clock.readings, 1u);
  std::string stamp;
  // Built by hand as low byte, then high byte: 2000 gives D0 07.
  for (const int word : {29, 2, 2000, 23, 59, 59})
    stamp += {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
  EXPECT_TRUE(dir.Read(kSessionLogName).ends_with(std::string("\x01\x1B") + stamp));
}

TEST(SessionLog, TeacherModeLeavesAnExistingLogByteForByte) {
  LogBench bench;
  const std::string earlier = Hex("01 01 03 02 31 32");
  bench.dir.Write(kSessionLogName, earlier);
  TSessionLog log(bench.folder, bench.clock, true);
  EXPECT_TRUE(log.TeacherMode());
  EXPECT_TRUE(log.WriteLogRecord(lmStart, {.Test = 7, .PupilName = "Ivanov", .ClassName = "5A"}));
  EXPECT_TRUE(log.WriteLogRecord(lmRight));
  EXPECT_TRUE(log.WriteLogRecord(lmWrong, {.Text = "12"}));
  EXPECT_TRUE(log.WriteLogRecord(lmAbort));
  EXPECT_TRUE(log.WriteLogRecord(lmMark, {.Text = "3"}));
  EXPECT_EQ(bench.Log(), earlier);
  // Empty appends are allowed, since they add no bytes to the log.
  for (const std::string& appended : bench.folder.Appends()) EXPECT_EQ(appended, "");
}

TEST(SessionLog, TeacherModeCreatesAMissingLogEmpty) {
  LogBench bench;
  TSessionLog log(bench.folder, bench.clock, true);
  ASSERT_FALSE(bench.dir.Has(kSessionLogName));
  EXPECT_TRUE(log.WriteLogRecord(lmRight));
  ASSERT_TRUE(bench.dir.Has(kSessionLogName));
  EXPECT_EQ(bench.disk.SizeOf(kSessionLogName), 0u);
  EXPECT_TRUE(log.WriteLogRecord(lmWrong, {.Text = "abc"}));
  EXPECT_EQ(bench.disk.SizeOf(kSessionLogName), 0u);
}

TEST(SessionLog, EnsureLogExistsCreatesOnlyWhatIsMissing) {
  LogBench bench;
  TSessionLog log(bench.folder, bench.clock, false);
  ASSERT_TRUE(log.EnsureLogExists());
  EXPECT_EQ(bench.disk.SizeOf(kSessionLogName), 0u);
  // Content is put into the log so that a second call which emptied or recreated the file would be
  // noticed.
  bench.dir.Write(kSessionLogName, "kept");
  ASSERT_TRUE(log.EnsureLogExists());
  EXPECT_EQ(bench.Log(), "kept");
}

TEST(SessionLog, AFailedAppendIsReportedAndLeavesTheLogAsItWas) {
  LogBench bench;
  TSessionLog log(bench.folder, bench.clock, false);
  ASSERT_TRUE(log.WriteLogRecord(lmStart, {.Test = 7, .PupilName = "Ivanov", .ClassName = "5A"}));
  // The journal has to exist before appends are refused, so that the refusals below hit a running
  // session.
  const std::string afterStart = bench.Log();

  bench.folder.Refuse(FailingFolder::Operation::Append);
  EXPECT_FALSE(log.WriteLogRecord(lmRight));
  EXPECT_FALSE(log.WriteLogRecord(lmWrong, {.Text = "12"}));
  EXPECT_EQ(bench.Log(), afterStart);

  // The session goes on: the next record lands right after the last good one.
  bench.folder.Allow(FailingFolder::Operation::Append);
  EXPECT_TRUE(log.WriteLogRecord(lmWrong, {.Text = "abc"}));
  // The two refused records are not kept for later: only the new one follows the start record.
  EXPECT_EQ(bench.Log(), afterStart + Hex("04 02 61 62 63"));
}

TEST(SessionLog, TeacherModeLosesNothingWhenTheLogCannotBeCreated) {
  // A trial run writes no record, so a log that cannot be created is no loss to report.
  LogBench bench;
  // Refusing appends is enough to keep the missing log from being created, as the last check
  // confirms.
  bench.folder.Refuse(FailingFolder::Operation::Append);
  TSessionLog log(bench.folder, bench.clock, true);
  EXPECT_TRUE(log.WriteLogRecord(lmRight));
  EXPECT_FALSE(bench.dir.Has(kSessionLogName));
}

TEST(SessionLog, AValueThatIsNoRecordKindWritesNothing) {
  LogBench bench;
  TSessionLog log(bench.folder, bench.clock, false);
  // Several values lie right beside real kinds, to catch a range check that is too wide: 03
  // follows 02, 0B precedes 0C and 1C follows 1B.
  for (const char value : {'\0', '\x03', '\x0B', '\x1C', 'A', '\xFF'}) {
    const auto kind = static_cast<TLogKind>(value);
    EXPECT_FALSE(BuildLogRecord(kind, {.Text = "x"}, {}));
    EXPECT_FALSE(log.WriteLogRecord(kind, {.Text = "x"}));
  }
  // The kind is turned down before the folder is appended to, so not even an empty log appears.
  EXPECT_TRUE(bench.folder.Appends().empty());
  EXPECT_FALSE(bench.dir.Has(kSessionLogName));
}

}  // namespace
}  // namespace session
