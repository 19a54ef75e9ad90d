/*
 * Checks two judgements of session log bytes: whether a single length-prefixed record is sound,
 * and how many bytes at the head of a run are sound answer records. The first is pinned by a table
 * of records and verdicts. The second is compared, on random runs, with a slower walk written out
 * here that takes one record at a time.
 */
#include "data/session/sound_records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/layout_bytes.h"

namespace session {
namespace {

using namespace testing_support;

// A valid moment, so a refused case built with it is refused for something other than its stamp.
const std::string kStamp = LogStamp(21, 12, 1997, 10, 30, 5);

TEST(SoundRecords, TellTheRecordsTheWriterMakes) {
  const struct {
    const char* name;
    std::string bytes;
    bool sound;
  } cases[] = {
      {"a start", StartRecord("Ivanov", "5A", 7, kStamp), true},
      {"a start of names with brackets", StartRecord("Ivanov (2)", "5 (A)", 7, kStamp), true},
      {"a start without a pupil", StartRecord("", "5A", 7, kStamp), false},
      {"a start without a class", StartRecord("Ivanov", "", 7, kStamp), false},
      {"a start with a control character", StartRecord("Iva\x01nov", "5A", 7, kStamp), false},
      {"a start on the 32nd", StartRecord("Ivanov", "5A", 7, LogStamp(32, 12, 1997)), false},
      {"a start before 1980", StartRecord("Ivanov", "5A", 7, LogStamp(1, 1, 1979)), false},
      {"a start at 24 o'clock", StartRecord("Ivanov", "5A", 7, LogStamp(1, 1, 1999, 24)), false},
      {"a right answer", RightRecord(), true},
      {"a right answer with text", Counted(RightText() + "x"), false},
      {"a wrong answer", WrongRecord("Москва"), true},
      {"a wrong answer with a tab", WrongRecord("a\tb"), true},
      {"a wrong answer with a kind's byte", WrongRecord("a\x1A"), false},
      {"an abort", AbortRecord(kStamp), true},
      {"a mark", MarkRecord("5", kStamp), true},
      {"no mark", MarkRecord("0", kStamp), true},
      {"a mark of 6", MarkRecord("6", kStamp), false},
      {"a mark of two digits", MarkRecord("45", kStamp), false},
      {"a kind no record has", Counted("\x03x"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoundRecord(TLogRecordView(c.bytes)), c.sound) << c.name;
}

// The answers' walk against the rules applied record by record, on runs of
// records of every kind, length and content, cut anywhere.
TEST(SoundRecords, TheAnswersWalkStopsAtTheFirstRecordThatIsNone) {
  // Returns the offset just past the last sound answer, so an unsound or incomplete record leaves
  // `at` on its length byte. A right answer of length 1 moves it by 2, a wrong one of length 3 by
  // 4.
  const auto byRecord = [](std::string_view bytes) {
    std::size_t at = 0;
    while (at + 1 < bytes.size()) {
      const auto length = static_cast<unsigned char>(bytes[at]);
      // A zero length has no kind byte, and a length that runs past the end is a record cut short;
      // both end the walk.
      if (length == 0 || at + 1 + length > bytes.size()) break;
      const char kind = bytes[at + 1];
      bool sound = kind == kRightKind && length == 1;
      if (kind == kWrongKind) {
        sound = true;
        for (std::size_t i = at + 2; i < at + 1 + length; ++i)
          if (static_cast<unsigned char>(bytes[i]) < 0x20 && bytes[i] != '\t') sound = false;
      }
      if (!sound) break;
      at += 1 + length;
    }
    return at;
  };
  // The fixed seed makes the run number in a failure message enough to repeat it.
  std::mt19937 random(7);
  // Five of the ten bytes are controls that end the walk. With one answer byte in eight drawn from
  // here, about one in sixteen is refused.
  const char alphabet[] = {'x', '\t', '\x01', '\x02', '\x0C', '\x1A', '\x1B', '\x80', ' ', '\x09'};
  for (int run = 0; run < 3000; ++run) {
    std::string bytes;
    const int records = static_cast<int>(random() % 40);
    for (int r = 0; r < records; ++r) {
      const auto pick = random() % 100;
      if (pick < 60) {
        bytes += RightRecord();
      } else if (pick < 97) {
        std::string answer;
        const auto length = random() % 40;
        for (std::size_t i = 0; i < length; ++i)
          answer.push_back(random() % 8 == 0 ? alphabet[random() % sizeof alphabet] : 'y');
        bytes += WrongRecord(answer);
      } else {
        bytes += Counted(std::string(1, alphabet[random() % sizeof alphabet]) + "z");
      }
    }
    // Cuts off up to two bytes, often inside the last record. The comparison yields 0 for runs of
    // two bytes or fewer, which keeps the unsigned subtraction from wrapping.
    bytes.resize(bytes.size() - random() % 3 * (bytes.size() > 2));
    EXPECT_EQ(SoundAnswersLength(bytes), byRecord(bytes)) << "run " << run;
  }
}

}  // namespace
}  // namespace session
