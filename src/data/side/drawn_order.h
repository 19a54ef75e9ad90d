// Which items of a test a session shows, and in which order: the test's
// order and pool settings applied with the program's random numbers, so that
// the same seed draws the same session.
//
// Message items before the first answerable item (the test's introduction)
// stay at the start, in their order. Every later message item belongs to the
// answerable item after it, which it introduces, and goes wherever that item
// goes; message items after the last answerable one stay at the end. So the
// answerable items, each with the messages in front of it, are drawn as
// groups:
//   - a pool of N takes N groups at random (all when the test has no more);
//   - stored order keeps the groups in the order of the test, random order
//     puts them in the order drawn, shuffled afresh for every session.
// Positions count from 0 within the test and are 32-bit: a test may hold
// more items than 16 bits count.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/bank/item_index.h"
#include "data/side/item_ids.h"
#include "data/side/test_settings.h"
#include "platform/random.h"

namespace side {

struct TTestItem {
  std::uint32_t Position = 0;  // within the test, from 0
  bool Answerable = false;     // a choice or fixed-answer item, or a later kind
  std::optional<TItemId> Id;
  // The item's record, so that a session reaches every item without a 16-bit
  // position; valid while the index is not changed.
  const bank::TIndexRecord* Record = nullptr;
  friend bool operator==(const TTestItem&, const TTestItem&) = default;
};

// The items of `test` in index order.
std::vector<TTestItem> TestItemsOf(const bank::TItemIndex& index, std::uint8_t test);
// How many of them are answerable.
std::uint32_t AnswerableCount(const std::vector<TTestItem>& items);

// The items a session shows, in the order it shows them.
std::vector<TTestItem> DrawItems(const std::vector<TTestItem>& items, const TTestSettings& settings,
                                 platform::TRandom& random);

}  // namespace side
