/*
 * Derives the chooser's entries from the index on each call and keeps no list of its own. An
 * entry's position is therefore only good while the index holds the same tests.
 */
#include "data/bank/test_list.h"

#include "platform/cp866.h"
#include "text/program_texts.h"

namespace bank {

std::vector<std::uint8_t> TestsWithItems(const TItemIndex& index) {
  std::vector<std::uint8_t> tests;
  for (unsigned test = kFirstListedTest; test <= kLastListedTest; ++test)
    if (index.FirstOfTest(static_cast<std::uint8_t>(test))) tests.push_back(static_cast<std::uint8_t>(test));
  return tests;
}

std::string TestEntryText(std::uint8_t test) {
  std::string number = std::to_string(test);
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  std::string entry(kTestWord);
  // Takes the last two characters: 7, padded above, gives " 7", and 123 gives "23".
  entry.append(number, number.size() - 2, 2);
  return entry;
}

std::vector<std::string> TestEntryTexts(const TItemIndex& index) {
  std::vector<std::string> entries;
  for (const std::uint8_t test : TestsWithItems(index)) entries.push_back(TestEntryText(test));
  return entries;
}

std::optional<std::uint8_t> TestOfEntry(const TItemIndex& index, std::size_t position) {
  std::size_t counted = 0;
  for (unsigned test = kFirstListedTest; test <= kLastListedTest; ++test) {
    if (!index.FirstOfTest(static_cast<std::uint8_t>(test))) continue;
    // Compares before counting: with tests 3, 7 and 12, position 1 passes over 3 and returns 7.
    if (counted++ == position) return static_cast<std::uint8_t>(test);
  }
  return std::nullopt;
}

}  // namespace bank
