// The list that receives the answer lines of a choice item. The list decides
// where each line goes: a session shows them in a random order, the editor
// and the tests keep them in the order read. Because a line may land anywhere,
// and two lines may read the same, an entry is named by the address of its
// text, which stays the same for the life of the list whatever is inserted
// later; the right answer's position is looked up by that address once every
// line is in.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bank {

class TAnswerList {
 public:
  virtual ~TAnswerList() = default;

  // Takes `line` and puts it where the list's order says; returns the
  // address of the new entry's text.
  virtual const std::string* Insert(std::string line) = 0;
  virtual std::size_t Count() const = 0;
  // The entry at `position` (< Count()).
  virtual const std::string& At(std::size_t position) const = 0;
  // Where the entry whose text is at `entry` stands now, or nothing when it
  // is none of this list's.
  virtual std::optional<std::size_t> IndexOf(const std::string* entry) const = 0;
};

// A list that keeps its lines in the order they were inserted.
class TAppendingAnswerList final : public TAnswerList {
 public:
  const std::string* Insert(std::string line) override;
  std::size_t Count() const override { return lines_.size(); }
  const std::string& At(std::size_t position) const override { return *lines_[position]; }
  std::optional<std::size_t> IndexOf(const std::string* entry) const override;

 private:
  std::vector<std::unique_ptr<std::string>> lines_;
};

}  // namespace bank
