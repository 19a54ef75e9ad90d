/*
 * Checks a sequence of answer texts filled in two ways: by adding them one at a time, which keeps
 * their order, or from a first text and a run of log records, which puts the first text in front
 * and the records' texts behind it, newest first. Texts may be empty or hold zero bytes.
 */
#include "data/session/answer_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace session {
namespace {

TEST(AnswerTexts, KeepsTextsInTheOrderAdded) {
  TAnswerTexts texts;
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(texts.begin(), texts.end());
  // The length is given because the text has a zero byte inside, where a plain literal would end.
  const std::string withZero("\x02\0x", 3);
  for (const std::string_view text : {std::string_view("\x0C"
                                                       "3"),
                                      std::string_view(), std::string_view(withZero), std::string_view("\x01")})
    texts.Add(text);
  ASSERT_EQ(texts.size(), 4u);
  // The literal is split because a hex escape takes in every hex digit after it, so the 3 would
  // become part of the number.
  EXPECT_EQ(texts.front(),
            "\x0C"
            "3");
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(texts[2], withZero);
  EXPECT_EQ(texts[3], "\x01");
  EXPECT_EQ((std::vector<std::string>(texts.begin(), texts.end())), (std::vector<std::string>{"\x0C"
                                                                                              "3",
                                                                                              "", withZero, "\x01"}));
}

TEST(AnswerTexts, TurnsTheLogsAnswerRecordsNewestFirst) {
  const std::string records = std::string("\x01\x01") +
                              "\x04\x02"
                              "abc" +
                              std::string("\x01\x02", 2) + std::string("\x00", 1) +
                              "\x02\x02"
                              "z";
  // The records hold five texts: 01, 02 "abc", 02, an empty one and 02 "z". Read backwards behind
  // the given text they make six, so "abc" lands at index 4.
  const TAnswerTexts texts(
      "\x0C"
      "4",
      records);
  EXPECT_EQ((std::vector<std::string>(texts.begin(), texts.end())), (std::vector<std::string>{"\x0C"
                                                                                              "4",
                                                                                              "\x02z", "", "\x02",
                                                                                              "\x02"
                                                                                              "abc",
                                                                                              "\x01"}));
  EXPECT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[4],
            "\x02"
            "abc");
}

TEST(AnswerTexts, KeepsOnlyTheWholeRecords) {
  // The last record claims five bytes where two are left.
  const TAnswerTexts texts("", std::string("\x01\x01\x02\x02x\x05\x02y", 7));
  // The cut record adds nothing, and the reversal starts from the last whole one. The empty first
  // text still counts, which makes three.
  EXPECT_EQ((std::vector<std::string>(texts.begin(), texts.end())), (std::vector<std::string>{"", "\x02x", "\x01"}));
  EXPECT_EQ(texts.size(), 3u);
  const TAnswerTexts none("\x1B", "");
  // Without records the given text stands alone.
  EXPECT_EQ((std::vector<std::string>(none.begin(), none.end())), (std::vector<std::string>{"\x1B"}));
}

}  // namespace
}  // namespace session
