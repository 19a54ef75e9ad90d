/*
 * Checks that the item index loads, looks up, edits and saves its file of 19-byte records. Two
 * orders are tested throughout: that of the whole file, walked with Head and Next, and that of the
 * records of one test, walked with FirstOfTest, NthOfTest, NextOfTest and PrevOfTest. TextPos
 * mostly serves as a label that tells the records apart. The later tests set a large file, two
 * indexes side by side, two threads and random edits against results worked out without the index.
 */
#include "data/bank/item_index.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/data_folder.h"
#include "support/failing_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace bank {
namespace {

using testing_support::IndexRecord;

// GoogleTest makes a new fixture for each test, so each one starts with its own folder and an
// index not yet loaded.
class ItemIndexTest : public ::testing::Test {
 protected:
  // Writes `bytes` as the index file and loads it.
  void Load(const std::string& bytes) {
    // May be called again within a test: the new load replaces what the index held.
    temp.Write("Indexes.Dat", bytes);
    index.LoadIndex(folder);
  }
  std::string Saved() {
    // EXPECT, not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(index.SaveIndex(folder));
    return temp.Read("Indexes.Dat");
  }
  // The records of `test` from NthOfTest, as their TextPos values.
  std::vector<std::int32_t> ItemsOf(std::uint8_t test) const {
    std::vector<std::int32_t> positions;
    // The walk ends at the first null, which NthOfTest returns once `k` reaches the number of the
    // test's items.
    for (std::uint16_t k = 0; const TIndexRecord* node = index.NthOfTest(test, k); ++k)
      positions.push_back(node->TextPos);
    return positions;
  }

  // Declared in front of `folder`, whose initialiser asks it for the path; members are initialised
  // in the order of declaration.
  testing_support::TempFolder temp;
  platform::TDiskFolder folder{temp.Path()};
  TItemIndex index;
};

TEST_F(ItemIndexTest, MissingFileGivesAnEmptyIndex) {
  index.LoadIndex(folder);
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(index.Head(), nullptr);
  // The counter is wider than the test number: a std::uint8_t would wrap from 255 to 0 and the
  // loop would not end.
  for (unsigned test = 0; test < 256; ++test) {
    EXPECT_EQ(index.FirstOfTest(static_cast<std::uint8_t>(test)), nullptr) << test;
    EXPECT_EQ(index.PrevOfTest(nullptr, static_cast<std::uint8_t>(test)), nullptr) << test;
  }
  EXPECT_EQ(index.NthOfTest(1, 0), nullptr);
}

TEST_F(ItemIndexTest, LoadsEveryFieldInFileOrder) {
  Load(IndexRecord(4, 1, 17, 0x01020304, 0xFFFFFFFE, {1, 2, 3, 4, 5, 6, 7, 8}) + IndexRecord(9, 2, 99, 40, 50) +
       IndexRecord(4, 0, 0, 60, 0));
  ASSERT_EQ(index.Count(), 3u);
  const TIndexRecord* first = index.Head();
  EXPECT_EQ(first->Test, 4);
  EXPECT_EQ(first->Kind, 1);
  EXPECT_EQ(first->Points, 17);
  EXPECT_EQ(first->TextPos, 0x01020304);
  // The position is read as a signed 32-bit number, so 0xFFFFFFFE becomes -2.
  EXPECT_EQ(first->AnswerPos, -2);
  EXPECT_EQ(first->Reserved, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  const TIndexRecord* second = TItemIndex::Next(first);
  EXPECT_EQ(second->Test, 9);
  EXPECT_EQ(second->Kind, 2);
  EXPECT_EQ(second->Points, 99);
  EXPECT_EQ(TItemIndex::Next(second)->TextPos, 60);
  EXPECT_EQ(TItemIndex::Next(TItemIndex::Next(second)), nullptr);
}

TEST_F(ItemIndexTest, ReservedBytesAndOddTestNumbersAreWrittenBackExactly) {
  // Kind 7, test 150 and a position with its top bit set must pass through a load and a save
  // unchanged, as must the reserved bytes.
  const std::string file = IndexRecord(1, 1, 5, 0, 10, {0xDE, 0xAD, 0xBE, 0xEF, 0, 0xFF, 0x80, 7}) +
                           IndexRecord(150, 2, 3, 20, 30, {9, 9, 9, 9, 9, 9, 9, 9}) +
                           IndexRecord(0, 7, 200, 0x7FFFFFFF, 0x80000000);
  Load(file);
  // Fatal on failure, because the next line goes through the pointer.
  ASSERT_NE(index.FirstOfTest(150), nullptr);
  EXPECT_EQ(index.FirstOfTest(150)->TextPos, 20);
  EXPECT_EQ(Saved(), file);
}

TEST_F(ItemIndexTest, TrailingBytesAreIgnoredAndDroppedByTheNextSave) {
  std::string file = IndexRecord(3, 1, 5, 100, 200);
  file.push_back('\x55');  // 20 bytes
  Load(file);
  ASSERT_EQ(index.Count(), 1u);
  // The records are handed out for editing in place; the next save writes the changed field.
  index.FirstOfTest(3)->Points = 6;
  EXPECT_EQ(Saved(), IndexRecord(3, 1, 6, 100, 200));
}

TEST_F(ItemIndexTest, FileNameIsFoundWhateverItsCapitalisation) {
  temp.Write("INDEXES.DAT", IndexRecord(8, 0, 0, 1, 2));
  index.LoadIndex(folder);
  ASSERT_NE(index.FirstOfTest(8), nullptr);
}

TEST_F(ItemIndexTest, NthOfTestCountsOnlyTheItemsOfItsTest) {
  // Tests 2 and 5 alternate, so a lookup that counted all records would give other positions.
  Load(IndexRecord(2, 0, 0, 10, 0) + IndexRecord(5, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 12, 0) +
       IndexRecord(5, 0, 0, 13, 0) + IndexRecord(2, 0, 0, 14, 0));
  EXPECT_EQ(index.NthOfTest(2, 0), index.FirstOfTest(2));
  EXPECT_EQ(ItemsOf(2), (std::vector<std::int32_t>{10, 12, 14}));
  EXPECT_EQ(ItemsOf(5), (std::vector<std::int32_t>{11, 13}));
  EXPECT_EQ(index.NthOfTest(2, 3), nullptr);  // exactly 3 items
  // 65535 is the largest position the parameter can hold.
  EXPECT_EQ(index.NthOfTest(2, 65535), nullptr);
  EXPECT_EQ(index.NthOfTest(6, 0), nullptr);
  EXPECT_EQ(index.NextOfTest(index.NthOfTest(2, 2)), nullptr);
  EXPECT_EQ(index.NextOfTest(nullptr), nullptr);
}

TEST_F(ItemIndexTest, PrevOfTestFindsTheLastItemInFrontOfTheStop) {
  Load(IndexRecord(2, 0, 0, 10, 0) + IndexRecord(5, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 12, 0) +
       IndexRecord(5, 0, 0, 13, 0) + IndexRecord(7, 0, 0, 14, 0));
  const TIndexRecord* second5 = index.NthOfTest(5, 1);
  // Never inserted, so it stands for a stop that a walk through the index does not meet.
  TIndexRecord loose(2);
  struct Case {
    const TIndexRecord* stop;
    std::uint8_t test;
    std::int32_t expected;  // TextPos, or -1 for none
  };
  // The stop itself is left out of the search. In front of `second5` stand 10, 11 and 12, of which
  // 10 and 12 are of test 2, so the answer is 12.
  const Case cases[] = {
      {index.NthOfTest(2, 1), 2, 10},  // the item before it in its test
      {index.NthOfTest(2, 0), 2, -1},  // the first of its test
      {nullptr, 2, 12},                // no stop: the last of the test
      {&loose, 2, 12},                 // a stop not in the index counts as none
      {second5, 2, 12},                // a stop of another test
      {index.FirstOfTest(7), 5, 13},
      {index.Head(), 2, -1},
      {nullptr, 9, -1},
  };
  for (const Case& c : cases) {
    const TIndexRecord* found = index.PrevOfTest(c.stop, c.test);
    EXPECT_EQ(found ? found->TextPos : -1, c.expected) << "test " << int{c.test};
  }
}

TEST_F(ItemIndexTest, InsertInFrontOfTheFirstNodeMakesItTheFirst) {
  Load(IndexRecord(5, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 12, 0));
  auto fresh = std::make_unique<TIndexRecord>(2, kChoiceItem);
  fresh->TextPos = 99;
  // Taken before the move empties `fresh`. The index must keep this very object and not a copy,
  // which the comparison of addresses below proves.
  const TIndexRecord* address = fresh.get();
  EXPECT_EQ(index.InsertRecord(std::move(fresh), index.Head()), address);
  EXPECT_EQ(index.Head(), address);
  EXPECT_EQ(ItemsOf(2), (std::vector<std::int32_t>{99, 12}));
  EXPECT_EQ(Saved(), IndexRecord(2, 1, 0, 99, 0) + IndexRecord(5, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 12, 0));
}

TEST_F(ItemIndexTest, InsertWithoutAFollowingNodeAppendsAtTheEnd) {
  Load(IndexRecord(2, 0, 0, 10, 0) + IndexRecord(5, 0, 0, 11, 0));
  auto fresh = std::make_unique<TIndexRecord>(2);
  fresh->TextPos = 99;
  // A null following node means the end of the whole list, here behind the record of test 5.
  index.InsertRecord(std::move(fresh), nullptr);
  EXPECT_EQ(ItemsOf(2), (std::vector<std::int32_t>{10, 99}));
  EXPECT_EQ(Saved(), IndexRecord(2, 0, 0, 10, 0) + IndexRecord(5, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 99, 0));
}

TEST_F(ItemIndexTest, InsertInFrontOfAnotherTestsNodeKeepsTheOrderOfBothTests) {
  Load(IndexRecord(2, 0, 0, 10, 0) + IndexRecord(5, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 12, 0));
  auto fresh = std::make_unique<TIndexRecord>(2);
  fresh->TextPos = 99;
  // The new record goes between 10 and 11 in the file's order, and so between 10 and 12 among the
  // items of test 2.
  index.InsertRecord(std::move(fresh), index.FirstOfTest(5));
  EXPECT_EQ(ItemsOf(2), (std::vector<std::int32_t>{10, 99, 12}));
  EXPECT_EQ(ItemsOf(5), (std::vector<std::int32_t>{11}));
  EXPECT_EQ(index.PrevOfTest(index.NthOfTest(2, 2), 2)->TextPos, 99);
}

TEST_F(ItemIndexTest, InsertIntoAnEmptyIndexOrInFrontOfALooseRecord) {
  index.LoadIndex(folder);
  TIndexRecord loose(3);
  auto first = std::make_unique<TIndexRecord>(3);
  first->TextPos = 1;
  // A following node that the index does not hold counts as none, so both records are appended, in
  // the order of the calls.
  index.InsertRecord(std::move(first), &loose);  // loose is no node of the index
  auto second = std::make_unique<TIndexRecord>(3);
  second->TextPos = 2;
  index.InsertRecord(std::move(second), &loose);
  EXPECT_EQ(ItemsOf(3), (std::vector<std::int32_t>{1, 2}));
  // Inserting null returns null and leaves the count at 2.
  EXPECT_EQ(index.InsertRecord(nullptr, index.Head()), nullptr);
  EXPECT_EQ(index.Count(), 2u);
}

TEST_F(ItemIndexTest, NewRecordIsWrittenWithZeroedFields) {
  index.LoadIndex(folder);
  // Only the test and the kind are given; points, positions and reserved bytes must come out as
  // zero.
  index.InsertRecord(std::make_unique<TIndexRecord>(12, kFixedAnswerItem), nullptr);
  EXPECT_EQ(Saved(), IndexRecord(12, 2, 0, 0, 0));
}

TEST_F(ItemIndexTest, DeleteMovesTheReferenceByTheReplacementRule) {
  const std::string file = IndexRecord(2, 0, 0, 10, 0) + IndexRecord(5, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 12, 0) +
                           IndexRecord(2, 0, 0, 13, 0) + IndexRecord(7, 0, 0, 14, 0);
  struct Case {
    std::uint8_t test;
    std::uint16_t position;
    std::int32_t replacement;  // TextPos, or -1 for none
    std::vector<std::int32_t> left;
  };
  // The caller's pointer moves to the next record of the same test, else to the one before it,
  // else to null. For test 2 at position 2 nothing follows 13, so it moves back to 12.
  const Case cases[] = {
      {2, 0, 12, {12, 13}},  // first: the next of its test
      {2, 1, 13, {10, 13}},  // middle: the next
      {2, 2, 12, {10, 12}},  // last of several: the one before
      {5, 0, -1, {}},        // only item of its test
      {7, 0, -1, {}},        // only item, and the last node of the index
  };
  for (const Case& c : cases) {
    // Loaded anew for each case, since each case deletes a record.
    Load(file);
    TIndexRecord* reference = index.NthOfTest(c.test, c.position);
    index.DeleteRecord(reference);
    EXPECT_EQ(reference ? reference->TextPos : -1, c.replacement) << int{c.test} << "/" << c.position;
    EXPECT_EQ(ItemsOf(c.test), c.left);
    EXPECT_EQ(index.Count(), 4u);
  }
}

TEST_F(ItemIndexTest, DeletingTheHeadMovesTheHead) {
  Load(IndexRecord(2, 0, 0, 10, 0) + IndexRecord(5, 0, 0, 11, 0));
  TIndexRecord* reference = index.Head();
  index.DeleteRecord(reference);
  // The record of test 5 is still there, but the replacement must come from the deleted record's
  // own test.
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(index.Head(), index.FirstOfTest(5));
  EXPECT_EQ(Saved(), IndexRecord(5, 0, 0, 11, 0));
}

TEST_F(ItemIndexTest, DeletingARecordNeverInsertedChangesNothing) {
  Load(IndexRecord(2, 0, 0, 10, 0));
  auto fresh = std::make_unique<TIndexRecord>(2);
  fresh->TextPos = 77;
  TIndexRecord* reference = fresh.get();
  index.DeleteRecord(reference);
  // The pointer must not move and the object must not be freed, as `fresh` still owns it.
  EXPECT_EQ(reference, fresh.get());
  EXPECT_EQ(fresh->TextPos, 77);  // still alive, still the caller's
  EXPECT_EQ(ItemsOf(2), (std::vector<std::int32_t>{10}));
  TIndexRecord* none = nullptr;
  index.DeleteRecord(none);
  EXPECT_EQ(index.Count(), 1u);
}

TEST_F(ItemIndexTest, DeleteOnAnEmptyIndexDoesNothing) {
  index.LoadIndex(folder);
  // Lives on the stack, so the index must not try to free it.
  TIndexRecord loose(1);
  TIndexRecord* reference = &loose;
  index.DeleteRecord(reference);
  EXPECT_EQ(reference, &loose);
}

TEST_F(ItemIndexTest, ReferencesStayValidWhileOtherNodesComeAndGo) {
  Load(IndexRecord(1, 0, 0, 10, 0) + IndexRecord(1, 0, 0, 11, 0) + IndexRecord(2, 0, 0, 12, 0));
  // Held across 101 insertions and 102 deletions around it; moving the records in memory would
  // leave it dangling.
  TIndexRecord* kept = index.NthOfTest(1, 1);
  TIndexRecord* inserted = index.InsertRecord(std::make_unique<TIndexRecord>(1), kept);
  for (int i = 0; i < 100; ++i) index.InsertRecord(std::make_unique<TIndexRecord>(2), nullptr);
  TIndexRecord* gone = index.NthOfTest(1, 0);
  index.DeleteRecord(gone);
  // The loop needs no step of its own: DeleteRecord moves `node` to the next item of the test and,
  // after the last one, to null.
  for (TIndexRecord* node = index.FirstOfTest(2); node;) index.DeleteRecord(node);
  EXPECT_EQ(kept->TextPos, 11);
  EXPECT_EQ(index.FirstOfTest(1), inserted);
  EXPECT_EQ(index.NextOfTest(inserted), kept);
  // Left are `inserted` and `kept`; the loaded record of test 2 and the 100 added ones are gone.
  EXPECT_EQ(index.Count(), 2u);
}

TEST_F(ItemIndexTest, FreeIndexEmptiesIt) {
  Load(IndexRecord(1, 0, 0, 10, 0) + IndexRecord(2, 0, 0, 12, 0));
  index.InsertRecord(std::make_unique<TIndexRecord>(3), nullptr);
  index.FreeIndex();
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(index.FirstOfTest(1), nullptr);
  EXPECT_EQ(index.FirstOfTest(3), nullptr);
  // Saving an empty index succeeds and leaves a file of no bytes.
  EXPECT_EQ(Saved(), "");
}

TEST_F(ItemIndexTest, FailedSaveKeepsTheOldFileWhole) {
  const std::string file = IndexRecord(1, 0, 0, 10, 0) + IndexRecord(2, 0, 0, 12, 0);
  Load(file);
  TIndexRecord* first = index.Head();
  index.DeleteRecord(first);
  testing_support::FailingFolder failing(folder);
  // Makes the first save below fail; the second, through the same folder, goes through.
  failing.FailCalls({1});
  EXPECT_FALSE(index.SaveIndex(failing));
  EXPECT_EQ(temp.Read("Indexes.Dat"), file);
  // The failed save does not undo the deletion in memory, so the save can simply be tried again.
  EXPECT_EQ(index.Count(), 1u);
  EXPECT_TRUE(index.SaveIndex(failing));
  EXPECT_EQ(temp.Read("Indexes.Dat"), IndexRecord(2, 0, 0, 12, 0));
}

// A file of several pieces as the disk hands them over (pieces of 1 MiB,
// which cut records and fall on odd and even places): every record is
// whole in the index, and in its test's chain, across the pieces too; test
// 200 has one record in each piece.
TEST_F(ItemIndexTest, LoadsAFileLongerThanOnePieceRecordForRecord) {
  constexpr std::uint32_t kRecords = 120'000;
  constexpr std::uint32_t kSparseEvery = 50'000;
  std::string file;
  for (std::uint32_t i = 0; i < kRecords; ++i) {
    // Records 7, 50,007 and 100,007 go to test 200, the others in turn to tests 1 to 7.
    const auto test = static_cast<std::uint8_t>(i % kSparseEvery == 7 ? 200 : 1 + i % 7);
    // TextPos holds the record's number, so a lost, doubled or displaced record shows in the
    // chain. The reserved bytes vary too, so that damage in them shows in the byte comparison.
    file += IndexRecord(test, static_cast<std::uint8_t>(i % 3), 5, i, i * 2,
                        {static_cast<std::uint8_t>(i), 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(i >> 8)});
  }
  // 120,000 records of 19 bytes make 2,280,000 bytes, more than 2 MiB, so there are two cuts: 4
  // bytes into record 55,188 and 8 bytes into record 110,376.
  ASSERT_GT(file.size(), 2u << 20);
  Load(file);
  ASSERT_EQ(index.Count(), kRecords);
  EXPECT_EQ(index.IndexBytes(), file);
  for (const std::uint8_t test : std::array<std::uint8_t, 4>{1, 4, 7, 200}) {
    std::vector<std::int32_t> expected;
    // Repeats the rule by which the file was made, so the expected chain owes nothing to the
    // index.
    for (std::uint32_t i = 0; i < kRecords; ++i)
      if ((i % kSparseEvery == 7 ? 200 : 1 + i % 7) == test) expected.push_back(static_cast<std::int32_t>(i));
    std::vector<std::int32_t> chain;
    for (const TIndexRecord* node = index.FirstOfTest(test); node; node = index.NextOfTest(node))
      chain.push_back(node->TextPos);
    EXPECT_EQ(chain, expected) << int{test};
    EXPECT_EQ(index.PrevOfTest(nullptr, test)->TextPos, expected.back()) << int{test};
  }
}

// Two indexes of the same file, one of them edited and freed: the other
// keeps every link of its own.
TEST_F(ItemIndexTest, IndexesSideBySideKeepTheirLinksApart) {
  const std::string file = IndexRecord(1, 0, 0, 10, 0) + IndexRecord(2, 0, 0, 11, 0) + IndexRecord(1, 0, 0, 12, 0);
  Load(file);
  TItemIndex other;
  other.LoadIndex(folder);
  TIndexRecord* middle = index.NthOfTest(2, 0);
  // Removes 11 and then puts a new record in front of 12, which changes links at the places where
  // `other` has its own.
  index.DeleteRecord(middle);
  index.InsertRecord(std::make_unique<TIndexRecord>(1), index.NthOfTest(1, 1));
  EXPECT_EQ(other.IndexBytes(), file);
  index.FreeIndex();
  // Compared again after the freeing, which would show if the two indexes shared any records.
  EXPECT_EQ(other.IndexBytes(), file);
  EXPECT_EQ(other.NextOfTest(other.FirstOfTest(1))->TextPos, 12);
}

// Each index is its own: two loaded, edited and saved on two threads at the
// same time come out as the same work done on one thread, record for record.
TEST(ItemIndexThreads, IndexesOnTwoThreadsAtOnceShareNothing) {
  constexpr std::uint32_t kRecords = 20'000;
  constexpr std::uint32_t kEdits = 300;
  // What the edits below leave, as the file's bytes: every loaded record but
  // every fifth of the first kEdits*5, each inserted record in front of the
  // loaded one it was inserted before.
  const auto expected = [](std::uint8_t test) {
    std::string bytes;
    for (std::uint32_t i = 0; i < kRecords; ++i) {
      // Edit 0 deletes record 0 and puts 1,000,000 in front of record 1; the last, edit 299,
      // deletes 1,495 and puts 1,000,299 in front of 1,496.
      if (i % 5 == 1 && i / 5 < kEdits) bytes += IndexRecord(test, 0, 0, 1'000'000 + i / 5, 0);
      if (!(i % 5 == 0 && i / 5 < kEdits)) bytes += IndexRecord(i % 2 == 0 ? test : 9, 0, 0, i, 0);
    }
    return bytes;
  };
  const auto work = [&](std::uint8_t test, std::string& saved) {
    // Folder, file and index are local to the call, so the two threads have only code in common.
    testing_support::TempFolder temp;
    std::string file;
    for (std::uint32_t i = 0; i < kRecords; ++i) file += IndexRecord(i % 2 == 0 ? test : 9, 0, 0, i, 0);
    temp.Write("Indexes.Dat", file);
    platform::TDiskFolder folder(temp.Path());
    TItemIndex index;
    index.LoadIndex(folder);
    // Walks from the head each time, so that the edits of the two threads
    // overlap for a good while.
    const auto loaded = [&](std::int32_t textPos) {
      for (TIndexRecord* node = index.Head(); node; node = TItemIndex::Next(node))
        if (node->TextPos == textPos) return node;
      // The cast gives both returns the same type, without which the lambda's return type could
      // not be deduced.
      return static_cast<TIndexRecord*>(nullptr);
    };
    for (std::uint32_t edit = 0; edit < kEdits; ++edit) {
      TIndexRecord* gone = loaded(static_cast<std::int32_t>(edit * 5));
      index.DeleteRecord(gone);
      auto fresh = std::make_unique<TIndexRecord>(test);
      fresh->TextPos = static_cast<std::int32_t>(1'000'000 + edit);
      index.InsertRecord(std::move(fresh), loaded(static_cast<std::int32_t>(edit * 5 + 1)));
    }
    index.SaveIndex(folder);
    saved = temp.Read("Indexes.Dat");
  };
  std::string first, second;
  std::thread one([&] { work(1, first); });
  std::thread two([&] { work(2, second); });
  // Both threads must have ended before their strings are read, and a std::thread destroyed while
  // joinable ends the program.
  one.join();
  two.join();
  EXPECT_EQ(first, expected(1));
  EXPECT_EQ(second, expected(2));
}

// The lookups against a plain list that follows the algorithms literally,
// through many random inserts and deletes over a few tests.
TEST_F(ItemIndexTest, AgreesWithALiteralListThroughRandomChanges) {
  struct Model {
    std::uint8_t test;
    const TIndexRecord* node;
  };
  std::list<Model> model;
  // A fixed seed, so that a failure comes back in the same round at the next run.
  std::mt19937 random(12345);
  std::string file;
  for (int i = 0; i < 40; ++i) {
    file += IndexRecord(static_cast<std::uint8_t>(random() % 4), 0, 0, static_cast<std::uint32_t>(i), 0);
  }
  Load(file);
  for (const TIndexRecord* node = index.Head(); node; node = TItemIndex::Next(node))
    model.push_back({node->Test, node});

  const auto modelNth = [&](std::uint8_t test, std::size_t k) -> const TIndexRecord* {
    // `k` counts down only at records of the wanted test, because && skips its right side for the
    // others.
    for (const Model& m : model)
      if (m.test == test && k-- == 0) return m.node;
    return nullptr;
  };
  // Above the 0 to 39 of the loaded records, so that labels do not repeat.
  std::int32_t nextPos = 1000;
  for (int round = 0; round < 600; ++round) {
    const auto test = static_cast<std::uint8_t>(random() % 4);
    // May equal the size, which makes `it` the end: an insertion then appends.
    const std::size_t where = model.empty() ? 0 : random() % (model.size() + 1);
    auto it = std::next(model.begin(), static_cast<long>(std::min(where, model.size())));
    if (random() % 2 == 0 || model.empty()) {
      auto fresh = std::make_unique<TIndexRecord>(test);
      fresh->TextPos = nextPos++;
      const TIndexRecord* following = it == model.end() ? nullptr : it->node;
      const TIndexRecord* node = index.InsertRecord(std::move(fresh), following);
      model.insert(it, {test, node});
    } else {
      // The end holds no record to delete, so the last one is taken; the model is not empty in
      // this branch.
      if (it == model.end()) --it;
      // The model keeps const pointers, while DeleteRecord needs a changeable one that it can
      // redirect.
      TIndexRecord* reference = const_cast<TIndexRecord*>(it->node);
      // The expected replacement, found literally.
      const TIndexRecord* expected = nullptr;
      for (auto after = std::next(it); after != model.end() && !expected; ++after)
        if (after->test == it->test) expected = after->node;
      if (!expected)
        for (auto before = model.begin(); before != it; ++before)
          if (before->test == it->test) expected = before->node;  // the last one counts
      // Erased only after the replacement has been found, since the search starts from `it`.
      model.erase(it);
      index.DeleteRecord(reference);
      ASSERT_EQ(reference, expected);
    }
    // Every lookup against the model.
    ASSERT_EQ(index.Count(), model.size());
    const TIndexRecord* walk = index.Head();
    for (const Model& m : model) {
      ASSERT_EQ(walk, m.node);
      walk = TItemIndex::Next(walk);
    }
    // The records have tests 0 to 3; 4 checks the lookups for a test without any.
    for (std::uint8_t t = 0; t < 5; ++t) {
      for (std::size_t k = 0; k < 20; ++k) ASSERT_EQ(index.NthOfTest(t, static_cast<std::uint16_t>(k)), modelNth(t, k));
      const TIndexRecord* last = nullptr;
      for (const Model& m : model) {
        // Compared before `last` is updated, because the stop does not count as being in front of
        // itself.
        ASSERT_EQ(index.PrevOfTest(m.node, t), last);
        if (m.test == t) last = m.node;
      }
      ASSERT_EQ(index.PrevOfTest(nullptr, t), last);
    }
  }
}

}  // namespace
}  // namespace bank
