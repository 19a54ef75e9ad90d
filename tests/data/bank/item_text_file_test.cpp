/*
 * Checks how an item's texts go into VOData.Dat and come back. WriteItem appends the item's blocks
 * to that file, puts their offsets into its record and then replaces Indexes.Dat; ReadItem follows
 * the offsets, and a mode picks the fields it fills. Texts and choice answers are stored as a
 * two-byte length, low byte first, and up to 1024 complemented bytes, a fixed answer as one length
 * byte and up to 74. Each test has a fresh folder and index, so the expected offsets follow from
 * its own stores.
 */
#include "data/bank/item_text_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/answer_list.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace bank {
namespace {

// The file layouts, written out by hand.
using namespace testing_support;

class ItemTextFileTest : public ::testing::Test {
 protected:
  TIndexRecord* NewItem(std::uint8_t kind) {
    return index.InsertRecord(std::make_unique<TIndexRecord>(1, kind), nullptr);
  }
  TIndexRecord* Store(std::uint8_t kind, const ItemData& data) {
    TIndexRecord* record = NewItem(kind);
    // EXPECT rather than ASSERT, because a fatal googletest assertion needs a function that
    // returns void.
    EXPECT_TRUE(WriteItem(folder, index, *record, data));
    return record;
  }

  testing_support::TempFolder temp;
  // Members are built in order of declaration, so temp has to stand before folder, which takes its
  // path.
  platform::TDiskFolder folder{temp.Path()};
  TItemIndex index;
};

TEST_F(ItemTextFileTest, StoredBytesAreComplementedAsTheFileLayoutSays) {
  ItemData choice;
  choice.Text = "Q?";
  choice.Answers = "+1\r\n2";
  ItemData fixed;
  fixed.Answer = "Да"_cp;  // 84 A0 in cp866
  ItemData message;
  message.Text = "Ж"_cp;  // 86

  TIndexRecord* choiceRecord = Store(kChoiceItem, choice);
  TIndexRecord* fixedRecord = Store(kFixedAnswerItem, fixed);
  TIndexRecord* messageRecord = NewItem(kMessageItem);
  messageRecord->AnswerPos = 77;
  ASSERT_TRUE(WriteItem(folder, index, *messageRecord, message));

  // The length is stored plainly and each text byte as its bitwise complement: 'Q' is 0x51 and
  // becomes 0xAE. An empty text still takes its two-byte zero length, which puts the fixed answer
  // at 13 and not at 11.
  const Bytes expectedText = {
      0x02, 0x00, 0xAE, 0xC0,                    // "Q?" at 0
      0x05, 0x00, 0xD4, 0xCE, 0xF2, 0xF5, 0xCD,  // "+1" CR LF "2" at 4
      0x00, 0x00,                                // empty text at 11
      0x02, 0x7B, 0x5F,                          // answer "Да" at 13
      0x01, 0x00, 0x79,                          // "Ж" at 16
  };
  EXPECT_EQ(temp.Read("VOData.Dat"), Str(expectedText));
  EXPECT_EQ(choiceRecord->TextPos, 0);
  EXPECT_EQ(choiceRecord->AnswerPos, 4);
  EXPECT_EQ(fixedRecord->TextPos, 11);
  EXPECT_EQ(fixedRecord->AnswerPos, 13);
  EXPECT_EQ(messageRecord->TextPos, 16);
  EXPECT_EQ(messageRecord->AnswerPos, 77);  // a message item keeps it

  // A record takes 19 bytes: test number, kind, then from byte 3 the text position and from byte 7
  // the answer position, four bytes each with the low one first. The second record has 11 and 13
  // there, the third 16 and 77.
  const Bytes expectedIndex = {
      1, 1, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 1, 2, 0, 11, 0, 0, 0, 13, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 16, 0, 0, 0, 77, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,
  };
  EXPECT_EQ(temp.Read("Indexes.Dat"), Str(expectedIndex));
}

TEST_F(ItemTextFileTest, EveryReadModeFillsOnlyItsFields) {
  ItemData stored;
  stored.Text = "text";
  stored.Answers = "+yes\r\nno";
  TIndexRecord* choice = Store(kChoiceItem, stored);
  ItemData storedFixed;
  storedFixed.Text = "fixed";
  storedFixed.Answer = "42";
  TIndexRecord* fixed = Store(kFixedAnswerItem, storedFixed);

  struct Case {
    std::uint8_t mode;
    const TIndexRecord* record;
    std::string text, answers, answer;
    std::vector<std::string> entries;
    std::int16_t selection;
  };
  // An expected "old" or 33 means that ReadItem left the field as the loop below preset it. Text
  // is filled in every row, even for modes 6 and 255. The choice view splits the answers into
  // entries: "+yes" loses its plus, and its index 0 becomes the selection. In the last row the
  // length word is 0xCB02, or 51970, and the one byte left, 0xCD, is "2".
  const Case cases[] = {
      {kMessageEditorMode, choice, "text", "old", "old", {}, 33},
      {kChoiceEditorMode, choice, "text", "+yes\r\nno", "old", {}, 33},
      {kFixedAnswerEditorMode, fixed, "fixed", "old", "42", {}, 33},
      {kMessageViewMode, choice, "text", "old", "old", {}, 33},
      {kChoiceViewMode, choice, "text", "old", "old", {"yes", "no"}, 0},
      {kFixedAnswerViewMode, fixed, "fixed", "old", "42", {}, 33},
      {6, choice, "text", "old", "old", {}, 33},
      {255, fixed, "fixed", "old", "old", {}, 33},
      // The mode decides, not the kind: the answer string [02 CB CD] read as
      // a text block has a length word far over 1024, and one byte left.
      {kChoiceEditorMode, fixed, "fixed", "2", "old", {}, 33},
  };
  for (const Case& c : cases) {
    TAppendingAnswerList list;
    ItemData data;
    data.Text = data.Answers = data.Answer = "old";
    data.ListData = {&list, 33};
    ReadItem(folder, c.record, data, c.mode);
    EXPECT_EQ(data.Text, c.text) << int{c.mode};
    EXPECT_EQ(data.Answers, c.answers) << int{c.mode};
    EXPECT_EQ(data.Answer, c.answer) << int{c.mode};
    EXPECT_EQ(data.ListData.Selection, c.selection) << int{c.mode};
    EXPECT_EQ(data.ListData.List, &list);
    ASSERT_EQ(list.Count(), c.entries.size()) << int{c.mode};
    for (std::size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(list.At(i), c.entries[i]);
  }
}

TEST_F(ItemTextFileTest, ReadWithoutARecordTouchesNothingAndOpensNoFile) {
  Store(kChoiceItem, ItemData{"text", "+a", "", {}});
  // The wrapper counts the calls. An item is stored beforehand, so there is a file to read, and a
  // count of zero shows that the null record is noticed first.
  testing_support::FailingFolder counting(folder);
  ItemData data{"keep", "keep too", "and this", {nullptr, 5}};
  ReadItem(counting, nullptr, data, kChoiceEditorMode);
  EXPECT_EQ(counting.ReadingCalls(), 0u);
  EXPECT_EQ(data.Text, "keep");
  EXPECT_EQ(data.Answers, "keep too");
  EXPECT_EQ(data.Answer, "and this");
  EXPECT_EQ(data.ListData.Selection, 5);
}

TEST_F(ItemTextFileTest, EmptyAndFullTextsReadBackExactly) {
  std::string full(1024, '\0');
  // 7 is odd, so i * 7 modulo 256 runs through all 256 byte values before it repeats. The 1024
  // bytes hold each value four times, zero and line ends included, so a byte treated specially
  // would show up.
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<char>(i * 7);
  for (const std::string& text : {std::string(), full}) {
    TIndexRecord* record = Store(kChoiceItem, ItemData{text, text, "", {}});
    ItemData back;
    ReadItem(folder, record, back, kChoiceEditorMode);
    EXPECT_EQ(back.Text, text);
    EXPECT_EQ(back.Answers, text);
  }
  EXPECT_EQ(temp.Read("VOData.Dat").size(), 2u + 2u + 1026u + 1026u);
}

TEST_F(ItemTextFileTest, TextsLongerThanABlockAreCutWhenStored) {
  const std::string longText(1500, 'x');
  const std::string longAnswer(80, 'y');
  TIndexRecord* choice = Store(kChoiceItem, ItemData{longText, longText, "", {}});
  TIndexRecord* fixed = Store(kFixedAnswerItem, ItemData{"", "", longAnswer, {}});
  ItemData back;
  ReadItem(folder, choice, back, kChoiceEditorMode);
  EXPECT_EQ(back.Text, longText.substr(0, 1024));
  EXPECT_EQ(back.Answers, longText.substr(0, 1024));
  ReadItem(folder, fixed, back, kFixedAnswerViewMode);
  EXPECT_EQ(back.Answer, longAnswer.substr(0, 74));
  // The length byte is taken straight from the file, because reading cuts at 74 as well and would
  // hide an overlong answer on disk.
  EXPECT_EQ(folder.ReadAt("VOData.Dat", static_cast<std::uint64_t>(fixed->AnswerPos), 1), std::string(1, 74));
}

TEST_F(ItemTextFileTest, FixedAnswersOfAllowedLengthReadBackWhole) {
  for (const std::string& answer : {std::string(), std::string("7"), std::string(74, 'a')}) {
    TIndexRecord* record = Store(kFixedAnswerItem, ItemData{"t", "", answer, {}});
    ItemData back;
    back.Answer = "old";
    ReadItem(folder, record, back, kFixedAnswerEditorMode);
    EXPECT_EQ(back.Answer, answer);
  }
  // The empty answer is the single length byte 0 after its item's text block.
  const std::string file = temp.Read("VOData.Dat");
  EXPECT_EQ(file.substr(0, 4), Str({0x01, 0x00, 0x8B, 0x00}));
}

TEST_F(ItemTextFileTest, ALongerStoredAnswerReadsAsItsFirst74Characters) {
  // Written directly, because WriteItem would itself cut the answer to 74. The first 'b' is
  // character 75, so one in the result means a missed limit.
  temp.Write("VOData.Dat", AnswerString(std::string(74, 'a') + std::string(26, 'b')));
  EXPECT_EQ(ReadAnswerString(folder, 0), std::string(74, 'a'));
}

TEST_F(ItemTextFileTest, AnItemSavedTwiceLeavesTwoCopiesAndReadsTheSecond) {
  TIndexRecord* record = Store(kFixedAnswerItem, ItemData{"first", "", "1", {}});
  ASSERT_TRUE(WriteItem(folder, index, *record, ItemData{"second", "", "2", {}}));
  const std::string file = temp.Read("VOData.Dat");
  // Nothing is overwritten. The first save takes 2 + 5 bytes of text and 1 + 1 of answer, so the
  // second text lands at 9, and its 2 + 6 bytes put the second answer at 17.
  EXPECT_EQ(file.size(), 2 * (2u + 1u) + 5u + 6u + 2u);
  EXPECT_EQ(record->TextPos, 9);
  EXPECT_EQ(record->AnswerPos, 17);
  ItemData back;
  ReadItem(folder, record, back, kFixedAnswerViewMode);
  EXPECT_EQ(back.Text, "second");
  EXPECT_EQ(back.Answer, "2");
}

TEST_F(ItemTextFileTest, DamagedOrMissingBlocksReadNoMoreThanIsThere) {
  struct Case {
    const char* what;
    std::string file;  // no file at all when empty
    std::int32_t position;
    std::string text;                   // ReadBlock
    std::optional<std::string> answer;  // ReadAnswerString, where it says something
  };
  // Both readers get the same bytes and position. An answer of "" demands an empty result, whereas
  // {} skips that check. In the last row ReadBlock takes 0xC8 and the complemented 'a', 0x9E, as a
  // length of 0x9EC8 and returns the two bytes that remain; ReadAnswerString takes 0xC8 alone as
  // 200 and gets all three.
  const Case cases[] = {
      {"no file", "", 0, "", ""},
      {"position at the end", RawTextBlock(1, Complement("a")), 3, "", ""},
      {"position past the end", RawTextBlock(1, Complement("a")), 1000, "", ""},
      {"negative position", RawTextBlock(1, Complement("a")), -1, "", ""},
      {"length word cut", "\x05", 0, "", ""},
      {"text cut by the end", RawTextBlock(500, Complement("0123456789")), 0, "0123456789", {}},
      {"length word over 1024", RawTextBlock(2000, Complement(std::string(1500, 'z'))), 0, std::string(1024, 'z'), {}},
      {"answer cut by the end", "\xC8" + Complement("abc"), 0, "bc", "abc"},
  };
  for (const Case& c : cases) {
    testing_support::TempFolder own;
    if (!c.file.empty()) own.Write("VOData.Dat", c.file);
    platform::TDiskFolder ownFolder(own.Path());
    EXPECT_EQ(ReadBlock(ownFolder, c.position), c.text) << c.what;
    if (c.answer) {
      EXPECT_EQ(ReadAnswerString(ownFolder, c.position), *c.answer) << c.what;
    }
  }
}

TEST_F(ItemTextFileTest, TheFileNameIsFoundWhateverItsCapitalisation) {
  temp.Write("vodata.DAT", RawTextBlock(2, Complement("hi")));
  EXPECT_EQ(ReadBlock(folder, 0), "hi");
  TIndexRecord* record = Store(kMessageItem, ItemData{"more", "", "", {}});
  EXPECT_EQ(record->TextPos, 4);
  EXPECT_FALSE(temp.Has("VOData.Dat"));
  EXPECT_EQ(temp.Read("vodata.DAT").size(), 10u);
}

TEST_F(ItemTextFileTest, ChoiceViewWithoutAFileOrAListHasNoRightAnswer) {
  TIndexRecord* record = NewItem(kChoiceItem);
  record->AnswerPos = 10;
  TAppendingAnswerList list;
  ItemData data;
  // The selection is preset to 0, a valid index, so the -1 expected below must come from the read.
  data.ListData = {&list, 0};
  ReadItem(folder, record, data, kChoiceViewMode);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(data.ListData.Selection, -1);

  Store(kChoiceItem, ItemData{"t", "+a", "", {}});
  ItemData noList;
  // Test 1 has two items by now, and the text "t" shows that this is the second. Its answers do
  // mark a right one, yet without a list to fill the selection is -1.
  ReadItem(folder, index.NthOfTest(1, 1), noList, kChoiceViewMode);
  EXPECT_EQ(noList.ListData.Selection, -1);
  EXPECT_EQ(noList.Text, "t");
}

TEST_F(ItemTextFileTest, FailedAppendKeepsTheOldPositionsAndTheIndexFile) {
  TIndexRecord* record = Store(kChoiceItem, ItemData{"one", "+a", "", {}});
  const std::string textBefore = temp.Read("VOData.Dat");
  const std::string indexBefore = temp.Read("Indexes.Dat");
  testing_support::FailingFolder failing(folder);
  // Calls are counted from 1 and only through this wrapper, so the store above does not count. The
  // append is the first call WriteItem makes, and when it fails the index file is not attempted.
  failing.FailCalls({1});
  EXPECT_FALSE(WriteItem(failing, index, *record, ItemData{"two", "+b", "", {}}));
  EXPECT_EQ(failing.Calls(), (std::vector<std::string>{"Append VOData.Dat"}));
  EXPECT_EQ(record->TextPos, 0);
  EXPECT_EQ(record->AnswerPos, 5);
  EXPECT_EQ(temp.Read("VOData.Dat"), textBefore);
  EXPECT_EQ(temp.Read("Indexes.Dat"), indexBefore);
  ItemData back;
  ReadItem(folder, record, back, kChoiceEditorMode);
  EXPECT_EQ(back.Text, "one");
}

TEST_F(ItemTextFileTest, FailedIndexSaveIsReportedWithTheBlocksStored) {
  TIndexRecord* record = Store(kMessageItem, ItemData{"one", "", "", {}});
  const std::string indexBefore = temp.Read("Indexes.Dat");
  testing_support::FailingFolder failing(folder);
  // The append succeeds and replacing the index file fails. The record in memory already holds the
  // new position 5, after the 2 + 3 bytes of "one", while Indexes.Dat keeps 0. The append leaves
  // the old bytes in place, so both positions lead to whole texts.
  failing.FailCalls({2});
  EXPECT_FALSE(WriteItem(failing, index, *record, ItemData{"two", "", "", {}}));
  EXPECT_EQ(failing.Calls(), (std::vector<std::string>{"Append VOData.Dat", "Replace Indexes.Dat"}));
  EXPECT_EQ(record->TextPos, 5);
  EXPECT_EQ(temp.Read("Indexes.Dat"), indexBefore);
  EXPECT_EQ(ReadBlock(folder, 0), "one");  // what the file on disk still points to
  EXPECT_EQ(ReadBlock(folder, 5), "two");
}

}  // namespace
}  // namespace bank
