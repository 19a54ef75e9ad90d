// The in-memory lists of classes and of pupils: kept sorted by name, each
// name once. Names are compared byte by byte as unsigned cp866 codes, and a
// name that is the beginning of another comes first (std::string_view
// compares chars as unsigned char). Letter case matters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace people {

// The longest class or pupil name the program stores.
inline constexpr std::size_t kMaxNameLength = 25;

// `Item` is the stored element; `NameOf` gives its name.
template <typename Item, std::string_view (*NameOf)(const Item&)>
class TNameList {
 public:
  using const_iterator = typename std::vector<Item>::const_iterator;

  TNameList() = default;
  // The list of `items` in file order: sorted once, and of several entries
  // of one name the first kept, as inserting them one by one would.
  static TNameList FromFileOrder(std::vector<Item> items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return NameOf(a) < NameOf(b); });
    const auto last =
        std::unique(items.begin(), items.end(), [](const Item& a, const Item& b) { return NameOf(a) == NameOf(b); });
    items.erase(last, items.end());
    TNameList list;
    list.items_ = std::move(items);
    return list;
  }

  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  // The entry at `index` (< Count()), in name order.
  const Item& At(std::size_t index) const { return items_[index]; }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  // Where the entry of exactly this name stands, or nothing.
  std::optional<std::size_t> IndexOf(std::string_view name) const {
    const auto found = LowerBound(name);
    if (found == items_.end() || NameOf(*found) != name) return std::nullopt;
    return static_cast<std::size_t>(found - items_.begin());
  }

  // Adds the item in name order and returns the index it landed at; nothing
  // is added, and nothing returned, when its name is listed already.
  std::optional<std::size_t> Insert(Item item) {
    const auto at = LowerBound(NameOf(item));
    if (at != items_.end() && NameOf(*at) == NameOf(item)) return std::nullopt;
    const auto index = static_cast<std::size_t>(at - items_.begin());
    items_.insert(at, std::move(item));
    return index;
  }

  // Removes the entry at `index` (< Count()).
  void RemoveAt(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }

 private:
  const_iterator LowerBound(std::string_view name) const {
    return std::lower_bound(items_.begin(), items_.end(), name,
                            [](const Item& item, std::string_view key) { return NameOf(item) < key; });
  }

  std::vector<Item> items_;
};

// What adding a class or a pupil came to.
enum class TAddStatus {
  kAdded,          // stored in the file and listed
  kAlreadyListed,  // the name was there: nothing changed
  kNotSaved,       // the file could not be written: nothing changed
  kUnreadable,     // the file is there but cannot be read: nothing changed
  kNoFreeNumber,   // every class number is taken: nothing changed
  kNotLocked,      // another program kept the file locked, or the folder's locks do not work: nothing changed
};

struct TAddResult {
  TAddStatus Status;
  // The entry to focus: the new one, or the one of the same name. Meaningless
  // when nothing could be saved.
  std::size_t Index = 0;
};

}  // namespace people
