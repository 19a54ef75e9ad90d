/*
 * Holds each line in a string of its own on the heap, so a growing vector moves pointers and never
 * the texts.
 */
#include "data/bank/answer_list.h"

#include <utility>

namespace bank {

const std::string* TAppendingAnswerList::Insert(std::string line) {
  lines_.push_back(std::make_unique<std::string>(std::move(line)));
  return lines_.back().get();
}

std::optional<std::size_t> TAppendingAnswerList::IndexOf(const std::string* entry) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].get() == entry) return i;
  return std::nullopt;
}

}  // namespace bank
