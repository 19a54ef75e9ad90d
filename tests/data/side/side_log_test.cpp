/*
 * Checks the side log, a file of JSON lines kept beside the statistics log, from the digest that
 * ties the two together up to the pairing. A side record names its session by the digest and
 * length of the session's bytes, never by an offset. Reading therefore cuts the statistics log
 * into session spans, parses the side log line by line, and gives each span a record made for the
 * same bytes. This lets either file be appended to first, and lets the statistics log be emptied
 * or refilled without records going to the wrong session.
 */
#include "data/side/side_log.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/session/session_reader.h"
#include "data/side/log_sessions.h"
#include "data/side/session_digest.h"
#include "data/side/side_file_names.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using namespace testing_support;

// Digest and length are taken from the given bytes, so the record belongs to any session with
// exactly those bytes. The mark is the caller's, and the pairing tests use it to tell which record
// a session received.
TSideRecord RecordOf(std::string_view sessionBytes, std::string journal, int mark) {
  TSideRecord record;
  record.Journal = std::move(journal);
  record.Digest = DigestOfSession(sessionBytes);
  record.LogBytes = sessionBytes.size();
  record.Test = 2;
  record.Drawn = {{0, std::nullopt}, {2, 0xAB}};
  record.Points = {{2, 0xAB, 3, 3}};
  record.SecondsUsed = 61;
  record.End = TSessionEnd::kMark;
  record.Mark = mark;
  return record;
}

// The expected value is computed with libsodium directly, without a key. BLAKE2b takes the output
// length as a parameter, so a 16-byte digest is not the start of a longer one, and the size asked
// for here matters.
TEST(SessionDigest, IsSixteenBytesOfBlake2bOverTheSessionsBytes) {
  const std::string bytes = MarkedSession("Ivanov", 2, 0);
  std::array<unsigned char, 16> expected{};
  // sodium_init returns 1 when the library is already initialised, so only a negative result is a
  // failure.
  ASSERT_GE(sodium_init(), 0);
  crypto_generichash(expected.data(), expected.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size(), nullptr, 0);
  const TSessionDigest digest = DigestOfSession(bytes);
  EXPECT_TRUE(std::equal(digest.begin(), digest.end(), expected.begin()));
  EXPECT_NE(DigestOfSession(bytes + "x"), digest);
  EXPECT_EQ(DigestText(digest).size(), 32u);
  EXPECT_EQ(ParseDigestText(DigestText(digest)), digest);
  // The text form is exactly 32 hex digits: 31 digits are refused, and so are 32 characters ending
  // in g.
  EXPECT_EQ(ParseDigestText(DigestText(digest).substr(1)), std::nullopt);
  EXPECT_EQ(ParseDigestText(std::string(31, '0') + "g"), std::nullopt);
}

TEST(LogSessions, AreFoundByTheReadersRulesOverDamage) {
  // The two unfinished sessions have no end record: c ends where the start record of d begins, and
  // e at the end of the log.
  const std::string a = MarkedSession("A", 2, 0), b = AbortedSession("B", 2, 10), c = UnfinishedSession("C", 2, 20),
                    d = MarkedSession("D", 2, 30), e = UnfinishedSession("E", 2, 40);
  const std::string log = a + b + c + d + e;
  std::vector<TLogSessionSpan> expected;
  std::size_t at = 0;
  // Spans are an offset and a length, and here they lie end to end: each begins at the sum of the
  // sizes before it.
  for (const std::string* session : {&a, &b, &c, &d, &e}) {
    expected.push_back({at, session->size()});
    at += session->size();
  }
  EXPECT_EQ(SessionSpans(log), expected);
  const auto all = [](std::uint8_t, std::string_view) { return true; };
  // The session reader must count the same sessions as the span finder, or sessions listed by one
  // would not line up with the spans of the other.
  EXPECT_EQ(session::ReadSessionsWhere(log, all).Sessions.size(), expected.size());

  // Cut inside the last record: the sessions before it. Bytes that begin no
  // session are stepped over, as the reader does.
  EXPECT_EQ(SessionSpans(a + b + d.substr(0, d.size() - 3)),
            std::vector<TLogSessionSpan>(expected.begin(), expected.begin() + 2));
  // The stray answer record belongs to neither neighbour: the first span keeps its length, and the
  // second begins only after the stray bytes.
  EXPECT_EQ(SessionSpans(a + RightRecord() + b),
            (std::vector<TLogSessionSpan>{expected[0], {a.size() + RightRecord().size(), b.size()}}));
  EXPECT_EQ(SessionSpans(a + std::string(1, '\0') + b).size(), 2u);
  EXPECT_TRUE(SessionSpans("").empty());
  // Ten bytes are less than a whole start record, so no session begins.
  EXPECT_TRUE(SessionSpans(StartRecord("A", "5A", 2, ExampleStamp(0)).substr(0, 10)).empty());
}

TEST(SideRecord, IsOneLineOfJsonThatReadsBack) {
  const TSideRecord record = RecordOf(MarkedSession("Ivanov", 2, 0), ".Statist.pc1.7.jnl", 4);
  const std::string line = SideRecordLine(record);
  ASSERT_TRUE(line.ends_with("\n"));
  // The only line break is the last character, as a break inside the record would split it in two
  // for a reader that goes by lines.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  const nlohmann::json json = nlohmann::json::parse(line);
  EXPECT_EQ(json["format"], 1);
  EXPECT_EQ(json["journal"], ".Statist.pc1.7.jnl");
  EXPECT_EQ(json["log"]["bytes"], record.LogBytes);
  EXPECT_EQ(json["log"]["digest"], DigestText(record.Digest));
  // An item's id is written as 16 hex digits, so 0xAB becomes 00000000000000ab; an item without an
  // id has no such key at all.
  EXPECT_EQ(json["drawn"], nlohmann::json::parse(R"([{"position":0},{"position":2,"item":"00000000000000ab"}])"));
  EXPECT_EQ(json["points"],
            nlohmann::json::parse(R"([{"position":2,"item":"00000000000000ab","earned":3,"possible":3}])"));
  EXPECT_EQ(json["seconds"], 61);
  EXPECT_EQ(json["end"], "mark");
  EXPECT_EQ(json["mark"], 4);

  // The line is parsed here without its line break and further down with it; both forms are
  // accepted.
  const TSideLineRead read = ParseSideRecordLine(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_EQ(read.State, TSideLineState::kRead);
  EXPECT_EQ(read.Record, record);
  TSideRecord unmarked = record;
  // A record without a mark must come back without one, not with a zero.
  unmarked.Mark.reset();
  unmarked.End = TSessionEnd::kTimeUp;
  EXPECT_EQ(ParseSideRecordLine(SideRecordLine(unmarked)).Record, unmarked);
}

TEST(SideRecord, ALineThatIsNoRecordIsDamagedAndANewerOneSkipped) {
  nlohmann::json good = nlohmann::json::parse(SideRecordLine(RecordOf(MarkedSession("A", 2, 0), "j", 3)));
  // Gives the good line with one value replaced, so each case fails for that change alone. A
  // discarded value removes the key instead; dropping the leading slash turns the pointer into a
  // plain key, which works for top-level keys only.
  const auto changed = [&](const char* pointer, const nlohmann::json& value) {
    nlohmann::json line = good;
    if (value.is_discarded())
      line.erase(std::string(pointer).substr(1));
    else
      line[nlohmann::json::json_pointer(pointer)] = value;
    return line.dump();
  };
  const nlohmann::json gone = nlohmann::json::value_t::discarded;
  // Unknown keys are ignored, and a higher format is told apart from damage, while format 0 is
  // damage. Several cases sit just past a limit: test 256 does not fit a byte, position 4294967296
  // is one more than 32 bits hold, and 4 points are earned where 3 are possible. The forty nested
  // arrays are well-formed JSON and still no record.
  const std::pair<std::string, TSideLineState> cases[] = {
      {changed("/extra", {{"any", 1}}), TSideLineState::kRead},
      {changed("/format", 2), TSideLineState::kNewerFormat},
      {changed("/format", 0), TSideLineState::kDamaged},
      {changed("/end", gone), TSideLineState::kDamaged},
      {changed("/end", "finished"), TSideLineState::kDamaged},
      {changed("/mark", 6), TSideLineState::kDamaged},
      {changed("/mark", 0), TSideLineState::kDamaged},
      {changed("/log/digest", "00"), TSideLineState::kDamaged},
      {changed("/log/bytes", -1), TSideLineState::kDamaged},
      {changed("/test", 256), TSideLineState::kDamaged},
      {changed("/points/0/earned", 4), TSideLineState::kDamaged},  // more than possible
      {changed("/drawn/0/position", 4294967296), TSideLineState::kDamaged},
      {changed("/drawn/1/item", "0000000000000000"), TSideLineState::kDamaged},
      {"", TSideLineState::kDamaged},
      {"[]", TSideLineState::kDamaged},
      {R"({"format":1,"journal":"j")", TSideLineState::kDamaged},
      {std::string(40, '[') + std::string(40, ']'), TSideLineState::kDamaged},
  };
  for (const auto& [line, state] : cases) EXPECT_EQ(ParseSideRecordLine(line).State, state) << line;
}

// A temporary folder with both logs, read afresh from disk at each call. The folder object is
// built from the path of dir, so dir has to stay declared first.
struct TSideFolder {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};

  // The side log goes back through the parameter because the pairs only point at side records: the
  // caller must keep the log as long as it uses the pairs. A statistics log that does not exist
  // counts as empty.
  std::vector<TPairedSession> Paired(TSideLog& log) const {
    log = ReadSideLog(folder);
    return PairSideRecords(dir.Has("Statist.prn") ? dir.Read("Statist.prn") : "", log);
  }
  // The mark of each session's side record in log order; 0 for none.
  std::vector<int> MarksPaired() const {
    TSideLog log;
    std::vector<int> marks;
    // Reads the mark without checking for one, so records used with this helper must carry a mark,
    // as those of RecordOf do.
    for (const TPairedSession& session : Paired(log)) marks.push_back(session.Side ? *session.Side->Mark : 0);
    return marks;
  }
};

TEST(SideLog, PairsEachSessionWithItsRecordAndNothingElse) {
  TSideFolder f;
  const std::string ours = MarkedSession("Ivanov", 2, 0), oldProgram = MarkedSession("Petrov", 2, 10),
                    other = MarkedSession("Sidorov", 2, 20);
  f.dir.Write("Statist.prn", ours + oldProgram);
  // This record comes first in the side log, yet must not go to the first session, whose bytes
  // differ. It stays among the records unpaired, which makes two records with the one of j1.
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(other, "j3", 2)));  // its session is not in the log
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(ours, "j1", 4)));
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(ours, "j1", 4)));  // repeated: counts once

  TSideLog log;
  const std::vector<TPairedSession> paired = f.Paired(log);
  EXPECT_EQ(log.Records.size(), 2u);
  EXPECT_EQ(log.Repeated, 1u);
  ASSERT_EQ(paired.size(), 2u);
  EXPECT_EQ(paired[0].Span, (TLogSessionSpan{0, ours.size()}));
  ASSERT_NE(paired[0].Side, nullptr);
  EXPECT_EQ(*paired[0].Side, RecordOf(ours, "j1", 4));
  EXPECT_EQ(paired[1].Side, nullptr);  // the old program's session: no extras
}

TEST(SideLog, SurvivesTheOldProgramEmptyingAndAppendingToTheLog) {
  TSideFolder f;
  const std::string first = MarkedSession("Ivanov", 2, 0), second = AbortedSession("Ivanov", 2, 5);
  f.dir.Write("Statist.prn", first + second);
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(first, "j1", 5)));
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(second, "j2", 1)));
  EXPECT_EQ(f.MarksPaired(), (std::vector<int>{5, 1}));

  // The old program deletes the statistics, then runs sessions of its own;
  // a session of ours follows at the very position the first one had.
  f.dir.Write("Statist.prn", "");
  EXPECT_EQ(f.MarksPaired(), std::vector<int>{});
  // The later session starts at offset 0, where the first one stood, and its record reuses the
  // journal name j1. Its bytes differ, so it gets its own mark 3 and not the 5, and its record is
  // not taken for a repeat of the earlier j1.
  const std::string later = MarkedSession("Ivanov", 2, 30), oldOne = UnfinishedSession("Petrov", 2, 40);
  f.dir.Write("Statist.prn", later);
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(later, "j1", 3)));
  f.dir.Write("Statist.prn", later + oldOne);
  EXPECT_EQ(f.MarksPaired(), (std::vector<int>{3, 0}));

  // The teacher puts the old records back: they find their records again.
  f.dir.Write("Statist.prn", first + second + later + oldOne);
  // Records whose sessions had left the log were kept all along, so marks 5 and 1 return with
  // them.
  EXPECT_EQ(f.MarksPaired(), (std::vector<int>{5, 1, 3, 0}));
}

TEST(SideLog, ASessionAppendedAfterItsRecordFindsItAndSessionsOfTheSameBytesTakeOneEach) {
  TSideFolder f;
  // A stop between the two appends: the record is there, its session not yet.
  const std::string session = UnfinishedSession("Ivanov", 2, 0);
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(session, "j1", 2)));
  EXPECT_EQ(f.MarksPaired(), std::vector<int>{});
  f.dir.Write("Statist.prn", session);  // the journal's recovery
  EXPECT_EQ(f.MarksPaired(), std::vector<int>{2});

  // Two sessions of the very same bytes from two journals, and a third copy.
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(session, "j2", 4)));
  f.dir.Write("Statist.prn", session + session + session);
  EXPECT_EQ(f.MarksPaired(), (std::vector<int>{2, 4, 0}));
}

TEST(SideLog, ARecordStandsOnItsOwnLineAfterACutOneAndBadLinesAreCounted) {
  TSideFolder f;
  const std::string session = MarkedSession("Ivanov", 2, 0);
  f.dir.Write("Statist.prn", session);
  const std::string line = SideRecordLine(RecordOf(session, "j0", 5));
  // The file ends inside a cut record with no line break. Appending must close that line first, or
  // the new record would be glued to the remains and lost with them.
  f.dir.Write("Statist.jsl", "not json\n\n" + SideRecordLine(RecordOf(session, "j9", 2)).substr(0, 40));
  ASSERT_TRUE(AppendSideRecord(f.folder, RecordOf(session, "j1", 4)));
  EXPECT_TRUE(f.dir.Read("Statist.jsl").ends_with("\n" + SideRecordLine(RecordOf(session, "j1", 4))));
  nlohmann::json newer = nlohmann::json::parse(line);
  // This line is for the same session and carries mark 5, but its format is newer: it is counted
  // apart and never paired, so the session keeps the mark 4 of j1.
  newer["format"] = 7;
  const std::string bytes = f.dir.Read("Statist.jsl") + newer.dump() + "\n";
  f.dir.Write("Statist.jsl", bytes);

  TSideLog log;
  const std::vector<TPairedSession> paired = f.Paired(log);
  // The two are the text that is not JSON and the cut record; the blank line between them is not
  // counted. Line numbers start at one.
  EXPECT_EQ(log.DamagedLines, 2u);
  EXPECT_EQ(log.FirstDamagedLine, 1u);
  EXPECT_EQ(log.NewerFormat, 1u);
  ASSERT_EQ(log.Records.size(), 1u);
  ASSERT_EQ(paired.size(), 1u);
  ASSERT_NE(paired[0].Side, nullptr);
  EXPECT_EQ(paired[0].Side->Mark, 4);
  // Bad lines do not make the read a failure; only a folder without the file gives the missing
  // status.
  EXPECT_EQ(ReadSideLog(f.folder).Status, platform::TReadStatus::kRead);
  TSideFolder none;
  EXPECT_EQ(ReadSideLog(none.folder).Status, platform::TReadStatus::kMissing);
}

}  // namespace
}  // namespace side
