/*
 * Checks how the newer item kinds become an item of the old bank files: an old kind plus one
 * answer text, whose lines are split by CR LF and whose right line starts with "+". The first test
 * compares that form for each kind, the second lists kinds that have none, and the third sends
 * forms through bank::WriteItem and bank::ReadItem. In the third test the cases share one index
 * and one data file, so each item's bytes are expected right after those of the case before.
 */
#include "data/side/item_downgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/bank/answer_list.h"
#include "data/bank/answer_parsing.h"
#include "data/bank/item_data.h"
#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "platform/cp866.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

TDecimal D(const char* text) { return ParseDecimal(text).value(); }

// What gets lost differs by kind. Of several right variants only the first keeps its "+", typed
// answers shrink to the first one, and a tolerance is dropped. A range becomes its middle: 1 to 2
// gives (1 + 2) / 2, written "1,5". An ordering gets two wrong lines, the entries reversed and the
// entries turned by one place; matching gets its wrong lines by turning the right-hand parts, so
// three pairs give three lines.
TEST(ItemDowngrade, EachKindBecomesTheDocumentedOldItem) {
  const struct {
    TItemKind kind;
    std::uint8_t oldKind;
    std::string answerPart;
  } cases[] = {
      {TSeveralRight{{{"2", false}, {"4", true}, {"5", false}, {"8", true}}, TScoring::kPartial}, bank::kChoiceItem,
       "2\r\n+4\r\n5\r\n8"},
      {TTypedAnswers{{"Moscow", "Moskva"}, true, true, false}, bank::kFixedAnswerItem, "Moscow"},
      {TNumberAnswer{D("3.14"), D("0.01"), std::nullopt}, bank::kFixedAnswerItem, "3,14"},
      {TNumberAnswer{D("1"), {}, D("2")}, bank::kFixedAnswerItem, "1,5"},
      {TOrdering{{"a", "b", "c"}, TScoring::kAllOrNothing}, bank::kChoiceItem, "+a, b, c\r\nc, b, a\r\nb, c, a"},
      {TOrdering{{"a", "b"}, TScoring::kAllOrNothing}, bank::kChoiceItem, "+a, b\r\nb, a"},  // reversed = turned
      {TMatching{{{"x", "1"}, {"y", "2"}, {"z", "3"}}, TScoring::kPartial}, bank::kChoiceItem,
       "+x - 1; y - 2; z - 3\r\nx - 2; y - 3; z - 1\r\nx - 3; y - 1; z - 2"},
      {TMatching{{{"x", "1"}, {"y", "2"}}, TScoring::kPartial}, bank::kChoiceItem, "+x - 1; y - 2\r\nx - 2; y - 1"},
  };
  for (const auto& c : cases) {
    const std::optional<TStoredForm> form = StoredFormOf(c.kind);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Kind, c.oldKind);
    EXPECT_EQ(form->AnswerPart, c.answerPart);
    // A form fits its kind only if both the old kind and the answer text agree: one extra "x", or
    // another old kind with the same text, is refused.
    EXPECT_TRUE(StoredFormFits(c.kind, *form));
    EXPECT_FALSE(StoredFormFits(c.kind, {form->Kind, form->AnswerPart + "x"}));
    EXPECT_FALSE(StoredFormFits(c.kind, {bank::kMessageItem, form->AnswerPart}));
  }
}

TEST(ItemDowngrade, WhatTheOldFilesCannotHoldHasNoStoredForm) {
  // This variant's own text begins with "+", the sign that marks the right line in the stored
  // text.
  EXPECT_FALSE(StoredFormOf(TSeveralRight{{{"+1", true}, {"2", false}}, TScoring::kPartial}));
  EXPECT_FALSE(StoredFormOf(TTypedAnswers{{std::string(75, 'a')}, true, true, false}));
  // Each entry is short enough alone, but joined by ", " they make one line of 5 * 250 + 4 * 2 =
  // 1258 characters.
  std::vector<std::string> long5(5, std::string(250, 'a'));
  EXPECT_FALSE(StoredFormOf(TOrdering{long5, TScoring::kPartial}));  // a line beyond 255
  std::vector<TVariant> many;
  // Here every line is short and the sum is too long: 40 * 30 characters, 39 line breaks of two
  // bytes and one "+" make 1279 bytes.
  for (int i = 0; i < 40; ++i) many.push_back({std::string(30, 'a'), i == 0});
  EXPECT_FALSE(StoredFormOf(TSeveralRight{many, TScoring::kPartial}));  // beyond 1024 bytes
}

TEST(ItemDowngrade, TheOldReadersReadEveryStoredItemAsAValidOldItem) {
  testing_support::TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  bank::TItemIndex index;
  const std::string text = cp866::FromUtf8("Вопрос");
  const struct {
    TItemKind kind;
    std::vector<std::string> lines;  // a choice item's, in stored order
    std::string right;               // its right line
    std::string answer;              // a fixed-answer item's
  } cases[] = {
      {TSeveralRight{{{"2", false}, {"4", true}, {"8", true}}, TScoring::kPartial}, {"2", "4", "8"}, "4", ""},
      {TOrdering{{"a", "b", "c"}, TScoring::kPartial}, {"a, b, c", "c, b, a", "b, c, a"}, "a, b, c", ""},
      {TMatching{{{"x", "1"}, {"y", "2"}}, TScoring::kPartial}, {"x - 1; y - 2", "x - 2; y - 1"}, "x - 1; y - 2", ""},
      {TTypedAnswers{{"Moscow", "Moskva"}, true, true, false}, {}, "", "Moscow"},
      {TNumberAnswer{D("-0.5"), D("0.1"), std::nullopt}, {}, "", "-0,5"},
  };
  // Where the current item starts in the data file; it grows by the size of each item's expected
  // bytes.
  std::uint32_t at = 0;
  for (const auto& c : cases) {
    const TStoredForm form = StoredFormOf(c.kind).value();
    auto node = std::make_unique<bank::TIndexRecord>(1, form.Kind);
    node->Points = 2;
    // The node is moved into the index, so the test goes on with the record that InsertRecord
    // returns.
    bank::TIndexRecord& record = *index.InsertRecord(std::move(node), nullptr);
    bank::ItemData data;
    data.Text = text;
    (form.Kind == bank::kChoiceItem ? data.Answers : data.Answer) = form.AnswerPart;
    ASSERT_TRUE(bank::WriteItem(folder, index, record, data));
    // The bytes the old program finds: the text block, then the answers
    // block or the answer string.
    const std::string expected = testing_support::TextBlock(text) +
                                 (form.Kind == bank::kChoiceItem ? testing_support::TextBlock(form.AnswerPart)
                                                                 : testing_support::AnswerString(form.AnswerPart));
    // The rest of the file from this offset is compared, so stray bytes after the item would fail
    // the test too.
    EXPECT_EQ(dir.Read("VOData.Dat").substr(at), expected);
    at += static_cast<std::uint32_t>(expected.size());

    bank::ItemData read;
    bank::TAppendingAnswerList list;  // the lines in stored order, as the old program reads them
    // The list is lent by pointer and has to stay alive while ReadItem fills it.
    read.ListData.List = &list;
    bank::ReadItem(folder, &record, read, form.Kind + 3);  // the view's mode
    EXPECT_EQ(read.Text, text);
    if (form.Kind == bank::kChoiceItem) {
      ASSERT_EQ(list.Count(), c.lines.size());
      // Checked before the cast below, which would turn a negative selection into a huge index.
      ASSERT_GE(read.ListData.Selection, 0);
      EXPECT_EQ(list.At(static_cast<std::size_t>(read.ListData.Selection)), c.right);
      for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(list.At(i), c.lines[i]);
    } else {
      EXPECT_EQ(read.Answer, c.answer);
    }
  }
}

}  // namespace
}  // namespace side
