// A collection of owned text lines that puts every new line at a random
// place: the insert runs a sorted collection's binary search whose every
// comparison is a throw of a three-sided die. Used for the answer lines of a
// choice item, so their order differs from one showing to the next. The
// orders are not equally likely: each probe sends the search left with
// probability two thirds, so later lines tend to come first.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/random.h"

namespace kit {

class TShuffledCollection {
 public:
  // An empty collection drawing from `random`, which must outlive it.
  explicit TShuffledCollection(platform::TRandom& random);

  // Takes the line and inserts it where the random search ends; returns the
  // index it landed at. Equal lines are all kept.
  std::size_t Insert(std::string line);

  std::size_t Count() const { return lines_.size(); }
  // The line at `index` (< Count()). Its address stays the same for the life
  // of the collection, whatever is inserted later, and identifies the entry.
  const std::string& At(std::size_t index) const { return *lines_[index]; }
  // Where the entry whose address is `entry` (taken from At) stands now, or
  // nothing when it is not one of this collection's entries.
  std::optional<std::size_t> IndexOf(const std::string* entry) const;

 private:
  // -1, 0 or +1, each with probability one third; the elements compared play
  // no part.
  int Compare();

  platform::TRandom& random_;
  std::vector<std::unique_ptr<std::string>> lines_;
};

}  // namespace kit
