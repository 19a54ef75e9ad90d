#include "data/session/answer_texts.h"

#include <cassert>
#include <cstring>

#include "platform/byte_writer.h"

namespace session {

using platform::kMaxCountedLength;

namespace {

// Copies a record of a few bytes, most often: in two fixed copies that may
// overlap rather than a call per record.
void CopyShort(char* to, const char* from, std::size_t size) {
  if (size >= 8) {
    if (size > 16) {
      std::memcpy(to, from, size);
      return;
    }
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else {
    for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
  }
}

}  // namespace

TAnswerTexts::TAnswerTexts(std::string_view endText, std::string_view answerRecords) { Assign(endText, answerRecords); }

void TAnswerTexts::Assign(std::string_view endText, std::string_view answerRecords) {
  endText = endText.substr(0, kMaxCountedLength);
  bytes_.resize(1 + endText.size() + answerRecords.size());
  bytes_[0] = static_cast<char>(endText.size());
  if (!endText.empty()) std::memcpy(bytes_.data() + 1, endText.data(), endText.size());
  std::size_t count = 1;
  // Each answer goes as far from the end of the buffer as it lies from the
  // start of the records, which turns their order round.
  const std::size_t answersBegin = 1 + endText.size();
  char* const answersEnd = bytes_.data() + bytes_.size();
  const char* const from = answerRecords.data();
  std::size_t at = 0;  // the end of the last whole record
  while (at < answerRecords.size()) {
    const std::size_t size = 1 + static_cast<unsigned char>(from[at]);
    if (size > answerRecords.size() - at) break;
    CopyShort(answersEnd - at - size, from + at, size);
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
  platform::AppendCountedString(bytes_, text);
  ++count_;
}

std::string_view TAnswerTexts::operator[](std::size_t i) const {
  assert(i < count_);
  iterator at = begin();
  while (i-- > 0) ++at;
  return *at;
}

}  // namespace session
