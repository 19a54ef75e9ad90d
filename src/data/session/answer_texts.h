// The record texts of one read-back session, newest first: the end record's
// text, then the answers from the last answered item back to the first.
// All texts sit in one buffer the object owns, each as a counted string
// (a length byte, then the text), so that a long log loads with one
// allocation per session rather than one per answer.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace session {

class TAnswerTexts {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    iterator() = default;
    std::string_view operator*() const { return {at_ + 1, static_cast<unsigned char>(*at_)}; }
    iterator& operator++() {
      at_ += 1 + static_cast<unsigned char>(*at_);
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

   private:
    friend class TAnswerTexts;
    explicit iterator(const char* at) : at_(at) {}
    const char* at_ = nullptr;
  };

  TAnswerTexts() = default;
  // The end record's text followed by the answers held in `answerRecords`:
  // their counted strings as the log holds them, oldest first. The answers
  // are turned newest first. A record that does not fit whole in
  // `answerRecords` ends it.
  TAnswerTexts(std::string_view endText, std::string_view answerRecords);
  // The same in place of what is held, in the buffer already there.
  void Assign(std::string_view endText, std::string_view answerRecords);

  // Adds a text after the ones already held (so: newest first); texts longer
  // than 255 bytes are cut, as no record holds more.
  void Add(std::string_view text);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view front() const {
    assert(!empty());
    return *begin();
  }
  // The i-th text, 0 being the newest (the end record's); walks from the front.
  std::string_view operator[](std::size_t i) const;
  iterator begin() const { return iterator(bytes_.data()); }
  iterator end() const { return iterator(bytes_.data() + bytes_.size()); }

 private:
  std::string bytes_;
  std::size_t count_ = 0;
};

}  // namespace session
