#include "kit/shuffled_collection.h"

namespace kit {

TShuffledCollection::TShuffledCollection(platform::TRandom& random) : random_(random) { lines_.reserve(10); }

int TShuffledCollection::Compare() { return static_cast<int>(random_.Below(3)) - 1; }

std::size_t TShuffledCollection::Insert(std::string line) {
  // The sorted collection's search with signed bounds: low := 0,
  // high := count - 1; a probe that compares "less" moves low past it, any
  // other answer moves high below it.
  std::ptrdiff_t low = 0;
  std::ptrdiff_t high = static_cast<std::ptrdiff_t>(lines_.size()) - 1;
  while (low <= high) {
    const std::ptrdiff_t middle = (low + high) / 2;
    if (Compare() < 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  const auto index = static_cast<std::size_t>(low);
  lines_.insert(lines_.begin() + low, std::make_unique<std::string>(std::move(line)));
  return index;
}

std::optional<std::size_t> TShuffledCollection::IndexOf(const std::string* entry) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].get() == entry) return i;
  return std::nullopt;
}

}  // namespace kit
