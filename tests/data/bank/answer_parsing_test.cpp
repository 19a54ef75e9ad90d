/*
 * Checks how ParseAnswers splits a text into the entries of an answer list and which position it
 * returns for the marked one. A table of texts runs against an appending list. A second list that
 * inserts in front shows that the position must be looked up once all lines are in, and a long
 * text tests the limit on the bytes read.
 */
#include "data/bank/answer_parsing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/bank/answer_list.h"

namespace bank {
namespace {

// `selection` is the index in `entries` of the marked answer, or -1 when no entry is marked.
struct ParseCase {
  const char* what;
  std::string text;
  std::vector<std::string> entries;
  std::int16_t selection;
};

TEST(ParseAnswersTest, Cases) {
  const std::string line300(300, 'w');
  const ParseCase cases[] = {
      {"first and third marked: the last wins", "+one\r\ntwo\r\n+three", {"one", "two", "three"}, 2},
      {"empty line between, no mark", "one\r\n\r\ntwo", {"one", "two"}, -1},
      {"a line of only + adds and marks nothing", "+\r\nword", {"word"}, -1},
      {"+ after a blank is ordinary text", " +x", {" +x"}, -1},
      {"+ in the middle is ordinary text", "a+b\r\n+c", {"a+b", "c"}, 1},
      {"a line keeps its first 255 characters", line300, {line300.substr(0, 255)}, -1},
      {"the + counts among the 255", "+" + line300, {line300.substr(0, 254)}, 0},
      {"a lone LF does not end a line", "ab\ncd\r\nef", {"abcd", "ef"}, -1},
      {"CR alone ends a line", "a\rb\r", {"a", "b"}, -1},
      {"a closing CR LF gives no extra entry", "a\r\n+b\r\n", {"a", "b"}, 1},
      {"nothing at all", "", {}, -1},
      {"only line ends", "\r\n\r\n\n\r", {}, -1},
      {"the right text also stands unmarked in front", "same\r\n+same", {"same", "same"}, 1},
      {"the right text also stands unmarked behind", "+same\r\nsame", {"same", "same"}, 0},
      {"a mark on an earlier line is replaced", "+a\r\n+b\r\nc", {"a", "b", "c"}, 1},
  };
  for (const ParseCase& c : cases) {
    TAppendingAnswerList list;
    EXPECT_EQ(ParseAnswers(c.text, list), c.selection) << c.what;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(list.At(i));
    EXPECT_EQ(entries, c.entries) << c.what;
  }
}

// A list that puts every new line in front, as a shuffle may.
class FrontInsertingList final : public TAnswerList {
 public:
  // Each line has its own allocation, so the returned address stays good while the vector moves
  // its pointers to make room in front.
  const std::string* Insert(std::string line) override {
    lines_.insert(lines_.begin(), std::make_unique<std::string>(std::move(line)));
    return lines_.front().get();
  }
  std::size_t Count() const override { return lines_.size(); }
  const std::string& At(std::size_t position) const override { return *lines_[position]; }
  // Compares addresses, not texts, since two entries may have the same text.
  std::optional<std::size_t> IndexOf(const std::string* entry) const override {
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].get() == entry) return i;
    return std::nullopt;
  }

 private:
  std::vector<std::unique_ptr<std::string>> lines_;
};

TEST(ParseAnswersTest, TheRightPositionIsTakenAfterAllLinesAreIn) {
  FrontInsertingList list;
  // The marked line goes in at 0 and is pushed to 2 by the two lines after it. A position taken at
  // insertion would be 0, and a search by text would also find the twin at 0.
  EXPECT_EQ(ParseAnswers("+right\r\nsecond\r\nright", list), 2);
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.At(0), "right");  // the unmarked twin, inserted last
  EXPECT_EQ(list.At(2), "right");  // the marked one, inserted first
}

TEST(ParseAnswersTest, OnlyTheFirst1024BytesAreAnswersText) {
  std::string text;
  for (int i = 0; i < 341; ++i) text += "x\r\n";  // 1023 bytes
  text += "+right";                               // only its "+" is within 1024
  TAppendingAnswerList list;
  // Byte 1024 is the "+", which is then a line with nothing behind it: it adds no entry and marks
  // none, so the 341 lines of "x" remain.
  EXPECT_EQ(ParseAnswers(text, list), -1);
  EXPECT_EQ(list.Count(), 341u);
  EXPECT_EQ(list.At(340), "x");
}

}  // namespace
}  // namespace bank
