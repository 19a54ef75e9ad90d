/*
 * Checks when side data stored under an item id belongs to a record of the index. ItemSideState
 * judges an id against the census of ids and a test number; ItemSideOf goes from a record to its
 * entry in the side file, or to null. Both need a census built from the loaded index.
 */
#include "data/side/item_side.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/bank/bank_files.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace side {
namespace {

using testing_support::IndexRecord;

// Ids are stored with the lowest byte first, so Id(0xA1) reads as the id 0xA1.
std::array<std::uint8_t, 8> Id(std::uint8_t low) { return {low, 0, 0, 0, 0, 0, 0, 0}; }

TEST(ItemSide, AppliesOnlyToTheOneRecordOfTheTestThatHoldsItsId) {
  testing_support::TempFolder dir;
  // Test 1 holds A1, a record without an id, and C1; test 2 holds B1 and C1. D1 has side data
  // below but no record.
  dir.Write(bank::kIndexFileName, IndexRecord(1, 1, 1, 0, 0, Id(0xA1)) + IndexRecord(1, 1, 1, 0, 0) +
                                      IndexRecord(1, 1, 1, 0, 0, Id(0xC1)) + IndexRecord(2, 1, 1, 0, 0, Id(0xB1)) +
                                      IndexRecord(2, 1, 1, 0, 0, Id(0xC1)));
  const platform::TDiskFolder folder(dir.Path());
  bank::TItemIndex index;
  index.LoadIndex(folder);
  const TItemIdCensus census(index);
  TTestSideFile file;
  file.Items = {{0xA1, R"({"a":1})"}, {0xB1, "{}"}, {0xC1, "{}"}, {0xD1, "{}"}};

  const std::pair<TItemId, TItemSideState> cases[] = {{0xA1, TItemSideState::kApplies},
                                                      {0xB1, TItemSideState::kItemGone},  // in another test
                                                      {0xC1, TItemSideState::kIdShared},
                                                      {0xD1, TItemSideState::kItemGone}};
  for (const auto& [id, state] : cases) EXPECT_EQ(ItemSideState(census, id, 1), state) << ItemIdText(id);
  // The same id that was gone for test 1 applies when asked for test 2.
  EXPECT_EQ(ItemSideState(census, 0xB1, 2), TItemSideState::kApplies);

  const bank::TIndexRecord* first = index.Head();
  const bank::TIndexRecord* second = bank::TItemIndex::Next(first);
  const bank::TIndexRecord* third = bank::TItemIndex::Next(second);
  // Stops the test here on null, because the next line dereferences the result.
  ASSERT_NE(ItemSideOf(file, census, *first), nullptr);
  EXPECT_EQ(ItemSideOf(file, census, *first)->Json, R"({"a":1})");
  EXPECT_EQ(ItemSideOf(file, census, *second), nullptr);  // no id
  EXPECT_EQ(ItemSideOf(file, census, *third), nullptr);   // a shared id
  // The record has a good id, but an empty side file has no entry for it.
  EXPECT_EQ(ItemSideOf(TTestSideFile{}, census, *first), nullptr);
}

}  // namespace
}  // namespace side
