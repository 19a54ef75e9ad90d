#include "data/side/drawn_order.h"

#include <algorithm>
#include <utility>

namespace side {
namespace {

// The items from First up to, not including, Last.
struct TGroup {
  std::size_t First = 0;
  std::size_t Last = 0;
};

}  // namespace

std::vector<TTestItem> TestItemsOf(const bank::TItemIndex& index, std::uint8_t test) {
  std::vector<TTestItem> items;
  std::uint32_t position = 0;
  for (const bank::TIndexRecord* record = index.FirstOfTest(test); record; record = index.NextOfTest(record)) {
    // Kinds the old program does not know are stored as the nearest old
    // kind, so only a message item informs without an answer.
    items.push_back({position++, record->Kind != bank::kMessageItem, ItemIdOf(*record), record});
  }
  return items;
}

std::uint32_t AnswerableCount(const std::vector<TTestItem>& items) {
  return static_cast<std::uint32_t>(
      std::count_if(items.begin(), items.end(), [](const TTestItem& item) { return item.Answerable; }));
}

std::vector<TTestItem> DrawItems(const std::vector<TTestItem>& items, const TTestSettings& settings,
                                 platform::TRandom& random) {
  // The introduction, then one group per answerable item, then the close.
  std::size_t first = 0;
  while (first < items.size() && !items[first].Answerable) ++first;
  std::vector<TGroup> groups;
  std::size_t begin = first;
  for (std::size_t i = first; i < items.size(); ++i)
    if (items[i].Answerable) {
      groups.push_back({begin, i + 1});
      begin = i + 1;
    }
  const std::size_t closeFrom = groups.empty() ? items.size() : groups.back().Last;

  // A pool takes the first N of a partial shuffle; random order shuffles all.
  const std::size_t drawn = settings.Pool == 0 ? groups.size() : std::min<std::size_t>(settings.Pool, groups.size());
  const bool shuffle = settings.Order == TItemOrder::kRandom || drawn < groups.size();
  if (shuffle) {
    for (std::size_t i = 0; i < drawn; ++i) {
      const auto left = static_cast<std::uint32_t>(groups.size() - i);
      std::swap(groups[i], groups[i + random.Below(left)]);
    }
    groups.resize(drawn);
    if (settings.Order == TItemOrder::kStored)
      std::sort(groups.begin(), groups.end(), [](const TGroup& a, const TGroup& b) { return a.First < b.First; });
  }

  std::vector<TTestItem> session(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first));
  for (const TGroup& group : groups)
    session.insert(session.end(), items.begin() + static_cast<std::ptrdiff_t>(group.First),
                   items.begin() + static_cast<std::ptrdiff_t>(group.Last));
  session.insert(session.end(), items.begin() + static_cast<std::ptrdiff_t>(closeFrom), items.end());
  return session;
}

}  // namespace side
