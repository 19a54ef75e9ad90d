// What the test chooser lists: the tests 1 to 99 that have at least one item
// in the index, in ascending order, each as the entry "Контрольная " with
// the number right-aligned in two characters ("Контрольная  7",
// "Контрольная 12"). A blank sorts before every digit, so the byte-wise order
// of the entries is the order of the numbers. Tests 0 and 100 to 255 are
// never listed, whatever the index holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/item_index.h"

namespace bank {

inline constexpr std::uint8_t kFirstListedTest = 1;
inline constexpr std::uint8_t kLastListedTest = 99;

// The listed tests, ascending.
std::vector<std::uint8_t> TestsWithItems(const TItemIndex& index);

// The entry text of `test` (cp866). The number fills a field of two
// characters; a longer one keeps its last two digits, as the formatter does.
std::string TestEntryText(std::uint8_t test);

// The entry texts of the listed tests, in list order.
std::vector<std::string> TestEntryTexts(const TItemIndex& index);

// The test that the entry at `position` (from 0) names, or nothing when the
// list has no such entry.
std::optional<std::uint8_t> TestOfEntry(const TItemIndex& index, std::size_t position);

}  // namespace bank
