#include "data/session/answer_texts.h"

#include <cassert>
#include <cstring>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace session {

using platform::kMaxCountedLength;

TAnswerTexts::TAnswerTexts(std::string_view endText, std::string_view answerRecords) {
  Assign(endText, answerRecords);
}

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
  platform::TByteReader records(answerRecords);
  std::size_t at = 0;  // the end of the last whole record
  while (!records.AtEnd() && records.ReadCountedString()) {
    const std::size_t size = records.Position() - at;
    std::memcpy(answersEnd - at - size, answerRecords.data() + at, size);
    at = records.Position();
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
