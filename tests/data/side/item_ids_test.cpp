/*
 * Checks the 64-bit item ids kept in the eight reserved bytes of an index record: reading and
 * setting them, their hex text, the census that looks records up by id, and the drawing of fresh
 * ids from a seeded generator. All tests but the one for the hex text build an index file from
 * IndexRecord bytes, load it through TBank and pick records by their number, counted from 1.
 */
#include "data/side/item_ids.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "data/bank/bank_files.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using testing_support::IndexRecord;
using testing_support::TempFolder;

using TReserved = std::array<std::uint8_t, 8>;

// The reserved bytes of an id: the lowest byte first.
TReserved BytesOf(std::uint64_t id) {
  TReserved bytes{};
  // The cast keeps the low eight bits after each shift, so 0x0123456789ABCDEF gives 0xEF first and
  // 0x01 last.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(id >> (8 * i));
  return bytes;
}

// An index loaded from a file in a temporary folder. The members are built in the order declared
// and the folder takes its path from dir, so dir must come first.
struct TBank {
  TempFolder dir;
  platform::TDiskFolder folder{dir.Path()};
  bank::TItemIndex index;

  explicit TBank(const std::string& indexBytes) {
    dir.Write(bank::kIndexFileName, indexBytes);
    index.LoadIndex(folder);
  }
  // Walks number - 1 steps from the head. The number must lie between 1 and the count of records:
  // 0 would wrap round, and the end of the list is not checked for.
  bank::TIndexRecord& Record(std::size_t number) {
    bank::TIndexRecord* record = index.Head();
    while (--number > 0) record = bank::TItemIndex::Next(record);
    return *record;
  }
};

TEST(ItemIds, AreTheReservedBytesReadLittleEndianAndZerosAreNone) {
  TBank bank(IndexRecord(1, 1, 2, 0, 10, BytesOf(0x0123456789ABCDEF)) + IndexRecord(1, 0, 0, 20, 0) +
             IndexRecord(1, 2, 3, 30, 40, BytesOf(1)));
  EXPECT_EQ(ItemIdOf(bank.Record(1)), 0x0123456789ABCDEFu);
  EXPECT_EQ(ItemIdOf(bank.Record(2)), std::nullopt);
  EXPECT_EQ(ItemIdOf(bank.Record(3)), 1u);
}

TEST(ItemIds, SetIdReachesTheFileAsTheReservedBytesAndNothingElseChanges) {
  const std::string first = IndexRecord(3, 1, 7, 100, 200), second = IndexRecord(3, 0, 0, 300, 400);
  TBank bank(first + second);
  // The id has its top bit set, so a signed or shortened conversion on the way to the file would
  // show.
  SetItemId(bank.Record(2), 0xFEDCBA9876543210);
  ASSERT_TRUE(bank.index.SaveIndex(bank.folder));
  EXPECT_EQ(bank.dir.Read(bank::kIndexFileName), first + IndexRecord(3, 0, 0, 300, 400, BytesOf(0xFEDCBA9876543210)));
  // Zero bytes mean "no id", so setting 0 takes the id away.
  SetItemId(bank.Record(2), 0);
  EXPECT_EQ(ItemIdOf(bank.Record(2)), std::nullopt);
}

TEST(ItemIds, TextIsSixteenHexDigitsAndReadsBack) {
  EXPECT_EQ(ItemIdText(0x1F2E3D4C5B6A7988), "1f2e3d4c5b6a7988");
  EXPECT_EQ(ItemIdText(1), "0000000000000001");
  EXPECT_EQ(ParseItemIdText("1F2E3D4C5B6A7988"), 0x1F2E3D4C5B6A7988u);
  EXPECT_EQ(ParseItemIdText(ItemIdText(~std::uint64_t{0})), ~std::uint64_t{0});
  // Only exactly 16 hex digits pass. The last two strings have the right length but start with a
  // blank and a sign, which the usual number parsers would accept; sixteen zeros are refused
  // because 0 is no id.
  for (const char* refused : {"", "1f2e3d4c5b6a798", "1f2e3d4c5b6a79881", "1f2e3d4c5b6a798g", "0000000000000000",
                              " 1f2e3d4c5b6a798", "+f2e3d4c5b6a7988"})
    EXPECT_EQ(ParseItemIdText(refused), std::nullopt) << refused;
}

TEST(ItemIds, ADuplicateIdIdentifiesNoneOfItsRecordsAndIsListedWithThem) {
  TBank bank(IndexRecord(1, 1, 1, 0, 0, BytesOf(7)) + IndexRecord(1, 1, 1, 0, 0, BytesOf(9)) +
             IndexRecord(2, 1, 1, 0, 0, BytesOf(7)) + IndexRecord(2, 1, 1, 0, 0) +
             IndexRecord(3, 1, 1, 0, 0, BytesOf(7)));
  // Id 7 stands in records 1, 3 and 5, which belong to three different tests: ids are counted over
  // the whole index. RecordOf gives null both for a shared id and for an absent one, and Holds
  // tells the two apart.
  const TItemIdCensus census(bank.index);
  EXPECT_EQ(census.RecordOf(9), &bank.Record(2));
  EXPECT_EQ(census.UniqueIdOf(bank.Record(2)), 9u);
  EXPECT_EQ(census.RecordOf(7), nullptr);
  EXPECT_EQ(census.UniqueIdOf(bank.Record(1)), std::nullopt);
  EXPECT_EQ(census.UniqueIdOf(bank.Record(4)), std::nullopt);
  EXPECT_EQ(census.RecordOf(8), nullptr);
  EXPECT_TRUE(census.Holds(7));
  EXPECT_FALSE(census.Holds(8));
  ASSERT_EQ(census.Duplicates().size(), 1u);
  EXPECT_EQ(census.Duplicates()[0].Id, 7u);
  EXPECT_EQ(census.Duplicates()[0].Records, (std::vector<std::size_t>{1, 3, 5}));
}

TEST(ItemIds, FreshIdsAreNonZeroUniqueInTheIndexAndFollowTheSeed) {
  std::string bytes;
  // Records 1 to 50 hold the ids 1 to 50, and records 51 to 250 start with none.
  for (std::uint64_t id = 1; id <= 50; ++id) bytes += IndexRecord(1, 1, 1, 0, 0, BytesOf(id));
  for (int i = 0; i < 200; ++i) bytes += IndexRecord(1, 1, 1, 0, 0);
  TBank bank(bytes);
  platform::TRandom random(5);
  TFreshItemIds fresh(bank.index, random);
  std::set<std::uint64_t> given;
  for (std::size_t number = 51; number <= 250; ++number) {
    const TItemId id = fresh.Give(bank.Record(number));
    EXPECT_GT(id, 50u);
    EXPECT_EQ(ItemIdOf(bank.Record(number)), id);
    given.insert(id);
  }
  EXPECT_EQ(given.size(), 200u);
  EXPECT_TRUE(TItemIdCensus(bank.index).Duplicates().empty());

  // The same seed draws the same numbers: the first one is record 51's id
  // now, so it is passed over; a record's id is replaced, the rest of it kept.
  const TItemId firstDrawn = *ItemIdOf(bank.Record(51));
  platform::TRandom again(5), third(5);
  // This record is never put into the index, so its new id stays unknown there. That is why
  // sameSeed, starting from the same seed over the same index, arrives at the same id again.
  bank::TIndexRecord record(4, bank::kChoiceItem);
  record.Points = 9;
  record.TextPos = 1234;
  SetItemId(record, 3);
  const TItemId id = GiveFreshItemId(bank.index, record, again);
  EXPECT_NE(id, firstDrawn);
  // All 200 ids given above are in the index now, so each of them has to be passed over, not just
  // the first.
  EXPECT_FALSE(given.contains(id));
  EXPECT_EQ(ItemIdOf(record), id);
  TFreshItemIds sameSeed(bank.index, third);
  bank::TIndexRecord other(4);
  EXPECT_EQ(sameSeed.Give(other), id);
  EXPECT_EQ(record.Points, 9);
  EXPECT_EQ(record.TextPos, 1234);
  EXPECT_EQ(record.Kind, bank::kChoiceItem);
}

}  // namespace
}  // namespace side
