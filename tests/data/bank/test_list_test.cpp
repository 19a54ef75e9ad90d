/*
 * Checks how the list of tests is derived from the item index: distinct test numbers from 1 to 99
 * in ascending order, each with a cp866 entry text. TestOfEntry leads from a position in that list
 * back to the test number.
 */
#include "data/bank/test_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp866.h"

namespace bank {
namespace {

void AddItems(TItemIndex& index, std::initializer_list<std::uint8_t> tests) {
  for (const std::uint8_t test : tests) index.InsertRecord(std::make_unique<TIndexRecord>(test), nullptr);
}

TEST(TestListTest, TestsAreListedInAscendingOrder) {
  TItemIndex index;
  AddItems(index, {12, 3, 7, 12, 3});
  EXPECT_EQ(TestsWithItems(index), (std::vector<std::uint8_t>{3, 7, 12}));
  const std::vector<std::string> expected = {std::string("Контрольная  3"_cp), std::string("Контрольная  7"_cp),
                                             std::string("Контрольная 12"_cp)};
  const std::vector<std::string> entries = TestEntryTexts(index);
  EXPECT_EQ(entries, expected);
  // The space that pads 3 and 7 sorts below the digits, so byte order agrees with number order;
  // unpadded, "12" would come before "3".
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));  // byte-wise, as the chooser sorts
  EXPECT_EQ(TestOfEntry(index, 0), 3);
  EXPECT_EQ(TestOfEntry(index, 1), 7);
  EXPECT_EQ(TestOfEntry(index, 2), 12);
  EXPECT_EQ(TestOfEntry(index, 3), std::nullopt);
}

TEST(TestListTest, EntryTextIsCp866WithTheNumberInTwoCharacters) {
  const std::string word = {'\x8A', '\xAE', '\xAD', '\xE2', '\xE0', '\xAE',
                            '\xAB', '\xEC', '\xAD', '\xA0', '\xEF', ' '};
  EXPECT_EQ(TestEntryText(7), word + " 7");
  EXPECT_EQ(TestEntryText(1), word + " 1");
  EXPECT_EQ(TestEntryText(99), word + "99");
  EXPECT_EQ(TestEntryText(150), word + "50");  // a wider number keeps its last two
}

TEST(TestListTest, TestsOutsideOneTo99AreNeverListed) {
  TItemIndex index;
  // Test 150 would show as "50", just like test 50, so numbers over 99 must stay out of the list.
  AddItems(index, {0, 100, 150, 255});
  EXPECT_TRUE(TestsWithItems(index).empty());
  EXPECT_TRUE(TestEntryTexts(index).empty());
  EXPECT_EQ(TestOfEntry(index, 0), std::nullopt);
  AddItems(index, {1, 99});
  EXPECT_EQ(TestsWithItems(index), (std::vector<std::uint8_t>{1, 99}));
}

TEST(TestListTest, ATestWhoseOnlyItemWasDeletedIsNoLongerListed) {
  TItemIndex index;
  AddItems(index, {4, 5, 5});
  TIndexRecord* only = index.FirstOfTest(4);
  index.DeleteRecord(only);
  EXPECT_EQ(TestsWithItems(index), (std::vector<std::uint8_t>{5}));
  // The list is worked out from the records still in the index, so position 0 passes from test 4
  // to test 5.
  EXPECT_EQ(TestOfEntry(index, 0), 5);
}

}  // namespace
}  // namespace bank
