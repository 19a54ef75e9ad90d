#include "session/answer_texts.h"

#include <cassert>
#include <cstring>

namespace session {
namespace {

constexpr std::size_t kMaxCounted = 255;

// The size of the counted string at `at`, or 0 when it does not fit whole.
std::size_t CountedSizeAt(std::string_view records, std::size_t at) {
  const std::size_t size = 1 + static_cast<unsigned char>(records[at]);
  return size <= records.size() - at ? size : 0;
}

}  // namespace

TAnswerTexts::TAnswerTexts(std::string_view endText, std::string_view answerRecords) {
  if (endText.size() > kMaxCounted) endText = endText.substr(0, kMaxCounted);
  bytes_.resize(1 + endText.size() + answerRecords.size());
  bytes_[0] = static_cast<char>(endText.size());
  if (!endText.empty()) std::memcpy(bytes_.data() + 1, endText.data(), endText.size());
  std::size_t count = 1;
  // Each answer goes as far from the end of the buffer as it lies from the
  // start of the records, which turns their order round.
  const std::size_t answersBegin = 1 + endText.size();
  char* const answersEnd = bytes_.data() + bytes_.size();
  std::size_t at = 0;
  while (at < answerRecords.size()) {
    const std::size_t size = CountedSizeAt(answerRecords, at);
    if (size == 0) break;
    std::memcpy(answersEnd - at - size, answerRecords.data() + at, size);
    at += size;
    ++count;
  }
  count_ = count;
  if (at < answerRecords.size()) {
    // Drop the space left for what did not fit: it lies at the front.
    bytes_.erase(answersBegin, answerRecords.size() - at);
  }
}

void TAnswerTexts::Add(std::string_view text) {
  if (text.size() > kMaxCounted) text = text.substr(0, kMaxCounted);
  bytes_.push_back(static_cast<char>(text.size()));
  bytes_.append(text);
  ++count_;
}

std::string_view TAnswerTexts::operator[](std::size_t i) const {
  assert(i < count_);
  iterator at = begin();
  while (i-- > 0) ++at;
  return *at;
}

}  // namespace session
