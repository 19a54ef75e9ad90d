/*
 * Checks the layout of log records from the writing and the reading side. One table of records
 * serves both: appending must produce exactly its bytes, and a view over each of their prefixes
 * must tell only the parts that are complete. The last tests walk runs of records, measuring how
 * far answers go on and how far records are whole. The two walks differ at a zero length byte: the
 * first counts it as an empty answer, the second stops there.
 */
#include "data/session/log_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "data/session/session_journal.h"
#include "support/layout_bytes.h"

namespace session {
namespace {

using namespace testing_support;

const TLogStamp kStamp{21, 12, 1997, 10, 30, 5};
// The same moment as the stamp above, in the bytes a record carries, so written and expected
// stamps can be compared.
const std::string kStampBytes = LogStamp(21, 12, 1997, 10, 30, 5);

// One record of each layout, with what a reader finds in it.
struct TRecordCase {
  const char* name;
  std::string text;  // kind first
  std::string bytes;
  // Holds a value only for the start record, the one layout here with a test number.
  std::optional<std::uint8_t> test;
  bool stamped;
};

// The longest wrong answer has 254 letters, which with the kind byte fill the 255 that the length
// byte can state.
std::vector<TRecordCase> RecordCases() {
  return {
      {"start", StartText("Ivanov", "5A"), StartRecord("Ivanov", "5A", 7, kStampBytes), 7, true},
      {"right", RightText(), RightRecord(), std::nullopt, false},
      {"wrong", WrongText("12"), WrongRecord("12"), std::nullopt, false},
      {"longest wrong", WrongText(std::string(254, 'y')), WrongRecord(std::string(254, 'y')), std::nullopt, false},
      {"abort", AbortText(), AbortRecord(kStampBytes), std::nullopt, true},
      {"mark", MarkText("5"), MarkRecord("5", kStampBytes), std::nullopt, true},
      {"empty text", "", Hex("00"), std::nullopt, false},
  };
}

TEST(LogRecord, AppendWritesEachKindsLayout) {
  for (const TRecordCase& c : RecordCases()) {
    // Starting with some text shows that the record is added behind what the string holds.
    std::string out = "before";
    AppendLogRecord(out, c.text, c.test.value_or(0), kStamp);
    EXPECT_EQ(out, "before" + c.bytes) << c.name;
  }
}

TEST(LogRecord, AppendCutsATextTo255Bytes) {
  std::string out;
  AppendLogRecord(out, WrongText(std::string(300, 'z')), 0, kStamp);
  // The kind byte counts towards the 255, so 254 of the 300 letters remain.
  EXPECT_EQ(out, Counted(WrongText(std::string(254, 'z'))));
}

// Every record cut after each of its bytes: each part is told once it is
// there whole, never before; the whole record is told whole.
TEST(LogRecord, AViewTellsWhatACutRecordHolds) {
  for (const TRecordCase& c : RecordCases()) {
    for (std::size_t length = 0; length <= c.bytes.size(); ++length) {
      SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(length));
      const std::string_view cut = std::string_view(c.bytes).substr(0, length);
      const TLogRecordView view(cut);
      // The size depends on the kind as well as the length, because the kind decides what follows
      // the text. Two bytes are therefore needed, except that a zero length has no kind to wait
      // for.
      const bool kindThere = length >= 2 || (length == 1 && c.text.empty());
      EXPECT_EQ(view.SizeKnown(), kindThere);
      if (kindThere) {
        // The size is that of the full record even while the view holds less of it.
        EXPECT_EQ(view.Size(), c.bytes.size());
      }
      EXPECT_EQ(view.Whole(), length == c.bytes.size());
      EXPECT_EQ(view.IsStart(), length >= 2 && c.text.starts_with(lmStart));
      EXPECT_EQ(view.IsEnd(), length >= 2 && (c.text.starts_with(lmAbort) || c.text.starts_with(lmMark)));
      // The text follows the length byte. For the mark it is 2 bytes, the kind and "5", so it is
      // there from a cut of 3 bytes on.
      const bool textThere = length >= 1 + c.text.size();
      EXPECT_EQ(view.Text(), textThere ? std::optional<std::string_view>(c.text) : std::nullopt);
      // The test number is the byte right after the text, ahead of the stamp, so it is told before
      // the record is whole.
      EXPECT_EQ(view.Test(), length >= 2 + c.text.size() ? c.test : std::nullopt);
      const bool stampThere = c.stamped && length == c.bytes.size();
      EXPECT_EQ(view.Stamp(), stampThere ? std::optional<std::string_view>(kStampBytes) : std::nullopt);
    }
  }
}

// A record that follows is not part of the one viewed.
TEST(LogRecord, AViewEndsWithItsRecord) {
  const std::string bytes = MarkRecord("3", kStampBytes) + RightRecord();
  const TLogRecordView view(bytes);
  EXPECT_TRUE(view.Whole());
  EXPECT_EQ(view.Size(), bytes.size() - RightRecord().size());
  EXPECT_EQ(view.Stamp(), kStampBytes);
}

TEST(LogRecord, AnswerRecordsLengthStopsAtTheFirstOtherRecord) {
  // The run includes an empty text and a wrong answer with nothing after its kind; neither may end
  // the count.
  const std::string answers = RightRecord() + WrongRecord("12") + Hex("00") + WrongRecord("");
  const struct {
    const char* name;
    std::string bytes;
    std::size_t length;
  } cases[] = {
      {"nothing", "", 0},
      {"answers only", answers, answers.size()},
      {"then a mark", answers + MarkRecord("4", kStampBytes), answers.size()},
      {"then an abort", answers + AbortRecord(kStampBytes), answers.size()},
      {"then a start", answers + StartRecord("P", "5A", 1, kStampBytes), answers.size()},
      {"then a start's length byte alone", answers + StartRecord("P", "5A", 1, kStampBytes).substr(0, 1),
       answers.size()},
      {"then a cut answer", answers + WrongRecord("123").substr(0, 3), answers.size()},
      {"an empty text last", answers + Hex("00"), answers.size() + 1},
      {"a mark first", MarkRecord("4", kStampBytes) + answers, 0},
  };
  // A record counts only when whole and known to be an answer, so a length byte alone or a cut
  // answer leaves the length at the end of the previous record.
  for (const auto& c : cases) EXPECT_EQ(AnswerRecordsLength(c.bytes), c.length) << c.name;
}

// A journal is taken in as far as its records are whole; a 0 where a record
// should begin is none the log's writer makes, and ends it.
TEST(LogRecord, AJournalIsTakenInAsFarAsItsRecordsAreWhole) {
  const std::string session = StartRecord("P", "5A", 1, kStampBytes) + RightRecord() + WrongRecord("7");
  const std::string ended = session + MarkRecord("5", kStampBytes);
  const struct {
    const char* name;
    std::string bytes;
    std::size_t whole;
  } cases[] = {
      {"nothing", "", 0},
      {"a session ended", ended, ended.size()},
      {"a session running", session, session.size()},
      {"cut inside the mark's stamp", ended.substr(0, ended.size() - 1), session.size()},
      {"cut after the mark's length byte", session + MarkRecord("5", kStampBytes).substr(0, 1), session.size()},
      {"cut inside the start", session.substr(0, 5), 0},
      {"a 0 after the session", ended + Hex("00") + RightRecord(), ended.size()},
  };
  // A cut falls back to the end of the last whole record: with one byte of the mark's stamp gone,
  // the whole mark is left out and the session before it remains.
  for (const auto& c : cases) EXPECT_EQ(WholeRecordsLength(c.bytes), c.whole) << c.name;
}

}  // namespace
}  // namespace session
