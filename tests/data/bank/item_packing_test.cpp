#include "data/bank/item_packing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/bank/bank_files.h"
#include "data/bank/item_index.h"
#include "data/bank/item_text_file.h"
#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/forwarding_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace bank {
namespace {

// The file layouts, written out by hand.
using namespace testing_support;

struct TExpectedItem {
  std::uint8_t test;
  std::uint16_t position;
  std::uint8_t kind;
  std::string text;
  std::string answers;  // the answers text, or the fixed answer
};

// The bank the tests pack, in index order: a message item of test 2 put in
// front of everything, a choice item of test 1 stored twice, a fixed-answer
// item of test 1 with reserved bytes set; a deleted item left dead space.
const std::vector<TExpectedItem> kBank = {
    {1, 0, kChoiceItem, "Choose", "+yes\r\nno"},
    {1, 1, kFixedAnswerItem, "Type", "42"},
    {2, 0, kMessageItem, "Hello", ""},
};

// The packed text file, and the packed index, written out by hand.
const std::string kPackedText =
    TextBlock("Hello") + TextBlock("Choose") + TextBlock("+yes\r\nno") + TextBlock("Type") + AnswerString("42");
const Bytes kPackedIndex = {
    2, 0, 0,  0,  0, 0, 0, 0xD2, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // AnswerPos 1234 kept
    1, 1, 30, 7,  0, 0, 0, 15,   0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 20, 25, 0, 0, 0, 31,   0,    0, 0, 1, 2, 3, 4, 5, 6, 7, 8,
};

class ItemPackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TIndexRecord* choice = Add(kChoiceItem, nullptr, ItemData{"Old choose", "+old", "", {}});
    choice->Points = 30;
    TIndexRecord* fixed = Add(kFixedAnswerItem, nullptr, ItemData{"Type", "", "42", {}});
    fixed->Points = 20;
    fixed->Reserved = {1, 2, 3, 4, 5, 6, 7, 8};
    TIndexRecord* gone = Add(kMessageItem, nullptr, ItemData{"Gone", "", "", {}});
    index.DeleteRecord(gone);
    auto message = std::make_unique<TIndexRecord>(2, kMessageItem);
    message->AnswerPos = 1234;
    Store(*index.InsertRecord(std::move(message), index.Head()), ItemData{"Hello", "", "", {}});
    Store(*choice, ItemData{"Choose", "+yes\r\nno", "", {}});
    ASSERT_TRUE(index.SaveIndex(folder));
    oldIndex = temp.Read("Indexes.Dat");
    oldText = temp.Read("VOData.Dat");
  }

  TIndexRecord* Add(std::uint8_t kind, const TIndexRecord* following, const ItemData& data) {
    TIndexRecord* record = index.InsertRecord(std::make_unique<TIndexRecord>(1, kind), following);
    Store(*record, data);
    return record;
  }
  void Store(TIndexRecord& record, const ItemData& data) { ASSERT_TRUE(WriteItem(folder, index, record, data)); }

  // Every item of kBank reads back right through `reader`, and nothing else
  // is there.
  static void ExpectBankReads(const platform::TDataFolder& reader, const TItemIndex& bankIndex) {
    ASSERT_EQ(bankIndex.Count(), kBank.size());
    for (const TExpectedItem& item : kBank) {
      const TIndexRecord* record = bankIndex.NthOfTest(item.test, item.position);
      ASSERT_NE(record, nullptr);
      ASSERT_EQ(record->Kind, item.kind);
      ItemData data;
      ReadItem(reader, record, data, item.kind);
      EXPECT_EQ(data.Text, item.text);
      EXPECT_EQ(item.kind == kChoiceItem ? data.Answers : data.Answer, item.answers);
    }
  }
  // A fresh start over the folder: the bank reads whole before the leftovers
  // are tidied and after, and the folder then holds the old pair or the new
  // pair of files and nothing else. True for the new pair.
  bool RestartAndCheck() {
    TItemIndex before;
    before.LoadIndex(folder);
    ExpectBankReads(folder, before);
    EXPECT_TRUE(RecoverInterruptedPacking(folder));
    EXPECT_FALSE(temp.Has("VOData.$$$"));
    EXPECT_FALSE(temp.Has("Indexes.$$$"));
    TItemIndex after;
    after.LoadIndex(folder);
    ExpectBankReads(folder, after);
    EXPECT_EQ(after.IndexBytes(), before.IndexBytes());
    const bool packed = temp.Read("VOData.Dat") == kPackedText;
    EXPECT_EQ(temp.Read("Indexes.Dat"), packed ? Str(kPackedIndex) : oldIndex);
    if (!packed) {
      EXPECT_EQ(temp.Read("VOData.Dat"), oldText);
    }
    return packed;
  }

  testing_support::TempFolder temp;
  platform::TDiskFolder folder{temp.Path()};
  TItemIndex index;
  std::string oldIndex, oldText;
};

const std::vector<std::string> kPackingCalls = {
    "Replace VOData.$$$",
    "Replace Indexes.$$$",
    "Rename VOData.$$$ VOData.Dat",
    "Rename Indexes.$$$ Indexes.Dat",
};

TEST_F(ItemPackingTest, PackedFilesHoldEveryLiveBlockOnceInIndexOrder) {
  ASSERT_EQ(oldText.size(),
            TextBlock("Old choose").size() + TextBlock("+old").size() + TextBlock("Gone").size() + kPackedText.size());
  testing_support::FailingFolder watched(folder);
  ASSERT_EQ(PackItemTexts(watched, index), TPackOutcome::kPacked);
  EXPECT_EQ(watched.Calls(), kPackingCalls);
  EXPECT_EQ(temp.Read("VOData.Dat"), kPackedText);
  EXPECT_EQ(temp.Read("Indexes.Dat"), Str(kPackedIndex));
  EXPECT_EQ(index.IndexBytes(), Str(kPackedIndex));
  EXPECT_FALSE(temp.Has("VOData.$$$"));
  EXPECT_FALSE(temp.Has("Indexes.$$$"));
  ExpectBankReads(folder, index);
  EXPECT_TRUE(RestartAndCheck());
}

TEST_F(ItemPackingTest, EachFailingFileOperationLeavesTheOldBankInUse) {
  for (std::size_t failing = 1; failing <= kPackingCalls.size(); ++failing) {
    SCOPED_TRACE("failing call " + std::to_string(failing));
    // A fresh bank each time.
    index.FreeIndex();
    temp.Write("Indexes.Dat", oldIndex);
    temp.Write("VOData.Dat", oldText);
    index.LoadIndex(folder);

    testing_support::FailingFolder faulty(folder);
    faulty.FailCalls({failing});
    const TPackOutcome outcome = PackItemTexts(faulty, index);
    ExpectBankReads(folder, index);
    if (failing <= 3) {
      // Up to the switch of the text file: everything as it was, and the new
      // files gone again.
      EXPECT_EQ(outcome, TPackOutcome::kNotPacked);
      EXPECT_EQ(index.IndexBytes(), oldIndex);
      EXPECT_EQ(temp.Read("Indexes.Dat"), oldIndex);
      EXPECT_EQ(temp.Read("VOData.Dat"), oldText);
      EXPECT_FALSE(temp.Has("VOData.$$$"));
      EXPECT_FALSE(temp.Has("Indexes.$$$"));
      EXPECT_FALSE(RestartAndCheck());
    } else {
      // The text file was switched; the index rename failed, so the new
      // index waits as Indexes.$$$ and is the one that counts, and packing
      // says that it is not done.
      EXPECT_EQ(outcome, TPackOutcome::kIndexPending);
      EXPECT_EQ(index.IndexBytes(), Str(kPackedIndex));
      EXPECT_EQ(temp.Read("Indexes.Dat"), oldIndex);
      EXPECT_EQ(temp.Read("Indexes.$$$"), Str(kPackedIndex));
      EXPECT_TRUE(RestartAndCheck());
    }
  }
}

TEST_F(ItemPackingTest, StoppingAfterEachStepLeavesABankThatReadsWhole) {
  for (std::size_t last = 1; last <= kPackingCalls.size(); ++last) {
    SCOPED_TRACE("stopped after call " + std::to_string(last));
    index.FreeIndex();
    temp.Write("Indexes.Dat", oldIndex);
    temp.Write("VOData.Dat", oldText);
    std::filesystem::remove(temp / "VOData.$$$");
    std::filesystem::remove(temp / "Indexes.$$$");
    index.LoadIndex(folder);

    testing_support::FailingFolder stopping(folder);
    stopping.StopAfter(last);
    PackItemTexts(stopping, index);
    EXPECT_EQ(stopping.Calls()[last - 1], kPackingCalls[last - 1]);
    // Once the text file is switched, the next start finds the new bank.
    EXPECT_EQ(RestartAndCheck(), last >= 3);
  }
}

TEST_F(ItemPackingTest, FailuresWhileGivingUpStillLeaveTheOldBank) {
  // The text rename fails, and then removing the new index (4) or the new
  // text file (5) fails too.
  for (std::size_t second : {4u, 5u}) {
    SCOPED_TRACE("second failing call " + std::to_string(second));
    index.FreeIndex();
    temp.Write("Indexes.Dat", oldIndex);
    temp.Write("VOData.Dat", oldText);
    index.LoadIndex(folder);
    testing_support::FailingFolder faulty(folder);
    faulty.FailCalls({3, second});
    EXPECT_EQ(PackItemTexts(faulty, index), TPackOutcome::kNotPacked);
    EXPECT_EQ(index.IndexBytes(), oldIndex);
    EXPECT_TRUE(temp.Has("VOData.$$$"));
    EXPECT_EQ(temp.Has("Indexes.$$$"), second == 4);
    ExpectBankReads(folder, index);
    EXPECT_FALSE(RestartAndCheck());
  }
}

// The index rename of the switch fails after `Indexes.$$$` vanished (another
// program removed it): the packed index is written anew from memory; when
// that fails, the old text file goes back under the old index; only when
// that fails too is the bank broken, and packing says so.
TEST_F(ItemPackingTest, AVanishedNewIndexIsWrittenAnewOrTheOldBankPutBack) {
  // Removes `Indexes.$$$` instead of renaming it.
  class TVanishing final : public testing_support::ForwardingFolder {
   public:
    using ForwardingFolder::ForwardingFolder;
    bool Rename(std::string_view from, std::string_view to) override {
      if (from != kNewIndexFileName) return inner_.Rename(from, to);
      inner_.Remove(from);
      return false;
    }
  };
  const struct {
    const char* name;
    std::set<std::size_t> failing;  // writing calls after the four of the packing
    TPackOutcome outcome;
  } cases[] = {
      {"written anew", {}, TPackOutcome::kIndexRewritten},
      {"the old text put back", {5}, TPackOutcome::kNotPacked},
      {"broken", {5, 6}, TPackOutcome::kBroken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    index.FreeIndex();
    temp.Write("Indexes.Dat", oldIndex);
    temp.Write("VOData.Dat", oldText);
    index.LoadIndex(folder);
    TVanishing vanishing(folder);
    testing_support::FailingFolder faulty(vanishing);
    faulty.FailCalls(c.failing);
    EXPECT_EQ(PackItemTexts(faulty, index), c.outcome);
    EXPECT_FALSE(temp.Has("Indexes.$$$"));
    if (c.outcome == TPackOutcome::kIndexRewritten) {
      EXPECT_EQ(temp.Read("Indexes.Dat"), Str(kPackedIndex));
      EXPECT_EQ(temp.Read("VOData.Dat"), kPackedText);
    }
    if (c.outcome == TPackOutcome::kNotPacked) {
      EXPECT_EQ(index.IndexBytes(), oldIndex);
      EXPECT_EQ(temp.Read("Indexes.Dat"), oldIndex);
      EXPECT_EQ(temp.Read("VOData.Dat"), oldText);
    }
    if (c.outcome != TPackOutcome::kBroken) ExpectBankReads(folder, index);
  }
}

TEST_F(ItemPackingTest, AStoreWhileTheIndexSwitchWaitsIsKept) {
  testing_support::FailingFolder faulty(folder);
  faulty.FailCalls({4});
  ASSERT_EQ(PackItemTexts(faulty, index), TPackOutcome::kIndexPending);
  ASSERT_TRUE(temp.Has("Indexes.$$$"));

  TIndexRecord* added = index.InsertRecord(std::make_unique<TIndexRecord>(3, kMessageItem), nullptr);
  ASSERT_TRUE(WriteItem(folder, index, *added, ItemData{"Later", "", "", {}}));
  EXPECT_EQ(temp.Read("Indexes.Dat"), oldIndex);  // the waiting index took the save
  const std::string saved = temp.Read("Indexes.$$$");
  EXPECT_EQ(saved, index.IndexBytes());

  ASSERT_TRUE(RecoverInterruptedPacking(folder));
  EXPECT_EQ(temp.Read("Indexes.Dat"), saved);
  TItemIndex restarted;
  restarted.LoadIndex(folder);
  ItemData data;
  ReadItem(folder, restarted.FirstOfTest(3), data, kMessageEditorMode);
  EXPECT_EQ(data.Text, "Later");
}

TEST_F(ItemPackingTest, PackingFinishesAWaitingIndexSwitchFirst) {
  testing_support::FailingFolder faulty(folder);
  faulty.FailCalls({4});
  ASSERT_EQ(PackItemTexts(faulty, index), TPackOutcome::kIndexPending);
  testing_support::FailingFolder watched(folder);
  ASSERT_EQ(PackItemTexts(watched, index), TPackOutcome::kPacked);
  std::vector<std::string> expected = {"Rename Indexes.$$$ Indexes.Dat"};
  expected.insert(expected.end(), kPackingCalls.begin(), kPackingCalls.end());
  EXPECT_EQ(watched.Calls(), expected);
  EXPECT_EQ(temp.Read("VOData.Dat"), kPackedText);
  EXPECT_EQ(temp.Read("Indexes.Dat"), Str(kPackedIndex));
}

TEST_F(ItemPackingTest, LitterOfAPackingThatNeverSwitchedIsClearedFirst) {
  temp.Write("VOData.$$$", "litter");
  temp.Write("Indexes.$$$", "more litter");
  {
    TItemIndex restarted;
    restarted.LoadIndex(folder);
    EXPECT_EQ(restarted.IndexBytes(), oldIndex);  // the litter is not the index
  }
  testing_support::FailingFolder watched(folder);
  ASSERT_EQ(PackItemTexts(watched, index), TPackOutcome::kPacked);
  std::vector<std::string> expected = {"Remove Indexes.$$$", "Remove VOData.$$$"};
  expected.insert(expected.end(), kPackingCalls.begin(), kPackingCalls.end());
  EXPECT_EQ(watched.Calls(), expected);
  EXPECT_EQ(temp.Read("VOData.Dat"), kPackedText);
  EXPECT_EQ(temp.Read("Indexes.Dat"), Str(kPackedIndex));
}

TEST_F(ItemPackingTest, FailingToClearLitterStopsThePacking) {
  temp.Write("VOData.$$$", "litter");
  testing_support::FailingFolder faulty(folder);
  faulty.FailCalls({2});  // removing VOData.$$$
  EXPECT_EQ(PackItemTexts(faulty, index), TPackOutcome::kNotPacked);
  EXPECT_EQ(faulty.WritingCalls(), 2u);
  EXPECT_EQ(temp.Read("VOData.Dat"), oldText);
  EXPECT_EQ(index.IndexBytes(), oldIndex);
}

TEST_F(ItemPackingTest, AnUnreadableTextFileIsNotPacked) {
  testing_support::FailingFolder faulty(folder);
  faulty.FailReadsOf("VOData.Dat");
  EXPECT_EQ(PackItemTexts(faulty, index), TPackOutcome::kNotPacked);
  EXPECT_EQ(faulty.WritingCalls(), 0u);
  EXPECT_EQ(index.IndexBytes(), oldIndex);
}

TEST_F(ItemPackingTest, AnEmptyIndexDeletesTheTextFileAndWritesTheIndexEmpty) {
  for (TIndexRecord* node = index.Head(); node; node = index.Head()) index.DeleteRecord(node);
  testing_support::FailingFolder watched(folder);
  ASSERT_EQ(PackItemTexts(watched, index), TPackOutcome::kPacked);
  EXPECT_EQ(watched.Calls(), (std::vector<std::string>{"Replace Indexes.Dat", "Remove VOData.Dat"}));
  EXPECT_FALSE(temp.Has("VOData.Dat"));
  EXPECT_FALSE(temp.Has("VOData.$$$"));
  ASSERT_TRUE(temp.Has("Indexes.Dat"));
  EXPECT_EQ(temp.Read("Indexes.Dat"), "");
}

TEST_F(ItemPackingTest, AnEmptyIndexWhoseSaveFailsLeavesTheFiles) {
  for (TIndexRecord* node = index.Head(); node; node = index.Head()) index.DeleteRecord(node);
  testing_support::FailingFolder faulty(folder);
  faulty.FailCalls({1});
  EXPECT_EQ(PackItemTexts(faulty, index), TPackOutcome::kNotPacked);
  EXPECT_EQ(faulty.WritingCalls(), 1u);
  EXPECT_EQ(temp.Read("Indexes.Dat"), oldIndex);
  EXPECT_EQ(temp.Read("VOData.Dat"), oldText);
}

// Packing reads each record by its own kind, as a reader does, so damaged
// blocks come out mended: cut to what the file holds and the formats allow.
TEST(ItemPackingDamageTest, BlocksArePackedAsTheyRead) {
  testing_support::TempFolder temp;
  platform::TDiskFolder folder(temp.Path());
  const std::string longAnswer = std::string(74, 'a') + std::string(26, 'b');
  const std::string overlong = RawTextBlock(2000, Complement(std::string(1100, 'z')));
  // kind 2 at 0 with the answer at 3; kind 7 at 104; kind 1 at 107 with its
  // answers at 110, whose length word says 2000; kind 2 whose answer lies
  // past the end of the file.
  const std::string text = TextBlock("q") + AnswerString(longAnswer) + TextBlock("m") + TextBlock("c") + overlong;
  temp.Write("VOData.Dat", text);
  const Bytes indexFile = {
      5,    2, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0,    0,    0,    0,    0, 0, 0, 5,   7, 1, 104, 0, 0, 0,
      0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5,    1,    1,    107,  0, 0, 0, 110, 0, 0, 0,   0, 0, 0,
      0,    0, 0, 0, 0, 5, 2, 1, 0, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0,   0, 0, 0,   0,
  };
  temp.Write("Indexes.Dat", Str(indexFile));
  TItemIndex index;
  index.LoadIndex(folder);
  ASSERT_EQ(PackItemTexts(folder, index), TPackOutcome::kPacked);

  const std::string expectedText = TextBlock("q") + AnswerString(std::string(74, 'a')) + TextBlock("m") +
                                   TextBlock("c") + TextBlock(std::string(1024, 'z')) + TextBlock("q") +
                                   AnswerString("");
  EXPECT_EQ(temp.Read("VOData.Dat"), expectedText);
  const Bytes expectedIndex = {
      5,    2, 1, 0, 0, 0, 0, 3, 0,    0,    0, 0, 0,    0,    0, 0,  0, 0, 0, 5,  7, 1, 78, 0, 0, 0,
      0xFF, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 5,    1,    1, 81, 0, 0, 0, 84, 0, 0, 0,  0, 0, 0,
      0,    0, 0, 0, 0, 5, 2, 1, 0x56, 0x04, 0, 0, 0x59, 0x04, 0, 0,  0, 0, 0, 0,  0, 0, 0,  0,  // 1110, 1113
  };
  EXPECT_EQ(temp.Read("Indexes.Dat"), Str(expectedIndex));
}

}  // namespace
}  // namespace bank

namespace bank {
namespace {

// An index file this account cannot read is no empty bank: packing it, or
// saving the empty stand-in over it, would lose every item.
TEST_F(ItemPackingTest, AnUnreadableIndexIsNeitherPackedNorSaved) {
  testing_support::FailingFolder faulty(folder);
  faulty.FailReadsOf("Indexes.Dat");
  TItemIndex unreadable;
  unreadable.LoadIndex(faulty);
  EXPECT_TRUE(unreadable.Empty());
  EXPECT_FALSE(unreadable.Readable());
  EXPECT_EQ(PackItemTexts(faulty, unreadable), TPackOutcome::kNotPacked);
  EXPECT_FALSE(unreadable.SaveIndex(faulty));
  EXPECT_EQ(faulty.WritingCalls(), 0u);
  EXPECT_EQ(temp.Read("Indexes.Dat"), oldIndex);
  EXPECT_EQ(temp.Read("VOData.Dat"), oldText);
}

TEST_F(ItemPackingTest, PackingKeepsTheModeOfTheFilesItReplaces) {
  ASSERT_EQ(::chmod((temp / "VOData.Dat").c_str(), 0664), 0);
  ASSERT_EQ(::chmod((temp / "Indexes.Dat").c_str(), 0660), 0);
  ASSERT_EQ(PackItemTexts(folder, index), TPackOutcome::kPacked);
  EXPECT_EQ(std::filesystem::status(temp / "VOData.Dat").permissions(), std::filesystem::perms(0664));
  EXPECT_EQ(std::filesystem::status(temp / "Indexes.Dat").permissions(), std::filesystem::perms(0660));
}

}  // namespace
}  // namespace bank
